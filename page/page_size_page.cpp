/*
 * Edits a page's width and height, with the paper list and the orientation buttons built around
 * the two fields. The fields are what counts: choosing a paper or an orientation rewrites them, a
 * change in them resets the buttons and may bring a warning, and ApplySize sends what they hold.
 * OnKillActive turns away empty sizes before the sheet gets as far as ApplySize. Papers are kept
 * in tenths of a millimetre, fields in the page's unit and the page's attributes in mils.
 */
#include "page/page_size_page.h"

#include "page/page_client_item_view.h"
#include "page/page_units.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <array>
#include <cmath>

IMPLEMENT_DYNAMIC(CPageSize, CLengthPage)

BEGIN_MESSAGE_MAP(CPageSize, CLengthPage)
    ON_CBN_SELCHANGE(IDC_PAPER_SIZE, OnPaperChosen)
    ON_BN_CLICKED(IDC_PORTRAIT, OnPortrait)
    ON_BN_CLICKED(IDC_LANDSCAPE, OnLandscape)
END_MESSAGE_MAP()

namespace {

constexpr std::array<LengthField, 2> kFields{{
    {IDC_PAGE_WIDTH, IDC_PAGE_WIDTH_SPIN},
    {IDC_PAGE_HEIGHT, IDC_PAGE_HEIGHT_SPIN},
}};
// In the order of kFields, since FillFields gets both with one count.
constexpr std::array<UINT, 2> kAttributes{{pagewin::kPageWidth, pagewin::kPageHeight}};

// The warnings about a size beyond the paper, with their captions: width in portrait, width in
// landscape, height in portrait, height in landscape.
constexpr UINT IDS_PAPER_WIDTH = 20003;
constexpr UINT IDS_PAPER_HEIGHT = 20004;
constexpr UINT IDS_WIDTH_EXCEEDS_WIDTH = 20005;
constexpr UINT IDS_WIDTH_EXCEEDS_HEIGHT = 20006;
constexpr UINT IDS_HEIGHT_EXCEEDS_HEIGHT = 20007;
constexpr UINT IDS_HEIGHT_EXCEEDS_WIDTH = 20008;
// A width or height of nothing, with the caption of its side.
constexpr UINT IDS_NO_WIDTH = 20011;
constexpr UINT IDS_NO_HEIGHT = 20012;

constexpr double kTenthsPerMillimetre = 10.0;

} // namespace

CPageSize::CPageSize(OPageClientItemView* pView) : CLengthPage(IDD_PAGE_SIZE, pView) {}

BOOL CPageSize::OnInitDialog() {
    CLengthPage::OnInitDialog();
    m_bWarnWidth = TRUE;
    m_bWarnHeight = TRUE;
    // The unit comes first because lengths are converted with it, and the fields before the
    // buttons and the list, which are worked out from them.
    m_nUnit = static_cast<int>(SendPage(pagewin::message::kUnit, 0, 0));
    FillFields(kFields.data(), static_cast<int>(kFields.size()), kAttributes.data());
    ShowOrientation();
    FillPaperList();
    return TRUE;
}

void CPageSize::FillPaperList() {
    m_papers = PaperList();
    const HWND list = ::GetDlgItem(m_hWnd, IDC_PAPER_SIZE);
    ::SendMessage(list, CB_RESETCONTENT, 0, 0);
    // A width of 8.5 inches becomes 215.9 millimetres and so 2159, the scale of the papers.
    const auto tenths = [this](int edit) {
        return static_cast<int>(
            std::lround(ConvertUnits(ReadField(edit), m_nUnit, kUnitMillimetres) * kTenthsPerMillimetre));
    };
    // Added in the order of m_papers, because the selected index is later used straight into that
    // vector.
    for (const Paper& paper : m_papers)
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name.c_str()));
    if (!m_papers.empty())
        ::SendMessage(
            list, CB_SETCURSEL,
            static_cast<WPARAM>(NearestPaper(m_papers, tenths(IDC_PAGE_WIDTH), tenths(IDC_PAGE_HEIGHT))), 0);
}

void CPageSize::ShowOrientation() {
    const BOOL portrait = ReadField(IDC_PAGE_WIDTH) <= ReadField(IDC_PAGE_HEIGHT);
    ::CheckRadioButton(m_hWnd, IDC_PORTRAIT, IDC_LANDSCAPE, portrait ? IDC_PORTRAIT : IDC_LANDSCAPE);
}

void CPageSize::Orient(BOOL bLandscape) {
    const double width = ReadField(IDC_PAGE_WIDTH);
    const double height = ReadField(IDC_PAGE_HEIGHT);
    // Swaps only fields that contradict the choice: 8.5 x 11 turned to landscape becomes 11 x 8.5,
    // and a second click or a square page changes nothing.
    if (bLandscape ? height > width : width > height) {
        WriteField(IDC_PAGE_WIDTH, height);
        WriteField(IDC_PAGE_HEIGHT, width);
    }
    ::CheckRadioButton(m_hWnd, IDC_PORTRAIT, IDC_LANDSCAPE, bLandscape ? IDC_LANDSCAPE : IDC_PORTRAIT);
}

