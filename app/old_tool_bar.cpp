/*
 * Draws a row or column of bitmap buttons and turns mouse clicks on them into commands for the
 * owner window. The button records hold an id, a style and an image number, and layout, hit
 * testing and painting walk them with the same extents, so what is drawn and what is clicked
 * agree. Update handlers edit the styles, and a style change invalidates its button. Device
 * contexts and the dither brush are shared by the bars and counted in the constructor and
 * destructor. Buttons must be allocated by SetButtons and a strip loaded by LoadBitmap before
 * anything beyond the bar's background is painted.
 */
#include "app/old_tool_bar.h"

#include "app/ui_metrics.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "util/bitmap_drawing.h"

#include <algorithm>
#include <cstdint>
#include <string>

IMPLEMENT_DYNAMIC(COldToolBar, CControlBar)

BEGIN_MESSAGE_MAP(COldToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

// Raster operations of the button drawing: the brush where the mask is 0 (PSDPxax), and
// where it is 1 (DSPDxax), the mask converted with black text and a white background.
constexpr DWORD kBrushWhereMaskIsZero = ROP_PSDPxax;
constexpr DWORD kBrushWhereMaskIsOne = ROP_DSPDxax;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The look the system asks for, read when a bar draws: from the program's metrics record,
// refreshed when the system's colours change; read from the system itself where a bar is made
// without the record (tools and tests that make bars alone).
struct BarLook {
    bool win4 = true;   // the new shell's flat look: no outer frame, doubled sunken edge
    bool notNT = false; // systems on which painting tests the clip region
    int cxBorder = 2;
    int cyBorder = 2;
    COLORREF face = 0;
    COLORREF shadow = 0;
    COLORREF highlight = 0;
    COLORREF text = 0;
    COLORREF frame = 0;
    // The record's solid brushes of highlight and shadow; null without the record.
    HBRUSH highlightBrush = nullptr;
    HBRUSH shadowBrush = nullptr;
};

BarLook CurrentLook() {
    BarLook look;
    // With the record present its brushes are borrowed, not owned, so no user of the look may
    // delete them.
    if (const OUIMetrics* metrics = GetUIMetrics()) {
        look.win4 = metrics->m_bNewShell != FALSE;
        look.notNT = metrics->m_bNotNT != FALSE;
        look.cxBorder = metrics->m_cxBorder;
        look.cyBorder = metrics->m_cyBorder;
        look.face = metrics->m_clrBtnFace;
        look.shadow = metrics->m_clrBtnShadow;
        look.highlight = metrics->m_clrBtnHighlight;
        look.text = metrics->m_clrBtnText;
        look.frame = metrics->m_clrWindowFrame;
        look.highlightBrush = metrics->m_hbrBtnHighlight;
        look.shadowBrush = metrics->m_hbrBtnShadow;
        return look;
    }
    const DWORD version = ::GetVersion();
    // The low byte of the version is the major number, so 3.51 gives 3 and the old look, 4.0 gives
    // 4 and the new one. The top bit is set on systems outside the NT family.
    look.win4 = LOBYTE(LOWORD(version)) >= 4;
    look.notNT = (version & 0x80000000u) != 0;
    look.cxBorder = look.cyBorder = look.win4 ? 2 : 1;
    look.face = ::GetSysColor(COLOR_BTNFACE);
    look.shadow = ::GetSysColor(COLOR_BTNSHADOW);
    look.highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    look.text = ::GetSysColor(COLOR_BTNTEXT);
    look.frame = ::GetSysColor(COLOR_WINDOWFRAME);
    return look;
}

// The 8 x 8 dither of face and highlight pixels the checked buttons' background is made of.
HBRUSH CreateDitherBrush() {
    const BarLook look = CurrentLook();
    const COLORREF colours[2] = {look.face, look.highlight};
    BYTE bits[8 * 8 * 4];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Neighbours alternate in both directions: pixel (0,0) takes index 1, the highlight,
            // and (1,0) takes index 0, the face.
            const COLORREF colour = colours[(x + y + 1) % 2];
            // Four bytes a pixel, stored blue, green, red and an unused byte. Pixel x = 3, y = 2
            // starts at (2 * 8 + 3) * 4 = 76.
            BYTE* pixel = bits + (y * 8 + x) * 4;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
            pixel[3] = 0;
        }
    }
    HBITMAP pattern = ::CreateBitmap(8, 8, 1, 32, bits);
    if (!pattern)
        return nullptr;
    // A pattern brush does not need its bitmap after creation, so the bitmap is deleted whether or
    // not the brush was made.
    HBRUSH brush = ::CreatePatternBrush(pattern);
    ::DeleteObject(pattern);
    return brush;
}

