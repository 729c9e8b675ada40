#pragma once
// The zoom box of the main tool bar: a drop-down combo box listing the page zoom levels
// ("Fit", "50%", "100%", "200%", "400%", and while a page shows another level, that level as a
// sixth entry), where a level can also be typed.

#include "platform/classlib/wnd.h"

// The zoom box's control id.
inline constexpr UINT ID_ZOOM_CONTROL = 57859;

// The entries, in the order of the list, and their strings.
enum ZoomEntry : int {
    kZoomEntryFit = 0,
    kZoomEntry50 = 1,
    kZoomEntry100 = 2,
    kZoomEntry200 = 3,
    kZoomEntry400 = 4,
    kZoomEntryCustom = 5, // only while a custom level is shown
};
inline constexpr UINT kZoomEntryStrings[] = {40111, 40110, 40107, 40108, 40109};
inline constexpr int kZoomFixedEntries = 5;

// The zoom indexes the page views report (SetZoomControl).
enum ZoomIndex : int {
    kZoomIndex50 = 0,
    kZoomIndex100 = 1,
    kZoomIndex200 = 2,
    kZoomIndex400 = 3,
    kZoomIndexFit = 4,
    kZoomIndexUnchanged = 5,
    kZoomIndexCustom = 6,
};

class ZoomComboBox : public CWnd {
public:
    ZoomComboBox() = default;

    // The entry shown for a page's zoom index: the listed level, or the percentage (digits
    // only) as the custom entry. Any custom entry shown before goes first; kZoomIndexUnchanged
    // and unknown indexes change nothing more.
    void SetZoom(int nZoomIndex, int nPercent);
    // The selected entry (CB_ERR when none, as after typing).
    int GetCurSel() const;
    int GetCount() const;
    // The level typed into the box: the leading digits of its text as a number, -1 while an
    // entry is selected (then the list's level applies).
    int GetTypedZoom() const;

    // The zoom of the entry now selected applied to the view of the active notebook's
    // current graph page (the custom entry applies nothing).
    void OnSelChange();
    // The level typed into the box (no entry selected) given to that view.
    void CommitTypedZoom();

    // Enter commits the typed level; Enter and Escape are the box's own: they neither close
    // a dialog nor reach the frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
