// The Zizarudiva Vodiri's window: its layout, widened from the step dialog's, and the places of
// each page's controls in dialog units.

#include "regression/regression_wizard_dialog.h"

#include "engines/curvefit/curvefit_api.h"
#include "graph/column_picker.h"
#include "regression/regression_ids.h"
#include "regression/regression_session.h"

#include "platform/classlib/view.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/placement.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The window is widened by this ratio, to make room for the page buttons beside the lists.
constexpr int kWidenNumerator = 317;
constexpr int kWidenDenominator = 266;

// Dialog units.
struct Units {
    int id;
    int left, top, right, bottom;
};

// The command buttons, on one row under the page.
constexpr std::array<Units, 5> kCommandRow{{
    {IDC_WIZARD_HELP, 63, 100, 107, 114},
    {IDCANCEL, 113, 100, 157, 114},
    {IDC_WIZARD_BACK, 164, 100, 208, 114},
    {IDC_WIZARD_NEXT, 215, 100, 259, 114},
    {IDOK, 268, 100, 312, 114},
}};
// The room under the command row.
constexpr int kBottomMargin = 7;

// The page's title beside the group of its controls, and that group.
constexpr Units kTitle{IDC_WIZARD_HEADING, 9, 10, 142, 20};
constexpr Units kGroup{IDC_WIZARD_GROUP, 160, 2, 316, 99};
// The label over the page's list.
constexpr Units kListLabel{IDC_WIZARD_CHOICE2, 166, 28, 256, 37};

// The fit's page: the title and the run's state (room for three lines, as a failure is told at
// length) over the wide list of what the fit found, beside the two page buttons.
constexpr std::array<Units, 5> kFitRunLayout{{
    {IDC_WIZARD_HEADING, 9, 5, 232, 16},
    {IDC_WIZARD_INSTRUCTION, 9, 18, 232, 41},
    {IDC_WIZARD_PAGEBUTTON1, 238, 7, 312, 21},
    {IDC_WIZARD_PAGEBUTTON1 + 1, 238, 24, 312, 38},
    {IDC_WIZARD_LIST, 5, 43, 312, 95},
}};
// The columns of the fit's list, in dialog units: where each begins at the least.
constexpr std::array<int, 4> kFitRunTabStops = {58, 100, 140, 185};
// The room between a column's widest text and the next column, in dialog units.
constexpr int kFitRunColumnGap = 6;

// The results page: the column combo over the three result picks and the two check boxes,
// beside the buttons that save the fitted equation.
constexpr std::array<Units, 9> kResultsLayout{{
    kTitle,
    kGroup,
    kListLabel,
    {IDC_WIZARD_TYPE, 166, 13, 256, 86},
    {IDC_WIZARD_LIST, 166, 39, 256, 72},
    {IDC_WIZARD_OPTION1, 166, 72, 256, 84},
    {IDC_WIZARD_OPTION2, 166, 84, 300, 96},
    {IDC_WIZARD_PAGEBUTTON1, 268, 7, 312, 21},
    {IDC_WIZARD_PAGEBUTTON1 + 1, 268, 24, 312, 38},
}};

// The graph page: "Add curve to" with the list of graphs beside it, "Create new graph" under
// them, and the combo of the column the curve's points begin in.
constexpr std::array<Units, 7> kGraphLayout{{
    kTitle,
    kGroup,
    {IDC_WIZARD_OPTION1, 166, 13, 229, 25},
    {IDC_WIZARD_LIST, 230, 13, 312, 60},
    {IDC_WIZARD_OPTION2, 166, 63, 312, 75},
    {IDC_WIZARD_CHOICE2, 166, 82, 229, 92},
    {IDC_WIZARD_TYPE, 230, 80, 312, 150},
}};

// The column page: the column combo over the picks, and the data format on the left.
constexpr std::array<Units, 7> kColumnLayout{{
    kTitle,
    kGroup,
    kListLabel,
    {IDC_WIZARD_TYPE, 166, 13, 256, 86},
    {IDC_WIZARD_LIST, 166, 39, 256, 93},
    {IDC_WIZARD_CHOICE3, 9, 30, 150, 38},
    {IDC_WIZARD_STYLE, 9, 40, 150, 120},
}};
// Under the data format, the fault of an equation text that cannot be read.
constexpr Units kColumnFault{IDC_WIZARD_INSTRUCTION, 9, 56, 150, 96};

} // namespace

BOOL CRegressionWizardDialog::OnInitDialog() {
    OWizardDialog::OnInitDialog();
    WINDOWPLACEMENT placement;
    ::GetWindowPlacement(GetSafeHwnd(), &placement);
    RECT& window = placement.rcNormalPosition;
    window.right = window.left + (window.right - window.left) * kWidenNumerator / kWidenDenominator;
    // The page and its command row fill the window down to a margin under the row.
    CRect client;
    GetClientRect(&client);
    CRect bottom(0, 0, 0, kCommandRow[0].bottom + kBottomMargin);
    MapDialogRect(&bottom);
    window.bottom += bottom.bottom - client.Height();
    ::SetWindowPlacement(GetSafeHwnd(), &placement);
    for (const Units& button : kCommandRow)
        PlaceControl(button.id, CRect(button.left, button.top, button.right, button.bottom));
    if (m_pSession) {
        m_pSession->SetPickedView(m_pPickeeView);
        if (auto setWizard = curvefit::Entry<curvefit::Ordinal::SetWizardWindow>())
            setWizard(m_pSession->GetFitHandle(), GetSafeHwnd());
    }
    return TRUE;
}

