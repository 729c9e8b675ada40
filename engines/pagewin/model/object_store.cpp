/*
 * Keeps objects in a hash map keyed by handle and ties them into trees through handles: each
 * object stores its parent's handle and an ordered list of its children's. Create, Destroy,
 * Reparent and MoveChild must keep both sides of that link in step, because the walks down
 * (Descendants) and up (AncestorOf) trust them. Attribute reads and writes pass through Attribute,
 * which checks the object and the code first. A successful write, or a removal, climbs to the
 * enclosing page and puts it in the redraw set.
 */
#include "engines/pagewin/model/object_store.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace pagewin {

bool IsObjectKind(Kind kind) {
    const int number = static_cast<int>(kind);
    // Embedded foreign objects (kind 11) cannot exist here.
    return number >= static_cast<int>(Kind::Page) && number <= static_cast<int>(Kind::LinkedData) &&
           kind != Kind::Embedded;
}

// The counter is one static shared by all stores and starts at 1, which leaves 0 free to mean no
// object. Being atomic, it gives two threads different handles.
Handle ObjectStore::NewHandle() {
    static std::atomic<Handle> next{1};
    return next.fetch_add(1);
}

Handle ObjectStore::Create(Kind kind, Handle parent) {
    if (!IsObjectKind(kind))
        return 0;
    // This pointer stays good across the emplace below: an unordered_map may rehash, but its
    // elements do not move.
    PageObject* parentObject = nullptr;
    if (parent != 0) {
        parentObject = FindMutable(parent);
        if (!parentObject)
            return 0;
    }
    PageObject object;
    object.handle = NewHandle();
    object.kind = kind;
    object.parent = parent;
    // The object gets exactly the codes its kind lists, and Attribute later refuses a code that is
    // not in this map.
    for (const AttributeSpec& row : AttributesOf(kind))
        object.attributes.emplace(row.code, row.initial);
    const Handle handle = object.handle;
    objects_.emplace(handle, std::move(object));
    if (parentObject) {
        try {
            parentObject->children.push_back(handle);
        } catch (...) {
            // If the child list cannot grow, the new object is taken out again; otherwise it would
            // stay in the store naming a parent that does not list it.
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
    // Marking starts at the parent and comes before any erasing, since the climb needs the links
    // intact. A destroyed root page has parent 0, so nothing is marked for it.
    MarkPageOf(found->parent);
    redraw_.erase(object);
    if (PageObject* parent = FindMutable(found->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    // The handles are gathered before the first erase because the walk reads the child lists of
    // the very objects about to go.
    std::vector<Handle> doomed = Descendants(object);
    doomed.push_back(object);
    for (Handle handle : doomed)
        objects_.erase(handle);
    return true;
}

void ObjectStore::Clear() {
    objects_.clear();
    redraw_.clear();
}

// AncestorOf begins with the object itself, so a write to a page's own attribute marks that page.
void ObjectStore::MarkPageOf(Handle object) {
    if (const Handle page = AncestorOf(object, Kind::Page))
        redraw_.insert(page);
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

// Depth-first walk with an explicit stack instead of recursion. With children A and B, and C below
// A, the stack goes from B,A to B,C and then B, giving A, C, B. The object itself is not in the
// result.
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

// The code must be in the object's own map and also have a schema row. On any error row is left
// null.
DWORD ObjectStore::Attribute(Handle object, UINT code, const AttributeSpec*& row) const {
    row = nullptr;
    const PageObject* found = Find(object);
    if (!found)
        return kErrorNoObject;
    const auto it = found->attributes.find(code);
    if (it == found->attributes.end())
        return kErrorUnknownCode;
    row = FindAttribute(code);
    return row ? kResultOk : kErrorUnknownCode;
}

DWORD ObjectStore::SetAttribute(Handle object, UINT code, AttributeValue value) {
    const AttributeSpec* row = nullptr;
    if (const DWORD error = Attribute(object, code, row))
        return error;
    PageObject* target = FindMutable(object);
    if (row->type == ValueType::FlagWord) {
        const std::uint32_t* written = std::get_if<std::uint32_t>(&value);
        if (!written)
            return kErrorBadValue;
        // A flag word is combined with the stored one before CheckValue runs, so the check sees
        // the value that will really be stored, not the bits as written.
        value = ApplyFlagRule(std::get<std::uint32_t>(target->attributes.at(code)), *written);
    }
    if (const DWORD error = CheckValue(*row, value))
        return error;
    target->attributes[code] = std::move(value);
    MarkPageOf(object);
    return kResultOk;
}

// Value asks the variant for exactly this type, so an attribute holding another type also reads as
// 0; the three readers below fall back in the same way.
std::uint32_t ObjectStore::IntegerOf(Handle object, UINT code) const {
    const std::uint32_t* bits = Value<std::uint32_t>(object, code);
    return bits ? *bits : 0;
}

double ObjectStore::RealOf(Handle object, UINT code) const {
    const double* number = Value<double>(object, code);
    return number ? *number : 0.0;
}

std::string ObjectStore::TextOf(Handle object, UINT code) const {
    const std::string* text = Value<std::string>(object, code);
    return text ? *text : std::string();
}

Rectangle ObjectStore::RectangleOf(Handle object, UINT code) const {
    const Rectangle* frame = Value<Rectangle>(object, code);
    return frame ? *frame : Rectangle{};
}

Handle ObjectStore::ChildOf(Handle object, Kind kind, std::size_t skip) const {
    const PageObject* found = Find(object);
    if (!found)
        return 0;
    for (const Handle child : found->children)
        if (KindOf(child) == kind && skip-- == 0)
            return child;
    return 0;
}

std::vector<Handle> ObjectStore::ChildrenOf(Handle object, Kind kind) const {
    std::vector<Handle> result;
    if (const PageObject* found = Find(object))
        for (const Handle child : found->children)
            if (KindOf(child) == kind)
                result.push_back(child);
    return result;
}

Handle ObjectStore::AncestorOf(Handle object, Kind kind) const {
    // The climb ends at a root because its parent is 0, a handle that Find never finds.
    for (const PageObject* current = Find(object); current; current = Find(current->parent))
        if (current->kind == kind)
            return current->handle;
    return 0;
}

bool ObjectStore::Reparent(Handle object, Handle parent) {
    PageObject* found = FindMutable(object);
    PageObject* target = FindMutable(parent);
    if (!found || !target || AncestorOf(parent, found->kind) == object)
        return false;
    // Climbing from the new parent to its root rejects the object itself and anything below it. A
    // link made there would close a loop, and the walks in this store would never end.
    for (Handle at = parent; at; at = Find(at)->parent)
        if (at == object)
            return false;
    // Unlinking comes before the append, so giving an object its present parent again just moves
    // it to the end.
    if (PageObject* old = FindMutable(found->parent)) {
        auto& siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    found->parent = parent;
    target->children.push_back(object);
    return true;
}

bool ObjectStore::MoveChild(Handle object, std::size_t position) {
    PageObject* found = FindMutable(object);
    PageObject* parent = found ? FindMutable(found->parent) : nullptr;
    if (!parent)
        return false;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    // The position counts among the siblings left after the removal: moving A to 1 in A, B, C
    // gives B, A, C. Clamping to the shortened size keeps the insert within the list.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(position, siblings.size())),
                    object);
    return true;
}

DWORD ObjectStore::GetAttribute(Handle object, UINT code, AttributeValue& value) const {
    const AttributeSpec* row = nullptr;
    if (const DWORD error = Attribute(object, code, row))
        return error;
    // Reached only after Attribute found both object and code, so neither lookup can fail. On an
    // error the caller's value is left untouched.
    value = Find(object)->attributes.at(code);
    return kResultOk;
}

} // namespace pagewin
