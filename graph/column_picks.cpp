/*
 * Carries column picks between the wizard's list box and two parallel vectors, one of column
 * numbers and one of entry texts. Applying the page replaces the stored picks with its list
 * entries; filling it puts the stored picks back into the list. Finish depends on the stored
 * count, so the list must be applied before CanFinish is asked. Away from the column step, the
 * page operations clear their controls or do nothing.
 */
#include "graph/column_picks.h"

#include "graph/picker_ids.h"
#include "graph/wizard_dialog.h"
#include "util/bitmap_drawing.h"

#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

#include <cstring>

namespace {

constexpr char kPictureFailure[] = "Error: Out of memory loading bitmap.";

} // namespace

DWORD ColumnPicks::Column(int n) const {
    return n >= 1 && n <= Count() ? m_columns[static_cast<std::size_t>(n) - 1] : 0;
}

void ColumnPicks::FillList(CWnd* list, int count) const {
    if (!list)
        return;
    list->SendMessage(LB_RESETCONTENT);
    for (int n = 0; n < Count() && n < count; ++n) {
        const auto at = static_cast<std::size_t>(n);
        // The item data goes to the index the list box answers, since a sorted list may place the
        // entry elsewhere; a negative answer means the insertion failed.
        const LRESULT index =
            list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_texts[at].c_str()));
        if (index >= 0)
            list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(m_columns[at]));
    }
}

void ColumnPicks::ApplyList(CWnd* list) {
    if (!list)
        return;
    m_columns.clear();
    m_texts.clear();
    const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int index = 0; index < count; ++index) {
        const auto data =
            static_cast<DWORD_PTR>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
        // An entry still waiting for a pick holds no column, so it must not count towards
        // GetMinPickCount.
        if (data == kWaitingPickEntry)
            continue;
        const LRESULT length = list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        // LB_GETTEXTLEN leaves out the terminating null, so a 5-character text needs 6 bytes; an
        // error answer of -1 is raised to 0 and leaves 1 byte.
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::strlen(text.c_str()));
        m_columns.push_back(static_cast<DWORD>(data));
        m_texts.push_back(std::move(text));
    }
}

OColumnPagePicker::OColumnPagePicker() {
    SetStep(kColumnStep);
}

void OColumnPagePicker::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    first.Empty();
    second.Empty();
    third.Empty();
    // The choice is 0-based and pick entries are 1-based: choice 0 asks for entry 1.
    if (GetStep() == kColumnStep)
        GetPickEntryText(first, choice + 1);
}

int OColumnPagePicker::CanFinish() {
    return GetStep() == kColumnStep && m_picks.Count() >= GetMinPickCount() ? 1 : 0;
}

void OColumnPagePicker::FillTypeCombo(CWnd* combo) {
    if (combo)
        combo->SendMessage(CB_RESETCONTENT);
    if (GetStep() == kColumnStep && GetWizard())
        GetWizard()->FillColumnCombo();
}

void OColumnPagePicker::FillChoiceList(CWnd* list) {
    if (list)
        list->SendMessage(LB_RESETCONTENT);
    if (GetStep() == kColumnStep)
        m_picks.FillList(list, GetPickCount());
}

void OColumnPagePicker::ApplyChoiceList(CWnd* list) {
    if (GetStep() == kColumnStep)
        m_picks.ApplyList(list);
}

void OColumnPagePicker::LoadStepPicture(CBitmap& picture, LPARAM) {
    picture.DeleteObject();
    if (GetStep() == kColumnStep)
        LoadButtonPicture(picture, IDB_COLUMN_PICKER);
}

int CurrentListIndex(CWnd* list) {
    return list ? static_cast<int>(list->SendMessage(LB_GETCURSEL)) : -1;
}

void LoadButtonPicture(CBitmap& picture, UINT id) {
    picture.DeleteObject();
    if (!picture.LoadBitmap(id)) {
        AfxMessageBox(kPictureFailure, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The two arrays pair up by index, so a further colour needs an element in both and a higher
    // count.
    const COLORREF from[] = {RGB(0xFF, 0x00, 0xFF), RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x80, 0x00)};
    const COLORREF to[] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                           ::GetSysColor(COLOR_BTNSHADOW)};
    ReplaceBitmapColors(picture, from, to, 3);
}