// What all bars draw with: a context for the glyphs, one for the monochrome mask, and the
// dither brush. Made by the first bar and freed with the last one.
struct SharedDrawing {
    HDC hdcGlyphs = nullptr;
    HDC hdcMono = nullptr;
    HBRUSH hbrDither = nullptr;
    int bars = 0;
};

SharedDrawing& Shared() {
    static SharedDrawing shared;
    return shared;
}

// Each handle is tested because the constructor also calls this when only some of them could be
// made.
void FreeShared(SharedDrawing& shared) {
    if (shared.hdcGlyphs)
        ::DeleteDC(shared.hdcGlyphs);
    if (shared.hdcMono)
        ::DeleteDC(shared.hdcMono);
    if (shared.hbrDither)
        ::DeleteObject(shared.hbrDither);
    // Clearing the handles and the count lets the next bar build everything afresh.
    shared = SharedDrawing{};
}

// Paints the brush where the shared mask is zero: the record's brush when there is one, else
// a solid brush of the colour made for this call.
void BlitWithBrush(HDC hdc, HBRUSH brush, COLORREF colour, int x, int y, int dx, int dy) {
    // Only a brush made here is deleted at the end; one passed in belongs to the metrics record.
    HBRUSH own = brush ? nullptr : ::CreateSolidBrush(colour);
    HGDIOBJ old = ::SelectObject(hdc, brush ? brush : own);
    ::BitBlt(hdc, x, y, dx, dy, Shared().hdcMono, 0, 0, kBrushWhereMaskIsZero);
    ::SelectObject(hdc, old);
    if (own)
        ::DeleteObject(own);
}

std::string ResourceNameText(LPCSTR lpszResourceName) {
    if (IS_INTRESOURCE(lpszResourceName))
        return std::to_string(reinterpret_cast<std::uintptr_t>(lpszResourceName));
    return lpszResourceName;
}

// A bar's button-state object: enabling and checking edit the button record.
class CToolCmdUI final : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        // Marks that the enabled state has been decided, which the class library's update pass
        // looks at before disabling a command for lack of a handler.
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<COldToolBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        UINT style = bar->GetButtonStyle(index) & ~TBBS_DISABLED;
        if (!bOn)
            style |= TBBS_DISABLED;
        bar->SetButtonStyle(index, style);
    }
    void SetCheck(int nCheck) override {
        auto* bar = static_cast<COldToolBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        // Both check bits are cleared first, so the two states exclude each other: 1 gives
        // checked, 2 indeterminate, and other values neither.
        UINT style = bar->GetButtonStyle(index) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        // A button whose handler has set a check becomes a check box from then on, and OnLButtonUp
        // toggles only such buttons.
        bar->SetButtonStyle(index, style | TBBS_CHECKBOX);
    }
    // The buttons show images only, so a text set by a handler is dropped.
    void SetText(LPCSTR) override {}
};

} // namespace

// Returns a bitmap the caller must delete, or null when loading or recolouring fails; a
// half-recoloured bitmap is not handed out.
HBITMAP LoadSysColorBitmap(LPCSTR lpszResourceName) {
    HBITMAP bitmap = ::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName);
    if (!bitmap)
        return nullptr;
    // Every pixel is looked up as it was loaded, so a replaced colour is never replaced again.
    const COLORREF drawn[] = {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0),
                              RGB(0xFF, 0xFF, 0xFF)};
    const BarLook look = CurrentLook();
    // Matched by position with the list above: black becomes the text colour, dark grey the
    // shadow, light grey the face and white the highlight.
    const COLORREF system[] = {look.text, look.shadow, look.face, look.highlight};
    if (!ReplaceBitmapColors(bitmap, drawn, system, 4)) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// ---------------------------------------------------------------------------------------------
// Construction and creation.

