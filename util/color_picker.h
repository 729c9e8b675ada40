#pragma once
// CColorPicker: a drop-down list of colours over a dialog's owner-drawn combo box (drop-down
// list, variable item height, no strings): "(None)", sixteen named colours and "(Custom)",
// whose colour the user chooses in the colour dialog. Each entry shows a swatch and its name.
// A right click offers "What's This?" and "Custom Color...". The owner fills the box once,
// selects with SelectColor, reads GetColor and hears of changes through the combo box's
// CBN_SELCHANGE.

#include "platform/classlib/wnd.h"
#include "platform/win/notifications.h"

#include <memory>
#include <vector>

// The colour of "(None)", of "(Custom)" before a colour was chosen, and of no selection.
inline constexpr COLORREF kNoColor = 0xFF000000;

// The context menu's commands.
inline constexpr UINT ID_COLOR_WHATS_THIS = 1033;
inline constexpr UINT ID_COLOR_CUSTOM = 1032;

// The help topic "What's This?" shows.
inline constexpr DWORD kColorPickerHelpContext = 32889;

// One entry of the list: what its item data points to.
struct ColorPickerEntry {
    int kind = 0; // 0: a colour
    COLORREF color = kNoColor;
    char name[24] = {};
};

class CColorPicker : public CWnd {
    DECLARE_DYNAMIC(CColorPicker)
public:
    CColorPicker() = default;
    ~CColorPicker() override;

    // Fills an empty box with the entries; does nothing once filled.
    void FillColors();
    // The selected entry's colour; kNoColor when nothing is selected.
    COLORREF GetColor() const;
    // Selects the first entry of that colour; with none, "(Custom)" takes the colour and is
    // selected. Answers TRUE.
    BOOL SelectColor(COLORREF color);
    // The colour dialog: a colour chosen is selected (as SelectColor) and the parent hears
    // CBN_SELCHANGE; TRUE then, FALSE when the user cancelled (nothing changes).
    BOOL ChooseCustomColor();

    // The context menu's items appended to the menu; FALSE shows no menu.
    virtual BOOL BuildContextMenu(HMENU menu);
    // A context menu command: TRUE when it was the picker's own.
    virtual BOOL OnContextCommand(WPARAM wParam, LPARAM lParam);
    // Empties the box, which may then be filled again.
    virtual void ResetContent();

    virtual void DrawItem(LPDRAWITEMSTRUCT pDraw);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT pMeasure);
    // No ordering: the list keeps the order of filling.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT pCompare);
    // Frees the entry's record.
    virtual void DeleteItem(LPDELETEITEMSTRUCT pDelete);

    int GetCount() const;
    int GetCurSel() const;
    // The entry of an index, null out of range.
    const ColorPickerEntry* EntryAt(int index) const;
    BOOL IsFilled() const { return m_bFilled; }
    int GetCustomIndex() const { return m_nCustomIndex; }
    int GetSwatchWidth() const { return m_nSwatchWidth; }
    void SetHelpContext(DWORD dwHelpContext) { m_dwHelpContext = dwHelpContext; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnRButtonUp(UINT nFlags, CPoint point);

    BOOL m_bFilled = FALSE;
    int m_nSwatchWidth = 0;
    int m_nCustomIndex = -1;
    DWORD m_dwHelpContext = kColorPickerHelpContext;

private:
    void AddColor(const char* name, COLORREF color);
    ColorPickerEntry* MutableEntryAt(int index);
    // The picker's record an item's data points to; null for anything else (-1: no item).
    ColorPickerEntry* EntryOfData(ULONG_PTR data);

    // The records the items point to; a record goes with its item, the rest with the window.
    std::vector<std::unique_ptr<ColorPickerEntry>> m_entries;

    DECLARE_MESSAGE_MAP()
};
