#pragma once
// Copying a storage that may hold damaged elements: a stream whose sectors cannot be read, or a
// storage that cannot be opened, is left out and named, while every other element is copied
// whole. A whole-storage copy stops at the first such element; a save that must keep what can
// still be read goes element by element instead.

#include "platform/ole/storage.h"

#include <string>
#include <vector>

namespace ole {

// Whether a failure is the file's own damage (a broken chain, a read past the end, a device
// that fails) rather than a refusal of the call.
bool IsUnreadable(HRESULT hr);

// The paths (names apart by '/') below `storage`, after `prefix`, of the streams and storages
// that cannot be read. A storage open elsewhere is not looked into: its holder has read it.
HRESULT FindUnreadableElements(IStorage* storage, std::vector<std::string>* unreadable,
                               const std::string& prefix = {});

// Copies every element of `from` into `to`: a storage whose elements can all be read, and every
// readable stream, as the storage's CopyTo would; a storage holding something unreadable
// element by element. What cannot be read is left out and its path added to `unreadable`.
// Fails only for a failure that is not the source's damage (the destination cannot be written).
HRESULT CopyReadableElements(IStorage* from, IStorage* to, std::vector<std::string>* unreadable);

// Whether the element at `path` is below `root`. A storage on the way that cannot be opened
// to look into (one open elsewhere) counts as holding it.
bool HasElementAt(IStorage* root, const std::string& path);

// Removes the element at `path` (as FindUnreadableElements names it) from `root`, committing
// each storage on the way.
HRESULT DestroyElementAt(IStorage* root, const std::string& path);

} // namespace ole
