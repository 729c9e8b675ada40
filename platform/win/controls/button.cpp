// The "BUTTON" class: push buttons over QPushButton, check boxes over QCheckBox, radio
// buttons over QRadioButton, group boxes over QGroupBox, and owner-drawn buttons, which
// are push buttons whose parent draws them (WM_DRAWITEM).
//
// A click (the user's, or BM_CLICK standing for one) notifies BN_CLICKED after an automatic
// button has changed its state; BM_SETCHECK and the other messages notify nobody. Radio
// buttons form groups as the dialog manager sees them (from a WS_GROUP control to the next),
// not as Qt would (all siblings), so Qt's own exclusivity is off.
#include "platform/win/controls/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace win {
namespace {

enum class Kind { Push, Check, Radio, Group, OwnerDraw };

Kind KindOf(DWORD style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Radio;
    case BS_GROUPBOX:
        return Kind::Group;
    case BS_OWNERDRAW:
        return Kind::OwnerDraw;
    default:
        return Kind::Push;
    }
}

DWORD StyleOf(HWND hWnd) {
    const Window* window = LookUp(hWnd);
    return window ? window->style : 0;
}

// What the procedure needs of every kind of button.
class ButtonWidget {
public:
    virtual ~ButtonWidget() = default;
    virtual UINT Check() const { return BST_UNCHECKED; }
    virtual void SetCheck(UINT) {}
    virtual bool Pushed() const { return false; }
    virtual void SetPushed(bool) {}
    virtual void Click() {}
    virtual void SetText(const QString& text) = 0;
    // The button style changed within its kind (BM_SETSTYLE).
    virtual void StyleChanged(DWORD) {}
};

// Qt would give a button's mnemonic a shortcut of its own, which would run before the
// pre-filter: mnemonics are the dialog manager's.
void SetButtonText(QAbstractButton* button, const QString& text) {
    button->setText(text);
    button->setShortcut(QKeySequence());
}

void ConnectClicks(QAbstractButton* button, HWND hWnd) {
    QObject::connect(button, &QAbstractButton::clicked, [hWnd] { NotifyParent(hWnd, BN_CLICKED); });
}

// A Qt button behind a button window: pressing, clicking and the text as every kind of
// button has them. The parent hears of each click.
template <class QtButton>
class HostedButton : public Host<QtButton>, public ButtonWidget {
public:
    HostedButton(HWND hWnd, QWidget* parent) : Host<QtButton>(hWnd, false, parent) {
        ConnectClicks(this, hWnd);
    }
    bool Pushed() const override { return this->isDown(); }
    void SetPushed(bool pushed) override {
        const QSignalBlocker blocker(this);
        this->setDown(pushed);
    }
    void Click() override { this->click(); }
    void SetText(const QString& text) override { SetButtonText(this, text); }
};

class PushButton : public HostedButton<QPushButton> {
public:
    PushButton(HWND hWnd, QWidget* parent, DWORD style) : HostedButton(hWnd, parent) {
        ownerDraw_ = KindOf(style) == Kind::OwnerDraw;
        setAutoDefault(false);
        StyleChanged(style);
    }
    void StyleChanged(DWORD style) override { setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON); }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!ownerDraw_) {
            QPushButton::paintEvent(event);
            return;
        }
        const HWND hWnd = Handle();
        HWND parent = GetParent(hWnd);
        if (!hWnd || !parent)
            return;
        QPainter painter(this);
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(hWnd));
        item.itemID = 0;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (isDown() ? ODS_SELECTED : 0) | (GetFocus() == hWnd ? ODS_FOCUS : 0) |
                         (isEnabled() ? 0 : ODS_DISABLED) | (isDefault() ? ODS_DEFAULT : 0);
        item.hwndItem = hWnd;
        item.rcItem = RECT{0, 0, width(), height()};
        item.hDC = CreatePainterDC(&painter);
        SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        ReleasePainterDC(item.hDC);
    }

private:
    bool ownerDraw_ = false;
};