COldToolBar::COldToolBar() {
    SharedDrawing& shared = Shared();
    if (shared.bars == 0) {
        shared.hdcGlyphs = ::CreateCompatibleDC(nullptr);
        shared.hdcMono = ::CreateCompatibleDC(nullptr);
        shared.hbrDither = CreateDitherBrush();
        // A constructor that throws gets no destructor call, so the partly made set is freed here
        // and the count is raised only after success.
        if (!shared.hdcGlyphs || !shared.hdcMono || !shared.hbrDither) {
            FreeShared(shared);
            AfxThrowResourceException();
        }
    }
    ++shared.bars;
    const BarLook look = CurrentLook();
    // Both looks advance 23 pixels per button: 23 with no shared border, or 24 with one pixel
    // shared with the neighbour.
    m_sizeButton = look.win4 ? CSize(23, 22) : CSize(24, 22);
    m_sizeImage = CSize(16, 15);
    m_cxSharedBorder = m_cySharedBorder = look.win4 ? 0 : 1;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
    m_cxDefaultGap = look.win4 ? 8 : 6;
}

COldToolBar::~COldToolBar() {
    // The window goes while the strip and the records are still here.
    m_bAutoDelete = FALSE;
    // The window is destroyed only if its handle still maps to this object; a handle that is gone
    // or belongs to another object is left alone.
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    SharedDrawing& shared = Shared();
    if (--shared.bars == 0)
        FreeShared(shared);
}

BOOL COldToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (nID == AFX_IDW_TOOLBAR)
        dwStyle |= CBRS_HIDE_INPLACE;
    // The control bar bits are kept in the member and masked out of the style given to the window
    // below. The window starts empty, as the layout sizes it later.
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCSTR className =
        AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
    return CWnd::Create(className, nullptr, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// ---------------------------------------------------------------------------------------------
// Buttons, sizes and the image strip.

void COldToolBar::UseButtonStrip(BOOL bColor, BOOL bBig, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                                 UINT nMonoLarge) {
    if (bColor)
        LoadBitmap(bBig ? nColorLarge : nColorSmall);
    else
        LoadBitmap(bBig ? nMonoLarge : nMonoSmall);
    // The sizes must change together with the strip: a glyph is found at image number times image
    // width, so a mismatch would cut glyphs in the wrong places.
    if (bBig)
        SetSizes(kLargeButton, kLargeImage);
    else
        SetSizes(kSmallButton, kSmallImage);
}

void COldToolBar::ShowToolTips(BOOL bShow) {
    if (bShow)
        SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    else
        SetBarStyle(GetBarStyle() & ~(CBRS_TOOLTIPS | CBRS_FLYBY));
}

void COldToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd)
        Invalidate();
}

// Centres the buttons in the given height by setting the margins above and below them, after
// taking off the borders the bar's style asks for.
void COldToolBar::SetHeight(int cyHeight) {
    const int cyBorder = CurrentLook().cyBorder;
    int height = cyHeight;
    if (m_dwStyle & CBRS_BORDER_TOP)
        height -= cyBorder;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        height -= cyBorder;
    // With 27 pixels left and buttons of 22, the bottom gets 5 / 2 = 2 and the top the remaining
    // 3.
    m_cyBottomBorder = (height - static_cast<int>(m_sizeButton.cy)) / 2;
    m_cyTopBorder = height - static_cast<int>(m_sizeButton.cy) - m_cyBottomBorder;
    // When the height is too small the top margin is held at 0 and the bottom takes the whole
    // shortage: 20 pixels for a button of 22 gives -1 and -1, then 0 and -2.
    if (m_cyTopBorder < 0) {
        m_cyBottomBorder += m_cyTopBorder;
        m_cyTopBorder = 0;
    }
    if (m_hWnd)
        Invalidate();
}

BOOL COldToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    if (m_hbmImageWell) {
        ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = nullptr;
    }
    m_strRsrcImageWell = lpszResourceName ? ResourceNameText(lpszResourceName) : std::string();
    m_hbmImageWell = LoadSysColorBitmap(lpszResourceName);
    if (m_hWnd)
        Invalidate();
    // After a failed load the old strip is already gone, and DoPaint then draws no buttons until
    // another load succeeds.
    return m_hbmImageWell != nullptr;
}

