/*
 * Draws, measures and fills an owner-drawn combo box of colours. Each item's data is the address
 * of a record owned by m_entries, and drawing, reading and selecting a colour all lead from item
 * data back to that record. The last item is a slot that takes on whatever unlisted colour a
 * caller or the colour dialog brings. The box's messages come back to the control through
 * OnChildNotify, which hands them to the drawing, measuring and deleting methods. Filling needs an
 * existing window, and emptying the box or losing the window makes it fillable again.
 */
#include "util/color_picker.h"

#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/popup_menu.h"
#include "platform/win/controls/messages.h"
#include "platform/win/gdi.h"
#include "platform/win/help.h"
#include "platform/win/menus.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

IMPLEMENT_DYNAMIC(CColorPicker, CWnd)

BEGIN_MESSAGE_MAP(CColorPicker, CWnd)
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The named colours in the order of the list, each with the string of its name.
struct NamedColor {
    UINT nameId;
    COLORREF color;
};
// A COLORREF keeps red in its low byte and blue in its third, so 0x0000FF is red and 0xFF0000
// blue. The string ids do not follow the list order (32906 stands before 32905), so a name cannot
// be found by adding the position to the first id.
constexpr std::array<NamedColor, 16> kNamedColors{{
    {32890, 0x000000}, // Black
    {32891, 0xFFFFFF}, // White
    {32892, 0x0000FF}, // Red
    {32893, 0x00FF00}, // Green
    {32894, 0x00FFFF}, // Yellow
    {32895, 0xFF0000}, // Blue
    {32896, 0xFF00FF}, // Pink
    {32898, 0xFFFF00}, // Cyan
    {32899, 0xC0C0C0}, // Gray
    {32900, 0x000080}, // Dk. Red
    {32901, 0x008000}, // Dk. Green
    {32902, 0x008080}, // Dk. Yellow
    {32903, 0x800000}, // Dk. Blue
    {32904, 0x800080}, // Dk. Pink
    {32906, 0x808000}, // Dk. Cyan
    {32905, 0x808080}, // Dk. Gray
}};

constexpr char kNoneName[] = "(None)";
constexpr char kCustomName[] = "(Custom)";

// The context menu: a command and its text, or a separator (id 0).
struct ContextItem {
    UINT id;
    const char* text;
};
constexpr std::array<ContextItem, 3> kContextItems{{
    {ID_COLOR_WHATS_THIS, "What's This?"},
    {0, nullptr},
    {ID_COLOR_CUSTOM, "Custom Color..."},
}};

// The height of every picker's items, measured once from the first picker's font.
int g_nItemHeight = 0;

// The top byte is dropped, so kNoColor would come out as black; DrawItem tests for it before
// converting.
QColor QColorOf(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CColorPicker::~CColorPicker() = default;

// The name is cut to 23 bytes; the zeros the record starts with keep it terminated.
void CColorPicker::AddColor(const char* name, COLORREF color) {
    auto entry = std::make_unique<ColorPickerEntry>();
    entry->color = color;
    std::strncpy(entry->name, name, sizeof entry->name - 1);
    // Index -1 appends at the end. The box holds no strings, so the pointer passed becomes the
    // item data. Messages sent during the insertion run before m_entries has the record, so their
    // handlers cannot find it yet.
    const LRESULT index =
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.get()));
    // On a negative answer no item was made, and the record is freed on leaving.
    if (index >= 0)
        m_entries.push_back(std::move(entry));
}

void CColorPicker::FillColors() {
    // Without a window nothing is marked as filled, so a later call can still do the work.
    if (m_bFilled || !m_hWnd)
        return;
    AddColor(kNoneName, kNoColor);
    for (const NamedColor& named : kNamedColors)
        AddColor(CString::Loaded(named.nameId), named.color);
    // The count before the insertion is the index the next item gets: in a box that was empty,
    // "(None)" and the sixteen colours take 0 to 16, and "(Custom)" gets 17.
    m_nCustomIndex = GetCount();
    AddColor(kCustomName, kNoColor);
    m_bFilled = TRUE;
}