class CheckBox : public HostedButton<QCheckBox> {
public:
    CheckBox(HWND hWnd, QWidget* parent, DWORD style) : HostedButton(hWnd, parent) { StyleChanged(style); }
    UINT Check() const override {
        switch (checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    void SetCheck(UINT check) override {
        const QSignalBlocker blocker(this);
        if (check == BST_INDETERMINATE && isTristate())
            setCheckState(Qt::PartiallyChecked);
        else
            setCheckState(check ? Qt::Checked : Qt::Unchecked);
    }
    void StyleChanged(DWORD style) override {
        const DWORD type = style & BS_TYPEMASK;
        setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        setLayoutDirection((style & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
    }

protected:
    // An automatic check box turns unchecked, checked (and indeterminate) in turn; the
    // others leave their state to their owner.
    void nextCheckState() override {
        switch (StyleOf(Handle()) & BS_TYPEMASK) {
        case BS_AUTOCHECKBOX:
            setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
            break;
        case BS_AUTO3STATE:
            setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                          : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
            break;
        default:
            break;
        }
    }
};

class RadioButton : public HostedButton<QRadioButton> {
public:
    RadioButton(HWND hWnd, QWidget* parent, DWORD style) : HostedButton(hWnd, parent) {
        setAutoExclusive(false);
        StyleChanged(style);
    }
    UINT Check() const override { return isChecked() ? BST_CHECKED : BST_UNCHECKED; }
    void SetCheck(UINT check) override {
        const QSignalBlocker blocker(this);
        setChecked(check != BST_UNCHECKED);
    }
    void StyleChanged(DWORD style) override {
        setLayoutDirection((style & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
    }

protected:
    // An automatic radio button checks itself and clears the other radio buttons of its group.
    void nextCheckState() override {
        const HWND hWnd = Handle();
        if ((StyleOf(hWnd) & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            return;
        {
            const QSignalBlocker blocker(this);
            setChecked(true);
        }
        for (HWND other : GroupOf(hWnd))
            if (other != hWnd && (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
};

class GroupBox : public Host<QGroupBox>, public ButtonWidget {
public:
    GroupBox(HWND hWnd, QWidget* parent) : Host<QGroupBox>(hWnd, false, parent) {
        setFocusPolicy(Qt::NoFocus);
        // Clicks fall through to the dialog below, as a group box is transparent to the mouse.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A group box title has no shortcut of Qt's: the mnemonic is left out of what it shows.
    void SetText(const QString& text) override {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size() && text[i + 1] != QLatin1Char('&'))
                continue;
            if (text[i] == QLatin1Char('&')) {
                shown += QStringLiteral("&&");
                ++i;
                continue;
            }
            shown += text[i];
        }
        setTitle(shown);
    }
};

HostBase* MakeButton(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    const auto style = static_cast<DWORD>(cs.style);
    HostBase* host = nullptr;
    switch (KindOf(style)) {
    case Kind::Check:
        host = new CheckBox(hWnd, parent, style);
        break;
    case Kind::Radio:
        host = new RadioButton(hWnd, parent, style);
        break;
    case Kind::Group:
        host = new GroupBox(hWnd, parent);
        break;
    default:
        host = new PushButton(hWnd, parent, style);
        break;
    }
    ApplyTopLevelFlags(host, parent, flags);
    dynamic_cast<ButtonWidget*>(host)->SetText(QString::fromUtf8(cs.lpszName ? cs.lpszName : ""));
    return host;
}

LRESULT DialogCodeOf(DWORD style) {
    switch (KindOf(style)) {
    case Kind::Push:
        return DLGC_BUTTON |
               ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::Radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::Group:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = dynamic_cast<ButtonWidget*>(WindowHost(hWnd));
    if (!button)
        return ControlDefProc(hWnd, message, wParam, lParam);
    const DWORD style = StyleOf(hWnd);
    const Kind kind = KindOf(style);
    switch (message) {
    case BM_GETCHECK:
        return button->Check();
    case BM_SETCHECK:
        button->SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return button->Check() | (button->Pushed() ? BST_PUSHED : 0) | (GetFocus() == hWnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        button->SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // The new style replaces the button bits; the kind of widget stays.
        const DWORD changed = (style & 0xFFFF0000u) | LOWORD(wParam);
        SetWindowLongPtr(hWnd, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(changed)));
        button->StyleChanged(changed);
        if (lParam)
            if (QWidget* widget = WindowWidget(hWnd))
                widget->update();
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(hWnd) && kind != Kind::Group)
            button->Click();
        return 0;
    case WM_SETTEXT:
        ControlDefProc(hWnd, message, wParam, lParam);
        button->SetText(QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
        return TRUE;
    case WM_GETDLGCODE:
        return DialogCodeOf(style);
    case WM_LBUTTONDOWN:
        // A click puts the focus on the button.
        if (kind != Kind::Group && GetFocus() != hWnd)
            SetFocus(hWnd);
        return IsWindow(hWnd) ? ControlDefProc(hWnd, message, wParam, lParam) : 0;
    case WM_LBUTTONDBLCLK:
        if (kind == Kind::Radio || kind == Kind::OwnerDraw || (style & BS_NOTIFY)) {
            NotifyParent(hWnd, BN_DOUBLECLICKED);
            return 0;
        }
        // Others take the second click as a click.
        if (kind != Kind::Group && GetFocus() != hWnd)
            SetFocus(hWnd);
        return IsWindow(hWnd) ? ControlDefProc(hWnd, message, wParam, lParam) : 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        // Enter is the dialog's; a button does not click on it.
        if (wParam == VK_RETURN)
            return 0;
        return ControlDefProc(hWnd, message, wParam, lParam);
    case WM_SETFOCUS:
        if (style & BS_NOTIFY)
            NotifyParent(hWnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (style & BS_NOTIFY)
            NotifyParent(hWnd, BN_KILLFOCUS);
        return 0;
    default:
        return ControlDefProc(hWnd, message, wParam, lParam);
    }
}

} // namespace

WindowClass ButtonClass() {
    return ControlClass("BUTTON", CS_DBLCLKS, ButtonProc, MakeButton);
}

} // namespace win
