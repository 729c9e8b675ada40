#pragma once
// The running page engine: its objects, the default-attribute object and the enumerators
// handed out. The entries of the module (pagewin_module.cpp) forward to the one instance.

#include "engines/lifetime.h"
#include "engines/pagewin/object_store.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <map>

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
};

} // namespace pagewin
