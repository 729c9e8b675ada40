#pragma once
// What the document layer needs to know about a root storage, and ways to open a compound
// file that are not the program's own open of a document.

#include "platform/ole/storage.h"

#include <cstddef>
#include <string>

namespace ole {

enum class RootKind {
    File,      // opened from, or created for, a named file
    Temporary, // anonymous, deleted when released
    Memory,    // opened on bytes in memory; it has no file to write
};

struct RootInfo {
    RootKind kind = RootKind::File;
    std::string path;         // canonical path of the file (File roots)
    bool readOnly = false;    // this root may not write its file
    bool fileExists = false;  // the file is on disk (opened, or written once)
    bool createdFile = false; // the file did not exist before this root's first write
    bool locked = false;      // the root holds the sidecar lock of its file
    bool transacted = false;
    bool inSaveScope = false;
};

// Fills `info` for a root storage; false for any other storage (or a reverted one).
bool GetRootInfo(IStorage* storage, RootInfo* info);

// The canonical form of a path: absolute, symbolic links resolved (a file that does not
// exist yet gets the canonical form of its folder). Two paths name the same file exactly
// when their canonical forms are equal. Empty when the folder does not exist.
std::string CanonicalPath(const std::string& path);

// A file root opened for reading only (which shares its file with other readers) becomes one
// that may write its file: S_OK, STG_E_SHAREVIOLATION while another process has the file open,
// STG_E_ACCESSDENIED when the file may not be written.
HRESULT MakeRootWritable(IStorage* root);

// Opens compound-file bytes held in memory as a transacted root. Changes stay in memory
// and a commit of the root answers STG_E_ACCESSDENIED. The bytes are copied.
HRESULT OpenStorageOnMemory(const void* data, std::size_t size, IStorage** root);

// Opens a compound file for reading only, outside the table of open files and without
// taking the lock, for tools that inspect a file another program may have open.
HRESULT OpenStorageForInspection(const char* path, IStorage** root);

} // namespace ole
