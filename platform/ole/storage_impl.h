#pragma once
// The storage and stream objects behind IStorage and IStream.
//
// Every object opened through a storage is a handle registered with it. Releasing a
// storage, reverting a transacted one or destroying an open element reverts the handles
// below: from then on every call but Release answers STG_E_REVERTED. A child never keeps
// its parent alive.

#include "platform/ole/cfb_file.h"
#include "platform/ole/com_object.h"
#include "platform/ole/file_root.h"
#include "platform/ole/storage.h"
#include "platform/ole/tree.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ole::detail {

class StorageImpl;

class Handle {
public:
    virtual ~Handle() = default;
    // Makes the handle reverted and lets go of what it had open.
    virtual void Invalidate() = 0;
    const std::shared_ptr<WNode>& Node() const { return node_; }

protected:
    // The last reference to a handle that is not reverted gone: its element is open once less,
    // it leaves its parent's list, and the element is dropped from the parent's view when
    // nothing changed it.
    void LeaveParent();

    StorageImpl* parent_ = nullptr;    // opened through; null for roots and reverted handles
    std::shared_ptr<WNode> node_;      // the element in the parent's view
    std::shared_ptr<PageStore> store_; // where changed pages go
    bool reverted_ = false;
    friend class StorageImpl;
};

// The sidecar lock of a file root: an open-file-description lock on ".NAME.lock", shared by
// roots that only read their file, exclusive for one that may write it.
struct SidecarLock {
    int fd = -1;
    std::string path;
    bool shared = false;
};

// What a root knows beyond an ordinary storage.
struct RootState {
    RootKind kind = RootKind::File;
    std::string path; // canonical
    bool readOnly = false;
    bool fileExists = false;
    bool createdFile = false;
    bool deleteOnRelease = false;
    bool registered = false; // in the process table of open files
    bool inScope = false;
    ElemPtr image;   // the committed image: what the file holds or will hold
    ElemPtr written; // the image last read from or written to the file
    std::shared_ptr<const CfbFile> file;
    SidecarLock lock;
};

class StorageImpl final
    : public ole::ComObject<StorageImpl, ole::Offer<IStorage, IID_IUnknown, IID_IStorage>>,
      public Handle {
    friend ComObject;

public:
    // A root over `image`.
    StorageImpl(std::unique_ptr<RootState> root, ElemPtr image, DWORD mode, std::shared_ptr<PageStore> store);
    // A storage opened or created through `parent` on `node`.
    StorageImpl(StorageImpl* parent, std::shared_ptr<WNode> node, DWORD mode);

    static StorageImpl* From(IStorage* storage);

    // IStorage
    HRESULT CreateStream(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                         IStream** ppstm) override;
    HRESULT OpenStream(LPCOLESTR pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                       IStream** ppstm) override;
    HRESULT CreateStorage(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved1, DWORD reserved2,
                          IStorage** ppstg) override;
    HRESULT OpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                        DWORD reserved, IStorage** ppstg) override;
    HRESULT CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude, IStorage* pstgDest) override;
    HRESULT MoveElementTo(LPCOLESTR pwcsName, IStorage* pstgDest, LPCOLESTR pwcsNewName,
                          DWORD grfFlags) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** ppenum) override;
    HRESULT DestroyElement(LPCOLESTR pwcsName) override;
    HRESULT RenameElement(LPCOLESTR pwcsOldName, LPCOLESTR pwcsNewName) override;
    HRESULT SetElementTimes(LPCOLESTR pwcsName, const FILETIME* pctime, const FILETIME* patime,
                            const FILETIME* pmtime) override;
    HRESULT SetClass(REFCLSID clsid) override;
    HRESULT SetStateBits(DWORD grfStateBits, DWORD grfMask) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

    void Invalidate() override;

    bool Reverted() const { return reverted_; }
    RootState* Root() const { return root_.get(); }
    bool Transacted() const { return transacted_; }
    void RemoveChild(Handle* child);
    // The root's save scope.
    HRESULT BeginScope();
    HRESULT FinishScope(bool* createdFile);
    void AbandonScope();