int CColorPicker::GetCount() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0)) : 0;
}

int CColorPicker::GetCurSel() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

ColorPickerEntry* CColorPicker::EntryOfData(ULONG_PTR data) {
    // Only the picker's own records are read: an item added by someone else has none.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [data](const auto& entry) {
        // The data is compared as a number and never followed as a pointer, so CB_ERR or a foreign
        // value simply matches nothing.
        return reinterpret_cast<ULONG_PTR>(entry.get()) == data;
    });
    return found != m_entries.end() ? found->get() : nullptr;
}

ColorPickerEntry* CColorPicker::MutableEntryAt(int index) {
    if (!m_hWnd || index < 0)
        return nullptr;
    return EntryOfData(
        static_cast<ULONG_PTR>(::SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
}

// The cast only shares the lookup, which changes no member, and the result is const again.
const ColorPickerEntry* CColorPicker::EntryAt(int index) const {
    return const_cast<CColorPicker*>(this)->MutableEntryAt(index);
}

COLORREF CColorPicker::GetColor() const {
    const ColorPickerEntry* entry = EntryAt(GetCurSel());
    return entry ? entry->color : kNoColor;
}

BOOL CColorPicker::SelectColor(COLORREF color) {
    const int count = GetCount();
    // The search runs from the top, so kNoColor finds "(None)" before an unused "(Custom)". A
    // colour already held by "(Custom)" is found there as well.
    for (int index = 0; index < count; ++index) {
        const ColorPickerEntry* entry = EntryAt(index);
        if (entry && entry->color == color) {
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            return TRUE;
        }
    }
    // In an unfilled box the index is -1, which clears the selection and yields no record to
    // colour.
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_nCustomIndex), 0);
    if (ColorPickerEntry* custom = MutableEntryAt(m_nCustomIndex))
        custom->color = color;
    return TRUE;
}

BOOL CColorPicker::ChooseCustomColor() {
    ui::ColorRequest request;
    const ui::ColorAnswer answer = ui::AskColor(request);
    // The window is tested after the dialog has answered, since it may have gone while the dialog
    // was open.
    if (!answer.ok || !m_hWnd)
        return FALSE;
    // If "(Custom)" was already selected, only its record changes and the box sees no difference,
    // hence the repaint. CB_SETCURSEL raises no CBN_SELCHANGE either, so the parent is told by
    // hand.
    SelectColor(answer.color);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}

BOOL CColorPicker::BuildContextMenu(HMENU menu) {
    for (const ContextItem& item : kContextItems)
        ::AppendMenu(menu, item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    return TRUE;
}

BOOL CColorPicker::OnContextCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case ID_COLOR_WHATS_THIS:
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(m_dwHelpContext, HELP_CONTEXTPOPUP);
        return TRUE;
    case ID_COLOR_CUSTOM:
        ChooseCustomColor();
        // Handled even when the user cancelled the dialog; FALSE would pass the command on to
        // CWnd.
        return TRUE;
    default:
        return FALSE;
    }
}

void CColorPicker::ResetContent() {
    if (m_hWnd)
        SendMessage(CB_RESETCONTENT);
    // The box is emptied first, so its WM_DELETEITEM messages still find their records; this drops
    // whatever is left.
    m_entries.clear();
    m_bFilled = FALSE;
    m_nCustomIndex = -1;
}

