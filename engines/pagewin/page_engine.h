#pragma once
// The running page engine: its objects, the default-attribute object and the enumerators
// handed out. The entries of the module (pagewin_module.cpp) forward to the one instance.

#include "engines/lifetime.h"
#include "engines/pagewin/object_store.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <map>
#include <set>

namespace pagewin {

class PageEngine {
public:
    static PageEngine& Instance();

    // The first initialisation builds the default-attribute object; the last termination
    // discards every object and enumerator.
    BOOL Initialise(HINSTANCE instance);
    BOOL Terminate(HINSTANCE instance);
    const engines::LifetimeState& State() const { return lifetime_.State(); }

    // 0 while the engine is not running.
    Handle DefaultObject() const { return defaults_; }

    // See the enumeration in pagewin_api.h.
    Handle NewEnumerator(Handle object);
    DWORD SetEnumerator(Handle enumerator, UINT code, LPARAM value);
    // Enumerators made and not yet run.
    std::size_t PendingEnumerators() const { return enumerators_.size(); }

    ObjectStore& Store() { return store_; }
    const ObjectStore& Store() const { return store_; }

    // Pages whose drawing is out of date: marked when what they draw changes, cleared when
    // they are drawn. A page that no longer exists is never out of date.
    void MarkForRedraw(Handle page) { redraw_.insert(page); }
    bool NeedsRedraw(Handle page) const { return redraw_.count(page) && store_.Find(page); }
    void MarkDrawn(Handle page) { redraw_.erase(page); }

private:
    struct Enumerator {
        Handle object = 0;
        LPARAM context = 0;
    };

    void Start();
    void Stop();

    engines::Lifetime lifetime_;
    ObjectStore store_;
    Handle defaults_ = 0;
    std::map<Handle, Enumerator> enumerators_;
    std::set<Handle> redraw_;
};

} // namespace pagewin
