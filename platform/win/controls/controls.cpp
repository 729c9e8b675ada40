// What the system controls share: notifying the parent, fonts, mnemonics, list comparisons.
#include "platform/win/controls/controls.h"
#include "platform/win/gdi_private.h"

namespace win {

// Leaves *font untouched when it answers false, so a caller has to check the result before using
// it.
bool QtFontOf(HFONT handle, QFont* font) {
    const auto found = gdi::FindAs<gdi::Font>(handle, gdi::Kind::Font);
    if (!found)
        return false;
    // Mapped as the screen maps it: the controls show the font their owner measures.
    HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    // The context record belongs to the screen handle, so the font is worked out before DeleteDC,
    // which runs whether or not the record was found.
    const gdi::Dc* dc = gdi::FindDc(screen);
    if (dc)
        *font = gdi::QtFont(*dc, *found);
    DeleteDC(screen);
    return dc != nullptr;
}

// Packs the id in the low word and the code in the high one: id 100 with code 2 is sent as
// 0x00020064. A control without a parent sends nothing.
void NotifyParent(HWND control, WORD code) {
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(control)), code),
                    reinterpret_cast<LPARAM>(control));
}

// The header is filled even when there is no parent to send it to. The parent gets the pointer
// itself, so the header must live until the call returns.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header) {
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header->code = code;
    HWND parent = GetParent(control);
    if (!parent)
        return 0;
    return SendMessage(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT ControlDefProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT: {
        Window* window = LookUp(hWnd);
        if (!window)
            return 0;
        // The handle is kept before it is resolved, so WM_GETFONT answers what was set even if
        // QtFontOf fails and the widget goes on showing its former font.
        window->font = reinterpret_cast<HFONT>(wParam);
        if (QWidget* widget = window->widget) {
            QFont font;
            if (!wParam)
                widget->setFont(QFont()); // back to the font it inherits
            else if (QtFontOf(window->font, &font))
                widget->setFont(font);
            if (LOWORD(lParam))
                widget->update();
        }
        return 0;
    }
    case WM_GETFONT: {
        const Window* window = LookUp(hWnd);
        return window ? reinterpret_cast<LRESULT>(window->font) : 0;
    }
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

char32_t MnemonicOf(const std::string& text) {
    const QString qt = QString::fromStdString(text);
    // Stopping one short of the end means a final "&" marks nothing. "&File" gives 'f', and "A &&
    // &B" skips the pair and gives 'b'.
    for (qsizetype i = 0; i + 1 < qt.size(); ++i) {
        if (qt[i] != QLatin1Char('&'))
            continue;
        if (qt[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain "&"
            continue;
        }
        // Decoding to UCS-4 keeps a character outside the BMP whole instead of taking half of its
        // surrogate pair.
        const uint cp = QStringView(qt).mid(i + 1).toUcs4().value(0);
        return static_cast<char32_t>(QChar::toLower(cp));
    }
    return 0;
}

int CompareNoCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

bool StartsWithNoCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace win
