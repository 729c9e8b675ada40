/*
 * Edits the four margins and the show-margins box, and writes them to the page window on request.
 * The table kMargins drives everything: filling the edits, finding the opposite margin when one is
 * limited, and writing the values back. The base class calls LimitField for an edit, which goes on
 * to ClampMargin. Nothing reaches the page until ApplyMargins is called; OnApply itself sends
 * nothing.
 */
#include "page/margins_page.h"

#include "page/page_client_item_view.h"
#include "page/page_setup_sheet.h"
#include "page/page_size_page.h"
#include "page/page_units.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/win/dialogs.h"

#include <array>

IMPLEMENT_DYNAMIC(CMargins, CLengthPage)

BEGIN_MESSAGE_MAP(CMargins, CLengthPage)
    ON_BN_CLICKED(IDC_SHOW_MARGINS, OnShowMargins)
END_MESSAGE_MAP()

namespace {

// Each margin: its edit and up-down, the attribute it shows, the edit opposite, and whether it
// lies along the page's height.
struct Margin {
    LengthField field;
    UINT attribute;
    int opposite;
    BOOL vertical;
};
constexpr std::array<Margin, 4> kMargins{{
    {{IDC_MARGIN_TOP, IDC_MARGIN_TOP_SPIN}, pagewin::kPageMarginTop, IDC_MARGIN_BOTTOM, TRUE},
    {{IDC_MARGIN_BOTTOM, IDC_MARGIN_BOTTOM_SPIN}, pagewin::kPageMarginBottom, IDC_MARGIN_TOP, TRUE},
    {{IDC_MARGIN_LEFT, IDC_MARGIN_LEFT_SPIN}, pagewin::kPageMarginLeft, IDC_MARGIN_RIGHT, FALSE},
    {{IDC_MARGIN_RIGHT, IDC_MARGIN_RIGHT_SPIN}, pagewin::kPageMarginRight, IDC_MARGIN_LEFT, FALSE},
}};
// FillFields takes edits and attributes as two parallel arrays. Both are drawn from the same
// kMargins rows in the same order, so an index means the same margin in each.
constexpr std::array<LengthField, 4> kFields{
    {kMargins[0].field, kMargins[1].field, kMargins[2].field, kMargins[3].field}};
constexpr std::array<UINT, 4> kAttributes{
    {kMargins[0].attribute, kMargins[1].attribute, kMargins[2].attribute, kMargins[3].attribute}};

// Flag words written to the page's display flags: the bit plus 1 sets it, plus 2 clears it.
constexpr LPARAM kShowMargins = pagewin::kDisplayMargins + 1;
constexpr LPARAM kHideMargins = pagewin::kDisplayMargins + 2;

} // namespace

CMargins::CMargins(OPageClientItemView* pView, CPageSetup* pSetup)
    : CLengthPage(IDD_MARGINS, pView), m_pSetup(pSetup) {}

BOOL CMargins::OnInitDialog() {
    CLengthPage::OnInitDialog();
    SetModified(FALSE);
    FillFields(kFields.data(), static_cast<int>(kFields.size()), kAttributes.data());
    const LRESULT display = SendPage(pagewin::message::kGetPageAttribute, pagewin::kPageDisplay, 0);
    ::CheckDlgButton(m_hWnd, IDC_SHOW_MARGINS,
                     (display & pagewin::kDisplayMargins) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Only marks the page as changed; ApplyMargins reads the box itself later.
void CMargins::OnShowMargins() {
    SetModified();
}

// For example, with an extent of 11, an opposite margin of 1 and a step of 0.1, the room is 10:
// 9.5 stays, while 10 or 10.5 becomes 9.9. With an opposite margin of 11 the result would be -0.1,
// so 0 is returned.
double CMargins::ClampMargin(double value, int nOppositeEdit, BOOL bVertical) {
    value = LimitLength(value, m_nUnit);
    const double opposite = ReadField(nOppositeEdit);
    double extent = 0.0;
    CPageSize* size = m_pSetup ? m_pSetup->GetPageSizePage() : nullptr;
    // An open Page Size page may hold a size not yet written to the page, so its edits come first.
    // It has a unit of its own, hence the conversion.
    if (size && size->IsOpened()) {
        extent = ConvertUnits(size->ReadField(bVertical ? IDC_PAGE_HEIGHT : IDC_PAGE_WIDTH), size->GetUnit(),
                              m_nUnit);
    } else {
        // The page keeps its extent in thousandths of an inch: 8500 is 8.5 inches, then converted
        // to this page's unit.
        const LRESULT mils = SendPage(pagewin::message::kGetPageAttribute,
                                      bVertical ? pagewin::kPageHeight : pagewin::kPageWidth, 0);
        extent = ConvertUnits(static_cast<double>(mils) / 1000.0, kUnitInches, m_nUnit);
    }
    const double step = UnitStep(m_nUnit);
    if (extent - opposite <= value)
        value = extent - opposite - step;
    // An opposite margin that leaves no room gives no margin, never a negative one.
    return value > 0.0 ? value : 0.0;
}

double CMargins::LimitField(int nEditId, double value) {
    for (const Margin& margin : kMargins)
        if (margin.field.edit == nEditId)
            return ClampMargin(value, margin.opposite, margin.vertical);
    return value;
}

void CMargins::ApplyMargins() {
    // A property page has no window until it is first shown; without one there are no edits to
    // read, and the page keeps its margins.
    if (!m_hWnd)
        return;
    for (const Margin& margin : kMargins)
        SendPage(pagewin::message::kSetPageAttribute, margin.attribute, ToMils(ReadField(margin.field.edit)));
    const BOOL show = ::IsDlgButtonChecked(m_hWnd, IDC_SHOW_MARGINS) == BST_CHECKED;
    SendPage(pagewin::message::kSetPageAttribute, pagewin::kPageDisplay, show ? kShowMargins : kHideMargins);
    SetModified(FALSE);
}

BOOL CMargins::OnApply() {
    return TRUE;
}
