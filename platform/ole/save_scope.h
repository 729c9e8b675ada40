#pragma once
// The save scope: one disk write per save.
//
// The document layer's save begins a scope on the file root before the items write
// themselves. Inside it, commits of the root change only the root's image in memory.
// Finish writes that whole image to a new file in the target's folder, flushes it, takes
// the file's sidecar lock when the root holds none yet, renames the new file over the
// target (keeping the mode of an existing target and following a symbolic link) and
// flushes the folder; afterwards the root reads from the new file. A scope that ends
// without Finish, or whose Finish fails, leaves every file on disk as it was; what the
// items committed stays in the root's image and the next save writes it.
//
// Failures of Finish: a full disk or quota gives STG_E_MEDIUMFULL; a file or folder that
// may not be written (EACCES, EPERM, EROFS) or a read-only root STG_E_ACCESSDENIED; a lock
// held by another process STG_E_SHAREVIOLATION; any other write failure STG_E_WRITEFAULT.
// The temporary file is removed in every case.

#include "platform/ole/storage.h"

namespace ole {

class SaveScope {
public:
    SaveScope() = default;
    // Begins a scope on `root`; check Active() or use Begin for the result.
    explicit SaveScope(IStorage* root);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // S_OK; E_INVALIDARG when `root` is not a file root; STG_E_INUSE when a scope is
    // already open on it; STG_E_REVERTED for a released root.
    HRESULT Begin(IStorage* root);
    // The one write. Ends the scope whatever the outcome.
    HRESULT Finish();
    // Ends the scope without writing (the destructor does the same).
    void Abandon();

    bool Active() const { return root_ != nullptr; }
    // True when the last Finish made a file where none was before. A failed save never
    // makes one, so a caller that deletes the target of a failed save deletes only a file
    // for which this is true.
    bool CreatedFile() const { return createdFile_; }

private:
    IStorage* root_ = nullptr;
    bool createdFile_ = false;
};

} // namespace ole