// Images are numbered over the real buttons only, so the strip needs no gaps for separators: ids
// 100, 0, 101 get image 0, a separator and image 1.
void COldToolBar::FillButtons(ToolBarButton* pButtons, const UINT* lpIDArray, int nIDCount) const {
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        ToolBarButton& button = pButtons[i];
        button.nID = lpIDArray[i];
        if (button.nID == 0) {
            button.nStyle = TBBS_SEPARATOR;
            // A separator has no image, so the field holds its extent in pixels instead: 8 + 0 in
            // the new look, 6 + 2 in the old one, 8 in both.
            button.iImage = m_cxDefaultGap + 2 * m_cxSharedBorder;
        } else {
            button.nStyle = 0;
            button.iImage = iImage++;
        }
    }
}

BOOL COldToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (!AllocElements(nIDCount, static_cast<int>(sizeof(ToolBarButton))))
        return FALSE;
    // Without an id array only the records are allocated, and the caller describes them itself,
    // for instance through SetButtonInfo.
    if (lpIDArray)
        FillButtons(GetButtons(), lpIDArray, nIDCount);
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

// Returns the first match or -1. Searching for 0 finds a separator, since FillButtons gives
// separators that id.
int COldToolBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < m_nCount; ++i)
        if (GetButtons()[i].nID == nIDFind)
            return i;
    return -1;
}

// As in the other accessors by index, the caller must pass a value from 0 to m_nCount - 1.
UINT COldToolBar::GetItemID(int nIndex) const {
    return GetButtons()[nIndex].nID;
}

void COldToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    const ToolBarButton& button = GetButtons()[nIndex];
    nID = button.nID;
    nStyle = button.nStyle;
    iImage = button.iImage;
}

void COldToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    ToolBarButton& button = GetButtons()[nIndex];
    button.nID = nID;
    button.nStyle = nStyle;
    button.iImage = iImage;
    InvalidateButton(nIndex);
}

UINT COldToolBar::GetButtonStyle(int nIndex) const {
    return GetButtons()[nIndex].nStyle;
}

void COldToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    ToolBarButton& button = GetButtons()[nIndex];
    const UINT old = button.nStyle;
    // Update passes set the same styles again and again; leaving early here avoids needless
    // repainting.
    if (old == nStyle)
        return;
    button.nStyle = nStyle;
    // A button that was and stays pressed is not repainted, because DrawButton gives a pressed
    // button the same picture whatever its other state bits are.
    if (!(old & nStyle & TBBS_PRESSED))
        InvalidateButton(nIndex);
}

void COldToolBar::InvalidateButton(int nIndex) {
    if (!m_hWnd)
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect);
}

// ---------------------------------------------------------------------------------------------
// Geometry.

namespace {

int ExtentOf(const ToolBarButton& button, CSize sizeButton, bool horz) {
    // A separator's iImage is its extent along the bar; a real button takes the button size in the
    // bar's direction.
    if (button.nStyle & TBBS_SEPARATOR)
        return button.iImage;
    return static_cast<int>(horz ? sizeButton.cx : sizeButton.cy);
}

} // namespace

void COldToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    const bool horz = IsHorizontal();
    // Starting from an empty rectangle leaves just the insets, so left and top become the place of
    // the first button.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    const int shared = horz ? m_cxSharedBorder : m_cySharedBorder;
    int position = horz ? inside.left : inside.top;
    // Earlier buttons count less the border they share with the next one: in the old look the
    // third button starts 2 * (24 - 1) = 46 pixels after the first.
    for (int i = 0; i < nIndex; ++i)
        position += ExtentOf(GetButtons()[i], m_sizeButton, horz) - shared;
    const int extent = ExtentOf(GetButtons()[nIndex], m_sizeButton, horz);
    if (horz)
        *lpRect =
            RECT{position, inside.top, position + extent, inside.top + static_cast<int>(m_sizeButton.cy)};
    else
        *lpRect =
            RECT{inside.left, position, inside.left + static_cast<int>(m_sizeButton.cx), position + extent};
}

