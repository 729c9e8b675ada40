#pragma once
// The main ("Standard") tool bar: file, edit, notebook and view buttons in a row with the zoom
// box, or in a column with a Zoom button in the zoom box's place. Its images come in colour or
// monochrome, small or large.

#include "app/old_tool_bar.h"
#include "app/zoom_box.h"

// The bitmap strips of the main tool bar.
inline constexpr UINT IDB_STANDARD_COLOR = 128;
inline constexpr UINT IDB_STANDARD_COLOR_LARGE = 270;
inline constexpr UINT IDB_STANDARD_MONO = 273;
inline constexpr UINT IDB_STANDARD_MONO_LARGE = 274;

// The entry of the row list that holds the zoom box, and the box's size.
inline constexpr int kZoomBoxEntry = 23;
inline constexpr int kZoomBoxWidth = 60;
inline constexpr int kZoomBoxDropHeight = 150;

class CCVDToolBar : public COldToolBar {
    DECLARE_DYNAMIC(CCVDToolBar)
public:
    CCVDToolBar() = default;

    // The bar (id 59392) with both lists, its images and the zoom box, disabled with "50%"
    // selected.
    using COldToolBar::Create;
    BOOL Create(CWnd* pParentWnd, BOOL bColor, BOOL bToolTips, BOOL bBig);
    // Keeps the flags and loads the matching strip and sizes.
    void SetImageStyle(BOOL bColor, BOOL bBig);
    // Tool tips and status prompts on or off.
    void SetToolTips(BOOL bToolTips);
    // Puts the zoom box on its entry of the row list.
    void PlaceZoomBox();
    // The zoom a page view shows (ZoomComboBox::SetZoom).
    void SetZoomControl(int nZoomIndex, int nPercent);
    void EnableZoomControl(BOOL bEnable);

    // Keeps the column and the row layout, and answers the one asked for.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // The lists in use.
    BOOL IsRowList() const { return m_nCount == kRowListCount; }

    BOOL m_bColorButtons = TRUE;
    BOOL m_bBigButtons = FALSE;
    ZoomComboBox m_wndZoom;
    CRect m_rectInsideVert;
    CRect m_rectInsideHorz;
    CSize m_sizeVert;
    CSize m_sizeHorz;
    CFont m_fontZoom;

    static constexpr int kRowListCount = 28;
    static constexpr int kColumnListCount = 26;

protected:
    // A row when wider than high, else a column.
    void OnSize(UINT nType, int cx, int cy);
    // The zoom box's notices: a chosen entry, and the box left with a level typed in it.
    void OnZoomSelChange();
    void OnZoomKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    // Takes a list with its images and sizes; FALSE when its records cannot be made.
    BOOL UseRowList();
    BOOL UseColumnList();
};
