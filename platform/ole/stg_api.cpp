// Opening and creating root storages.

#include "platform/ole/cfb_format.h"
#include "platform/ole/file_root.h"
#include "platform/ole/storage.h"
#include "platform/ole/storage_impl.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

using namespace ole::detail;

namespace {

// Every bit a root mode may carry: the two access bits, the share field 0x70 and the flags. A few
// of these flags are let through here and refused by name further down in CheckRootMode.
constexpr DWORD kRootModeBits = 0x3u | 0x70u | STGM_TRANSACTED | STGM_CREATE | STGM_CONVERT | STGM_PRIORITY |
                                STGM_DELETEONRELEASE | STGM_NOSCRATCH | STGM_NOSNAPSHOT | STGM_SIMPLE |
                                STGM_DIRECT_SWMR;

// Roots are freer than the elements below them: a share field of 0 and every share mode up to
// STGM_SHARE_DENY_NONE pass, where CheckChildMode in storage_impl.cpp insists on share-exclusive.
// Access has the values 0 to 2 for read, write and read-write, so 3 is refused.
HRESULT CheckRootMode(DWORD mode) {
    if ((mode & ~kRootModeBits) != 0 || AccessOf(mode) == 3)
        return STG_E_INVALIDFLAG;
    const DWORD share = mode & 0x70u;
    // The share field is a number, not a set of flags: 0x10 to 0x40 are defined, so 0x50, 0x60 and
    // 0x70 are refused here.
    if (share > STGM_SHARE_DENY_NONE)
        return STG_E_INVALIDFLAG;
    // No conversion of other files, no priority or simple mode.
    if ((mode & (STGM_CONVERT | STGM_PRIORITY | STGM_SIMPLE | STGM_DIRECT_SWMR)) != 0)
        return STG_E_INVALIDFLAG;
    return S_OK;
}

// The starting image of a root that has no file to read. It has no elements, but the child map
// itself exists, so walking the children needs no null test.
ElemPtr EmptyRoot() {
    auto root = std::make_shared<Elem>();
    root->kind = Kind::Root;
    root->meta.name = NameFromFile(u"Root Entry");
    root->meta.mtime = FileTimeNow();
    root->children = std::make_shared<ChildMap>();
    return root;
}

// Takes errno as a value, so the caller must pass it before another call can overwrite it. Errors
// without a case of their own count as read faults.
HRESULT ErrnoToOpenResult(int error) {
    switch (error) {
    case ENOENT:
        return STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
        return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE:
        return STG_E_TOOMANYOPENFILES;
    default:
        return STG_E_READFAULT;
    }
}

// Opens and parses a compound file: STG_E_FILEALREADYEXISTS for a file without the
// signature, the reader's result for one that does not parse.
HRESULT ReadRootFile(const std::string& path, std::shared_ptr<const CfbFile>* file, ElemPtr* image) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoToOpenResult(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return STG_E_READFAULT;
    }
    // Opening a directory for reading succeeds on POSIX systems, so it has to be told apart here;
    // OpenStorageForInspection comes this way without a check of its own.
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return STG_E_ACCESSDENIED;
    }
    // The descriptor passes to the source together with the size just read, which is why the
    // returns below no longer close it.
    auto source = std::make_shared<FdSource>(fd, static_cast<std::uint64_t>(st.st_size));
    std::uint8_t signature[sizeof kSignature];
    std::size_t got = 0;
    const HRESULT hr = source->ReadAt(0, signature, sizeof signature, &got);
    if (FAILED(hr))
        return hr;
    // A short read counts as a foreign file too: with 3 bytes on disk `got` is 3, and the
    // comparison, which would read unset bytes, is not reached.
    if (got != sizeof signature || std::memcmp(signature, kSignature, sizeof signature) != 0)
        return STG_E_FILEALREADYEXISTS;
    return CfbFile::Open(std::move(source), file, image);
}

} // namespace

