#pragma once
// Data the program shows but cannot change here: the cells of an Excel worksheet, read from the
// workbook a notebook stores, which only a spreadsheet program could change. Its data block
// refuses writes (a non-zero access mode), and a command that would write into it tells the
// user so and changes nothing.

#include "platform/win/wintypes.h"

class DataBlock;

// The line the Excel worksheet's window shows above its cells.
inline constexpr char kReadOnlyWorkbookNotice[] =
    "Read-only: no spreadsheet program runs here to change this Excel workbook.";

// Tells the user that the worksheet cannot be changed here and that nothing was.
void TellDataIsReadOnly();
// TRUE, after telling the user, when the block refuses writes: the caller then writes nothing.
BOOL RefuseReadOnlyBlock(DataBlock* block);
