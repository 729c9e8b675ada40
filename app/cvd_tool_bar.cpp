/*
 * Builds a tool bar that swaps between two button lists: a row with a zoom combo box in one entry,
 * and a column with a Zoom button and the box hidden. Create makes both lists and then the box;
 * from then on OnSize compares width with height and switches through UseRowList and
 * UseColumnList, which apply the images again from the kept flags. No field names the list in use:
 * the button count alone tells it. CalcFixedLayout measures both lists on copies, without touching
 * the buttons shown.
 */
#include "app/cvd_tool_bar.h"

#include "platform/classlib/string.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/controls/messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

IMPLEMENT_DYNAMIC(CCVDToolBar, COldToolBar)

BEGIN_MESSAGE_MAP(CCVDToolBar, COldToolBar)
    ON_WM_SIZE()
    ON_CBN_SELCHANGE(ID_ZOOM_CONTROL, OnZoomSelChange)
    ON_CBN_KILLFOCUS(ID_ZOOM_CONTROL, OnZoomKillFocus)
END_MESSAGE_MAP()

namespace {

// Command ids of the buttons.
constexpr UINT ID_FILE_NEW_NOTEBOOK = 32873;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_NEW_WORKSHEET = 32833;
constexpr UINT ID_NEW_EXCEL_WORKSHEET = 32847;
constexpr UINT ID_NEW_PAGE = 32834;
constexpr UINT ID_VIEW_DATA = 32791;
constexpr UINT ID_VIEW_PAGE = 32790;
constexpr UINT ID_VIEW_STATISTICS = 32789;
constexpr UINT ID_GRAPH_PROPERTIES = 32810;
constexpr UINT ID_GRAPH_WIZARD = 35015;
constexpr UINT ID_VIEW_ZOOM = 32787;
constexpr UINT ID_VIEW_ZOOM_WINDOW = 32788;
constexpr UINT ID_CONTEXT_HELP = 57669;

// The buttons both lists start with.
constexpr UINT kLeadingButtons[] = {
    ID_FILE_NEW_NOTEBOOK,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    0,
    ID_FILE_PRINT,
    0,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    0,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    0,
    ID_NEW_WORKSHEET,
    ID_NEW_EXCEL_WORKSHEET,
    ID_NEW_PAGE,
    0,
    ID_VIEW_DATA,
    ID_VIEW_PAGE,
    ID_VIEW_STATISTICS,
    ID_GRAPH_PROPERTIES,
    ID_GRAPH_WIZARD,
};

// The leading buttons followed by the list's own.
template <std::size_t N>
constexpr std::array<UINT, std::size(kLeadingButtons) + N> ListOf(const UINT (&tail)[N]) {
    std::array<UINT, std::size(kLeadingButtons) + N> list{};
    std::copy(std::begin(kLeadingButtons), std::end(kLeadingButtons), list.begin());
    // The tail starts at index 22, right after the leading entries. A button added there shifts
    // the whole tail, so kZoomBoxEntry must move with it.
    std::copy(std::begin(tail), std::end(tail), list.begin() + std::size(kLeadingButtons));
    return list;
}

// The row list: the zoom box sits on entry 23.
constexpr auto kRowList = ListOf({0, 0, 0, ID_VIEW_ZOOM_WINDOW, 0, ID_CONTEXT_HELP});
// The column list: a Zoom button instead of the zoom box.
constexpr auto kColumnList = ListOf({0, ID_VIEW_ZOOM, 0, ID_CONTEXT_HELP});
// 22 leading entries plus 6 make 28, and 22 plus 4 make 26. IsRowList knows the list in use by
// this count, so the two must stay different.
static_assert(std::size(kRowList) == CCVDToolBar::kRowListCount);
static_assert(std::size(kColumnList) == CCVDToolBar::kColumnListCount);

// The zoom box's font.
constexpr LONG kZoomFontHeight = -10;
constexpr LONG kZoomFontWeight = 200;
constexpr const char* kZoomFontFace = "MS Sans Serif";

} // namespace

BOOL CCVDToolBar::Create(CWnd* pParentWnd, BOOL bColor, BOOL bToolTips, BOOL bBig) {
    m_bColorButtons = bColor;
    m_bBigButtons = bBig;
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (bToolTips)
        style |= CBRS_TOOLTIPS | CBRS_FLYBY;
    if (!COldToolBar::Create(pParentWnd, style, AFX_IDW_TOOLBAR))
        return FALSE;
    // The column list goes first so that the bar ends up with the row list, whose entry 23 the
    // zoom box needs below. The box has no window yet, so neither call touches it.
    if (!UseColumnList() || !UseRowList())
        return FALSE;
    SetBarStyle(GetBarStyle() | CBRS_ALIGN_TOP);

    CRect rect;
    GetItemRect(kZoomBoxEntry, &rect);
    rect.right = rect.left + kZoomBoxWidth;
    // A combo box takes the height of its dropped list here, not that of the closed box.
    rect.bottom = rect.top + kZoomBoxDropHeight;
    if (!m_wndZoom.Create("COMBOBOX", nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS, rect, this,
                          ID_ZOOM_CONTROL))
        return FALSE;

    // WM_GETFONT answers null for a control that uses the system font. The current font supplies
    // the fields not set below, such as the character set; if it cannot be read, they are zero.
    HGDIOBJ current = reinterpret_cast<HGDIOBJ>(m_wndZoom.SendMessage(WM_GETFONT, 0, 0));
    if (!current)
        current = ::GetStockObject(SYSTEM_FONT);
    LOGFONT font;
    if (::GetObject(current, static_cast<int>(sizeof font), &font) == 0)
        font = LOGFONT{};
    font.lfHeight = kZoomFontHeight;
    font.lfWeight = kZoomFontWeight;
    std::strncpy(font.lfFaceName, kZoomFontFace, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    // The box does not own the font it is given, so m_fontZoom must live as long as the box uses
    // it.
    if (m_fontZoom.CreateFontIndirect(&font))
        m_wndZoom.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontZoom.m_hObject), FALSE);

    // Without CBS_SORT the entries keep the order of kZoomEntryStrings, and kZoomEntry50 relies on
    // that as an index.
    for (UINT id : kZoomEntryStrings) {
        CString text;
        text.LoadString(id);
        m_wndZoom.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    m_wndZoom.SendMessage(CB_SETCURSEL, kZoomEntry50, 0);
    m_wndZoom.SendMessage(CB_SETEXTENDEDUI, TRUE, 0);
    m_wndZoom.EnableWindow(FALSE);

    SetImageStyle(m_bColorButtons, m_bBigButtons);
    PlaceZoomBox();
    return TRUE;
}

