/*
 * Copies the text with its terminator into a movable block and runs one whole open, empty, set and
 * close sequence around it.
 */
#include "platform/win/clipboard_text.h"

#include "platform/win/winapi.h"

#include <cstring>

namespace win {

bool PutClipboardText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool done = false;
    if (void* data = memory ? GlobalLock(memory) : nullptr) {
        std::memcpy(data, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        done = SetClipboardData(CF_TEXT, memory) != nullptr;
        // A block the clipboard did not accept still belongs to this function.
        if (!done)
            GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

} // namespace win
