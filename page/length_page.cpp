/*
 * Runs the number fields of a property page that holds lengths in the user's unit, each an edit
 * box paired with an up-down. FillFields must come first: it stores the field table the message
 * handlers search, and takes the unit from the first field's text. Typing only marks the page
 * changed; leaving a field or using an arrow passes the value through LimitField, writes it back
 * and then calls FieldChanged. While m_bFilling is set, the edit boxes' notices are not taken as
 * the user's typing.
 */
#include "page/length_page.h"

#include "page/page_client_item_view.h"
#include "page/page_units.h"
#include "util/number_text.h"

#include "engines/pagewin/messages_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <array>
#include <cmath>

IMPLEMENT_DYNAMIC(CLengthPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CLengthPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {

// The up-downs sit in the middle of a range of ten, so either arrow always moves them.
constexpr int kUpDownHighest = 10;
constexpr int kUpDownMiddle = 5;

} // namespace

CLengthPage::CLengthPage(UINT nIDTemplate, OPageClientItemView* pView)
    : CPropertyPage(nIDTemplate), m_pView(pView) {}

// Without a view or page window the answer is 0, which a caller can't tell from a page that
// answers 0.
LRESULT CLengthPage::SendPage(UINT message, WPARAM wParam, LPARAM lParam) const {
    const HWND page = m_pView ? m_pView->GetPageWindow() : nullptr;
    return page ? ::SendMessage(page, message, wParam, lParam) : 0;
}

// The part below a thousandth is dropped, not rounded: 0.4567 inches gives 456.
long CLengthPage::ToMils(double value) const {
    // Cut to whole thousandths; the tolerance keeps 0.4 inches from becoming 399.
    constexpr double kTolerance = 1e-6;
    return static_cast<long>(std::trunc(ConvertUnits(value, m_nUnit, kUnitInches) * 1000.0 + kTolerance));
}

std::string CLengthPage::TextOf(int nEditId) const {
    std::array<char, 64> text{};
    ::GetDlgItemText(m_hWnd, nEditId, text.data(), static_cast<int>(text.size()));
    return text.data();
}

double CLengthPage::ReadField(int nEditId) const {
    return m_hWnd ? ReadLength(TextOf(nEditId)) : 0.0;
}

void CLengthPage::WriteField(int nEditId, double value) {
    // Setting the text sends EN_CHANGE before the call returns, and the flag makes OnCommand leave
    // it alone. The earlier value is put back instead of FALSE, so a call from within FillFields
    // does not end its filling state.
    const BOOL filling = m_bFilling;
    m_bFilling = TRUE;
    ::SetDlgItemText(m_hWnd, nEditId, FormatLength(value, m_nUnit).c_str());
    m_bFilling = filling;
}

// Keeps the pointer to the table, not a copy, so the table must outlive the page's use of it. At
// least one field is needed, as the first is read for the unit, and attributes must run parallel
// to fields.
void CLengthPage::FillFields(const LengthField* fields, int count, const UINT* attributes) {
    m_pFields = fields;
    m_nFields = count;
    m_bFilling = TRUE;
    for (int i = 0; i < count; ++i) {
        const HWND upDown = ::GetDlgItem(m_hWnd, fields[i].upDown);
        ::SendMessage(upDown, UDM_SETRANGE, 0, MAKELPARAM(kUpDownHighest, 0));
        ::SendMessage(upDown, UDM_SETPOS, 0, MAKELPARAM(kUpDownMiddle, 0));
        SendPage(pagewin::message::kFillUnitText, attributes[i],
                 reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, fields[i].edit)));
    }
    // The unit must be known before the fields are read and rewritten below, since FormatLength
    // writes in it.
    m_nUnit = ParseUnit(TextOf(fields[0].edit), m_nUnit);
    // Written again in the page's own form, with the user's decimal separator.
    for (int i = 0; i < count; ++i)
        WriteField(fields[i].edit, ReadField(fields[i].edit));
    m_bFilling = FALSE;
}

const LengthField* CLengthPage::FieldOfEdit(int id) const {
    for (int i = 0; i < m_nFields; ++i)
        if (m_pFields[i].edit == id)
            return &m_pFields[i];
    return nullptr;
}

const LengthField* CLengthPage::FieldOfUpDown(int id) const {
    for (int i = 0; i < m_nFields; ++i)
        if (m_pFields[i].upDown == id)
            return &m_pFields[i];
    return nullptr;
}

void CLengthPage::LimitAndWrite(int nEditId) {
    // FieldChanged comes after the write, so that it finds the limited value in the edit box.
    WriteField(nEditId, LimitField(nEditId, ReadField(nEditId)));
    FieldChanged(nEditId);
}

BOOL CLengthPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Notices that arrive during filling, or from controls outside the table, go on to the base
    // class.
    if (const LengthField* field = FieldOfEdit(id); field && !m_bFilling) {
        if (code == EN_CHANGE) {
            if (ParseDecimalInt(TextOf(id).c_str()) < 0)
                ::MessageBeep(static_cast<UINT>(-1));
            else
                SetModified();
            return TRUE;
        }
        if (code == EN_KILLFOCUS) {
            SetModified();
            LimitAndWrite(id);
            return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CLengthPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The up-down sends this before it moves, so iPos is still the old position, and the zero
    // result lets the move happen. The posted message uses the control's id as its number and
    // carries the old position to WindowProc.
    if (header && header->code == UDN_DELTAPOS && FieldOfUpDown(static_cast<int>(header->idFrom))) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        SetModified();
        // The step is taken once the up-down has moved.
        ::PostMessage(m_hWnd, static_cast<UINT>(header->idFrom), static_cast<WPARAM>(change->iPos), 0);
        *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

LRESULT CLengthPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Up-down ids double as message numbers here, so an id in the table must not equal a message
    // the page needs for itself.
    if (const LengthField* field = FieldOfUpDown(static_cast<int>(message)); field && m_hWnd) {
        const HWND upDown = ::GetDlgItem(m_hWnd, field->upDown);
        const int now = LOWORD(::SendMessage(upDown, UDM_GETPOS, 0, 0));
        const double step = UnitStep(m_nUnit);
        // From the middle, an up arrow moves 5 to 6, and 6 against the old 5 adds a step; a down
        // arrow gives 4 and takes one off. The up-down then returns to 5, ready for either arrow.
        const double value = ReadField(field->edit) + (now <= static_cast<int>(wParam) ? -step : step);
        ::SendMessage(upDown, UDM_SETPOS, 0, MAKELPARAM(kUpDownMiddle, 0));
        WriteField(field->edit, LimitField(field->edit, value));
        FieldChanged(field->edit);
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
