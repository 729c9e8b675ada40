// Files dropped on a window.
#include "platform/win/handles.h"
#include "platform/win/host.h"
#include "platform/win/shell.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <map>
#include <memory>

namespace win {
namespace {

// Turns Qt file drags into WM_DROPFILES messages and answers the queries made with the handle they
// carry. DragAcceptFiles marks a window as willing, and HandleFileDrop then judges each drag event
// and, on the drop itself, stores a record in a shared map under a fresh handle number. The
// receiving window reads paths and point through that handle while SendMessage runs, since the
// record is erased right after.
struct DropRecord {
    std::vector<std::string> files;
    POINT point{};
    bool inClient = true;
};

std::map<DWORD, DropRecord>& Drops() {
    static std::map<DWORD, DropRecord> drops;
    return drops;
}

// The pointer stays valid until that drop is erased; adding other drops does not move map entries.
const DropRecord* Find(HDROP drop) {
    const auto it = Drops().find(HandleNumber(drop));
    return it == Drops().end() ? nullptr : &it->second;
}

// The local files a drag carries; empty when it carries anything else.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // One URL that is not local rejects the whole drag: two files and a web link give an empty
        // list.
        if (!url.isLocalFile())
            return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

} // namespace

HDROP CreateDropHandle(std::vector<std::string> files, POINT point, bool inClient) {
    const DWORD number = NewHandleNumber();
    Drops()[number] = DropRecord{std::move(files), point, inClient};
    return HandleFromNumber<HDROP>(number);
}

// False means the window does not take files and the event is left to the caller; true means it
// was dealt with, even when refused.
bool HandleFileDrop(HWND hWnd, QWidget* client, QEvent* event) {
    const Window* window = LookUp(hWnd);
    if (!window || !(window->exStyle & WS_EX_ACCEPTFILES))
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const std::vector<std::string> files = LocalFiles(drag->mimeData());
    if (files.empty()) {
        drag->ignore();
        return true;
    }
    // Events before the drop only get an answer, so no handle is made for them.
    if (event->type() != QEvent::Drop) {
        drag->acceptProposedAction();
        return true;
    }
    drag->acceptProposedAction();
    QWidget* receiver = WindowWidget(hWnd);
    // The position is relative to the receiver, so it goes through global coordinates to reach the
    // client widget's.
    const QPoint global = receiver ? receiver->mapToGlobal(drag->position().toPoint()) : QPoint();
    const QPoint local = client ? client->mapFromGlobal(global) : global;
    const bool inClient = client && client->rect().contains(local);
    const HDROP drop = CreateDropHandle(files, POINT{local.x(), local.y()}, inClient);
    SendMessage(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // A window that did not finish the drop leaves nothing behind.
    DragFinish(drop);
    return true;
}

} // namespace win

using namespace win;

void DragAcceptFiles(HWND hWnd, BOOL accept) {
    Window* window = LookUp(hWnd);
    if (!window || IsDesktop(hWnd))
        return;
    if (accept)
        window->exStyle |= WS_EX_ACCEPTFILES;
    else
        window->exStyle &= ~WS_EX_ACCEPTFILES;
    if (QWidget* widget = WindowWidget(hWnd))
        widget->setAcceptDrops(accept != FALSE);
}

// With three files, index 0xFFFFFFFF answers 3, indexes 0 to 2 a path, and 3 answers 0.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    const DropRecord* record = Find(drop);
    if (!record)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(record->files.size());
    if (index >= record->files.size())
        return 0;
    const std::string& file = record->files[index];
    if (!buffer)
        return static_cast<UINT>(file.size());
    return static_cast<UINT>(CopyTextCut(file, buffer, size));
}

// The point is filled in even when FALSE means it lies outside the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    const DropRecord* record = Find(drop);
    if (!record || !point)
        return FALSE;
    *point = record->point;
    return record->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
    Drops().erase(HandleNumber(drop));
}