void CPageSize::OnPortrait() {
    SetModified();
    Orient(FALSE);
}

void CPageSize::OnLandscape() {
    SetModified();
    Orient(TRUE);
}

void CPageSize::OnPaperChosen() {
    const auto chosen = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PAPER_SIZE, CB_GETCURSEL, 0, 0));
    if (chosen < 0 || chosen >= static_cast<int>(m_papers.size()))
        return;
    SetModified();
    const Paper& paper = m_papers[static_cast<std::size_t>(chosen)];
    const double width = ConvertUnits(paper.width / kTenthsPerMillimetre, kUnitMillimetres, m_nUnit);
    const double height = ConvertUnits(paper.height / kTenthsPerMillimetre, kUnitMillimetres, m_nUnit);
    const BOOL landscape = ::IsDlgButtonChecked(m_hWnd, IDC_LANDSCAPE) == BST_CHECKED;
    // The checked orientation is kept: a 2100 x 2970 paper under Landscape gives a width of 297 mm
    // and a height of 210 mm.
    WriteField(IDC_PAGE_WIDTH, landscape ? height : width);
    WriteField(IDC_PAGE_HEIGHT, landscape ? width : height);
}

double CPageSize::LimitField(int, double value) {
    return LimitLength(value, m_nUnit);
}

void CPageSize::FieldChanged(int nEditId) {
    // Comes first, since the paper check reads the button. Typing a width of 12 inches on an 8.5 x
    // 11 page flips it to landscape, so the 12 is held against the paper's 11-inch side.
    ShowOrientation();
    CheckAgainstPaper(nEditId == IDC_PAGE_WIDTH);
}

void CPageSize::CheckAgainstPaper(BOOL bWidth) {
    const auto chosen = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PAPER_SIZE, CB_GETCURSEL, 0, 0));
    if (chosen < 0 || chosen >= static_cast<int>(m_papers.size()))
        return;
    const Paper& paper = m_papers[static_cast<std::size_t>(chosen)];
    const BOOL landscape = ::IsDlgButtonChecked(m_hWnd, IDC_LANDSCAPE) == BST_CHECKED;
    // The paper's side the size lies along: its width for a portrait width or a landscape height.
    const int side = (bWidth != FALSE) != (landscape != FALSE) ? paper.width : paper.height;
    const double bound = ConvertUnits(side / kTenthsPerMillimetre, kUnitMillimetres, m_nUnit);
    // Width and height have separate flags: a side warns once when it goes beyond the paper, then
    // stays quiet until it has been back within it.
    BOOL& warn = bWidth ? m_bWarnWidth : m_bWarnHeight;
    if (ReadField(bWidth ? IDC_PAGE_WIDTH : IDC_PAGE_HEIGHT) <= bound) {
        warn = TRUE;
        return;
    }
    if (!warn)
        return;
    // Cleared before the box opens, so a check made while it is up shows no second one.
    warn = FALSE;
    const UINT text = bWidth ? (landscape ? IDS_WIDTH_EXCEEDS_HEIGHT : IDS_WIDTH_EXCEEDS_WIDTH)
                             : (landscape ? IDS_HEIGHT_EXCEEDS_WIDTH : IDS_HEIGHT_EXCEEDS_HEIGHT);
    ResMessageBox(m_hWnd, MAKEINTRESOURCE(bWidth ? IDS_PAPER_WIDTH : IDS_PAPER_HEIGHT), kLevelAlways,
                  MB_OK | MB_ICONEXCLAMATION, kHelpContextUnchanged, MAKEINTRESOURCE(text));
}

void CPageSize::ApplySize() {
    if (!m_hWnd)
        return;
    SendPage(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, ToMils(ReadField(IDC_PAGE_WIDTH)));
    SendPage(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, ToMils(ReadField(IDC_PAGE_HEIGHT)));
    SetModified(FALSE);
}

// Writes nothing, because CPageSetup::ApplyToPage has already sent the values when the sheet's own
// Apply handling runs.
BOOL CPageSize::OnApply() {
    return TRUE;
}

BOOL CPageSize::OnKillActive() {
    if (!CLengthPage::OnKillActive())
        return FALSE;
    struct Side {
        int edit;
        UINT caption;
        UINT text;
    };
    for (const Side& side : {Side{IDC_PAGE_WIDTH, IDS_PAPER_WIDTH, IDS_NO_WIDTH},
                             Side{IDC_PAGE_HEIGHT, IDS_PAPER_HEIGHT, IDS_NO_HEIGHT}}) {
        // Tested in mils, the unit that would be sent, so a length that comes to 0 mils is refused
        // too.
        if (ToMils(ReadField(side.edit)) > 0)
            continue;
        ResMessageBox(m_hWnd, MAKEINTRESOURCE(side.caption), kLevelAlways, MB_OK | MB_ICONEXCLAMATION,
                      kHelpContextUnchanged, MAKEINTRESOURCE(side.text));
        ::SetFocus(::GetDlgItem(m_hWnd, side.edit));
        // Stops OK and Apply in the sheet before anything is written, with the focus in the field
        // at fault.
        return FALSE;
    }
    return TRUE;
}
