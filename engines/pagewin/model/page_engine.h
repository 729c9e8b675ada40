#pragma once
// The running page engine: its objects, the default-attribute object and the enumerators
// handed out. The entries of the module (pagewin_module.cpp) forward to the one instance.

#include "engines/lifetime.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/object_store.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <map>
#include <set>
#include <vector>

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

    // Deletes the object and everything below it, and forgets it wherever it was selected
    // or current; kErrorNoObject for no object or the default-attribute object.
    DWORD Delete(Handle object);

    // Pages whose drawing is out of date (ObjectStore::MarkForRedraw).
    void MarkForRedraw(Handle page) { store_.MarkForRedraw(page); }
    bool NeedsRedraw(Handle page) const { return store_.NeedsRedraw(page); }
    void MarkDrawn(Handle page) { store_.MarkDrawn(page); }

    // How often what the page draws from changed (a notice that its sheet changed, the end of
    // an import): a window keeps the columns it read while the count stays.
    void MarkDataChanged(Handle page) { ++dataChanges_[page]; }
    unsigned DataChangesOf(Handle page) const {
        const auto it = dataChanges_.find(page);
        return it == dataChanges_.end() ? 0 : it->second;
    }

    // The selected objects of each page, in the order they were selected.
    std::vector<Handle>& Selection(Handle page) { return selection_[page]; }
    // Drops selections, and the parts last hit, of objects that no longer exist.
    void PruneSelections();

    // The part of the object the last click hit (kHitPart): 0 when it was hit as a whole.
    void SetHitPart(Handle object, int part) { hitParts_[object] = part; }
    int HitPartOf(Handle object) const {
        const auto it = hitParts_.find(object);
        return it == hitParts_.end() ? 0 : it->second;
    }

    // The context value an object's next enumeration hands its callback (kEnumContext).
    void SetContext(Handle object, LPARAM context) { contexts_[object] = context; }
    LPARAM ContextOf(Handle object) const {
        const auto it = contexts_.find(object);
        return it == contexts_.end() ? 0 : it->second;
    }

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
    std::map<Handle, std::vector<Handle>> selection_;
    std::map<Handle, LPARAM> contexts_;
    std::map<Handle, unsigned> dataChanges_;
    std::map<Handle, int> hitParts_;
};

} // namespace pagewin