int COldToolBar::HitTest(CPoint point) const {
    if (m_nCount <= 0)
        return -1;
    const bool horz = IsHorizontal();
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    // Only the band the buttons lie in.
    if (horz ? (point.y < inside.top || point.y >= inside.top + m_sizeButton.cy)
             : (point.x < inside.left || point.x >= inside.left + m_sizeButton.cx))
        return -1;
    const int along = static_cast<int>(horz ? point.x : point.y);
    const int shared = horz ? m_cxSharedBorder : m_cySharedBorder;
    int position = horz ? inside.left : inside.top;
    for (int i = 0; i < m_nCount; ++i) {
        // The point lies before the next button, either in the leading margin or over a separator
        // just passed.
        if (position > along)
            return -1;
        const ToolBarButton& button = GetButtons()[i];
        position += ExtentOf(button, m_sizeButton, horz);
        // With a shared border, its pixel belongs to the earlier of two buttons, as this test
        // comes before the overlap is taken off. After a separator that pixel goes to the button
        // that follows.
        if (position > along && !(button.nStyle & TBBS_SEPARATOR))
            return i;
        position -= shared;
    }
    return -1;
}

// Takes the records as parameters, so a size can be worked out for a list other than the bar's
// own. The base class supplies the length of a stretched bar.
CSize COldToolBar::CalcLayoutOf(const ToolBarButton* pButtons, int nCount, BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    const int shared = bHorz ? m_cxSharedBorder : m_cySharedBorder;
    int length = 0;
    for (int i = 0; i < nCount; ++i)
        length += ExtentOf(pButtons[i], m_sizeButton, bHorz != FALSE) - shared;
    if (bHorz) {
        // The inside of an empty rectangle has a negative height, so subtracting it adds the
        // margins: insets of 3 and 3 give -6, and 22 - (-6) = 28.
        size.cy = m_sizeButton.cy - inside.Height();
        // The sum took one shared border off for each button, but the last has no neighbour, so
        // one is added back: two old buttons need 23 + 23 + 1 = 47.
        if (!bStretch)
            size.cx = length - inside.Width() + shared;
    } else {
        size.cx = m_sizeButton.cx - inside.Width();
        if (!bStretch)
            size.cy = length - inside.Height() + shared;
    }
    return size;
}

CSize COldToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcLayoutOf(GetButtons(), m_nCount, bStretch, bHorz);
}

int COldToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    // A control on the bar answers first.
    const int hit = CControlBar::OnToolHitTest(point, pTI);
    if (hit != -1)
        return hit;
    const int index = HitTest(point);
    if (index == -1)
        return -1;
    // The answer is the command id, not the index. The details are filled in only on request, and
    // the tip's text is left to be asked for by notification.
    const UINT id = GetButtons()[index].nID;
    if (pTI) {
        GetItemRect(index, &pTI->rect);
        pTI->hwnd = m_hWnd;
        pTI->uId = id;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return static_cast<int>(id);
}

// ---------------------------------------------------------------------------------------------
// Command states.

void COldToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    // CToolCmdUI casts this pointer back to the bar and uses m_nIndex to find the record, so both
    // must be set before DoUpdate.
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const ToolBarButton& button = GetButtons()[state.m_nIndex];
        if (button.nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nID = button.nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls on the bar follow their update handlers; one that nobody updates keeps the
    // state its owner gave it (the zoom box is enabled by the page views).
    UpdateDialogControls(pTarget, FALSE);
}

// Runs the update handlers for one button at once, so the mouse code need not rely on the state
// left by the last full pass. The owner is the target if it is a frame, otherwise the parent
// frame; with neither, the state stays as it was.
void COldToolBar::UpdateButton(int nIndex) {
    auto* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (!target)
        target = GetParentFrame();
    if (!target)
        return;
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    state.m_nID = GetButtons()[nIndex].nID;
    state.DoUpdate(target, target->m_bAutoMenuEnable);
}

// ---------------------------------------------------------------------------------------------
// Painting.