// Checks run from cheap to binding: arguments and mode, then the target and its folder, then the
// registration in this process, then the lock. Up to the registration a return has nothing to
// undo.
HRESULT StgCreateDocfile(LPCOLESTR pwcsName, DWORD grfMode, DWORD reserved, IStorage** ppstgOpen) try {
    if (ppstgOpen == nullptr)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (reserved != 0)
        return STG_E_INVALIDPARAMETER;
    HRESULT hr = CheckRootMode(grfMode);
    if (FAILED(hr))
        return hr;
    // A new file has to be written at some point, so a read mode makes no sense here.
    if (!Writes(grfMode))
        return STG_E_INVALIDFLAG;

    auto root = std::make_unique<RootState>();
    if (pwcsName == nullptr) {
        // The anonymous temporary file: its pages spill to an unlinked scratch file, and
        // it has no name, so nothing is left behind when it goes.
        root->kind = ole::RootKind::Temporary;
        // The flag unlinks nothing by itself: FinalRelease also wants a created file and a path,
        // and this root is given no path.
        root->deleteOnRelease = true;
        *ppstgOpen = new StorageImpl(std::move(root), EmptyRoot(), grfMode, MakeScratchPageStore());
        return S_OK;
    }
    if (*pwcsName == '\0')
        return STG_E_INVALIDNAME;
    const std::string path = ole::CanonicalPath(pwcsName);
    if (path.empty())
        return STG_E_PATHNOTFOUND;
    // Cuts the last component off, keeping the slash when the folder is the top one:
    // "/home/x/a.doc" gives "/home/x", but "/a.doc" gives "/" instead of an empty string.
    const std::string folder = path.substr(0, path.rfind('/') == 0 ? 1 : path.rfind('/'));
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return STG_E_PATHNOTFOUND;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return STG_E_ACCESSDENIED;
        if ((grfMode & STGM_CREATE) == 0)
            return STG_E_FILEALREADYEXISTS;
        if (::access(path.c_str(), W_OK) != 0)
            return STG_E_ACCESSDENIED;
    }
    // Write access to the target alone is not enough, because a save makes a new file in this
    // folder and renames it over the target.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return STG_E_ACCESSDENIED;
    // A refusal means another root of this process has the path. That registration is not ours, so
    // it must not be removed on this return.
    if (!RegisterOpenFile(path))
        return STG_E_SHAREVIOLATION;
    bool created = false;
    hr = AcquireLock(path, false, false, &root->lock, &created);
    if (FAILED(hr)) {
        UnregisterOpenFile(path);
        return hr;
    }
    // fileExists is not set here, even if STGM_CREATE found a file to replace. CommitRoot skips
    // the write only when it is set, so the first commit writes the file even for an empty root.
    root->kind = ole::RootKind::File;
    root->path = path;
    root->registered = true;
    root->deleteOnRelease = (grfMode & STGM_DELETEONRELEASE) != 0;
    *ppstgOpen = new StorageImpl(std::move(root), EmptyRoot(), grfMode, MakeMemoryPageStore());
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

