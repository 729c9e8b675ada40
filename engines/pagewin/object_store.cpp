/*
 * Holds page objects by handle, each with its parent, its ordered children and the attributes its
 * kind starts with. Create and Destroy keep parent and child list in agreement, and Descendants
 * relies on that to walk a subtree. Attribute is the gate for both reading and writing a value.
 * This store keeps no record of pages to redraw, so a caller that changes something must mark the
 * page itself.
 */
#include "engines/pagewin/object_store.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace pagewin {

// Kinds from Page to PlotData form one run of numbers; SourceRecord and LinkedData are named
// separately, so a kind added outside the run must be added here too.
bool IsObjectKind(Kind kind) {
    const int number = static_cast<int>(kind);
    return (number >= static_cast<int>(Kind::Page) && number <= static_cast<int>(Kind::PlotData)) ||
           kind == Kind::SourceRecord || kind == Kind::LinkedData;
}

Handle ObjectStore::NewHandle() {
    // Counting from 1 keeps 0 for no object, and the static counter means two stores never give
    // out the same handle.
    static std::atomic<Handle> next{1};
    return next.fetch_add(1);
}

Handle ObjectStore::Create(Kind kind, Handle parent) {
    if (!IsObjectKind(kind))
        return 0;
    PageObject* parentObject = nullptr;
    if (parent != 0) {
        parentObject = FindMutable(parent);
        // An unknown parent is refused before a handle is drawn, so a failed call leaves the store
        // as it was.
        if (!parentObject)
            return 0;
    }
    PageObject object;
    object.handle = NewHandle();
    object.kind = kind;
    object.parent = parent;
    for (const AttributeSpec& row : AttributesOf(kind))
        object.attributes.emplace(row.code, row.initial);
    const Handle handle = object.handle;
    objects_.emplace(handle, std::move(object));
    if (parentObject) {
        try {
            parentObject->children.push_back(handle);
        } catch (...) {
            // Without this erase a failed push_back would leave an object that its parent does not
            // list, and destroying the parent would miss it.
            objects_.erase(handle);
            throw;
        }
    }
    return handle;
}

bool ObjectStore::Destroy(Handle object) {
    PageObject* found = FindMutable(object);
    if (!found)
        return false;
    // A root has parent 0, which finds nothing, so this step is skipped for it.
    if (PageObject* parent = FindMutable(found->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    // The subtree is listed while its child lists still exist, and the object itself is added last
    // because Descendants leaves it out.
    std::vector<Handle> doomed = Descendants(object);
    doomed.push_back(object);
    for (Handle handle : doomed)
        objects_.erase(handle);
    return true;
}

// The handle counter is not reset, so handles from before a Clear never name later objects.
void ObjectStore::Clear() {
    objects_.clear();
}

const PageObject* ObjectStore::Find(Handle object) const {
    const auto it = objects_.find(object);
    return it == objects_.end() ? nullptr : &it->second;
}

PageObject* ObjectStore::FindMutable(Handle object) {
    const auto it = objects_.find(object);
    return it == objects_.end() ? nullptr : &it->second;
}

Kind ObjectStore::KindOf(Handle object) const {
    const PageObject* found = Find(object);
    return found ? found->kind : Kind::None;
}

std::vector<Handle> ObjectStore::Descendants(Handle object) const {
    std::vector<Handle> result;
    const PageObject* root = Find(object);
    if (!root)
        return result;
    // Children are pushed in reverse so that the first child comes off the stack first.
    std::vector<Handle> stack(root->children.rbegin(), root->children.rend());
    while (!stack.empty()) {
        const Handle handle = stack.back();
        stack.pop_back();
        const PageObject* current = Find(handle);
        if (!current)
            continue;
        result.push_back(handle);
        // Pushing a node's children on top of its waiting siblings finishes its whole subtree
        // before the next sibling comes up.
        stack.insert(stack.end(), current->children.rbegin(), current->children.rend());
    }
    return result;
}

std::vector<Handle> ObjectStore::ObjectsOf(Kind kind) const {
    std::vector<Handle> result;
    for (const auto& [handle, object] : objects_)
        if (object.kind == kind)
            result.push_back(handle);
    // Handles grow with every object made.
    std::sort(result.begin(), result.end());
    return result;
}

DWORD ObjectStore::Attribute(Handle object, UINT code, const AttributeSpec*& row) const {
    row = nullptr;
    const PageObject* found = Find(object);
    if (!found)
        return kErrorNoObject;
    const auto it = found->attributes.find(code);
    if (it == found->attributes.end())
        return kErrorUnknownCode;
    // Holding the code is not enough: without a schema row there would be nothing to check a value
    // against, so that case is also reported as an unknown code.
    row = FindAttribute(code);
    return row ? kResultOk : kErrorUnknownCode;
}

DWORD ObjectStore::SetAttribute(Handle object, UINT code, AttributeValue value) {
    const AttributeSpec* row = nullptr;
    if (const DWORD error = Attribute(object, code, row))
        return error;
    // The check comes before the store, so a refused value leaves the old one in place. An
    // accepted value replaces the old one whole, flag words included.
    if (const DWORD error = CheckValue(*row, value))
        return error;
    FindMutable(object)->attributes[code] = std::move(value);
    return kResultOk;
}

DWORD ObjectStore::GetAttribute(Handle object, UINT code, AttributeValue& value) const {
    const AttributeSpec* row = nullptr;
    if (const DWORD error = Attribute(object, code, row))
        return error;
    // The caller gets a copy, so changing it does not touch the object; a change has to go back
    // through SetAttribute.
    value = Find(object)->attributes.at(code);
    return kResultOk;
}

} // namespace pagewin