void COldToolBar::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    SharedDrawing& shared = Shared();
    if (!m_hbmImageWell || m_nCount <= 0 || !shared.hdcGlyphs)
        return;
    const bool horz = IsHorizontal();
    const BarLook look = CurrentLook();
    CRect rect;
    GetClientRect(&rect);
    CalcInsideRect(rect, horz);
    // One button thick.
    if (horz)
        rect.bottom = rect.top + m_sizeButton.cy;
    else
        rect.right = rect.left + m_sizeButton.cx;
    HGDIOBJ oldGlyphs = ::SelectObject(shared.hdcGlyphs, m_hbmImageWell);
    // The mask leaves out one pixel on each side of a button: 21 x 20 for a button of 23 x 22.
    // CreateMask fills exactly this area.
    HBITMAP mask = ::CreateBitmap(static_cast<int>(m_sizeButton.cx) - 2,
                                  static_cast<int>(m_sizeButton.cy) - 2, 1, 1, nullptr);
    HGDIOBJ oldMono = mask ? ::SelectObject(shared.hdcMono, mask) : nullptr;
    // Drawing needs both bitmaps selected, but the clean-up below runs in either case.
    if (oldGlyphs && oldMono) {
        const int overlap = horz ? m_cxSharedBorder : m_cySharedBorder;
        for (int i = 0; i < m_nCount; ++i) {
            const ToolBarButton& button = GetButtons()[i];
            const int extent = ExtentOf(button, m_sizeButton, horz);
            if (horz)
                rect.right = rect.left + extent;
            else
                rect.bottom = rect.top + extent;
            // Where painting tests the clip region, buttons outside it are skipped. Separators are
            // not drawn but still move the position on.
            if (!(button.nStyle & TBBS_SEPARATOR) && (!look.notNT || pDC->RectVisible(&rect)))
                DrawButton(pDC, rect.left, rect.top, button.iImage, button.nStyle);
            if (horz)
                rect.left = rect.right - overlap;
            else
                rect.top = rect.bottom - overlap;
        }
    }
    // The mask must leave the context before it can be deleted. The strip is also released,
    // because a bitmap fits in one context at a time and LoadBitmap may delete it later.
    if (oldMono)
        ::SelectObject(shared.hdcMono, oldMono);
    if (mask)
        ::DeleteObject(mask);
    if (oldGlyphs)
        ::SelectObject(shared.hdcGlyphs, oldGlyphs);
}

// Relies on DoPaint having selected the strip and the mask. Converting colour to monochrome turns
// pixels of the source's background colour into 1 and others into 0, so the colour set before each
// copy chooses what counts as background. Image 3 of width 16 is read from x = 48.
void COldToolBar::CreateMask(int iImage, CPoint ptOffset, BOOL bHilite, BOOL bHiliteShadow) {
    const SharedDrawing& shared = Shared();
    const BarLook look = CurrentLook();
    const int cxImage = static_cast<int>(m_sizeImage.cx);
    const int cyImage = static_cast<int>(m_sizeImage.cy);
    // Everything 1 (background), then the glyph: its face pixels 1, the others 0.
    ::PatBlt(shared.hdcMono, 0, 0, static_cast<int>(m_sizeButton.cx) - 2,
             static_cast<int>(m_sizeButton.cy) - 2, WHITENESS);
    ::SetBkColor(shared.hdcGlyphs, look.face);
    ::BitBlt(shared.hdcMono, ptOffset.x, ptOffset.y, cxImage, cyImage, shared.hdcGlyphs, iImage * cxImage, 0,
             SRCCOPY);
    if (bHilite) {
        // Highlight pixels count as background too.
        ::SetBkColor(shared.hdcGlyphs, look.highlight);
        ::BitBlt(shared.hdcMono, ptOffset.x, ptOffset.y, cxImage, cyImage, shared.hdcGlyphs, iImage * cxImage,
                 0, SRCPAINT);
        // Combining the mask with itself moved one pixel down and right also clears the place of
        // the embossed highlight, so the dither will not cover it.
        if (bHiliteShadow)
            ::BitBlt(shared.hdcMono, 1, 1, static_cast<int>(m_sizeButton.cx) - 3,
                     static_cast<int>(m_sizeButton.cy) - 3, shared.hdcMono, 0, 0, SRCAND);
    }
}