void CRegressionWizardDialog::PlaceControl(int id, const CRect& units) {
    CWnd* control = Item(id);
    if (!control)
        return;
    CRect place = units;
    MapDialogRect(&place);
    control->MoveWindow(&place, FALSE);
    control->ShowWindow(SW_SHOW);
}

void CRegressionWizardDialog::LayoutStep() {
    OWizardDialog::LayoutStep();
    // The page's texts are its title alone unless the page shows more.
    Item(IDC_WIZARD_INSTRUCTION)->ShowWindow(SW_HIDE);
    Item(IDC_WIZARD_CHOICE1)->ShowWindow(SW_HIDE);
    PlaceControl(kTitle.id, CRect(kTitle.left, kTitle.top, kTitle.right, kTitle.bottom));
    const auto place = [this](const auto& layout) {
        for (const Units& control : layout)
            PlaceControl(control.id, CRect(control.left, control.top, control.right, control.bottom));
    };
    const auto focus = [this](int id) {
        if (CWnd* control = Item(id))
            control->SetFocus();
    };
    switch (const int kind = CurrentPageKind()) {
    case kPickPage:
        place(kColumnLayout);
        if (m_pSession && !m_pSession->GetTextFault().empty())
            PlaceControl(kColumnFault.id,
                         CRect(kColumnFault.left, kColumnFault.top, kColumnFault.right, kColumnFault.bottom));
        focus(IDC_WIZARD_TYPE);
        break;
    case kFitRunPage: {
        place(kFitRunLayout);
        FitRunTabStops();
        Item(IDC_WIZARD_PAGEBUTTON1)->SetWindowText(CString::Loaded(IDS_FIT_MORE_ITERATIONS));
        // Only a run that ran out of iterations can go on.
        Item(IDC_WIZARD_PAGEBUTTON1)->EnableWindow(m_pSession && m_pSession->CanIterateMore());
        Item(IDC_WIZARD_PAGEBUTTON1 + 1)->SetWindowText(CString::Loaded(IDS_FIT_VIEW_CONSTRAINTS));
        focus(IDC_WIZARD_LIST);
        break;
    }
    case kResultsPage:
        place(kResultsLayout);
        Item(IDC_WIZARD_PAGEBUTTON1)->SetWindowText(CString::Loaded(IDS_FIT_SAVE_BUTTON));
        Item(IDC_WIZARD_PAGEBUTTON1 + 1)->SetWindowText(CString::Loaded(IDS_FIT_SAVE_AS_BUTTON));
        Item(IDC_WIZARD_OPTION1)->SetWindowText(CString::Loaded(IDS_FIT_REPORT_CHECK));
        Item(IDC_WIZARD_OPTION2)->SetWindowText(CString::Loaded(IDS_FIT_ADD_EQUATION_CHECK));
        focus(IDC_WIZARD_TYPE);
        break;
    case kGraphPage:
        place(kGraphLayout);
        Item(IDC_WIZARD_OPTION1)->SetWindowText(CString::Loaded(IDS_FIT_ADD_CURVE_CHECK));
        Item(IDC_WIZARD_OPTION1)->EnableWindow(m_pSession && m_pSession->HasDataGraph());
        Item(IDC_WIZARD_OPTION2)->SetWindowText(CString::Loaded(IDS_FIT_NEW_GRAPH_CHECK));
        focus(IDC_WIZARD_LIST);
        break;
    default:
        LayoutLibraryPage(kind);
        break;
    }
}

void CRegressionWizardDialog::FitRunTabStops() {
    // The widest text of each column, in pixels of the list's font.
    std::array<int, kFitRunTabStops.size() + 1> widths{};
    const HWND list = m_pickList.GetSafeHwnd();
    if (HDC dc = list ? ::GetDC(list) : nullptr) {
        const auto font = reinterpret_cast<HFONT>(::SendMessage(list, WM_GETFONT, 0, 0));
        const HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
        const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            const auto length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
            if (length < 0)
                continue;
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(length));
            std::size_t column = 0;
            for (std::size_t start = 0; column < widths.size(); ++column) {
                const std::size_t end = std::min(text.find('\t', start), text.size());
                SIZE size{};
                ::GetTextExtentPoint32(dc, text.data() + start, static_cast<int>(end - start), &size);
                widths[column] = std::max(widths[column], static_cast<int>(size.cx));
                if (end >= text.size())
                    break;
                start = end + 1;
            }
        }
        if (old)
            ::SelectObject(dc, old);
        ::ReleaseDC(list, dc);
    }
    // Pixels to dialog units, rounded up.
    CRect unit(0, 0, 400, 8);
    MapDialogRect(&unit);
    const int pixels = std::max(1, static_cast<int>(unit.Width()));
    std::array<int, kFitRunTabStops.size()> stops = kFitRunTabStops;
    int previous = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const int width = (widths[i] * 400 + pixels - 1) / pixels;
        stops[i] = std::max(stops[i], previous + width + kFitRunColumnGap);
        previous = stops[i];
    }
    m_pickList.SendMessage(LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data()));
    m_fitRunStops.assign(stops.begin(), stops.end());
    m_pickList.Invalidate();
}
