/*
 * Overlays edits on shared committed trees and moves working trees over to a rewritten copy. A
 * node answers a name from its loaded children first, then from its committed map minus the
 * removed names. Changes travel up the parent pointers as dirty flags; Freeze travels down the
 * loaded children and builds new elements only where something changed. Settle belongs after
 * Freeze, since it does nothing on a dirty node, and Pair must fill a RebaseMap before Rebase can
 * find counterparts in it.
 */
#include "platform/ole/tree.h"

namespace ole::detail {

// ---- rebasing ----

void RebaseMap::Pair(const ElemPtr& oldTree, const ElemPtr& newTree) {
    std::vector<std::pair<ElemPtr, ElemPtr>> work{{oldTree, newTree}};
    while (!work.empty()) {
        auto [o, n] = work.back();
        work.pop_back();
        // Elements without a counterpart of the same kind are left out of the map, and the Map
        // functions then return them unchanged.
        if (!o || !n || o->kind != n->kind)
            continue;
        elems.emplace(o.get(), n);
        if (o->IsStream()) {
            if (o->content && n->content && o->content != n->content)
                contents.emplace(o->content.get(), n->content);
            continue;
        }
        maps.emplace(o->children.get(), n->children);
        for (const auto& [key, child] : *o->children) {
            const auto it = n->children->find(key);
            if (it != n->children->end())
                work.emplace_back(child, it->second);
        }
    }
}

ElemPtr RebaseMap::MapElem(const ElemPtr& e) const {
    if (!e)
        return e;
    const auto it = elems.find(e.get());
    return it != elems.end() ? it->second : e;
}

ContentPtr RebaseMap::MapContent(const ContentPtr& c) const {
    if (!c)
        return c;
    const auto it = contents.find(c.get());
    return it != contents.end() ? it->second : c;
}

// ---- working nodes ----

std::shared_ptr<WNode> WNode::FromElem(const ElemPtr& elem) {
    auto node = std::make_shared<WNode>();
    node->kind = elem->kind;
    node->meta = elem->meta;
    node->content = elem->content;
    node->source = elem->children;
    node->frozen = elem;
    // Clean from the start with frozen set, so freezing an untouched node gives back the very
    // element it came from.
    node->dirty = false;
    return node;
}

std::shared_ptr<WNode> WNode::NewStream(const Name& name) {
    auto node = std::make_shared<WNode>();
    node->kind = Kind::Stream;
    node->meta.name = name;
    node->content = EmptyContent();
    return node;
}

std::shared_ptr<WNode> WNode::NewStorage(const Name& name) {
    auto node = std::make_shared<WNode>();
    node->kind = Kind::Storage;
    node->meta.name = name;
    node->meta.ctime = node->meta.mtime = FileTimeNow();
    node->source = std::make_shared<ChildMap>();
    return node;
}

// The climb stops at the first dirty node, because everything above it is dirty already. Marking a
// stream in a clean root > storage > stream chain sets three flags; marking it again sets none.
void WNode::MarkDirty() {
    for (WNode* n = this; n != nullptr && !n->dirty; n = n->parent)
        n->dirty = true;
    dirty = true;
}

std::shared_ptr<WNode> WNode::Load(std::u16string_view key) {
    const auto it = loaded.lower_bound(key);
    // lower_bound gives the first key not less than the one sought, so this test means equality.
    // On a miss the same position serves as the insertion hint below.
    if (it != loaded.end() && !KeyLess()(key, it->first))
        return it->second;
    if (!source || (!removed.empty() && removed.find(key) != removed.end()))
        return nullptr;
    const auto s = source->find(key);
    if (s == source->end())
        return nullptr;
    auto node = FromElem(s->second);
    node->parent = this;
    // Holding the map keeps originEntry valid even after the parent moves to another source.
    node->origin = source;
    node->originEntry = s;
    loaded.emplace_hint(it, node->meta.name.key, node);
    return node;
}

bool WNode::Has(std::u16string_view key, Kind* kindOut) const {
    const auto it = loaded.find(key);
    if (it != loaded.end()) {
        if (kindOut != nullptr)
            *kindOut = it->second->kind;
        return true;
    }
    if (!source || removed.find(key) != removed.end())
        return false;
    const auto s = source->find(key);
    if (s == source->end())
        return false;
    if (kindOut != nullptr)
        *kindOut = s->second->kind;
    return true;
}

void WNode::DropIfUnchanged(WNode* child) {
    // The committed children are never changed once made, so the child's entry there is
    // still what this node shows without it.
    if (child->parent != this || child->dirty || child->openCount > 0 || !child->loaded.empty() ||
        !child->removed.empty() || !child->origin || child->origin != source ||
        child->originEntry->second != child->frozen)
        return;
    const auto it = loaded.find(child->meta.name.key);
    if (it == loaded.end() || it->second.get() != child)
        return;
    // Detached before the erase, which may destroy the child if the tree held the last reference.
    child->parent = nullptr;
    loaded.erase(it);
}

// Freezing a loaded child clears its dirty flag but not this node's, so this node's next Freeze
// still picks the new element up.
ElemPtr WNode::FreezeChild(std::u16string_view key) {
    const auto it = loaded.find(key);
    if (it != loaded.end())
        return it->second->Freeze();
    if (removed.count(key) != 0 || !source)
        return nullptr;
    const auto s = source->find(key);
    return s != source->end() ? s->second : nullptr;
}

void WNode::Remove(std::u16string_view key) {
    const auto it = loaded.find(key);
    if (it != loaded.end()) {
        // A handle may keep the node alive; without a parent, its later changes no longer mark
        // this tree.
        it->second->parent = nullptr;
        loaded.erase(it);
    }
    // Only committed names need recording. A child added and removed at this level leaves nothing
    // in removed.
    if (source && source->count(key) != 0)
        removed.emplace(key);
    MarkDirty();
}

void WNode::Put(const std::shared_ptr<WNode>& child) {
    const Key& key = child->meta.name.key;
    const auto it = loaded.find(key);
    if (it != loaded.end() && it->second != child)
        it->second->parent = nullptr;
    // A name is never in both loaded and removed; the new node now hides any committed child of
    // that name.
    removed.erase(key);
    child->parent = this;
    loaded[key] = child;
    MarkDirty();
}

// Merges two sorted sequences. With committed a, c and loaded b, c, it visits a, then b, then the
// loaded c, stepping past the committed c.
void WNode::List(const std::function<void(const Listing&)>& visit) const {
    static const ChildMap none;
    const ChildMap& committed = source ? *source : none;
    auto s = committed.begin();
    auto l = loaded.begin();
    const KeyLess less;
    while (s != committed.end() || l != loaded.end()) {
        const bool takeLoaded = s == committed.end() || (l != loaded.end() && !less(s->first, l->first));
        if (takeLoaded) {
            if (s != committed.end() && !less(l->first, s->first))
                ++s; // the same name: the loaded node stands for it
            const WNode& n = *l->second;
            visit({&n.meta, n.kind, n.IsStream() && n.content ? n.content->Size() : 0});
            ++l;
        } else {
            if (removed.count(s->first) == 0)
                visit({&s->second->meta, s->second->kind, s->second->Size()});
            ++s;
        }
    }
}

ElemPtr WNode::Freeze() {
    if (!dirty && frozen)
        return frozen;
    auto elem = std::make_shared<Elem>();
    elem->kind = kind;
    elem->meta = meta;
    if (IsStream()) {
        // Content that is not sealed is taken to be PagedContent, hence the unchecked cast. It is
        // sealed before the committed element shares it.
        if (content && !content->Sealed())
            static_cast<PagedContent*>(content.get())->Seal();
        elem->content = content ? content : EmptyContent();
    } else {
        // The map is copied because other trees may still read the committed one. Removed names go
        // first, then loaded children overwrite or add their entries. Since source stays as it
        // was, a later Freeze before Settle still works from the same starting point.
        auto children = source ? std::make_shared<ChildMap>(*source) : std::make_shared<ChildMap>();
        for (const auto& key : removed)
            children->erase(key);
        for (const auto& [key, child] : loaded)
            (*children)[key] = child->Freeze();
        elem->children = std::move(children);
    }
    frozen = elem;
    dirty = false;
    return frozen;
}

void WNode::Settle() {
    if (IsStream() || dirty || !frozen)
        return;
    const bool newSource = source != frozen->children;
    source = frozen->children;
    // The frozen children already lack these names, so the record is no longer needed.
    removed.clear();
    for (auto it = loaded.begin(); it != loaded.end();) {
        WNode& child = *it->second;
        // Children settle first, so a closed storage whose own children were all let go is dropped
        // in the same pass.
        child.Settle();
        const bool keep = child.openCount > 0 || !child.loaded.empty();
        if (keep) {
            // The origin entry belongs to the old map. With it cleared, DropIfUnchanged leaves the
            // child alone and a later Settle lets it go.
            if (newSource)
                child.origin.reset();
            ++it;
        } else {
            child.parent = nullptr;
            it = loaded.erase(it);
        }
    }
}

void WNode::ResetTo(const ElemPtr& elem) {
    for (auto& [key, child] : loaded)
        child->parent = nullptr;
    loaded.clear();
    removed.clear();
    meta = elem->meta;
    content = elem->content;
    source = elem->children;
    frozen = elem;
    dirty = false;
    // This node is clean now, but the parent's frozen form still holds the old element and must be
    // rebuilt.
    if (parent != nullptr)
        parent->MarkDirty();
}

void WNode::Rebase(const RebaseMap& map) {
    std::vector<WNode*> work{this};
    while (!work.empty()) {
        WNode* n = work.back();
        work.pop_back();
        // A dirty node's frozen form is out of date and will be rebuilt, so it is not mapped.
        if (!n->dirty)
            n->frozen = map.MapElem(n->frozen);
        if (n->IsStream()) {
            if (n->content && !n->content->Sealed()) {
                // Unsealed content stays the same object and keeps its changes; only the base
                // beneath it is exchanged.
                auto* paged = static_cast<PagedContent*>(n->content.get());
                paged->SetBase(map.MapContent(paged->Base()));
            } else {
                n->content = map.MapContent(n->content);
            }
            continue;
        }
        if (n->source) {
            const auto it = map.maps.find(n->source.get());
            if (it != map.maps.end())
                n->source = it->second;
        }
        for (auto& [key, child] : n->loaded) {
            // The origin points into the old map, so it is dropped for every loaded child, changed
            // or not.
            child->origin.reset();
            work.push_back(child.get());
        }
    }
}

} // namespace ole::detail
