#pragma once
// COldToolBar: a dockable control bar of bitmap buttons, laid out in one row or one column,
// that draws its own buttons (raised, pressed, checked, indeterminate and greyed looks made
// from one image strip), tracks the mouse, gives tool tips and status prompts, and follows
// the states of its commands at idle time.
//
// The image strip is a bitmap resource with the glyphs side by side, each m_sizeImage wide,
// drawn on the light grey 0xC0C0C0 button face. When it is loaded, pixels of exactly black,
// dark grey 0x808080, light grey and white take the current button text, shadow, face and
// highlight colours, so the glyphs follow the system colours.

#include "platform/classlib/bars.h"

#include <string>

// Button styles (ToolBarButton::nStyle).
constexpr UINT TBBS_SEPARATOR = 0x00000001;
constexpr UINT TBBS_CHECKBOX = 0x00000002;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;

// One entry of a bar, kept in the bar's element storage.
struct ToolBarButton {
    UINT nID;    // the command sent when the button is clicked; 0 for a separator
    UINT nStyle; // TBBS_ bits
    int iImage;  // a button's glyph in the strip; a separator's width (height in a column)
};
static_assert(sizeof(ToolBarButton) == 12);

// Button and glyph sizes of the small and the large buttons.
inline constexpr SIZE kSmallButton{24, 22};
inline constexpr SIZE kSmallImage{16, 15};
inline constexpr SIZE kLargeButton{32, 31};
inline constexpr SIZE kLargeImage{24, 23};

class COldToolBar : public CControlBar {
    DECLARE_DYNAMIC(COldToolBar)
public:
    // The first bar of the process makes the drawing contexts and the dither brush all bars
    // share; when one of them cannot be made, the resource exception is thrown.
    COldToolBar();
    ~COldToolBar() override;

    // The bar's window, with its bar style (CBRS_ bits of dwStyle); the main tool bar's id
    // adds CBRS_HIDE_INPLACE.
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);

    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The strip of coloured or plain glyphs, small or large, with the button sizes that go
    // with them.
    void UseButtonStrip(BOOL bColor, BOOL bBig, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                        UINT nMonoLarge);
    // Tool tips and fly-by texts on or off.
    void ShowToolTips(BOOL bShow);
    // Shares the height left over by the buttons between the top and bottom borders.
    void SetHeight(int cyHeight);
    // The image strip of a bitmap resource (an id by MAKEINTRESOURCE, or a name); the previous
    // strip goes first. FALSE when there is no such bitmap.
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(nIDResource))); }
    // One entry per id: 0 makes a separator, any other id a button with the next glyph.
    // Without an array the entries are only made (empty).
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    // The first entry of the command, -1 when there is none.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    UINT GetButtonStyle(int nIndex) const;
    // Repaints the button unless it was pressed and stays pressed.
    void SetButtonStyle(int nIndex, UINT nStyle);

    // The entry's rectangle in the bar's client coordinates.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The button under a client point; -1 for a separator or no entry.
    virtual int HitTest(CPoint point) const;

    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    // Laid out as a row (top or bottom alignment) or as a column.
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

    CSize m_sizeButton;
    CSize m_sizeImage;
    int m_cxSharedBorder = 0;
    int m_cySharedBorder = 0;
    HBITMAP m_hbmImageWell = nullptr;
    int m_iButtonCapture = -1;
    // The bitmap resource the strip was made from, to make it again for new system colours:
    // its id in decimal or its name; empty when none was loaded.
    std::string m_strRsrcImageWell;

protected:
    // The entries a list of ids makes, as SetButtons makes them.
    void FillButtons(ToolBarButton* pButtons, const UINT* lpIDArray, int nIDCount) const;
    // The bar's size for entries laid out as a row or a column, and the inside offset.
    CSize CalcLayoutOf(const ToolBarButton* pButtons, int nCount, BOOL bStretch, BOOL bHorz);
    ToolBarButton* GetButtons() const { return static_cast<ToolBarButton*>(m_pData); }
    // Asks the command-update handlers about one button now.
    void UpdateButton(int nIndex);
    void InvalidateButton(int nIndex);
    void DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle);
    void CreateMask(int iImage, CPoint ptOffset, BOOL bHilite, BOOL bHiliteShadow);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnSysColorChange();

    DECLARE_MESSAGE_MAP()

private:
    // Tells the owner which prompt to show (a command id, or the idle prompt).
    void SendPrompt(UINT nID);
};

// The image strip of a bitmap resource with the four system colours put in; null when there
// is no such bitmap.
HBITMAP LoadSysColorBitmap(LPCSTR lpszResourceName);