void CCVDToolBar::SetImageStyle(BOOL bColor, BOOL bBig) {
    m_bColorButtons = bColor;
    m_bBigButtons = bBig;
    UseButtonStrip(bColor, bBig, IDB_STANDARD_COLOR, IDB_STANDARD_COLOR_LARGE, IDB_STANDARD_MONO,
                   IDB_STANDARD_MONO_LARGE);
}

void CCVDToolBar::SetToolTips(BOOL bToolTips) {
    ShowToolTips(bToolTips);
}

// Does nothing in the column list, where entry 23 is the Zoom button and not the box's gap.
void CCVDToolBar::PlaceZoomBox() {
    if (!::IsWindow(m_wndZoom.m_hWnd) || !IsRowList())
        return;
    CRect rect;
    GetItemRect(kZoomBoxEntry, &rect);
    m_wndZoom.SetWindowPos(nullptr, rect.left, rect.top, kZoomBoxWidth, kZoomBoxDropHeight,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndZoom.Invalidate();
}

void CCVDToolBar::OnZoomSelChange() {
    m_wndZoom.OnSelChange();
}

void CCVDToolBar::OnZoomKillFocus() {
    m_wndZoom.CommitTypedZoom();
}

void CCVDToolBar::SetZoomControl(int nZoomIndex, int nPercent) {
    if (::IsWindow(m_wndZoom.m_hWnd))
        m_wndZoom.SetZoom(nZoomIndex, nPercent);
}

void CCVDToolBar::EnableZoomControl(BOOL bEnable) {
    if (::IsWindow(m_wndZoom.m_hWnd))
        m_wndZoom.EnableWindow(bEnable);
}

// Fills scratch records for both lists, so both sizes are kept whichever list the bar shows. The
// column's size is returned as it is; the row's has the base class's size added to its width and
// height.
CSize CCVDToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    std::vector<ToolBarButton> column(std::size(kColumnList));
    FillButtons(column.data(), kColumnList.data(), kColumnListCount);
    std::vector<ToolBarButton> row(std::size(kRowList));
    FillButtons(row.data(), kRowList.data(), kRowListCount);
    // In a separator's record iImage holds a width, not an image. UseRowList gives the real entry
    // the same 60.
    row[kZoomBoxEntry].iImage = kZoomBoxWidth;

    m_rectInsideVert.SetRectEmpty();
    CalcInsideRect(m_rectInsideVert, FALSE);
    m_rectInsideHorz.SetRectEmpty();
    CalcInsideRect(m_rectInsideHorz, TRUE);
    m_sizeVert = CalcLayoutOf(column.data(), kColumnListCount, FALSE, FALSE);
    m_sizeHorz = CalcLayoutOf(row.data(), kRowListCount, FALSE, TRUE);
    if (!bHorz)
        return m_sizeVert;
    const CSize base = CControlBar::CalcFixedLayout(bStretch, TRUE);
    return CSize(m_sizeHorz.cx + base.cx, m_sizeHorz.cy + base.cy);
}

BOOL CCVDToolBar::UseRowList() {
    if (!SetButtons(kRowList.data(), kRowListCount))
        return FALSE;
    // SetButtons has just made entry 23 from a plain 0, so its width must be set again after it.
    SetButtonInfo(kZoomBoxEntry, 0, TBBS_SEPARATOR, kZoomBoxWidth);
    SetImageStyle(m_bColorButtons, m_bBigButtons);
    if (::IsWindow(m_wndZoom.m_hWnd)) {
        // The box takes its position from entry 23, so it is placed after the width and images are
        // set, and shown after that.
        PlaceZoomBox();
        m_wndZoom.ShowWindow(SW_SHOWNOACTIVATE);
    }
    return TRUE;
}

BOOL CCVDToolBar::UseColumnList() {
    if (!SetButtons(kColumnList.data(), kColumnListCount))
        return FALSE;
    SetImageStyle(m_bColorButtons, m_bBigButtons);
    // The box is hidden, not destroyed, so it keeps its entries and selection for the next row.
    if (::IsWindow(m_wndZoom.m_hWnd))
        m_wndZoom.ShowWindow(SW_HIDE);
    return TRUE;
}

void CCVDToolBar::OnSize(UINT nType, int cx, int cy) {
    COldToolBar::OnSize(nType, cx, cy);
    // 600 by 30 is a row, 30 by 600 a column; equal sides, 0 by 0 included, count as a column.
    const bool row = cx > cy;
    if (row != (IsRowList() != FALSE)) {
        if (row)
            UseRowList();
        else
            UseColumnList();
    } else {
        SetImageStyle(m_bColorButtons, m_bBigButtons);
    }
}
