// Root files on disk: the process table of open files, the sidecar locks, and the one
// write of a root's image (through a file replacement: a temporary file beside the target,
// flushed, renamed over it).

#include "platform/ole/cfb_writer.h"
#include "platform/ole/file_root.h"
#include "platform/ole/io_hooks.h"
#include "platform/ole/save_scope.h"
#include "platform/ole/storage_impl.h"
#include "platform/win/file_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace ole {

namespace testing {
namespace {
std::mutex hookMutex;
IoHook hook;
} // namespace

void SetIoHook(IoHook h) {
    std::lock_guard<std::mutex> guard(hookMutex);
    hook = std::move(h);
}
} // namespace testing

namespace detail {

namespace {

int HookError(testing::IoOp op, std::size_t bytes) {
    std::lock_guard<std::mutex> guard(testing::hookMutex);
    return testing::hook ? testing::hook(op, bytes) : 0;
}

// The table of files open as roots in this process, by canonical path.
std::mutex tableMutex;
std::set<std::string>& OpenFiles() {
    static std::set<std::string> files;
    return files;
}

// Writes of the new file, in blocks of a megabyte, each through the test hook.
class FileSink : public Sink {
public:
    explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kBlock); }
    HRESULT Write(const void* data, std::size_t n) override {
        const auto* in = static_cast<const std::uint8_t*>(data);
        while (n > 0) {
            const std::size_t take = std::min(n, kBlock - buffer_.size());
            buffer_.insert(buffer_.end(), in, in + take);
            in += take;
            n -= take;
            if (buffer_.size() == kBlock) {
                const HRESULT hr = Flush();
                if (FAILED(hr))
                    return hr;
            }
        }
        return S_OK;
    }
    HRESULT Flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            const int injected = HookError(testing::IoOp::Write, buffer_.size() - done);
            if (injected != 0)
                return MapWriteErrno(injected);
            const ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return MapWriteErrno(errno);
            if (w == 0)
                return MapWriteErrno(ENOSPC);
            done += static_cast<std::size_t>(w);
        }
        buffer_.clear();
        return S_OK;
    }

private:
    static constexpr std::size_t kBlock = 1024 * 1024;
    int fd_;
    std::vector<std::uint8_t> buffer_;
};

std::string DirName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

HRESULT MapWriteErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return STG_E_MEDIUMFULL;
    case EACCES:
    case EPERM:
    case EROFS:
        return STG_E_ACCESSDENIED;
    default:
        return STG_E_WRITEFAULT;
    }
}

std::string SidecarPath(const std::string& canonical) {
    return DirName(canonical) + "/." + BaseName(canonical) + ".lock";
}

HRESULT AcquireLock(const std::string& canonical, bool mayCreate, bool shared, SidecarLock* lock,
                    bool* created) {
    *created = false;
    if (lock->fd >= 0)
        return S_OK;
    const std::string path = SidecarPath(canonical);
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && mayCreate) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            *created = true;
        else if (errno == EEXIST)
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A sidecar we may only read still tells writers that the file is in use.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0)
        return S_OK; // no sidecar, or none can be made here: no lock
    struct flock fl {};
    fl.l_type = writable && !shared ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int error = errno;
        ::close(fd);
        if (*created)
            ::unlink(path.c_str());
        *created = false;
        if (error == EAGAIN || error == EACCES)
            return STG_E_SHAREVIOLATION;
        return S_OK; // the file system keeps no such locks
    }
    lock->fd = fd;
    lock->path = path;
    lock->shared = fl.l_type == F_RDLCK;
    return S_OK;
}

void ReleaseLock(SidecarLock* lock) {
    // The sidecar stays: removing it would let two processes lock different files.
    if (lock->fd >= 0)
        ::close(lock->fd);
    lock->fd = -1;
}

bool RegisterOpenFile(const std::string& canonical) {
    std::lock_guard<std::mutex> guard(tableMutex);
    return OpenFiles().insert(canonical).second;
}

void UnregisterOpenFile(const std::string& canonical) {
    std::lock_guard<std::mutex> guard(tableMutex);
    OpenFiles().erase(canonical);
}