void COldToolBar::DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle) {
    const SharedDrawing& shared = Shared();
    const BarLook look = CurrentLook();
    HDC hdc = pDC->m_hDC;
    int dx = static_cast<int>(m_sizeButton.cx);
    int dy = static_cast<int>(m_sizeButton.cy);
    if (!look.win4) {
        // The old look frames each button with a line of the window frame's colour.
        x += 1;
        y += 1;
        dx -= 2;
        dy -= 2;
        pDC->FillSolidRect(x, y - 1, dx, 1, look.frame);
        pDC->FillSolidRect(x, y + dy, dx, 1, look.frame);
        pDC->FillSolidRect(x - 1, y, 1, dy, look.frame);
        pDC->FillSolidRect(x + dx, y, 1, dy, look.frame);
    }
    pDC->FillSolidRect(x, y, dx, dy, look.face);
    // Centres the glyph, with an odd pixel left over on the right: (23 - 16 - 1) / 2 = 3 across
    // and (22 - 15) / 2 = 3 down for the new look's default sizes.
    CPoint offset((dx - static_cast<int>(m_sizeImage.cx) - 1) / 2,
                  (dy - static_cast<int>(m_sizeImage.cy)) / 2);
    if (nStyle & (TBBS_PRESSED | TBBS_CHECKED)) {
        if (look.win4) {
            pDC->Draw3dRect(x, y, dx, dy, look.frame, look.highlight);
            pDC->Draw3dRect(x + 1, y + 1, dx - 2, dy - 2, look.shadow, look.face);
        } else {
            pDC->Draw3dRect(x, y, dx, dy, look.shadow, look.face);
        }
        // The glyph moves with the sunken face, one pixel right and down.
        offset.x += 1;
        offset.y += 1;
    } else {
        pDC->Draw3dRect(x, y, dx, dy, look.highlight, look.win4 ? look.frame : look.shadow);
        pDC->Draw3dRect(x + 1, y + 1, dx - 2, dy - 2, look.face, look.shadow);
    }
    const int cxImage = static_cast<int>(m_sizeImage.cx);
    const int cyImage = static_cast<int>(m_sizeImage.cy);
    // A disabled button skips the coloured glyph unless it is pressed. A pressed one ends here,
    // without embossing or dither, which SetButtonStyle counts on when it skips a repaint.
    if ((nStyle & TBBS_PRESSED) || !(nStyle & TBBS_DISABLED)) {
        ::BitBlt(hdc, x + offset.x, y + offset.y, cxImage, cyImage, shared.hdcGlyphs, iImage * cxImage, 0,
                 SRCCOPY);
        if (nStyle & TBBS_PRESSED)
            return;
    }
    if (nStyle & (TBBS_DISABLED | TBBS_INDETERMINATE)) {
        // The glyph's outline, embossed: highlight one pixel down and right, shadow on top.
        CreateMask(iImage, offset, TRUE, FALSE);
        ::SetTextColor(hdc, kBlack);
        ::SetBkColor(hdc, kWhite);
        // The highlight goes first so that the shadow, painted one pixel up and left, covers it
        // where they meet. An indeterminate button that is enabled gets only the shadow over its
        // glyph.
        if (nStyle & TBBS_DISABLED)
            BlitWithBrush(hdc, look.highlightBrush, look.highlight, x + 1, y + 1, dx - 2, dy - 2);
        BlitWithBrush(hdc, look.shadowBrush, look.shadow, x, y, dx - 2, dy - 2);
    }
    if (nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) {
        // The dither over the background, around the glyph.
        offset.x -= look.cxBorder;
        // The mask will be copied to a place one border further in, so the glyph is put that much
        // earlier in it: offset 4 with border 2 is stored at 2 and lands at 4 again.
        offset.y -= look.cyBorder;
        // For a checked button highlight pixels count as background and get the dither; for an
        // indeterminate one they count as glyph and stay clear. Disabled buttons also keep the
        // embossed edge clear.
        CreateMask(iImage, offset, !(nStyle & TBBS_INDETERMINATE), (nStyle & TBBS_DISABLED) != 0);
        ::SetTextColor(hdc, kBlack);
        ::SetBkColor(hdc, kWhite);
        HGDIOBJ old = ::SelectObject(hdc, shared.hbrDither);
        // With a border of 1, the old look's indeterminate button gets a dither one pixel smaller
        // each way, 3 taken off instead of 2.
        const bool narrow = (nStyle & TBBS_INDETERMINATE) && !look.win4;
        const int cxLess = narrow ? 3 : 2 * look.cxBorder;
        const int cyLess = narrow ? 3 : 2 * look.cyBorder;
        ::BitBlt(hdc, x + look.cxBorder, y + look.cyBorder, dx - cxLess, dy - cyLess, shared.hdcMono, 0, 0,
                 kBrushWhereMaskIsOne);
        if (old)
            ::SelectObject(hdc, old);
    }
}

