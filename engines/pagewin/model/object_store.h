#pragma once
// The page engine's objects: a forest of typed objects named by handles, each with a kind,
// a parent, ordered children and the attributes its kind has (attribute_schema.h).

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/attribute_schema.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace pagewin {

struct PageObject {
    Handle handle = 0;
    Kind kind = Kind::None;
    Handle parent = 0; // 0 for a root
    std::vector<Handle> children;
    std::map<UINT, AttributeValue> attributes;
};

// True for the kinds an object may have (Kind::None is none of them).
bool IsObjectKind(Kind kind);

class ObjectStore {
public:
    // A handle never handed out before in this run, by any store; objects and enumerators
    // take theirs from the same sequence, so one never names the other.
    static Handle NewHandle();

    // A new object of the kind as the last child of the parent (0: a new root), its
    // attributes at their initial values; 0 for a kind no object has or a parent that names
    // no object.
    Handle Create(Kind kind, Handle parent);
    // Removes the object and everything below it; false when the handle names no object.
    bool Destroy(Handle object);
    // Removes every object.
    void Clear();

    const PageObject* Find(Handle object) const;
    Kind KindOf(Handle object) const;
    std::size_t Count() const { return objects_.size(); }
    // Every object below the object: each child followed by its own descendants, in child
    // order. Empty when the handle names no object.
    std::vector<Handle> Descendants(Handle object) const;
    // Every object of the kind, oldest first.
    std::vector<Handle> ObjectsOf(Kind kind) const;

    // The row of one of the object's attributes: kErrorNoObject, kErrorUnknownCode or kResultOk.
    DWORD Attribute(Handle object, UINT code, const AttributeSpec*& row) const;
    // Sets an attribute after checking the value; on an error nothing changes.
    DWORD SetAttribute(Handle object, UINT code, AttributeValue value);
    DWORD GetAttribute(Handle object, UINT code, AttributeValue& value) const;

    // An attribute's value for the engine's own reading; zero, empty or an empty rectangle
    // when the object lacks it.
    std::uint32_t IntegerOf(Handle object, UINT code) const;
    std::int32_t SignedOf(Handle object, UINT code) const {
        return static_cast<std::int32_t>(IntegerOf(object, code));
    }
    double RealOf(Handle object, UINT code) const;
    std::string TextOf(Handle object, UINT code) const;
    Rectangle RectangleOf(Handle object, UINT code) const;

    // The object's child of the kind, after skipping `skip` of them; 0 when there is none.
    Handle ChildOf(Handle object, Kind kind, std::size_t skip = 0) const;
    std::vector<Handle> ChildrenOf(Handle object, Kind kind) const;
    // The object itself or its nearest ancestor of the kind; 0 when there is none.
    Handle AncestorOf(Handle object, Kind kind) const;
    // Makes the object the last child of another parent; false when either is missing or the
    // new parent lies below the object.
    bool Reparent(Handle object, Handle parent);
    // Moves the object to the position among its siblings (the end when past it).
    bool MoveChild(Handle object, std::size_t position);

    PageObject* FindMutable(Handle object);

    // Pages whose drawing is out of date: marked by every successful attribute write to an
    // object of the page, by removing an object from it and by whatever else changes what it
    // draws; cleared when they are drawn. A page that no longer exists is never out of date.
    void MarkForRedraw(Handle page) { redraw_.insert(page); }
    bool NeedsRedraw(Handle page) const { return redraw_.count(page) && Find(page); }
    void MarkDrawn(Handle page) { redraw_.erase(page); }

private:
    template <typename T>
    const T* Value(Handle object, UINT code) const {
        const PageObject* found = Find(object);
        if (!found)
            return nullptr;
        const auto it = found->attributes.find(code);
        return it == found->attributes.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Marks the page the object lies on, if any.
    void MarkPageOf(Handle object);

    std::unordered_map<Handle, PageObject> objects_;
    std::set<Handle> redraw_;
};

} // namespace pagewin
