/*
 * Drives edit controls through window messages and keeps no state between calls. Appended text is
 * formatted into a temporary global block, its line feeds become the CR LF pairs at which a
 * multi-line edit control breaks lines, and the result replaces the selection or goes in at the
 * caret.
 */
#include "util/edit_helpers.h"

#include "platform/win/winapi.h"
#include "platform/win/wsprintf.h"
#include "util/dbcs_text.h"

#include <cstdarg>

namespace {

// A carriage return in front of every line feed while the block has room for one.
void InsertCarriageReturns(char* block, int size) {
    // The insertion pushes the line feed to at + 1, so the search resumes at at + 2; from at + 1
    // it would find the same line feed again. "a\nb" becomes "a\r\nb".
    for (char* at = FindCharDBCS(block, '\n'); at != nullptr; at = FindCharDBCS(at + 2, '\n')) {
        const int room = size - static_cast<int>(at - block);
        if (InsertTextAtFront(at, "\r", room) == 0) {
            break; // the block is full: the remaining line feeds stay as they are
        }
    }
}

} // namespace

int EditAppendFormat(HWND edit, LPCSTR format, ...) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kEditAppendBlock);
    auto* block = memory != nullptr ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (block == nullptr) {
        if (memory != nullptr) {
            GlobalFree(memory);
        }
        SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kEditNoMemory));
        return 0;
    }
    std::va_list args;
    va_start(args, format);
    wvsprintfA(block, format != nullptr ? format : "", args);
    va_end(args);
    InsertCarriageReturns(block, kEditAppendBlock);
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(block));
    // SendMessage returns after the control has taken the text, so the block can be released here.
    GlobalUnlock(memory);
    GlobalFree(memory);
    return 0;
}

int EditSetTabStops(HWND edit, const int* tabStops, int count) {
    SendMessage(edit, EM_SETTABSTOPS, static_cast<WPARAM>(count > 0 ? count : 0),
                reinterpret_cast<LPARAM>(tabStops));
    return 0;
}

LRESULT EditCopyText(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Equal ends mean an empty selection, for which WM_COPY would copy nothing.
    if (start == end) {
        SendMessage(edit, EM_SETSEL, 0, -1);
        SendMessage(edit, EM_SCROLLCARET, 0, 0);
    }
    return SendMessage(edit, WM_COPY, 0, 0);
}