void COldToolBar::OnSysColorChange() {
    CControlBar::OnSysColorChange();
    SharedDrawing& shared = Shared();
    // The new brush is made before the old one is deleted, so a failure leaves a usable brush
    // behind. The strip below is replaced in the same way.
    if (HBRUSH brush = CreateDitherBrush()) {
        if (shared.hbrDither)
            ::DeleteObject(shared.hbrDither);
        shared.hbrDither = brush;
    }
    if (!m_strRsrcImageWell.empty()) {
        const char* name = m_strRsrcImageWell.c_str();
        if (HBITMAP bitmap = LoadSysColorBitmap(name)) {
            if (m_hbmImageWell)
                ::DeleteObject(m_hbmImageWell);
            m_hbmImageWell = bitmap;
        }
    }
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// The mouse.

void COldToolBar::SendPrompt(UINT nID) {
    // The owner gets the message id to show: the pressed button's command while the mouse is held,
    // and the idle text once that ends.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

void COldToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // From here until release or cancel, m_iButtonCapture holds the index of the button being
    // pressed; a negative value means no press is under way.
    m_iButtonCapture = HitTest(point);
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // The state is refreshed before it is read, so a command disabled since the last update pass
    // cannot be pressed.
    UpdateButton(m_iButtonCapture);
    const UINT style = GetButtonStyle(m_iButtonCapture);
    if (style & TBBS_DISABLED) {
        m_iButtonCapture = -1;
        return;
    }
    SetButtonStyle(m_iButtonCapture, style | TBBS_PRESSED);
    // Paints at once, so the button is seen going down without waiting for the message queue to
    // empty.
    UpdateWindow();
    SetCapture();
    SendPrompt(GetItemID(m_iButtonCapture));
}

void COldToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    const int captured = m_iButtonCapture;
    // Pressed is taken off first and put back only while the mouse is over the captured button.
    // Sliding onto another button does not press that one.
    UINT style = GetButtonStyle(captured) & ~TBBS_PRESSED;
    if (GetCapture() != this) {
        // Someone took the mouse away.
        m_iButtonCapture = -1;
        SendPrompt(AFX_IDS_IDLEMESSAGE);
    } else if (HitTest(point) == captured) {
        style |= TBBS_PRESSED;
    }
    SetButtonStyle(captured, style);
    UpdateWindow();
}

void COldToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    const int captured = m_iButtonCapture;
    UINT command = 0;
    // The style to fall back on when the mouse is released elsewhere: as before the press, with no
    // command sent.
    UINT style = GetButtonStyle(captured) & ~TBBS_PRESSED;
    if (HitTest(point) == captured) {
        // The handler is asked once more, as the command may have been disabled while the button
        // was held.
        UpdateButton(captured);
        const UINT now = GetButtonStyle(captured);
        if (!(now & TBBS_DISABLED)) {
            command = GetItemID(captured);
            style = now & ~TBBS_PRESSED;
            // Shows the expected result ahead of the command: checked becomes unchecked, and
            // indeterminate, which has no checked bit, becomes checked.
            if (style & TBBS_CHECKBOX) {
                style &= ~TBBS_INDETERMINATE;
                style ^= TBBS_CHECKED;
            }
        }
    }
    SendPrompt(AFX_IDS_IDLEMESSAGE);
    // Cleared before the command is sent, so mouse messages handled while it runs do not find a
    // press still under way.
    m_iButtonCapture = -1;
    if (command != 0) {
        // The command may close the window the bar is in: nothing of the bar is touched
        // after that.
        const HWND hWnd = m_hWnd;
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_COMMAND, command, 0);
        // Checked in this order: the window is gone, its handle now maps to something else, or the
        // bar has fewer buttons. The member is read only once the object is known to be still
        // attached.
        if (!::IsWindow(hWnd) || FromHandlePermanent(hWnd) != this || captured >= m_nCount)
            return;
    }
    SetButtonStyle(captured, style);
    // The toggled state was a guess; the update handler now sets what the command really led to.
    UpdateButton(captured);
    UpdateWindow();
}

void COldToolBar::OnCancelMode() {
    CControlBar::OnCancelMode();
    if (m_iButtonCapture < 0)
        return;
    // Capture is released only if the bar holds it, since another window may have taken it
    // already.
    if (GetCapture() == this)
        ReleaseCapture();
    const int captured = m_iButtonCapture;
    m_iButtonCapture = -1;
    // The button comes up and no command is sent, as only OnLButtonUp sends one.
    SetButtonStyle(captured, GetButtonStyle(captured) & ~TBBS_PRESSED);
    UpdateWindow();
}
