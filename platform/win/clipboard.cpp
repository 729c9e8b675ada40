// The clipboard over QClipboard. CF_TEXT is UTF-8 text/plain; a registered format travels
// as "application/x-corvida-<name>". Data set between EmptyClipboard and CloseClipboard is
// published together when the clipboard is closed; the clipboard owns the handles given to
// it, and those it hands out stay valid until it is closed.
//
// Every question to the system clipboard is a round trip to the window system (on X11 the
// selection's owner is asked each time), so what it offers is noted once after each change it
// announces, and questions about its formats are answered from that note.
#include "platform/win/window.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QStringEncoder>

#include <cstring>
#include <map>

using namespace win;

namespace {

struct Clipboard {
    bool open = false;
    bool emptied = false;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> pending;
    std::vector<HGLOBAL> handedOut;
};

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

QString MimeType(UINT format) {
    return QString::fromStdString(win::ClipboardMimeType(format));
}

QByteArray Bytes(HGLOBAL memory) {
    const std::size_t size = GlobalSize(memory);
    const auto* data = static_cast<const char*>(GlobalLock(memory));
    if (!data)
        return QByteArray();
    QByteArray bytes(data, static_cast<qsizetype>(size));
    GlobalUnlock(memory);
    return bytes;
}

HGLOBAL Block(const QByteArray& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<std::size_t>(bytes.size()));
    if (void* data = memory ? GlobalLock(memory) : nullptr) {
        std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        GlobalUnlock(memory);
    }
    return memory;
}

// The text as terminated UTF-8 in a block of its own, encoded in place: a large text is not
// held a second time on the way.
HGLOBAL TextBlock(const QString& text) {
    // The encoding's length first: surrogate pairs take 4 bytes, a lone surrogate the 3 of its
    // replacement character.
    std::size_t length = 0;
    const qsizetype units = text.size();
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            length += 1;
        } else if (unit < 0x800) {
            length += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < units && text[i + 1].isLowSurrogate()) {
            length += 4;
            ++i;
        } else {
            length += 3;
        }
    }
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    auto* data = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!data)
        return memory;
    QStringEncoder encoder(QStringEncoder::Utf8);
    char* end = encoder.appendToBuffer(data, text);
    *end = '\0';
    GlobalUnlock(memory);
    return memory;
}

void FreeAll(std::vector<HGLOBAL>& handles) {
    for (HGLOBAL memory : handles)
        GlobalFree(memory);
    handles.clear();
}

void FreePending(Clipboard& clipboard) {
    for (auto& [format, memory] : clipboard.pending)
        GlobalFree(memory);
    clipboard.pending.clear();
}

const QMimeData* SystemData() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

// The changes of the system clipboard, counted from the first question about it. A new
// application's clipboard counts as a change.
struct ChangeCount {
    DWORD count = 1;
    QPointer<QClipboard> watched;
};

ChangeCount& Changes() {
    static ChangeCount changes;
    if (QGuiApplication::instance()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (changes.watched != clipboard) {
            changes.watched = clipboard;
            ++changes.count;
            QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ++Changes().count; });
        }
    }
    return changes;
}

// The formats the system clipboard offered at its last change.
struct FormatNote {
    DWORD change = 0;
    bool hasText = false;
    QStringList formats;
};

const FormatNote& NotedFormats() {
    static FormatNote note;
    const DWORD now = GetClipboardSequenceNumber();
    if (note.change != now) {
        note.change = now;
        const QMimeData* data = SystemData();
        note.hasText = data && data->hasText();
        note.formats = data ? data->formats() : QStringList();
    }
    return note;
}

} // namespace

std::string win::ClipboardMimeType(UINT format) {
    if (format == CF_TEXT)
        return "text/plain";
    if (format < 0xC000)
        return std::string();
    const std::string name = AtomName(static_cast<ATOM>(format));
    if (name.empty())
        return std::string();
    // A format registered under a MIME type (a picture for other programs) travels as itself.
    return name.find('/') != std::string::npos ? name : "application/x-corvida-" + name;
}

BOOL OpenClipboard(HWND owner) {
    Clipboard& clipboard = TheClipboard();
    if (clipboard.open)
        return FALSE;
    clipboard.open = true;
    clipboard.emptied = false;
    clipboard.owner = owner;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open)
        return FALSE;
    FreePending(clipboard);
    clipboard.emptied = true;
    return TRUE;
}

// Formats other than text and registered formats do not travel: setting one fails.
HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open || !clipboard.emptied || !data || MimeType(format).isEmpty())
        return nullptr;
    auto memory = static_cast<HGLOBAL>(data);
    if (!GlobalLock(memory))
        return nullptr;
    GlobalUnlock(memory);
    auto [it, added] = clipboard.pending.emplace(format, memory);
    if (!added && it->second != memory) {
        GlobalFree(it->second);
        it->second = memory;
    }
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& clipboard = TheClipboard();
    const QString type = MimeType(format);
    if (!clipboard.open || type.isEmpty())
        return nullptr;
    if (auto it = clipboard.pending.find(format); it != clipboard.pending.end())
        return it->second;
    const QMimeData* data = SystemData();
    if (!data)
        return nullptr;
    HGLOBAL memory = nullptr;
    if (format == CF_TEXT) {
        if (!data->hasText())
            return nullptr;
        memory = TextBlock(data->text());
    } else {
        if (!data->hasFormat(type))
            return nullptr;
        memory = Block(data->data(type));
    }
    if (memory)
        clipboard.handedOut.push_back(memory);
    return memory;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    const QString type = MimeType(format);
    if (type.isEmpty())
        return FALSE;
    if (TheClipboard().pending.count(format))
        return TRUE;
    const FormatNote& note = NotedFormats();
    return (format == CF_TEXT ? note.hasText : note.formats.contains(type)) ? TRUE : FALSE;
}

DWORD GetClipboardSequenceNumber() {
    return Changes().count;
}

BOOL CloseClipboard() {
    Clipboard& clipboard = TheClipboard();
    if (!clipboard.open)
        return FALSE;
    if (clipboard.emptied && QGuiApplication::instance()) {
        auto* data = new QMimeData;
        for (const auto& [format, memory] : clipboard.pending) {
            QByteArray bytes = Bytes(memory);
            if (format == CF_TEXT) {
                // The text ends at its terminator.
                const qsizetype end = bytes.indexOf('\0');
                data->setText(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
            } else {
                data->setData(MimeType(format), bytes);
            }
        }
        QGuiApplication::clipboard()->setMimeData(data);
    }
    FreePending(clipboard);
    FreeAll(clipboard.handedOut);
    clipboard.open = false;
    clipboard.emptied = false;
    clipboard.owner = nullptr;
    return TRUE;
}