HRESULT StgOpenStorage(LPCOLESTR pwcsName, IStorage* pstgPriority, DWORD grfMode, SNB snbExclude,
                       DWORD reserved, IStorage** ppstgOpen) try {
    if (ppstgOpen == nullptr)
        return STG_E_INVALIDPOINTER;
    *ppstgOpen = nullptr;
    if (pwcsName == nullptr || *pwcsName == '\0')
        return STG_E_INVALIDNAME;
    if (pstgPriority != nullptr || snbExclude != nullptr || reserved != 0)
        return STG_E_INVALIDPARAMETER;
    HRESULT hr = CheckRootMode(grfMode);
    if (FAILED(hr))
        return hr;
    // Both flags belong to StgCreateDocfile: opening replaces no file and does not delete the one
    // it opened.
    if ((grfMode & (STGM_CREATE | STGM_DELETEONRELEASE)) != 0)
        return STG_E_INVALIDFLAG;
    const std::string path = ole::CanonicalPath(pwcsName);
    if (path.empty())
        return STG_E_PATHNOTFOUND;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return ErrnoToOpenResult(errno);
    if (S_ISDIR(st.st_mode))
        return STG_E_ACCESSDENIED;
    // Only a writer needs write permission, so a write-protected file can still be opened for
    // reading.
    if (Writes(grfMode) && ::access(path.c_str(), W_OK) != 0)
        return STG_E_ACCESSDENIED;
    if (!RegisterOpenFile(path))
        return STG_E_SHAREVIOLATION;
    auto root = std::make_unique<RootState>();
    root->kind = ole::RootKind::File;
    root->path = path;
    root->registered = true;
    // Makes CommitRoot and FinishScope refuse the file write, while CanWrite still lets elements
    // change in memory.
    root->readOnly = !Writes(grfMode);
    root->fileExists = true;
    ElemPtr image;
    hr = ReadRootFile(path, &root->file, &image);
    bool created = false;
    // The lock is tried only after a good parse, so a file that fails to parse leaves just the
    // registration to undo.
    if (SUCCEEDED(hr))
        hr = AcquireLock(path, true, !Writes(grfMode), &root->lock, &created);
    if (FAILED(hr)) {
        UnregisterOpenFile(path);
        return hr;
    }
    *ppstgOpen = new StorageImpl(std::move(root), image, grfMode, MakeMemoryPageStore());
    return S_OK;
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// Wants a whole header, not just the signature: a file that begins correctly but is shorter than
// kHeaderSize answers S_FALSE. No lock or registration is taken, so it can be asked about a file
// that is open.
HRESULT StgIsStorageFile(LPCOLESTR pwcsName) {
    if (pwcsName == nullptr || *pwcsName == '\0')
        return STG_E_INVALIDNAME;
    const int fd = ::open(pwcsName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoToOpenResult(errno);
    std::uint8_t header[kHeaderSize];
    std::size_t got = 0;
    // One read may deliver less than asked for, so it repeats until the header is full. An
    // interrupted read is tried again; the end of the file or an error leaves `got` short and ends
    // in S_FALSE.
    while (got < sizeof header) {
        const ssize_t r = ::read(fd, header + got, sizeof header - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    return got == sizeof header && std::memcmp(header, kSignature, sizeof kSignature) == 0 ? S_OK : S_FALSE;
}

namespace ole {
namespace {

// A read-only transacted root on the image `read` gives (with the root's file); what is changed
// through it stays in memory.
HRESULT OpenReadOnlyRoot(std::unique_ptr<detail::RootState> root, DWORD share,
                         const std::function<HRESULT(detail::RootState&, ElemPtr*)>& read, IStorage** out) {
    // The transacted mode matters at release: FinalRelease commits direct roots only, so changes
    // made here are dropped without an attempt to write. If `read` fails, the root state goes with
    // this call and `*out` keeps the null its callers stored.
    root->readOnly = true;
    ElemPtr image;
    if (const HRESULT hr = read(*root, &image); FAILED(hr))
        return hr;
    *out = new detail::StorageImpl(std::move(root), image, STGM_TRANSACTED | share | STGM_READ,
                                   MakeMemoryPageStore());
    return S_OK;
}

} // namespace

HRESULT OpenStorageOnMemory(const void* data, std::size_t size, IStorage** out) try {
    // Null data with size 0 is allowed through; the size test below then answers
    // STG_E_FILEALREADYEXISTS before the null pointer is read.
    if (out == nullptr || (data == nullptr && size > 0))
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return STG_E_FILEALREADYEXISTS;
    // The bytes are copied into the source, so the caller may free or change its buffer as soon as
    // this returns.
    auto source = std::make_shared<MemorySource>(std::vector<std::uint8_t>(bytes, bytes + size));
    auto root = std::make_unique<RootState>();
    root->kind = RootKind::Memory;
    return OpenReadOnlyRoot(
        std::move(root), STGM_SHARE_EXCLUSIVE,
        [&](RootState& state, ElemPtr* image) {
            return CfbFile::Open(std::move(source), &state.file, image);
        },
        out);
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

// Neither registers the path nor takes the lock, so it works on a file that another root has open.
// `registered` is left unset, and FinalRelease therefore leaves the other root's registration
// alone.
HRESULT OpenStorageForInspection(const char* path, IStorage** out) try {
    if (out == nullptr)
        return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (path == nullptr || *path == '\0')
        return STG_E_INVALIDNAME;
    auto root = std::make_unique<detail::RootState>();
    root->kind = RootKind::File;
    // The canonical path is kept for Stat to report; the reading below uses the path as it was
    // given.
    root->path = CanonicalPath(path);
    root->fileExists = true;
    return OpenReadOnlyRoot(
        std::move(root), STGM_SHARE_DENY_NONE,
        [&](RootState& state, ElemPtr* image) { return ReadRootFile(path, &state.file, image); }, out);
} catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
}

} // namespace ole
