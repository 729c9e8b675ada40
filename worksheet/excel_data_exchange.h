#pragma once
// Excel's data into a block of the program's own: the analyses that run over an Excel
// worksheet (t-tests, transforms, printing) work on a worksheet that holds a copy of Excel's
// used range.

class CExcelLink;
class DataBlock;

// Copies every cell of Excel's used range (its column and row counts, from A1) into target
// at the same row and column, 100 rows at a time, showing the progress. 1 when every cell was
// copied; 0 when the workbook cannot be read (Excel is not running and no cells were read from
// it), and at the first run Excel or the target refuses, so that no run is written that was not
// read.
int CopyExcelToBlock(CExcelLink& link, DataBlock& target);
