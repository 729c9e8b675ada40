#include "graph/t_test_picker.h"

#include "graph/picker_ids.h"
#include "graph/wizard_dialog.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

namespace {

constexpr DWORD kTTestHelp = 1427;

} // namespace

OTTestPicker::OTTestPicker(int mode) : m_nMode(mode) {
    SetStep(kColumnStep);
}

void OTTestPicker::GetCaption(CString& caption) {
    caption.LoadString(IDS_TTEST_CAPTION);
}

void OTTestPicker::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    first.Empty();
    second.Empty();
    third.Empty();
    if (GetStep() == kColumnStep)
        GetPickEntryText(first, choice + 1);
}

void OTTestPicker::GetPickEntryText(CString& text, int entry) {
    text.Empty();
    if (entry >= 1)
        text.Format("%s %d: ", IsPaired() ? "Treatment" : "Group", entry);
}

DWORD OTTestPicker::GetHelpContext() {
    return GetStep() == kColumnStep ? kTTestHelp : kNoHelpContext;
}

int OTTestPicker::CanFinish() {
    return GetStep() == kColumnStep && m_picks.Count() >= GetMinPickCount() ? 1 : 0;
}

void OTTestPicker::FillTypeCombo(CWnd* combo) {
    if (combo)
        combo->SendMessage(CB_RESETCONTENT);
    if (GetStep() == kColumnStep && GetWizard())
        GetWizard()->FillColumnCombo();
}

void OTTestPicker::FillChoiceList(CWnd* list) {
    if (list)
        list->SendMessage(LB_RESETCONTENT);
    if (GetStep() == kColumnStep)
        m_picks.FillList(list, GetPickCount());
}

void OTTestPicker::ApplyChoiceList(CWnd* list) {
    if (GetStep() == kColumnStep)
        m_picks.ApplyList(list);
}

void OTTestPicker::LoadStepPicture(CBitmap& picture, LPARAM) {
    if (GetStep() == kColumnStep)
        LoadButtonPicture(picture, IDB_COLUMN_PICKER);
}

void OTTestPicker::GetStepInstruction(CString& instruction, LPARAM) {
    instruction.Empty();
    if (GetStep() == kColumnStep)
        instruction.LoadString(IDS_TTEST_INSTRUCTION);
}

void OTTestPicker::GetStepHeading(CString& heading, LPARAM) {
    heading.LoadString(IsPaired() ? IDS_PAIRED_TTEST_HEADING : IDS_TTEST_HEADING);
}
