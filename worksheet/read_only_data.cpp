/*
 * Guards commands against writing into a block whose access mode is non-zero: the check shows the
 * refusal, and its answer tells the caller to stop.
 */
#include "worksheet/read_only_data.h"

#include "worksheet/data_block.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"

namespace {

constexpr char kReadOnlyRefusal[] =
    "This Excel worksheet is read-only here: its workbook can be shown, graphed and analysed, but only a "
    "spreadsheet program can change it, and none runs here. Nothing was changed.";

} // namespace

void TellDataIsReadOnly() {
    AfxMessageBox(kReadOnlyRefusal, MB_OK | MB_ICONINFORMATION);
}

BOOL RefuseReadOnlyBlock(DataBlock* block) {
    // A null block gives FALSE with no message.
    if (!block || block->GetAccessMode() == 0)
        return FALSE;
    TellDataIsReadOnly();
    return TRUE;
}