private:
    // The last reference gone: a direct root writes what changed and lets its file go; any
    // other storage leaves its parent.
    void FinalRelease();
    ~StorageImpl() override;
    // The node whose children this storage shows.
    WNode* Dir() const { return work_ ? work_.get() : node_.get(); }
    bool CanWrite() const;
    HRESULT NewChild(LPCOLESTR pwcsName, DWORD grfMode, bool stream, std::shared_ptr<WNode>* child);
    // What opening a child shares: the name and mode checked, and the child of that kind
    // found, not open already and, for a stream, with readable content.
    HRESULT FindChildToOpen(LPCOLESTR pwcsName, DWORD grfMode, bool stream, std::shared_ptr<WNode>* child);
    // The four calls that hand out a handle on a child: Create makes the child, Open finds it,
    // Refuse answers arguments this storage does not take.
    enum class ChildStep { Create, Open, Refuse };
    template <class Object>
    HRESULT HandOutChild(Object** out, ChildStep step, LPCOLESTR name, DWORD mode);
    void HandOn(const std::shared_ptr<WNode>& node, DWORD mode, IStream** out);
    void HandOn(const std::shared_ptr<WNode>& node, DWORD mode, IStorage** out);
    void InvalidateChildren();
    void InvalidateOpenOn(const WNode* node);
    HRESULT CommitRoot();
    // Writes the root's image to its file (temporary file and rename) and rebases the
    // open trees on the new file. `madeFile` (may be null) tells whether the file did
    // not exist before.
    HRESULT WriteFile(bool* madeFile);
    void RebaseTrees(const RebaseMap& map);
    HRESULT MergeCheck(const WNode& dest, const ChildMap& source, const std::vector<bool>* skip) const;
    void MergeApply(WNode* dest, const ChildMap& source, const std::vector<bool>* skip);

    DWORD mode_ = 0;
    bool transacted_ = false;
    std::unique_ptr<RootState> root_;
    ElemPtr base_;                // transacted: what this level was opened on or last committed
    std::shared_ptr<WNode> work_; // transacted: this level's tree
    std::vector<Handle*> children_;
    friend class StreamImpl;
};

class StreamImpl final
    : public ole::ComObject<StreamImpl,
                            ole::Offer<IStream, IID_IUnknown, IID_ISequentialStream, IID_IStream>>,
      public Handle {
    friend ComObject;

public:
    StreamImpl(StorageImpl* parent, std::shared_ptr<WNode> node, DWORD mode,
               std::shared_ptr<PageStore> store);

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                   ULARGE_INTEGER* pcbWritten) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
    HRESULT Clone(IStream** ppstm) override;

    void Invalidate() override;

private:
    ~StreamImpl() override = default;
    // The last reference gone: the stream leaves its storage.
    void FinalRelease();

    DWORD mode_ = 0;
    std::uint64_t pos_ = 0;
};

// A copy of a list of elements, handed out by EnumElements.
class EnumImpl final
    : public ole::ComObject<EnumImpl, ole::Offer<IEnumSTATSTG, IID_IUnknown, IID_IEnumSTATSTG>> {
    friend ComObject;

public:
    struct Item {
        std::string name;
        DWORD type = 0;
        std::uint64_t size = 0;
        FILETIME ctime;
        FILETIME mtime;
        CLSID clsid;
        DWORD stateBits = 0;
    };
    explicit EnumImpl(std::shared_ptr<const std::vector<Item>> items) : items_(std::move(items)) {}

    HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
    HRESULT Skip(ULONG celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumSTATSTG** ppenum) override;

private:
    ~EnumImpl() = default;
    void FinalRelease() { delete this; }

    std::shared_ptr<const std::vector<Item>> items_;
    std::size_t pos_ = 0;
};

// Copies text into a block from CoTaskMemAlloc.
LPOLESTR TaskString(const std::string& text);
// Access part of a mode: STGM_READ, STGM_WRITE or STGM_READWRITE.
inline DWORD AccessOf(DWORD mode) {
    return mode & 3u;
}
inline bool Writes(DWORD mode) {
    return AccessOf(mode) != STGM_READ;
}
inline bool Reads(DWORD mode) {
    return AccessOf(mode) != STGM_WRITE;
}

// Root files (root.cpp).
HRESULT MapWriteErrno(int error);
std::string SidecarPath(const std::string& canonical);
// Takes the sidecar lock of a file, `shared` for a root that only reads it:
// STG_E_SHAREVIOLATION when another process holds it in a way that excludes this one (any
// lock excludes an exclusive one; an exclusive lock excludes a shared one). Without
// `mayCreate` a missing sidecar means nobody holds the lock and none is taken. `created`
// tells whether this call made the sidecar file.
HRESULT AcquireLock(const std::string& canonical, bool mayCreate, bool shared, SidecarLock* lock,
                    bool* created);
void ReleaseLock(SidecarLock* lock);
bool RegisterOpenFile(const std::string& canonical);
void UnregisterOpenFile(const std::string& canonical);

} // namespace ole::detail
