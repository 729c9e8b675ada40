#pragma once
// The working tree of one transaction level: what a transacted storage (or a root) shows
// while it is open. It starts as the committed elements it was opened on and takes into
// itself only the elements that are opened or changed; everything else is still read from
// the shared committed tree. Freeze turns it back into committed elements, reusing every
// part that did not change.
//
// Direct storages and streams have no tree of their own: they are nodes of their
// parent's tree, so their changes are the parent's at once.

#include "platform/ole/elem.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace ole::detail {

// Committed elements and contents of an old image and their counterparts in a new one.
struct RebaseMap {
    std::unordered_map<const Elem*, ElemPtr> elems;
    std::unordered_map<const Content*, ContentPtr> contents;
    std::unordered_map<const ChildMap*, std::shared_ptr<const ChildMap>> maps;

    // Fills the map from two trees of the same shape.
    void Pair(const ElemPtr& oldTree, const ElemPtr& newTree);
    ElemPtr MapElem(const ElemPtr& e) const;
    ContentPtr MapContent(const ContentPtr& c) const;
};

struct WNode {
    Kind kind = Kind::Stream;
    Meta meta;
    WNode* parent = nullptr;
    int openCount = 0; // handles open on this element

    // Streams.
    ContentPtr content;

    // Storages: the committed children this level started from, the children taken into
    // this level (opened, changed or added), and committed children destroyed here.
    std::shared_ptr<const ChildMap> source;
    std::map<Key, std::shared_ptr<WNode>, KeyLess> loaded;
    std::set<Key, KeyLess> removed;

    // The committed form of this node; valid while it is not dirty. A dirty node's
    // ancestors are all dirty.
    ElemPtr frozen;
    bool dirty = true;

    // What Load took this node from: the parent's committed children and this node's entry
    // in them; null once the parent starts from other children.
    std::shared_ptr<const ChildMap> origin;
    ChildMap::const_iterator originEntry;

    static std::shared_ptr<WNode> FromElem(const ElemPtr& elem);
    static std::shared_ptr<WNode> NewStream(const Name& name);
    static std::shared_ptr<WNode> NewStorage(const Name& name);

    bool IsStream() const { return kind == Kind::Stream; }
    void MarkDirty();

    // The child of this name: taken into the tree (null when there is none).
    std::shared_ptr<WNode> Load(std::u16string_view key);
    // Whether a child of this name exists, and its kind.
    bool Has(std::u16string_view key, Kind* kind = nullptr) const;
    // Lets go of a child that was taken into the tree only to be opened: one that is
    // closed, holds nothing taken in and is still the committed element this node started
    // from. So opening and closing elements to read them leaves the tree as it was.
    void DropIfUnchanged(WNode* child);
    // The committed form of a child without taking it into the tree.
    ElemPtr FreezeChild(std::u16string_view key);
    void Remove(std::u16string_view key);
    // Adds a child, replacing one of the same name.
    void Put(const std::shared_ptr<WNode>& child);

    struct Listing {
        const Meta* meta;
        Kind kind;
        std::uint64_t size;
    };
    // The children in name order.
    void List(const std::function<void(const Listing&)>& visit) const;

    ElemPtr Freeze();
    // After Freeze: start again from the frozen form and let go of children that are
    // neither open nor hold open children.
    void Settle();
    // Replaces this node's state with committed elements (a transacted child committed).
    void ResetTo(const ElemPtr& elem);
    // Replaces contents and committed elements by their counterparts in `map` (used after
    // the root's file was rewritten, so that the tree reads from the new file).
    void Rebase(const RebaseMap& map);
};

} // namespace ole::detail
