#pragma once
// Copies of objects with everything below them, into the same store or another: the
// clipboard, paste and undo move objects this way.

#include "engines/pagewin/model/object_store.h"

namespace pagewin {

// A copy of the object and its descendants as the last child of `parent` in `to` (0: a new
// root); attributes naming objects inside the copied tree name their copies, those naming
// objects outside it are cleared. 0 when the object does not exist or the parent does not.
Handle CopyTree(const ObjectStore& from, Handle object, ObjectStore& to, Handle parent);

} // namespace pagewin
