#pragma once
// CGraphLayout: the third page of the page set-up sheet, the page's background colour and
// which of its graphs are shown. Graphs move between the Shown and Hidden lists; applying
// writes the colour and each graph's shown flag, then keeps each group of graphs visible
// exactly while one of its graphs is (a group left without a visible graph is hidden when
// the user agrees).

#include "util/color_picker.h"

#include "engines/pagewin/attributes_api.h"
#include "platform/classlib/property_sheet.h"

#include <string>

class OPageClientItemView;

inline constexpr UINT IDD_GRAPH_LAYOUT = 267;
inline constexpr int IDC_LAYOUT_COLOR = 1257;
inline constexpr int IDC_LAYOUT_SHOWN = 1253;
inline constexpr int IDC_LAYOUT_HIDDEN = 1254;
inline constexpr int IDC_LAYOUT_HIDE = 1256;
inline constexpr int IDC_LAYOUT_SHOW = 1255;

inline constexpr UINT IDS_HIDE_GROUP_CAPTION = 20001;
inline constexpr UINT IDS_HIDE_GROUP_TEXT = 20002;

// A name cut to `length` characters for a list: a line break after a character other than a
// space becomes a space, and the last four places of a name that reaches them show dots.
std::string ShortenName(const std::string& text, std::size_t length);

class CGraphLayout : public CPropertyPage {
    DECLARE_DYNAMIC(CGraphLayout)
public:
    explicit CGraphLayout(OPageClientItemView* pView);

    BOOL IsOpened() const { return m_bOpened; }
    // The colour and the shown flags written to the page, then each graph's group checked.
    void ApplyLayout();
    // Hides the group that holds the graph when none of its graphs is shown (asking first),
    // and shows it again when one is.
    static void CheckGraphGroup(HWND hPageWindow, pagewin::Handle graph);

    CColorPicker& GetColorPicker() { return m_color; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnHide();
    void OnShow();
    void OnColorChanged();

    // The selected entries of one list moved to the end of the other.
    void MoveSelected(int nFrom, int nTo);
    // Show while Hidden has entries, Hide while Shown has.
    void EnableButtons();
    void AddGraph(pagewin::Handle graph);
    HWND PageWindow() const;

    OPageClientItemView* m_pView;
    BOOL m_bOpened = FALSE;
    CColorPicker m_color;

private:
    static BOOL ListGraph(pagewin::Handle object, LPARAM position, LPARAM context);

    DECLARE_MESSAGE_MAP()
};