HRESULT StorageImpl::WriteFile(bool* madeFile) {
    if (madeFile != nullptr)
        *madeFile = false;
    RootState& r = *root_;
    if (r.readOnly)
        return STG_E_ACCESSDENIED;
    const std::string& target = r.path;
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    const mode_t mode = existed ? (st.st_mode & 07777) : win::NewFileMode();

    win::FileReplacement replacement(target);
    if (const int error = replacement.Begin(); error != 0)
        return MapWriteErrno(error);
    bool sidecarMade = false;
    SidecarLock newLock;
    auto fail = [&](HRESULT hr) {
        if (newLock.fd >= 0) {
            ReleaseLock(&newLock);
            if (sidecarMade)
                ::unlink(newLock.path.c_str());
        }
        return hr;
    };

    const int fd = replacement.Descriptor();
    FileSink sink(fd);
    HRESULT hr = WriteCompoundFile(*r.image, &sink);
    if (SUCCEEDED(hr))
        hr = sink.Flush();
    if (FAILED(hr))
        return fail(hr);
    if (const int error = replacement.SetMode(mode); error != 0 && existed)
        return fail(MapWriteErrno(error));
    int error = HookError(testing::IoOp::Sync, 0);
    if (error == 0)
        error = replacement.Sync();
    if (error != 0)
        return fail(MapWriteErrno(error));
    if (r.lock.fd < 0) {
        // The first write of a file takes its lock; a save that fails leaves no sidecar.
        hr = AcquireLock(target, true, false, &newLock, &sidecarMade);
        if (FAILED(hr))
            return fail(hr);
    }
    error = HookError(testing::IoOp::Rename, 0);
    if (error == 0)
        error = replacement.Commit(true);
    if (error != 0)
        return fail(MapWriteErrno(error));
    if (newLock.fd >= 0) {
        r.lock = newLock;
        newLock.fd = -1;
    }
    r.fileExists = true;
    if (!existed) {
        r.createdFile = true;
        if (madeFile != nullptr)
            *madeFile = true;
    }
    r.written = r.image;

    // From now on read from the new file: what was in memory is there now, and the old
    // file can go once nothing else holds it.
    struct stat written {};
    if (::fstat(fd, &written) != 0) {
        ::close(fd);
        return S_OK;
    }
    std::shared_ptr<const CfbFile> file;
    ElemPtr image;
    auto source = std::make_shared<FdSource>(fd, static_cast<std::uint64_t>(written.st_size));
    if (FAILED(CfbFile::Open(std::move(source), &file, &image)))
        return S_OK; // still readable from memory and the old file
    RebaseMap map;
    map.Pair(r.image, image);
    RebaseTrees(map);
    r.image = image;
    r.written = image;
    r.file = std::move(file);
    return S_OK;
}

} // namespace detail

// ---- public extras ----

std::string CanonicalPath(const std::string& path) {
    if (path.empty())
        return {};
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    // A file that does not exist (yet): the canonical folder and the name. A dangling
    // symbolic link leads to where its target would be.
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
        if (n <= 0)
            break;
        link[n] = '\0';
        current = link[0] == '/' ? std::string(link) : detail::DirName(current) + "/" + link;
    }
    const std::string folder = detail::DirName(current);
    const std::string name = detail::BaseName(current);
    if (name.empty() || name == "." || name == "..")
        return {};
    if (::realpath(folder.c_str(), resolved) == nullptr)
        return {};
    const std::string dir = resolved;
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool GetRootInfo(IStorage* storage, RootInfo* info) {
    auto* impl = detail::StorageImpl::From(storage);
    if (impl == nullptr || impl->Reverted() || impl->Root() == nullptr || info == nullptr)
        return false;
    const detail::RootState& r = *impl->Root();
    info->kind = r.kind;
    info->path = r.path;
    info->readOnly = r.readOnly;
    info->fileExists = r.fileExists;
    info->createdFile = r.createdFile;
    info->locked = r.lock.fd >= 0;
    info->transacted = impl->Transacted();
    info->inSaveScope = r.inScope;
    return true;
}

HRESULT MakeRootWritable(IStorage* storage) {
    auto* impl = detail::StorageImpl::From(storage);
    if (impl == nullptr || impl->Reverted() || impl->Root() == nullptr)
        return E_INVALIDARG;
    detail::RootState& r = *impl->Root();
    if (!r.readOnly)
        return S_OK;
    if (r.kind != RootKind::File || r.path.empty() || ::access(r.path.c_str(), W_OK) != 0)
        return STG_E_ACCESSDENIED;
    // A shared lock becomes exclusive only while no other process holds one (a sidecar this
    // process may only read keeps its shared lock, as when the file was opened for writing).
    const int flags = r.lock.fd >= 0 ? ::fcntl(r.lock.fd, F_GETFL) : -1;
    if (r.lock.shared && flags != -1 && (flags & O_ACCMODE) == O_RDWR) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(r.lock.fd, F_OFD_SETLK, &fl) != 0)
            return errno == EAGAIN || errno == EACCES ? STG_E_SHAREVIOLATION : STG_E_ACCESSDENIED;
        r.lock.shared = false;
    }
    r.readOnly = false;
    return S_OK;
}

SaveScope::SaveScope(IStorage* root) {
    Begin(root);
}

SaveScope::~SaveScope() {
    Abandon();
}

HRESULT SaveScope::Begin(IStorage* root) {
    if (root_ != nullptr)
        return STG_E_INUSE;
    auto* impl = detail::StorageImpl::From(root);
    if (impl == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = impl->BeginScope();
    if (FAILED(hr))
        return hr;
    root->AddRef();
    root_ = root;
    createdFile_ = false;
    return S_OK;
}

HRESULT SaveScope::Finish() {
    if (root_ == nullptr)
        return E_UNEXPECTED;
    IStorage* root = root_;
    root_ = nullptr;
    bool created = false;
    const HRESULT hr = detail::StorageImpl::From(root)->FinishScope(&created);
    createdFile_ = created;
    root->Release();
    return hr;
}

void SaveScope::Abandon() {
    if (root_ == nullptr)
        return;
    IStorage* root = root_;
    root_ = nullptr;
    detail::StorageImpl::From(root)->AbandonScope();
    root->Release();
}

} // namespace ole
