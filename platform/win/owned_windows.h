#pragma once
// The table of an engine's window objects, each owned by its window. Qt-free.
//
// The object is made before its window: it waits under the null handle until the window's
// WM_NCCREATE adopts it, and the window gives it up at WM_NCDESTROY. An object still waiting
// after CreateWindowEx returned had no window made for it.

#include "platform/win/winapi.h"

#include <map>
#include <memory>

namespace win {

// Registers a class of an engine's windows: double clicks and the arrow cursor. A second
// registration fails because the class exists, which is what is wanted.
inline void RegisterEngineClass(LPCSTR name, WNDPROC proc) {
    WNDCLASS cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = proc;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = name;
    RegisterClass(&cls);
}

template <class Object>
class OwnedWindows {
public:
    using Table = std::map<HWND, std::unique_ptr<Object>>;

    typename Table::const_iterator begin() const { return table_.begin(); }
    typename Table::const_iterator end() const { return table_.end(); }

    // The window's object; null for none.
    Object* Find(HWND window) const {
        const auto found = table_.find(window);
        return found == table_.end() ? nullptr : found->second.get();
    }
    // The object waits for its window.
    void Await(std::unique_ptr<Object> object) { table_[nullptr] = std::move(object); }
    // At the window's WM_NCCREATE: the waiting object becomes the window's (null when none waits).
    Object* Adopt(HWND window) {
        auto pending = table_.find(nullptr);
        if (pending == table_.end())
            return nullptr;
        Object* object = pending->second.get();
        table_[window] = std::move(pending->second);
        table_.erase(nullptr);
        return object;
    }
    // After CreateWindowEx: TRUE, and the object dropped, when it still waits (no window came).
    bool DropWaiting() { return table_.erase(nullptr) != 0; }
    // At the window's WM_NCDESTROY: the window's object taken out of the table.
    std::unique_ptr<Object> Release(HWND window) {
        auto owned = std::move(table_[window]);
        table_.erase(window);
        return owned;
    }

private:
    Table table_;
};

} // namespace win
