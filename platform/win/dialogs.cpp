// Dialog windows from templates, modal dialog boxes and the dialog class.
#include "platform/win/controls/controls.h"
#include "platform/win/loop.h"
#include "platform/win/proc_target.h"
#include "platform/win/text_encoding.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace win {
namespace {

// Builds windows from dialog templates, runs them modally and gives them keyboard navigation.
// CreateFromTemplate makes the dialog hidden, installs its procedure, adds the controls and sends
// WM_INITDIALOG; the modal entry points then hand it to RunModalDialog, which blocks until the
// dialog has ended. Messages reach DefDlgProc, which asks the dialog procedure first and falls
// back to DialogDefault. Each dialog made through MakeDialog has a shared DialogState, through
// which EndDialog, the window's destruction and the modal loop agree on the result.
// IsDialogMessage turns key presses into focus moves, button clicks and WM_COMMAND messages.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// What a dialog window keeps beside its record.
struct DialogState {
    bool platformKeys = true; // dialog keys handled by the platform (no object owns it)
    bool noIdle = false;      // DS_NOIDLEMSG: no WM_ENTERIDLE to the owner
    int defaultId = 0;        // DM_SETDEFID; 0 for none
    HWND lastFocus = nullptr; // the control that had the focus when the dialog was last active
    // Set by CreateFromTemplate for the initial focus and used up by the first RestoreFocus, so
    // coming back to the dialog later does not select an edit's text again.
    bool selectOnFocus = false;
    // Points at the loop on RunModalDialog's stack while that loop runs, and is null otherwise;
    // EndDialog and the destroy messages test it before ending the loop.
    ModalLoop* loop = nullptr;
    // Kept apart from the loop because EndDialog may be called during WM_INITDIALOG, before any
    // loop exists.
    bool ended = false;
    INT_PTR result = 0;
    HFONT font = nullptr; // made from the template's FONT; the dialog's to delete
};

class DialogHost : public Host<QWidget> {
public:
    DialogHost(HWND hWnd, QWidget* parent, Qt::WindowFlags flags)
        : Host<QWidget>(hWnd, true, parent, flags), state(std::make_shared<DialogState>()) {}
    // Shared so that a caller holding a copy can still read the result after the window and this
    // host are gone, as RunModalDialog does.
    std::shared_ptr<DialogState> state;
};

// The dialog being made: read by the dialog class's factory.
struct Creation {
    bool platformKeys = true;
    bool noIdle = false;
};
// Hands the options to MakeDialog during window creation, since the factory's parameters have no
// room for them. It points at a local of CreateFromTemplate, so it must not outlive that call.
const Creation* pendingCreation = nullptr;

// Takes the pending options and clears them at once, so a second dialog window created while this
// one is being made does not pick them up. With nothing pending, the defaults of DialogState
// stand.
HostBase* MakeDialog(HWND hWnd, const CREATESTRUCT&, QWidget* parent, Qt::WindowFlags flags) {
    auto* host = new DialogHost(hWnd, parent, flags);
    if (const Creation* creation = pendingCreation) {
        pendingCreation = nullptr;
        host->state->platformKeys = creation->platformKeys;
        host->state->noIdle = creation->noIdle;
    }
    return host;
}

// Null for a window whose host is not a DialogHost, so callers must check the result. The returned
// pointer keeps the state alive while messages are sent that may destroy the dialog.
std::shared_ptr<DialogState> StateOf(HWND dialog) {
    auto* host = dynamic_cast<DialogHost*>(WindowHost(dialog));
    return host ? host->state : nullptr;
}

// Asks the control what kind it is and which keys it wants. With a message, the control can answer
// for that particular key; without one, it answers in general.
LRESULT DialogCode(HWND control, const MSG* msg = nullptr) {
    return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND control) {
    return (DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's controls in tab order: children in z-order, the children of a child with
// WS_EX_CONTROLPARENT in its place.
void Collect(HWND parent, std::vector<HWND>& out) {
    for (HWND child : ChildrenOf(parent)) {
        const Window* window = LookUp(child);
        // A container with WS_EX_CONTROLPARENT is replaced by its children and is not listed
        // itself, so it cannot become a tab stop.
        if ((window->style & WS_CHILD) && (window->exStyle & WS_EX_CONTROLPARENT))
            Collect(child, out);
        else
            out.push_back(child);
    }
}

std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    Collect(dialog, controls);
    return controls;
}

// Visible and enabled, it and the windows between it and the dialog.
bool Reachable(HWND dialog, HWND control) {
    // The walk stops before the dialog, so the dialog's own visibility does not count.
    // CreateFromTemplate relies on this to find the first tab stop while the dialog is still
    // hidden.
    for (const Window* window = LookUp(control); window && window->handle != dialog;
         window = LookUp(window->parent)) {
        if (!(window->style & WS_VISIBLE) || (window->style & WS_DISABLED))
            return false;
    }
    return true;
}

// All of the given bits must be set; a window that is not known has none.
bool HasStyle(HWND control, DWORD bits) {
    const Window* window = LookUp(control);
    return window && (window->style & bits) == bits;
}

// The next (or previous) control after `from` in `list` that passes `accept`, wrapping
// around; from a control not in the list, the first (or last) one.
template <typename Accept>
HWND Step(const std::vector<HWND>& list, HWND from, bool previous, Accept accept) {
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    if (count == 0)
        return nullptr;
    const auto at = std::find(list.begin(), list.end(), from);
    // A start outside the list is placed so that the first step lands on the right end. With three
    // controls, going forward starts at 2 and steps to (2 + 1) % 3 = 0; going back starts at 0 and
    // steps to (0 + 2) % 3 = 2.
    std::ptrdiff_t index = at == list.end() ? (previous ? 0 : count - 1) : at - list.begin();
    // The start itself is tried last: from index 1 of three, the order is 2, 0, 1. It is returned
    // when no other control passes.
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        index = (index + (previous ? count - 1 : 1)) % count;
        if (accept(list[static_cast<std::size_t>(index)]))
            return list[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

// The control with an id anywhere in the dialog's tab order.
HWND FindControl(HWND dialog, int id) {
    // GetDlgItem is tried first, so a direct match wins over a control of the same id further down
    // the tab order.
    if (HWND direct = GetDlgItem(dialog, id))
        return direct;
    for (HWND control : ControlsOf(dialog))
        if (GetDlgCtrlID(control) == id)
            return control;
    return nullptr;
}

// The default push button follows the focus: a focused push button shows as the default,
// otherwise the dialog's default id does.
void UpdateDefaultButton(HWND dialog, HWND focus) {
    const auto state = StateOf(dialog);
    const bool focusIsPush = focus && IsPushButton(focus);
    for (HWND control : ControlsOf(dialog)) {
        if (!IsPushButton(control))
            continue;
        const bool isDefault = focusIsPush
                                   ? control == focus
                                   : state && state->defaultId && GetDlgCtrlID(control) == state->defaultId;
        const bool shown = (DialogCode(control) & DLGC_DEFPUSHBUTTON) != 0;
        // The style is sent just to buttons whose look has to change, which spares the others a
        // redraw.
        if (isDefault != shown)
            SendMessage(control, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// Focus to a control as the dialog manager moves it: an edit's text is selected.
void FocusControl(HWND dialog, HWND control, bool select = true) {
    if (!control || !IsWindow(control))
        return;
    // Controls that report DLGC_HASSETSEL understand EM_SETSEL; 0 to -1 selects the whole text.
    if (select && (DialogCode(control) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // Focus handlers run inside SetFocus and may destroy the dialog or move the focus on, so the
    // dialog is checked and the focus is read again.
    if (IsWindow(dialog))
        UpdateDefaultButton(dialog, GetFocus());
}

bool FocusInside(HWND dialog) {
    HWND focus = GetFocus();
    return focus && (focus == dialog || IsChild(dialog, focus));
}

// Gives the focus back to the control that had it, else to the first tab stop.
void RestoreFocus(HWND dialog, DialogState& state) {
    // The remembered control may have been destroyed, hidden or disabled since, so it is checked
    // again before use.
    HWND target = state.lastFocus;
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !Reachable(dialog, target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const bool select = state.selectOnFocus;
    // Cleared before the focus moves, because moving it can send messages that lead back here.
    state.selectOnFocus = false;
    if (target)
        FocusControl(dialog, target, select);
}

// What the dialog class does when the dialog procedure leaves a message alone.
LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Reached when the dialog has no procedure, since DefDlgProc returns a procedure's own
        // answer directly. TRUE lets the first tab stop take the focus.
        return TRUE;
    case WM_CLOSE: {
        // The close box is the Cancel button.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Closing does not destroy the window: the procedure gets the same command as from the
        // Cancel button and decides. It is posted even when there is no such control, with a null
        // handle in lParam.
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam means wParam is the control to focus; otherwise wParam
        // gives the direction, nonzero for the previous tab stop.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
        FocusControl(dialog, target);
        return 0;
    }
    case DM_GETDEFID: {
        const auto state = StateOf(dialog);
        // The id goes in the low word and DC_HASDEFID in the high word, so the caller can tell a
        // default from none, which is plain 0.
        return state && state->defaultId ? MAKELRESULT(static_cast<unsigned>(state->defaultId), DC_HASDEFID)
                                         : 0;
    }
    case DM_SETDEFID: {
        if (const auto state = StateOf(dialog)) {
            state->defaultId = static_cast<int>(wParam);
            HWND focus = GetFocus();
            // A focus outside this dialog is passed as null, so the new default id decides which
            // button is marked.
            UpdateDefaultButton(dialog, focus && IsChild(dialog, focus) ? focus : nullptr);
        }
        return TRUE;
    }
    case WM_ACTIVATE: {
        const auto state = StateOf(dialog);
        if (!state)
            return 0;
        // On deactivation the focused control is remembered; on activation it gets the focus back,
        // unless a control of the dialog already has it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                state->lastFocus = focus;
        } else if (!FocusInside(dialog) || GetFocus() == dialog) {
            RestoreFocus(dialog, *state);
        }
        return 0;
    }
    // The dialog window does not keep the focus itself but passes it on to one of its controls.
    case WM_SETFOCUS:
        if (const auto state = StateOf(dialog))
            RestoreFocus(dialog, *state);
        return 0;
    case WM_SETFONT:
    case WM_GETFONT:
        return ControlDefProc(dialog, message, wParam, lParam);
    case WM_DESTROY:
    case WM_NCDESTROY:
        // A modal dialog destroyed by code ends its loop.
        if (const auto state = StateOf(dialog)) {
            // The font waits for WM_NCDESTROY, since the controls may still use it during
            // WM_DESTROY.
            if (message == WM_NCDESTROY && state->font) {
                DeleteObject(state->font); // its controls are gone already
                state->font = nullptr;
            }
            if (state->loop) {
                // A result already set by EndDialog is kept; -1 is for a dialog destroyed without
                // one. WM_DESTROY and WM_NCDESTROY both come through here, and the second finds
                // ended already set.
                if (!state->ended) {
                    state->ended = true;
                    state->result = -1;
                }
                state->loop->End(0);
            }
        }
        return DefWindowProc(dialog, message, wParam, lParam);
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Where a top-level dialog goes: relative to its owner's client area, on the screen with
// DS_ABSALIGN or without an owner, centred with DS_CENTER.
QPoint TopLevelPosition(const DialogTemplate& tmpl, HWND owner, QSize size) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint units(DialogUnitsToPixelsX(tmpl.x), DialogUnitsToPixelsY(tmpl.y));
    QPoint at = units;
    if (tmpl.style & DS_CENTER) {
        QRect around = available;
        RECT r;
        // Centring uses the owner's whole window, frame included, and falls back to the screen's
        // available area. An owner at x 100 and 800 wide has its centre at 499, so a dialog 300
        // wide goes to 349.
        if (owner && GetWindowRect(owner, &r))
            around = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        at = around.center() - QPoint(size.width() / 2, size.height() / 2);
    } else if (owner && !(tmpl.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        at += QPoint(origin.x, origin.y);
    }
    // Kept on the screen where it fits.
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
    // QRect::bottom() is the last row inside, hence the + 1. On an area 768 high from 0, a dialog
    // 200 high wanted at 700 moves to 568. The outer max wins for a dialog taller than the area,
    // so its top edge stays visible.
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    return at;
}

// Returns null when there is no template, when a window cannot be made, or when code run along the
// way destroys the dialog. That is why the window is checked again after steps that send messages.
// A null target means a plain dialog procedure whose dialog keys the platform handles.
HWND CreateFromTemplate(ProcTarget* target, HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                        DLGPROC proc, LPARAM initParam, bool modal) {
    if (!tmpl) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    // The dialog starts hidden so that it does not appear half built; the template's WS_VISIBLE is
    // looked at again at the end.
    DWORD style = tmpl->style & ~WS_VISIBLE;
    DWORD exStyle = tmpl->exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTROL) {
        // A dialog inside another: its controls join the outer dialog's tab order.
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && !IsWindow(parent))
        return nullptr;
    const QSize size(DialogUnitsToPixelsX(tmpl->cx), DialogUnitsToPixelsY(tmpl->cy));
    QPoint at(DialogUnitsToPixelsX(tmpl->x), DialogUnitsToPixelsY(tmpl->y));
    // A child dialog keeps its place relative to its parent; a top-level one is placed on the
    // screen against the top-level window that holds the parent.
    if (!child)
        at = TopLevelPosition(*tmpl, parent ? TopLevelOf(parent) : nullptr, size);

    Creation creation;
    creation.platformKeys = target == nullptr;
    creation.noIdle = (tmpl->style & DS_NOIDLEMSG) != 0;
    pendingCreation = &creation;
    auto* createParam = reinterpret_cast<LPVOID>(initParam);
    HWND dialog =
        target ? CreateWindowFor(target, exStyle, WC_DIALOG, tmpl->caption.c_str(), style, at.x(), at.y(),
                                 size.width(), size.height(), parent, nullptr, instance, createParam)
               : CreateWindowEx(exStyle, WC_DIALOG, tmpl->caption.c_str(), style, at.x(), at.y(),
                                size.width(), size.height(), parent, nullptr, instance, createParam);
    // Cleared here too, in case creation failed before the factory ran; the pointer would
    // otherwise dangle after return.
    pendingCreation = nullptr;
    if (!dialog)
        return nullptr;
    // The dialog procedure takes part from here on: it never sees the window's creation.
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

    // The template's font: the dialog's and every control's (WM_SETFONT), in points at the
    // screen's 96 pixels an inch.
    HFONT font = nullptr;
    if (tmpl->fontSize > 0) {
        LOGFONT logFont;
        // Points to pixels with rounding, 36 being half of 72: 8 points give (768 + 36) / 72 = 11.
        // The negative sign asks for character height rather than cell height.
        logFont.lfHeight = -((tmpl->fontSize * 96 + 36) / 72);
        logFont.lfWeight = FW_NORMAL;
        CopyTextCut(tmpl->fontName, logFont.lfFaceName, sizeof logFont.lfFaceName);
        font = CreateFontIndirect(&logFont);
        // From here the state owns the font, so the later failure paths need no cleanup of their
        // own: destroying the dialog deletes it.
        if (const auto state = StateOf(dialog))
            state->font = font;
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    for (const DialogControlTemplate& control : tmpl->controls) {
        // For a child window the menu parameter of CreateWindowEx carries the control's id.
        const auto menu = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(control.id));
        HWND hWnd = CreateWindowEx(control.exStyle, control.className.c_str(), control.text.c_str(),
                                   control.style | WS_CHILD, DialogUnitsToPixelsX(control.x),
                                   DialogUnitsToPixelsY(control.y), DialogUnitsToPixelsX(control.cx),
                                   DialogUnitsToPixelsY(control.cy), dialog, menu, instance, nullptr);
        // Creating a control can run code that destroys the dialog, and its state must not be used
        // after that.
        if (!IsWindow(dialog))
            return nullptr;
        if (!hWnd) {
            // With DS_NOFAILCREATE a control that cannot be made is skipped; otherwise the whole
            // dialog fails.
            if (tmpl->style & DS_NOFAILCREATE)
                continue;
            DestroyWindow(dialog);
            return nullptr;
        }
        if (font)
            SendMessage(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (!IsWindow(dialog))
            return nullptr;
        // The first BS_DEFPUSHBUTTON is the default button.
        const auto state = StateOf(dialog);
        // An id of 0 cannot become the default, since 0 stands for none.
        if (state && !state->defaultId && (DialogCode(hWnd) & DLGC_DEFPUSHBUTTON))
            state->defaultId = control.id;
    }

    // Looked up once all controls exist, because the procedure receives it in wParam of
    // WM_INITDIALOG.
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    const auto state = StateOf(dialog);
    if (!IsWindow(dialog) || !state)
        return nullptr;
    // The focus goes to the control when the dialog becomes active; a procedure that answered
    // FALSE has put it somewhere itself.
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) {
        state->lastFocus = focus;
    } else if (focusFirst && first) {
        state->lastFocus = first;
        state->selectOnFocus = true;
        // A window that is already active gets no further WM_ACTIVATE to set the focus, so it is
        // done now.
        if (GetActiveWindow() == TopLevelOf(dialog))
            RestoreFocus(dialog, *state);
    }
    UpdateDefaultButton(dialog, state->lastFocus);
    // A modal dialog is shown by RunModalDialog instead, and one ended during WM_INITDIALOG stays
    // hidden.
    if ((tmpl->style & WS_VISIBLE) && !modal && !state->ended)
        ShowWindow(dialog, child ? SW_SHOW : SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

// Accepts just numeric names, as MAKEINTRESOURCE makes them; null and real strings are refused
// with an error code.
const DialogTemplate* TemplateByName(HINSTANCE instance, LPCSTR name) {
    if (!name || !IS_INTRESOURCE(name)) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    return FindDialogResource(instance, id);
}

INT_PTR DialogBoxFrom(ProcTarget* target, HINSTANCE instance, const DialogTemplate* tmpl, HWND owner,
                      DLGPROC proc, LPARAM initParam, const ModalLoopStart& loopStart = {}) {
    if (owner && !IsWindow(owner))
        return -1;
    HWND dialog = CreateFromTemplate(target, instance, tmpl, owner, proc, initParam, true);
    if (!dialog)
        return -1;
    const INT_PTR result = RunModalDialog(dialog, loopStart);
    // EndDialog leaves the window in place, so it is destroyed here, after the result has been
    // taken.
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR;
}

// The control a mnemonic stands for, starting after the focus so that repeated presses cycle
// through controls that share one.
HWND MnemonicTarget(HWND dialog, char32_t mnemonic, HWND focus) {
    const std::vector<HWND> controls = ControlsOf(dialog);
    return Step(controls, focus, false, [&](HWND control) {
        if (!Reachable(dialog, control))
            return false;
        const LRESULT code = DialogCode(control);
        // Labels and buttons take part; the text of other controls, such as an edit's content, is
        // not searched for a mnemonic.
        if (!(code & (DLGC_STATIC | DLGC_BUTTON)))
            return false;
        const Window* window = LookUp(control);
        // With SS_NOPREFIX an ampersand in a label is plain text and marks nothing.
        if (EqualNoCase(window->cls->name, "STATIC") && (window->style & SS_NOPREFIX))
            return false;
        return MnemonicOf(window->text) == mnemonic;
    });
}

bool RunMnemonic(HWND dialog, char32_t mnemonic, HWND focus) {
    if (!mnemonic)
        return false;
    HWND target = MnemonicTarget(dialog, mnemonic, focus);
    if (!target)
        return false;
    const LRESULT code = DialogCode(target);
    if (code & DLGC_STATIC) {
        // A label gives the focus to the control after it.
        const std::vector<HWND> controls = ControlsOf(dialog);
        auto at = std::find(controls.begin(), controls.end(), target);
        // The search runs from the label to the end of the tab order without wrapping. The key
        // counts as handled even when no control follows.
        for (++at; at != controls.end(); ++at)
            if (Reachable(dialog, *at) && !(DialogCode(*at) & DLGC_STATIC)) {
                FocusControl(dialog, *at);
                break;
            }
        return true;
    }
    // A push button is clicked without taking the focus; check boxes and radio buttons get the
    // focus first.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        FocusControl(dialog, target);
    if (IsWindow(target))
        SendMessage(target, BM_CLICK, 0, 0);
    return true;
}

// Virtual key codes of letters and digits equal their ASCII capitals and digits, so 'F' becomes
// 'f'. Other keys give 0, which RunMnemonic takes as no mnemonic.
char32_t MnemonicOfKey(WPARAM key) {
    if (key >= 'A' && key <= 'Z')
        return static_cast<char32_t>(key - 'A' + 'a');
    if (key >= '0' && key <= '9')
        return static_cast<char32_t>(key);
    return 0;
}

} // namespace

// Four horizontal units make one base unit of 6 pixels. The division drops the fraction: 50 units
// are 75 pixels, 7 units are 10.
int DialogUnitsToPixelsX(int units) {
    return units * kBaseUnitX / 4;
}

// Eight vertical units make one base unit of 13 pixels: 14 units are 182 / 8 = 22 pixels.
int DialogUnitsToPixelsY(int units) {
    return units * kBaseUnitY / 8;
}

bool IsDialogWindow(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return window && EqualNoCase(window->cls->name, WC_DIALOG);
}

// A group runs from a control with WS_GROUP up to the next one that has it. For siblings A, B, C,
// D, E with WS_GROUP on A and D, the group of C is A, B, C. Without such a control, the ends of
// the sibling list are the limits. Hidden and disabled siblings are included; callers filter them.
std::vector<HWND> GroupOf(HWND control) {
    const Window* window = LookUp(control);
    if (!window || !window->parent)
        return {};
    const std::vector<HWND> siblings = ChildrenOf(window->parent);
    const auto at = std::find(siblings.begin(), siblings.end(), control);
    auto first = at;
    while (first != siblings.begin() && !HasStyle(*first, WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != siblings.end() && !HasStyle(*last, WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}

bool TranslateDialogKeys(MSG* msg) {
    if (!msg || !IsKeyMessage(msg->message) || !LookUp(msg->hwnd))
        return false;
    HWND outermost = nullptr;
    // The walk continues past inner dialogs, so a dialog nested in another shares one tab order
    // with it.
    for (HWND each = msg->hwnd; each; each = LookUp(each)->parent)
        if (IsDialogWindow(each))
            outermost = each;
    if (!outermost)
        return false;
    const auto state = StateOf(outermost);
    // Dialogs made for a ProcTarget have platformKeys off, and their key messages pass through
    // untouched.
    return state && state->platformKeys && IsDialogMessage(outermost, msg);
}

WindowClass DialogClass() {
    WindowClass cls;
    cls.name = WC_DIALOG;
    cls.style = CS_DBLCLKS;
    cls.proc = DefDlgProc;
    // Reserves the extra window bytes where DefDlgProc finds the dialog procedure and its message
    // result.
    cls.wndExtra = DLGWINDOWEXTRA;
    cls.cursor = LoadCursor(nullptr, IDC_ARROW);
    // A class background given as a system colour is the colour's number plus one, so that colour
    // 0 differs from no brush.
    cls.background = HandleFromNumber<HBRUSH>(COLOR_3DFACE + 1);
    cls.factory = MakeDialog;
    return cls;
}

HWND CreateDialogFor(ProcTarget* target, HINSTANCE instance, const DialogTemplate* dialogTemplate,
                     HWND parent, DLGPROC proc, LPARAM initParam) {
    // A null target is refused, because CreateFromTemplate would take it to mean that the platform
    // handles the dialog keys.
    if (!target)
        return nullptr;
    return CreateFromTemplate(target, instance, dialogTemplate, parent, proc, initParam, false);
}

INT_PTR DialogBoxFor(ProcTarget* target, HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                     DLGPROC proc, LPARAM initParam, const ModalLoopStart& loopStart) {
    if (!target)
        return -1;
    return DialogBoxFrom(target, instance, dialogTemplate, owner, proc, initParam, loopStart);
}

// Shows the dialog and blocks until it ends, but does not destroy it. Returns the value given to
// EndDialog, or -1 when the window is not a dialog, already has a loop running, or went away
// without a result.
INT_PTR RunModalDialog(HWND dialog, const ModalLoopStart& loopStart) {
    const auto state = StateOf(dialog);
    if (!state || state->loop)
        return -1;
    if (state->ended)
        return state->result; // EndDialog during WM_INITDIALOG: never shown
    const HWND owner = GetWindow(dialog, GW_OWNER);
    // Remembers whether this call disabled the owner; an owner that was already disabled stays so
    // afterwards.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    // Set before showing, because Qt does not apply a modality change to a window that is already
    // visible.
    if (QWidget* widget = WindowWidget(dialog); widget && widget->isWindow())
        widget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Showing the dialog runs its handlers, which may end or destroy it before a loop exists to be
    // stopped.
    if (IsWindow(dialog) && !state->ended) {
        // The loop gets no owner when the template has DS_NOIDLEMSG, so there is no window to send
        // WM_ENTERIDLE to.
        ModalLoop loop(LoopKind::Dialog, state->noIdle ? nullptr : owner, dialog);
        state->loop = &loop;
        if (loopStart)
            loopStart(loop);
        loop.Run();
        // The loop is a local of this block, so the pointer is cleared before it goes out of
        // scope.
        state->loop = nullptr;
    }
    const INT_PTR result = state->ended ? state->result : -1;
    // The owner is enabled before the dialog is hidden; while disabled it could not take the
    // activation, which might go to another window.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        if (QWidget* widget = WindowWidget(dialog); widget && widget->isWindow())
            widget->setWindowModality(Qt::NonModal);
    }
    if (owner && IsWindowVisible(owner))
        SetActiveWindow(owner);
    return result;
}

} // namespace win

using namespace win;

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    return CreateFromTemplate(nullptr, instance, TemplateByName(instance, templateName), parent, proc,
                              initParam, false);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC proc, LPARAM initParam) {
    return CreateFromTemplate(nullptr, instance, dialogTemplate, parent, proc, initParam, false);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    const DialogTemplate* tmpl = TemplateByName(instance, templateName);
    if (!tmpl)
        return -1;
    return DialogBoxFrom(nullptr, instance, tmpl, owner, proc, initParam);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM initParam) {
    return DialogBoxFrom(nullptr, instance, dialogTemplate, owner, proc, initParam);
}

// Records the result and stops the loop if one is running; the window itself stays. Called during
// WM_INITDIALOG, it just leaves the result for RunModalDialog to return.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    const auto state = StateOf(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    if (state->loop)
        state->loop->End(0);
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!LookUp(dialog))
        return 0;
    // Null until CreateFromTemplate has stored the procedure, so creation messages go straight to
    // the default handling.
    if (const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC))) {
        // Reset so that a procedure that handles a message without setting a result returns 0, not
        // the value left by an earlier message.
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR answer = proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the dialog; its window data can then no longer be read.
        if (!LookUp(dialog))
            return message == WM_INITDIALOG ? 0 : answer;
        // Returned as it is, since FALSE here means that the procedure has placed the focus itself
        // and must not fall through to the default TRUE.
        if (message == WM_INITDIALOG)
            return answer;
        if (answer) {
            // These messages take the procedure's answer itself; others its message result.
            if (message == WM_COMPAREITEM)
                return answer;
            return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
        }
    }
    return DialogDefault(dialog, message, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect || !IsWindow(dialog))
        return FALSE;
    // Each edge is converted by itself: left 7 and right 57 become 10 and 85.
    rect->left = DialogUnitsToPixelsX(rect->left);
    rect->right = DialogUnitsToPixelsX(rect->right);
    rect->top = DialogUnitsToPixelsY(rect->top);
    rect->bottom = DialogUnitsToPixelsY(rect->bottom);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    return MAKELONG(kBaseUnitX, kBaseUnitY);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // The buffer is emptied so that a caller who ignores the returned 0 still reads a valid
        // string.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string text =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(static_cast<unsigned>(value));
    return SetDlgItemText(dialog, id, text.c_str());
}

// Reads the control's text as a decimal number with an optional sign and blanks around it.
// Failures return 0, so a caller that must tell them from a real 0 needs translated, which is set
// to TRUE just at the end.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    const int length = GetWindowTextLength(control);
    // One character more than the length, for the terminator GetWindowText writes; the text is
    // then cut to what was really copied.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), length + 1)));
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
    while (i < text.size() && blank(i))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        if (negative && !isSigned)
            return 0;
        ++i;
    }
    const std::size_t digitsFrom = i;
    unsigned long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return 0;
        ++i;
    }
    // No digits at all, as in an empty text or a lone sign.
    if (i == digitsFrom)
        return 0;
    while (i < text.size() && blank(i))
        ++i;
    if (i != text.size())
        return 0;
    if (isSigned) {
        // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not.
        const long long limit = negative ? 0x80000000ll : 0x7FFFFFFFll;
        if (static_cast<long long>(value) > limit)
            return 0;
    }
    if (translated)
        *translated = TRUE;
    const long long signedValue = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    // A negative number returns as its two's complement bits: -5 gives 0xFFFFFFFB, which the
    // caller casts back to int.
    return static_cast<UINT>(static_cast<std::uint32_t>(signedValue));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog))
        return FALSE;
    // Direct children with an id in the range are set or cleared; with checkId outside the range,
    // all of them are cleared.
    for (HWND control : ChildrenOf(dialog)) {
        const int id = GetDlgCtrlID(control);
        if (id >= firstId && id <= lastId)
            SendMessage(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog))
        return nullptr;
    const std::vector<HWND> controls = ControlsOf(dialog);
    HWND next = Step(controls, control, previous != FALSE,
                     [&](HWND each) { return HasStyle(each, WS_TABSTOP) && Reachable(dialog, each); });
    // When nothing qualifies, the starting control is returned, which is null if none was given.
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog) || !IsChild(dialog, control))
        return nullptr;
    const std::vector<HWND> group = GroupOf(control);
    HWND next = Step(group, control, previous != FALSE, [&](HWND each) { return Reachable(dialog, each); });
    return next ? next : control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || !IsWindow(msg->hwnd))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    HWND focus = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        // The message goes along so that the control can claim this one key; a claimed key returns
        // FALSE and is dispatched as usual.
        const LRESULT code = DialogCode(focus, msg);
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                return FALSE;
            // GetKeyState is negative while the key is down, so Shift with Tab moves backwards.
            SendMessage(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                return FALSE;
            // Left and up mean previous, right and down mean next, whatever the layout of the
            // group on the screen.
            const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus, back ? TRUE : FALSE);
            if (next && next != focus) {
                FocusControl(dialog, next);
                // Arrowing onto an automatic radio button checks it, as a click does.
                const Window* window = LookUp(next);
                if (window && (DialogCode(next) & DLGC_RADIOBUTTON) &&
                    (window->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            int id = IDOK;
            HWND button = nullptr;
            // A focused, enabled push button takes Enter itself; otherwise the dialog's default id
            // is used, or IDOK when it has none.
            if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(focus)) {
                button = focus;
                id = GetDlgCtrlID(focus);
            } else {
                const LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
                if (HIWORD(defId) == DC_HASDEFID)
                    id = LOWORD(defId);
                button = FindControl(dialog, id);
            }
            if (button && !IsWindowEnabled(button)) {
                MessageBeep(0);
                return TRUE;
            }
            // Sent even when no control has the id; the procedure then gets the command with a
            // null handle.
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            HWND cancel = FindControl(dialog, IDCANCEL);
            if (cancel && !IsWindowEnabled(cancel)) {
                MessageBeep(0);
                return TRUE;
            }
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(cancel));
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
    case WM_SYSKEYDOWN:
        // Alt with a letter or digit: the control whose text marks it.
        return RunMnemonic(dialog, MnemonicOfKey(msg->wParam), focus) ? TRUE : FALSE;
    case WM_CHAR: {
        const LRESULT code = DialogCode(focus, msg);
        // A control that takes typed characters, such as an edit, keeps them; elsewhere a letter
        // without Alt works as a mnemonic.
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))
            return FALSE;
        const auto character = static_cast<char32_t>(msg->wParam);
        if (character < 0x20)
            return FALSE;
        // Lower case, to match the form MnemonicOfKey gives for Alt with a letter.
        return RunMnemonic(dialog, static_cast<char32_t>(QChar::toLower(static_cast<uint>(character))), focus)
                   ? TRUE
                   : FALSE;
    }
    default:
        return FALSE;
    }
}