BOOL CColorPicker::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands from the popup menu arrive here because OnRButtonUp names this window as the menu's
    // owner.
    if (OnContextCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

void CColorPicker::PostNcDestroy() {
    CWnd::PostNcDestroy();
    // The items went with the window: a picker given a new window fills it again.
    m_entries.clear();
    m_bFilled = FALSE;
    m_nCustomIndex = -1;
}

BOOL CColorPicker::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    // Returns at once, because the shared ending would overwrite the comparison's result with
    // TRUE.
    case WM_COMPAREITEM:
        if (pResult)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    // The test for a non-negative index matters: in an unfilled box both m_nCustomIndex and an
    // empty selection are -1 and would count as equal.
    case WM_COMMAND:
        // "(Custom)" chosen while it holds no colour asks for one as the list closes.
        if (HIWORD(wParam) == CBN_CLOSEUP && m_nCustomIndex >= 0 && GetCurSel() == m_nCustomIndex) {
            const ColorPickerEntry* custom = EntryAt(m_nCustomIndex);
            if (custom && custom->color == kNoColor)
                ChooseCustomColor();
        }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

void CColorPicker::MeasureItem(LPMEASUREITEMSTRUCT pMeasure) {
    if (!pMeasure)
        return;
    // Zero means not yet measured. A font of height 16 with external leading 1 gives items of 17,
    // and every later picker reuses that.
    if (g_nItemHeight == 0 && m_hWnd) {
        const HDC dc = ::GetDC(m_hWnd);
        // A null font means the control uses the system font, which a fresh context already has
        // selected.
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        const HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
        TEXTMETRIC metrics{};
        if (::GetTextMetrics(dc, &metrics))
            g_nItemHeight = metrics.tmHeight + metrics.tmExternalLeading;
        if (old)
            ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    pMeasure->itemHeight = static_cast<UINT>(g_nItemHeight);
    // The swatch is at least as wide as an item is high; a larger width already set is kept.
    m_nSwatchWidth = std::max(m_nSwatchWidth, g_nItemHeight);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT pDraw) {
    QPainter* painter = pDraw ? win::PainterOf(pDraw->hDC) : nullptr;
    if (!painter)
        return;
    const bool selected = (pDraw->itemState & ODS_SELECTED) != 0;
    const QColor text = QColorOf(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const QColor back = QColorOf(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RECT& r = pDraw->rcItem;
    // A RECT excludes its right and bottom edges while these QRect corners are included: 0 to 100
    // becomes 0 to 99.
    const QRect item(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    // The painter belongs to the device context, so the clip, pen and brush set below must be
    // undone.
    painter->save();
    const ColorPickerEntry* entry = EntryOfData(pDraw->itemData);
    if (entry) {
        painter->setClipRect(item);
        painter->fillRect(item, back);
        painter->setPen(text);
        const QRect name(QPoint(r.left + m_nSwatchWidth + 4, r.top), item.bottomRight());
        painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromUtf8(entry->name));
        painter->setPen(QPen(Qt::black, 0));
        if (entry->color == kNoColor)
            painter->setBrush(Qt::NoBrush);
        else
            painter->setBrush(QColorOf(entry->color));
        // A stroked rectangle reaches one pixel past its QRect. With a swatch width and item
        // height of 16 at the origin, the corners (2, 2) and (15, 13) put the outline on columns 2
        // to 16 and rows 2 to 14, clear of the name, which starts at 20.
        painter->drawRect(
            QRect(QPoint(r.left + 2, r.top + 2), QPoint(r.left + m_nSwatchWidth - 1, r.bottom - 3)));
    }
    if (pDraw->itemState & ODS_FOCUS) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(text, 0, Qt::DotLine));
        painter->drawRect(item);
    }
    painter->restore();
}

int CColorPicker::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}

void CColorPicker::DeleteItem(LPDELETEITEMSTRUCT pDelete) {
    if (!pDelete)
        return;
    // Matched by address, so an item without a record of ours frees nothing.
    std::erase_if(m_entries, [pDelete](const auto& entry) {
        return reinterpret_cast<ULONG_PTR>(entry.get()) == pDelete->itemData;
    });
}

void CColorPicker::OnRButtonUp(UINT, CPoint point) {
    const HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return;
    if (BuildContextMenu(menu)) {
        const int last = ::GetMenuItemCount(menu) - 1;
        // BuildContextMenu is virtual and an override may end on a separator, whose id is 0; a
        // submenu answers -1 and stays. An empty menu makes last negative.
        if (last >= 0 && ::GetMenuItemID(menu, last) == 0)
            ::RemoveMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
        // The click comes in client coordinates, while the menu is placed in screen coordinates.
        POINT screen{point.x, point.y};
        ::ClientToScreen(m_hWnd, &screen);
        ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
}
