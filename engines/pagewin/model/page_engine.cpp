/*
 * Runs the single page engine around one object store. Initialise and Terminate pass through the
 * lifetime counter, and only its first start and last stop build or empty the engine's state.
 * Delete removes objects and then repairs what still refers to them by handle: current graphs,
 * current plots and selections. An enumerator is made for an object, may be given a context, and
 * is used up by the call that hands it a callback.
 */
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"

#include <algorithm>
#include <vector>

namespace pagewin {

PageEngine& PageEngine::Instance() {
    static PageEngine engine;
    return engine;
}

BOOL PageEngine::Initialise(HINSTANCE instance) {
    switch (lifetime_.Enter(instance)) {
    case engines::LifetimeStep::Refused:
        return FALSE;
    case engines::LifetimeStep::Started:
        try {
            Start();
        } catch (...) {
            // Stop clears whatever Start had built, and Leave then takes back the Enter above, so
            // a later Initialise can start afresh.
            Stop();
            lifetime_.Leave();
            return FALSE;
        }
        return TRUE;
    default:
        return TRUE;
    }
}

BOOL PageEngine::Terminate(HINSTANCE) {
    switch (lifetime_.Leave()) {
    case engines::LifetimeStep::Refused:
        return FALSE;
    case engines::LifetimeStep::Stopped:
        Stop();
        return TRUE;
    default:
        return TRUE;
    }
}

// The default-attribute object: a page that is never shown, holding the objects whose
// attributes new objects start with; so far one text object.
void PageEngine::Start() {
    defaults_ = store_.Create(Kind::Page, 0);
    store_.Create(Kind::Text, defaults_);
}

void PageEngine::Stop() {
    enumerators_.clear();
    selection_.clear();
    contexts_.clear();
    dataChanges_.clear();
    store_.Clear();
    defaults_ = 0;
}

DWORD PageEngine::Delete(Handle object) {
    const PageObject* found = store_.Find(object);
    if (!found || object == defaults_)
        return kErrorNoObject;
    // The page is looked up before Destroy, which frees what found points to. Starting at the
    // parent gives 0 for a deleted root page, and marking 0 is harmless because NeedsRedraw also
    // requires the page to exist.
    const Handle page = store_.AncestorOf(found->parent, Kind::Page);
    store_.Destroy(object);
    dataChanges_.erase(object);
    // Current graphs and plots that went are replaced by the newest left.
    for (const Handle graph : store_.ObjectsOf(Kind::Graph))
        if (!store_.Find(store_.IntegerOf(graph, kGraphCurrentPlot))) {
            // Children are kept in order with new ones appended, so back() is the last child; 0 is
            // stored when no plot remains.
            const auto plots = store_.ChildrenOf(graph, Kind::Plot);
            store_.SetAttribute(graph, kGraphCurrentPlot, plots.empty() ? Handle{0} : plots.back());
        }
    for (const Handle each : store_.ObjectsOf(Kind::Page))
        if (!store_.Find(store_.IntegerOf(each, kPageCurrentGraph))) {
            const auto graphs = store_.ChildrenOf(each, Kind::Graph);
            store_.SetAttribute(each, kPageCurrentGraph, graphs.empty() ? Handle{0} : graphs.back());
        }
    PruneSelections();
    MarkForRedraw(page);
    return kResultOk;
}

// Drops the whole entry of a page that is gone, and only the dead handles from the entry of a page
// that remains.
void PageEngine::PruneSelections() {
    for (auto it = selection_.begin(); it != selection_.end();) {
        if (!store_.Find(it->first)) {
            it = selection_.erase(it);
            continue;
        }
        auto& selected = it->second;
        selected.erase(std::remove_if(selected.begin(), selected.end(),
                                      [this](Handle object) { return !store_.Find(object); }),
                       selected.end());
        ++it;
    }
    std::erase_if(hitParts_, [this](const auto& entry) { return !store_.Find(entry.first); });
}

Handle PageEngine::NewEnumerator(Handle object) {
    if (!store_.Find(object))
        return 0;
    const Handle handle = ObjectStore::NewHandle();
    enumerators_.emplace(handle, Enumerator{object, 0});
    return handle;
}

DWORD PageEngine::SetEnumerator(Handle enumerator, UINT code, LPARAM value) {
    const auto it = enumerators_.find(enumerator);
    if (it == enumerators_.end())
        return kErrorNoObject;
    // The context has to be set before the callback, since giving the callback runs the
    // enumeration at once. A null callback is refused without spending the enumerator.
    if (code == kEnumContext) {
        it->second.context = value;
        return kResultOk;
    }
    if (code != kEnumCallback)
        return kErrorUnknownCode;
    if (value == 0)
        return kErrorBadValue;

    // Running spends the enumerator, also when the callback calls the engine again.
    const Enumerator spent = it->second;
    enumerators_.erase(it);
    if (!store_.Find(spent.object))
        return kErrorNoObject;
    auto* callback = reinterpret_cast<EnumCallbackFn*>(value);
    // The list is a snapshot, as the callback may delete objects while it runs; each handle is
    // looked up again before its call. Positions count calls made: if the second of three objects
    // has gone, the third gets position 1.
    const std::vector<Handle> objects = store_.Descendants(spent.object);
    LPARAM position = 0;
    for (const Handle object : objects) {
        if (!store_.Find(object))
            continue;
        // A nonzero answer stops the enumeration early, which still counts as success.
        if (callback(object, position++, spent.context))
            break;
    }
    return kResultOk;
}

} // namespace pagewin
