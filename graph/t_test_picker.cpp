/*
 * Gives the t-test picker its texts and help; the mode set at construction chooses between the
 * paired and the independent wording.
 */
#include "graph/t_test_picker.h"

#include "graph/picker_ids.h"

#include "platform/classlib/string.h"

namespace {

constexpr DWORD kTTestHelp = 1427;

} // namespace

void OTTestPicker::GetCaption(CString& caption) {
    caption.LoadString(IDS_TTEST_CAPTION);
}

void OTTestPicker::GetPickEntryText(CString& text, int entry) {
    text.Empty();
    // The closing ": " is needed: the wizard finds the column title in a list entry by looking for
    // it.
    if (entry >= 1)
        text.Format("%s %d: ", IsPaired() ? "Treatment" : "Group", entry);
}

DWORD OTTestPicker::GetHelpContext() {
    return GetStep() == kColumnStep ? kTTestHelp : kNoHelpContext;
}

void OTTestPicker::GetStepInstruction(CString& instruction, LPARAM) {
    instruction.Empty();
    if (GetStep() == kColumnStep)
        instruction.LoadString(IDS_TTEST_INSTRUCTION);
}

void OTTestPicker::GetStepHeading(CString& heading, LPARAM) {
    heading.LoadString(IsPaired() ? IDS_PAIRED_TTEST_HEADING : IDS_TTEST_HEADING);
}
