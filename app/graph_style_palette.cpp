/*
 * Builds, places and runs the pop-up palettes of graph-style picture buttons. Open finds the
 * command's gallery and creates the window; OnInitDialog then adds a button per style, fits the
 * window to them and moves it under the tool-bar button, in that order because each step uses the
 * rectangles left by the one before. The base class keeps the layout and the bitmaps, while the
 * derived class fetches pictures from the graph engine and turns a click into a posted style
 * request. Closing destroys the window, which deletes the object.
 */
#include "app/graph_style_palette.h"

#include "app/notifier.h"
#include "app/old_tool_bar.h"
#include "app/open_palette.h"
#include "app/private_messages.h"
#include "engines/graphobj/graphobj_api.h"
#include "graph/graph_style_gallery.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/gdi.h"
#include "platform/win/notifications.h"
#include "util/bitmap_drawing.h"

#include <algorithm>

namespace {

constexpr int kButtonGap = 2;
// The colour of the pictures' background, which lets the button face show through.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kPaletteMargin = 4;

// The control must exist: the rectangle is read from its window in screen coordinates and turned
// into the parent's client coordinates, which MoveWindow expects for a child.
CRect ChildRect(const CWnd& parent, UINT nID) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(nID)), &rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// The far edges may touch the screen's limits: at a width of 1920, x = 1820 with a palette 100
// wide still fits.
bool OnScreen(int x, int y, int width, int height) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    return x >= 0 && y >= 0 && x + width <= cx && y + height <= cy;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// OGraphStylePalette

BEGIN_MESSAGE_MAP(OGraphStylePalette, CDialog)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

OGraphStylePalette::OGraphStylePalette(UINT nIDTemplate, COldToolBar* pToolBar, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_pToolBar(pToolBar) {
    // The earlier palette is remembered by window handle, not by pointer, because it may delete
    // itself while this one is open. The destructor's permanent-map lookup then finds null for it
    // instead of a dead object.
    if (CWnd* previous = GetOpenGraphStylePalette())
        m_hPreviousPalette = previous->GetSafeHwnd();
}

OGraphStylePalette::~OGraphStylePalette() {
    for (auto& [nID, pictures] : m_pictures) {
        ::DeleteObject(pictures.normal);
        ::DeleteObject(pictures.focused);
    }
    // Only the newest palette hands the place back; a newer one keeps it.
    if (!GetOpenGraphStylePalette())
        SetOpenGraphStylePalette(m_hPreviousPalette ? CWnd::FromHandlePermanent(m_hPreviousPalette)
                                                    : nullptr);
}

BOOL OGraphStylePalette::AddPictureButton(UINT nID, int normalPicture, int focusedPicture) {
    const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    if (!button)
        return FALSE;
    // Both handles start null, so the failure branch can delete them whether or not anything was
    // loaded.
    ButtonPictures pictures;
    BITMAP size{};
    if (!LoadButtonBitmaps(normalPicture, focusedPicture, pictures) ||
        !::GetObject(pictures.normal, sizeof size, &size)) {
        ::DeleteObject(pictures.normal);
        ::DeleteObject(pictures.focused);
        ::ShowWindow(button, SW_HIDE);
        return FALSE;
    }
    m_pictures[nID] = pictures;
    CRect rect;
    // The first button keeps the template's top-left corner; later ones are placed from the button
    // before. With 24-pixel square pictures and the first at (10, 10), the second goes to (36,
    // 10), and the third, as 2 % 2 is 0, starts a row at (10, 36).
    if (m_nButtons == 0) {
        rect = ChildRect(*this, nID);
        m_nFirstID = nID;
    } else {
        const CRect previous = ChildRect(*this, m_nLastID);
        if (m_nButtons % m_nButtonsPerRow == 0)
            rect.TopLeft() = CPoint(ChildRect(*this, m_nFirstID).left, previous.bottom + kButtonGap);
        else
            rect.TopLeft() = CPoint(previous.right + kButtonGap, previous.top);
    }
    rect.right = rect.left + size.bmWidth;
    rect.bottom = rect.top + size.bmHeight;
    ::MoveWindow(button, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    // The first rectangle is copied rather than united, so the union starts from a real button.
    if (m_nButtons == 0)
        m_rectButtons = rect;
    else
        m_rectButtons.UnionRect(&m_rectButtons, &rect);
    m_nLastID = nID;
    ++m_nButtons;
    return TRUE;
}

// Call it after the last button is added, since later buttons would not be counted in the size.
void OGraphStylePalette::SizeToButtons() {
    // The buttons move so that the margin is the same on every side, wherever the template
    // put the first one.
    const CPoint shift(kPaletteMargin - m_rectButtons.left, kPaletteMargin - m_rectButtons.top);
    for (const auto& [nID, pictures] : m_pictures) {
        CRect rect = ChildRect(*this, nID);
        rect.OffsetRect(shift);
        ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), rect.left, rect.top, rect.Width(),
                     rect.Height(), TRUE);
    }
    m_rectButtons.OffsetRect(shift);
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // SetWindowPos takes the outer size, so the frame's share, window minus client, is added. Two
    // 24-pixel buttons in a row span 50 pixels, which makes the client area 58 wide.
    const int width = m_rectButtons.Width() + 2 * kPaletteMargin + window.Width() - client.Width();
    const int height = m_rectButtons.Height() + 2 * kPaletteMargin + window.Height() - client.Height();
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OGraphStylePalette::PlaceUnderToolbarButton(UINT nCommand) {
    const int index =
        m_pToolBar && ::IsWindow(m_pToolBar->GetSafeHwnd()) ? m_pToolBar->CommandToIndex(nCommand) : -1;
    if (index < 0)
        return;
    CRect item;
    m_pToolBar->GetItemRect(index, &item);
    m_pToolBar->ClientToScreen(&item);
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    // Each correction stays in force for the next test. On a 1920 by 1080 screen, a 100 by 200
    // palette at centre (50, 1000) overruns the bottom, moves left to (-50, 1000), then up to
    // (-50, 800), and is brought back right to (50, 800).
    CPoint at = item.CenterPoint();
    if (!OnScreen(at.x, at.y, width, height))
        at.x -= width;
    if (!OnScreen(at.x, at.y, width, height))
        at.y -= height;
    if (!OnScreen(at.x, at.y, width, height))
        at.x += width;
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OGraphStylePalette::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Controls without an entry in the map are left undrawn.
    const auto found = m_pictures.find(static_cast<UINT>(nIDCtl));
    if (found == m_pictures.end())
        return;
    const HDC hdc = lpDrawItemStruct->hDC;
    const RECT& face = lpDrawItemStruct->rcItem;
    const HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(hdc, &face, brush);
    ::DeleteObject(brush);
    // A pressed button's picture moves by a pixel, as a pushed button does.
    const int offset = lpDrawItemStruct->itemState & ODS_SELECTED ? 1 : 0;
    const HBITMAP picture =
        lpDrawItemStruct->itemState & ODS_FOCUS ? found->second.focused : found->second.normal;
    DrawTransparentBitmap(hdc, picture, face.left + offset, face.top + offset, kTransparent);
}

// DestroyWindow leads to PostNcDestroy, which deletes this object, so no member may be touched
// after this call.
void OGraphStylePalette::Close() {
    DestroyWindow();
}

// The base versions of OnOK and OnCancel call EndDialog, which only hides a modeless dialog;
// destroying the window here is what frees the palette.
void OGraphStylePalette::OnOK() {
    Close();
}

void OGraphStylePalette::OnCancel() {
    Close();
}

void OGraphStylePalette::PostNcDestroy() {
    delete this;
}

// ---------------------------------------------------------------------------------------------
// OStylePaletteDialog

OStylePaletteDialog::OStylePaletteDialog(const GraphStyleGallery& gallery, COldToolBar* pToolBar,
                                         CWnd* pParentWnd)
    : OGraphStylePalette(gallery.nIDTemplate, pToolBar, pParentWnd), m_gallery(gallery) {}

BOOL OStylePaletteDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetOpenGraphStylePalette(this);
    for (const GraphStyleButton& button : m_gallery.buttons)
        SetStyleButton(button.nID, button.style);
    SizeToButtons();
    PlaceUnderToolbarButton(m_gallery.nCommand);
    return TRUE;
}

