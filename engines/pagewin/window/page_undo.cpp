// The page window's one undo step: the page as it was before the last recorded change, swapped
// with the page as it is by undo and again by redo.

#include "engines/pagewin/io/page_stream.h"

#include "engines/pagewin/window/page_window.h"
#include "platform/win/text_encoding.h"

#include <cstring>

namespace pagewin {

// An undo point comes before every change of the page, so the page counts as changed from it.
LRESULT PageWindow::RecordUndo(WPARAM, LPARAM label) {
    if (persist_)
        persist_->Changed();
    if (!recording_) {
        undoPage_.clear();
        undoLabel_.clear();
        return 0;
    }
    const char* text = reinterpret_cast<const char*>(label);
    KeepStep(EncodePage(PageEngine::Instance().Store(), page_),
             text ? std::string(text, strnlen(text, 127)) : std::string());
    return 0;
}

// A change the window makes on its own records an unnamed step, unless its caller has just
// recorded a named step of the same page: the name of that step stays.
void PageWindow::RecordOwnUndo() {
    if (!recording_ || undone_ || undoLabel_.empty()) {
        RecordUndo(0, 0);
        return;
    }
    if (persist_)
        persist_->Changed();
    std::string now = EncodePage(PageEngine::Instance().Store(), page_);
    if (now != undoPage_)
        KeepStep(std::move(now), std::string());
}

void PageWindow::KeepStep(std::string page, std::string label) {
    undoPage_ = std::move(page);
    undoLabel_ = std::move(label);
    undone_ = false;
}

LRESULT PageWindow::UndoLabel(WPARAM size, LPARAM buffer) {
    win::CopyTextCut(undoLabel_, reinterpret_cast<char*>(buffer), size);
    return !undoPage_.empty() && !undoLabel_.empty();
}

LRESULT PageWindow::UndoRedo(WPARAM, LPARAM) {
    if (undoPage_.empty())
        return FALSE;
    PageEngine& engine = PageEngine::Instance();
    std::string now = EncodePage(engine.Store(), page_);
    if (DecodePage(undoPage_, engine.Store(), page_) != PageStreamResult::Done)
        return FALSE;
    undoPage_ = std::move(now);
    undone_ = !undone_;
    AfterReplace();
    if (persist_)
        persist_->Changed();
    return TRUE;
}

LRESULT PageWindow::UndoRecording(WPARAM, LPARAM flag) {
    const bool was = recording_;
    recording_ = flag != 0;
    return was;
}

} // namespace pagewin
