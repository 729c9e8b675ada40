/*
 * Copies an object tree in two passes, joined by a map from original to copied handles. The first
 * creates the objects with their attributes, and the second redirects attributes that name
 * objects.
 */
#include "engines/pagewin/model/object_copy.h"

#include "engines/pagewin/model/attribute_schema.h"

#include <unordered_map>
#include <vector>

namespace pagewin {

Handle CopyTree(const ObjectStore& from, Handle object, ObjectStore& to, Handle parent) {
    if (!from.Find(object) || (parent != 0 && !to.Find(parent)))
        return 0;
    std::vector<Handle> order{object};
    // Listed before anything is created, so copying a tree into itself does not pick up the new
    // copies.
    const std::vector<Handle> below = from.Descendants(object);
    order.insert(order.end(), below.begin(), below.end());
    std::unordered_map<Handle, Handle> copies;
    for (const Handle original : order) {
        const PageObject& source = *from.Find(original);
        // Parents must come before their children in the order, or at() throws here.
        const Handle into = original == object ? parent : copies.at(source.parent);
        const Handle copy = to.Create(source.kind, into);
        copies.emplace(original, copy);
        to.FindMutable(copy)->attributes = source.attributes;
    }
    // Needs the complete map, since an attribute can name an object copied later than its owner.
    for (const Handle original : order) {
        PageObject& copy = *to.FindMutable(copies.at(original));
        for (auto& [code, value] : copy.attributes)
            if (NamesObject(code)) {
                const auto it = copies.find(std::get<std::uint32_t>(value));
                value = it == copies.end() ? Handle{0} : it->second;
            }
    }
    return copies.at(object);
}

} // namespace pagewin