BOOL OStylePaletteDialog::SetStyleButton(UINT nID, int style) {
    // A missing engine entry gives picture number 0, which LoadButtonBitmaps refuses, so the
    // button ends up hidden.
    auto* normal = graphobj::Entry<graphobj::Ordinal::StylePicture>();
    auto* focused = graphobj::Entry<graphobj::Ordinal::FocusedStylePicture>();
    return AddPictureButton(nID, normal ? normal(style) : 0, focused ? focused(style) : 0);
}

BOOL OStylePaletteDialog::LoadButtonBitmaps(int normalPicture, int focusedPicture, ButtonPictures& pictures) {
    auto* load = graphobj::Entry<graphobj::Ordinal::LoadPicture>();
    HBITMAP normal = nullptr;
    HBITMAP focused = nullptr;
    // The tests run left to right, so the focused picture is loaded last and only the normal one
    // can need deleting on failure.
    if (!load || !normalPicture || !focusedPicture || !load(&normal, normalPicture) ||
        !load(&focused, focusedPicture)) {
        ::DeleteObject(normal);
        return FALSE;
    }
    pictures = {normal, focused};
    return TRUE;
}

// Answers 0 for a control that is not in the gallery, so 0 cannot serve as a usable style code:
// OnCommand passes such clicks to the base class.
int OStylePaletteDialog::StyleOf(UINT nID) const {
    const auto found = std::find_if(m_gallery.buttons.begin(), m_gallery.buttons.end(),
                                    [nID](const GraphStyleButton& button) { return button.nID == nID; });
    return found == m_gallery.buttons.end() ? 0 : found->style;
}

BOOL OStylePaletteDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int style = StyleOf(LOWORD(wParam));
    if (HIWORD(wParam) != BN_CLICKED || !style)
        return OGraphStylePalette::OnCommand(wParam, lParam);
    // The style is held in a local and posted before Close, because Close deletes the palette.
    PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, style);
    Close();
    return TRUE;
}

OStylePaletteDialog* OStylePaletteDialog::Open(UINT nCommand, COldToolBar* pToolBar, CWnd* pParentWnd) {
    // The palette keeps a reference to this gallery, so the gallery must outlive it. Checking the
    // template before the allocation means a missing one leaves nothing to clean up.
    const GraphStyleGallery* gallery = FindGraphStyleGallery(nCommand);
    HINSTANCE hInstance = nullptr;
    if (!gallery || !FindTemplate(gallery->nIDTemplate, hInstance))
        return nullptr;
    auto* palette = new OStylePaletteDialog(*gallery, pToolBar, pParentWnd);
    // The palette's own window owns it from here: it deletes itself when that window goes.
    if (!palette->Create(gallery->nIDTemplate, pParentWnd))
        return nullptr;
    return palette;
}
