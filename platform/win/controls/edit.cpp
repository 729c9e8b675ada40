// The "EDIT" class: a single-line edit over QLineEdit, a multi-line one over QPlainTextEdit.
//
// Text and positions are those of the window text: UTF-8, and in a multi-line edit lines end
// in "\r\n". User edits notify the parent with EN_CHANGE, as does WM_SETTEXT; other changes
// made by code do not.
#include "platform/win/controls/controls.h"
#include "platform/win/host.h"
#include "platform/win/text_encoding.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <climits>

namespace win {
namespace {

// Horizontal dialog units: the dialog base unit is 6 pixels wide, a dialog unit a quarter of it.
constexpr double kPixelsPerDialogUnit = 6.0 / 4.0;
// The tab stops of a multi-line edit unless told otherwise, in dialog units.
constexpr int kDefaultTabStop = 32;

// Qt's text (lines end in "\n") and the window text.
std::string WindowText(const QString& text, bool multiLine) {
    // Qt holds "a\nb" as 3 characters; the window text of a multi-line edit has 4 bytes for it,
    // "a\r\nb". Positions therefore have to be converted between the two forms.
    QString copy = text;
    if (multiLine)
        copy.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return copy.toStdString();
}

// The way back from WindowText. A null pointer reads as empty text, and a lone "\n" stays as it
// is, since only the pair is rewritten.
QString QtText(const char* text, bool multiLine) {
    QString copy = QString::fromUtf8(text ? text : "");
    if (multiLine)
        copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return copy;
}

// Bytes of the window text before a position in Qt's text.
int BytePosition(const QString& text, bool multiLine, int index) {
    // For "é\nx" in a multi-line edit, index 2 gives 2 bytes for the letter and 2 for the line
    // end, so 4. An index past the end gives the length of the whole text.
    int bytes = 0;
    for (int i = 0; i < index && i < text.size(); ++i) {
        const QChar ch = text[i];
        if (multiLine && ch == QLatin1Char('\n')) {
            bytes += 2;
        } else if (ch.isHighSurrogate()) {
            // A surrogate pair is two units in Qt but one character of four bytes in UTF-8. The
            // low half is skipped, or it would be counted again as three bytes.
            bytes += 4;
            ++i;
        } else {
            // UTF-8 widths by code point. QtPosition uses the same ones, and the two must stay
            // alike or a selection would not survive a round trip.
            bytes += ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

// The position in Qt's text of a byte position of the window text; a position inside a
// character or a line end moves to its start.
int QtPosition(const QString& text, bool multiLine, long long bytePosition) {
    // Walks forward while whole characters fit. In a multi-line "é\nx", byte 3 lies inside the
    // line end: the letter reaches 2, the line end would reach 4, so the answer is index 1. A
    // negative position gives 0, one past the end the text's size.
    long long bytes = 0;
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        int width = 1;
        int units = 1;
        if (multiLine && ch == QLatin1Char('\n')) {
            width = 2;
        } else if (ch.isHighSurrogate()) {
            width = 4;
            units = 2;
        } else {
            width = ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3;
        }
        if (bytes + width > bytePosition)
            break;
        bytes += width;
        i += units;
    }
    return i;
}

// What the edit's procedure needs of its widget.
class EditWidget {
public:
    virtual ~EditWidget() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Positions in this interface count UTF-16 units of Qt's text; the message handlers convert
    // them to and from bytes. With nothing selected, start and end are both the caret.
    virtual int SelectionStart() const = 0;
    virtual int SelectionEnd() const = 0;
    // The anchor stays put and the caret goes to the position, which may lie before the anchor.
    virtual void Select(int anchor, int position) = 0;
    virtual void ReplaceSelection(const QString& text) = 0;
    // Answers whether the widget supports tab stops. An empty list restores the default spacing.
    virtual bool SetTabStops(const std::vector<int>& dialogUnits) = 0;
    virtual void ScrollCaret() = 0;
    virtual void SetLimit(int characters) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    virtual void Paste() = 0;
    virtual void Clear() = 0;
    virtual bool MultiLine() const = 0;

    // A change made by code, which notifies nobody.
    template <typename Change>
    void ByCode(Change change) {
        // The former value is put back rather than false, so a nested change does not end the
        // outer one early. The flag works because textChanged is handled while change() is still
        // running.
        const bool outer = byCode_;
        byCode_ = true;
        change();
        byCode_ = outer;
    }

protected:
    bool byCode_ = false;
};

// SendMessage returns only after the parent has handled the code, and its handler may change or
// destroy the edit. Callers therefore notify as their last step.
void Notify(HWND edit, WORD code) {
    if (HWND parent = GetParent(edit))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(edit)), code),
                    reinterpret_cast<LPARAM>(edit));
}

// Copies the widget's text into the window record in window text form, so the record follows what
// the widget shows. Does nothing when the handle has no record.
void SyncRecordText(HWND hWnd, const EditWidget& edit) {
    if (Window* window = LookUp(hWnd))
        window->text = WindowText(edit.Text(), edit.MultiLine());
}

// The record is brought up to date first, so a parent that reacts to EN_CHANGE finds the new text
// there.
void Changed(HWND hWnd, EditWidget& edit, bool byCode) {
    SyncRecordText(hWnd, edit);
    if (!byCode)
        Notify(hWnd, EN_CHANGE);
}

// The single-line edit. What the user types reaches the window record and the parent through
// textChanged, and the handler reads byCode_ at that moment to tell typing from a change made by
// code.
class LineEdit : public Host<QLineEdit>, public EditWidget {
public:
    LineEdit(HWND hWnd, QWidget* parent, DWORD style) : Host<QLineEdit>(hWnd, false, parent) {
        if (style & ES_PASSWORD)
            setEchoMode(QLineEdit::Password);
        setReadOnly(style & ES_READONLY);
        if (style & ES_CENTER)
            setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (style & ES_RIGHT)
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QObject::connect(this, &QLineEdit::textChanged, [this, hWnd] { Changed(hWnd, *this, byCode_); });
    }
    QString Text() const override { return text(); }
    void SetText(const QString& value) override {
        ByCode([&] { setText(value); });
    }
    // QLineEdit answers -1 for the selection start when nothing is selected, so the caret stands
    // in for both ends.
    int SelectionStart() const override { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int SelectionEnd() const override { return hasSelectedText() ? selectionEnd() : cursorPosition(); }
    // QLineEdit wants a length, and a negative one selects backwards: anchor 5 and position 2 give
    // -3, with the caret at 2.
    void Select(int anchor, int position) override { setSelection(anchor, position - anchor); }
    void ReplaceSelection(const QString& value) override {
        ByCode([&] { insert(value); });
    }
    bool SetTabStops(const std::vector<int>&) override { return false; }
    void ScrollCaret() override {}
    void SetLimit(int characters) override { setMaxLength(characters); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void Copy() override { copy(); }
    void Cut() override { cut(); }
    void Paste() override { paste(); }
    void Clear() override {
        // Without a selection del() would remove the character after the caret, while WM_CLEAR
        // only removes selected text.
        if (hasSelectedText())
            del();
    }
    bool MultiLine() const override { return false; }
};

// The multi-line edit. It follows the same path as the single-line one, but enforces the text
// limit itself, because QPlainTextEdit has no maximum length.
class TextEdit : public Host<QPlainTextEdit>, public EditWidget {
public:
    TextEdit(HWND hWnd, QWidget* parent, DWORD style) : Host<QPlainTextEdit>(hWnd, false, parent) {
        setReadOnly(style & ES_READONLY);
        // Either horizontal scrolling style turns wrapping off; otherwise lines wrap at the
        // widget's width.
        setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                : QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The empty list sets the default spacing of 32 dialog units, which is 48 pixels.
        SetTabStops({});
        QObject::connect(this, &QPlainTextEdit::textChanged, [this, hWnd] {
            // Trimming comes before the notification, so the parent sees only text within the
            // limit. The removal raises textChanged again, but with byCode_ set, so that inner
            // round updates the record and the parent is still notified once.
            if (!byCode_)
                Trim();
            Changed(hWnd, *this, byCode_);
        });
    }
    QString Text() const override { return toPlainText(); }
    void SetText(const QString& value) override {
        ByCode([&] { setPlainText(value); });
    }
    int SelectionStart() const override { return textCursor().selectionStart(); }
    int SelectionEnd() const override { return textCursor().selectionEnd(); }
    void Select(int anchor, int position) override {
        // textCursor() hands out a copy, so nothing moves in the widget until setTextCursor.
        QTextCursor cursor = textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    void ReplaceSelection(const QString& value) override {
        ByCode([&] {
            QTextCursor cursor = textCursor();
            // Inserting replaces the selected text, if there is any, and leaves the caret after
            // the new text.
            cursor.insertText(value);
            setTextCursor(cursor);
        });
    }
    bool SetTabStops(const std::vector<int>& dialogUnits) override {
        QTextOption option = document()->defaultTextOption();
        // A single value is a distance that repeats: 20 dialog units put a stop every 30 pixels.
        // Several values are positions measured from the start of the line.
        if (dialogUnits.size() <= 1) {
            // At least 1, so that a zero or negative value cannot become the distance.
            const int every = dialogUnits.empty() ? kDefaultTabStop : std::max(dialogUnits.front(), 1);
            // Qt looks at explicit stops before the distance, so a list left by an earlier call
            // has to go.
            option.setTabs({});
            option.setTabStopDistance(every * kPixelsPerDialogUnit);
        } else {
            QList<QTextOption::Tab> tabs;
            for (int stop : dialogUnits)
                tabs.append(QTextOption::Tab(stop * kPixelsPerDialogUnit, QTextOption::LeftTab));
            option.setTabs(tabs);
        }
        document()->setDefaultTextOption(option);
        return true;
    }
    void ScrollCaret() override { ensureCursorVisible(); }
    // Only stores the number. Trim applies it at the next user edit, so setting a limit cuts
    // nothing by itself.
    void SetLimit(int characters) override { limit_ = characters; }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void Copy() override { copy(); }
    void Cut() override { cut(); }
    void Paste() override { paste(); }
    void Clear() override { textCursor().removeSelectedText(); }
    bool MultiLine() const override { return true; }

private:
    // A user edit past the limit loses what it typed too much, before the caret.
    void Trim() {
        // characterCount() includes the document's closing paragraph separator, hence the 1 taken
        // off. With limit 4, "abXYcd" counts 7, which leaves a surplus of 2.
        const int surplus = document()->characterCount() - 1 - limit_;
        if (surplus <= 0)
            return;
        ByCode([&] {
            QTextCursor cursor = textCursor();
            cursor.clearSelection();
            // Selects backwards from the caret, where the typed text has just gone in. With "XY"
            // typed into "abcd" and the caret after the Y, exactly "XY" is removed and "abcd"
            // remains.
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, surplus);
            cursor.removeSelectedText();
            setTextCursor(cursor);
        });
    }

    // Stands for no limit: the surplus in Trim then comes out negative.
    int limit_ = INT_MAX;
};

// ES_MULTILINE decides the widget once, at creation. The window flags matter only to an edit
// without a parent widget, which is a window of its own.
HostBase* MakeEdit(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags) {
    const auto style = static_cast<DWORD>(cs.style);
    HostBase* host = (style & ES_MULTILINE) ? static_cast<HostBase*>(new TextEdit(hWnd, parent, style))
                                            : static_cast<HostBase*>(new LineEdit(hWnd, parent, style));
    if (!parent)
        host->Widget()->setWindowFlags(flags);
    // HostBase and EditWidget are separate bases of the same object, so the step from one to the
    // other needs a dynamic_cast. SetText counts as a change by code, so the initial text sends no
    // EN_CHANGE.
    if (auto* edit = dynamic_cast<EditWidget*>(host))
        edit->SetText(QtText(cs.lpszName, edit->MultiLine()));
    return host;
}

LRESULT OnSetText(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    edit->SetText(QtText(reinterpret_cast<const char*>(lParam), multiLine));
    // QLineEdit emits textChanged only when the text differs, so the record is updated here
    // without relying on the signal.
    SyncRecordText(hWnd, *edit);
    // SetText kept the signal handler from notifying, so this is the one EN_CHANGE for the
    // message. It is sent even when the new text equals the old.
    Notify(hWnd, EN_CHANGE);
    return TRUE;
}

LRESULT OnGetText(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    return static_cast<LRESULT>(
        CopyTextCut(WindowText(edit->Text(), multiLine), reinterpret_cast<char*>(lParam), wParam));
}

// Counts bytes, with two for each line end of a multi-line edit and no terminator: "a\nb" there
// answers 4.
LRESULT OnGetTextLength(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    return static_cast<LRESULT>(WindowText(edit->Text(), multiLine).size());
}

LRESULT OnGetSel(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    const QString text = edit->Text();
    const auto start = static_cast<DWORD>(BytePosition(text, multiLine, edit->SelectionStart()));
    const auto end = static_cast<DWORD>(BytePosition(text, multiLine, edit->SelectionEnd()));
    // Either pointer may be null. The caller then has only the packed answer for that end.
    if (wParam)
        *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = end;
    // The answer has 16 bits for each end. When one lies past 65535 it is -1, and the full values
    // are only in the two DWORDs.
    return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(start, end);
}

LRESULT OnSetSel(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    // Start -1 removes the selection; end -1 is the end of the text.
    const QString text = edit->Text();
    // The parameters arrive as wide integers; cast to LONG, a -1 passed by the caller compares as
    // -1 again.
    const auto start = static_cast<LONG>(wParam);
    const auto end = static_cast<LONG>(lParam);
    if (start == -1) {
        // The selection collapses to its end, and the text stays.
        const int caret = edit->SelectionEnd();
        edit->Select(caret, caret);
        return 0;
    }
    // Start 0 with end -1 selects everything. A start beyond the end is not swapped: it stays the
    // anchor, and the caret lands before it.
    const int anchor = QtPosition(text, multiLine, start);
    const int position = end < 0 ? static_cast<int>(text.size()) : QtPosition(text, multiLine, end);
    edit->Select(anchor, position);
    return 0;
}

LRESULT OnReplaceSel(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    // The selection is replaced as a change by code, so the parent gets no EN_CHANGE.
    edit->ReplaceSelection(QtText(reinterpret_cast<const char*>(lParam), multiLine));
    SyncRecordText(hWnd, *edit);
    return 0;
}

LRESULT OnSetTabStops(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* stops = reinterpret_cast<const int*>(lParam);
    std::vector<int> dialogUnits;
    // wParam is the number of stops in the array. A null array leaves the list empty, which means
    // the default spacing.
    if (stops)
        dialogUnits.assign(stops, stops + wParam);
    // FALSE from a single-line edit, which has no tab stops.
    return edit->SetTabStops(dialogUnits) ? TRUE : FALSE;
}

LRESULT OnScrollCaret(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    edit->ScrollCaret();
    return TRUE;
}

LRESULT OnLimitText(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Zero means no limit. Larger values than an int holds are caught before the cast, which could
    // otherwise turn them negative.
    edit->SetLimit(wParam == 0 || wParam > INT_MAX ? INT_MAX : static_cast<int>(wParam));
    return 0;
}

LRESULT OnSetReadOnly(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    edit->SetReadOnly(wParam != 0);
    // The style bit is changed along with the widget, so code that reads GWL_STYLE sees the edit's
    // present state.
    const LONG_PTR style = GetWindowLongPtr(hWnd, GWL_STYLE);
    SetWindowLongPtr(hWnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~LONG_PTR(ES_READONLY)));
    return TRUE;
}

// The clipboard messages: the edit's action, answered 0.
template <void (EditWidget::*kAction)()>
LRESULT OnClipboard(EditWidget* edit, HWND, UINT, WPARAM, LPARAM) {
    (edit->*kAction)();
    // These actions run outside ByCode, so a cut or paste that changes the text sends EN_CHANGE
    // just as typing does.
    return 0;
}

LRESULT OnButtonDown(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A click puts the focus into the edit.
    if (GetFocus() != hWnd)
        SetFocus(hWnd);
    // Taking the focus makes the edit send EN_SETFOCUS, and the parent may destroy the window in
    // answer. The handle is checked again before the click goes on, and the edit pointer is not
    // used after that point.
    return IsWindow(hWnd) ? DefWindowProc(hWnd, message, wParam, lParam) : 0;
}

LRESULT OnGetDlgCode(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool multiLine = edit->MultiLine();
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Null when the dialog asks in general and not about one key; the multi-line edit then claims
    // all keys.
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // A multi-line edit takes Tab and Enter (with ES_WANTRETURN) itself; Escape,
    // Control+Tab and Enter without ES_WANTRETURN stay the dialog's.
    if (multiLine) {
        code |= DLGC_WANTALLKEYS;
        const auto style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
        // The claim is withdrawn for just the key being asked about. GetKeyState is negative while
        // the key is held down, so plain Tab stays with the edit and Control+Tab does not.
        if (msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_ESCAPE || (msg->wParam == VK_RETURN && !(style & ES_WANTRETURN)) ||
             (msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0)))
            code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

LRESULT OnSetFocus(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Notify(hWnd, EN_SETFOCUS);
    return 0;
}

LRESULT OnKillFocus(EditWidget* edit, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Notify(hWnd, EN_KILLFOCUS);
    return 0;
}

// HostProc looks messages up here and takes the first row that matches. A message without a row,
// such as WM_SETFONT, goes to ControlDefProc. Both click messages share a handler, so a double
// click takes the focus too.
constexpr MessageRow<EditWidget> kEditMessages[] = {
    {WM_SETTEXT, OnSetText},
    {WM_GETTEXT, OnGetText},
    {WM_GETTEXTLENGTH, OnGetTextLength},
    {EM_GETSEL, OnGetSel},
    {EM_SETSEL, OnSetSel},
    {EM_REPLACESEL, OnReplaceSel},
    {EM_SETTABSTOPS, OnSetTabStops},
    {EM_SCROLLCARET, OnScrollCaret},
    {EM_LIMITTEXT, OnLimitText},
    {EM_SETREADONLY, OnSetReadOnly},
    {WM_COPY, OnClipboard<&EditWidget::Copy>},
    {WM_CUT, OnClipboard<&EditWidget::Cut>},
    {WM_PASTE, OnClipboard<&EditWidget::Paste>},
    {WM_CLEAR, OnClipboard<&EditWidget::Clear>},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONDBLCLK, OnButtonDown},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
};

} // namespace

// CS_DBLCLKS is what makes the second click arrive as WM_LBUTTONDBLCLK. HostProc is given the
// EditWidget interface rather than a widget class, so one procedure and one table serve both kinds
// of edit.
WindowClass EditClass() {
    return ControlClass("EDIT", CS_DBLCLKS, HostProc<EditWidget, kEditMessages>, MakeEdit, IDC_IBEAM);
}

} // namespace win
