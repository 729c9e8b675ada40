/*
 * Reads, decodes and replaces files, and caches one file's bytes against the disk. Replace
 * resolves the target and drives a FileReplacement through Begin, the caller's writing, SetMode,
 * Sync and Commit, in that order; the first errno stops the chain and the destructor cleans up.
 * WatchedFile compares stamps from StampOf and rereads through ReadWholeFile when a stamp differs
 * or is too fresh to rely on. Both write methods first ask a mutex-guarded hook, which can make
 * them fail on purpose.
 */
#include "platform/win/file_text.h"

#include "platform/win/text_encoding.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

std::string DecodeFileLine(std::string_view bytes) {
    std::string out = DecodeStoredText(bytes);
    std::erase(out, '\0');
    return out;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    // Emptied before anything can fail, so a false return leaves no bytes behind;
    // WatchedFile::Load relies on this when a file is unreadable.
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Opening a folder for reading succeeds too, so the type is checked, and on the descriptor so
    // that it describes the very file being read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char chunk[65536];
    // Reads until end of file instead of trusting st_size, so short reads and a file that grows
    // meanwhile are handled.
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {}

// After a failed Commit fd_ may already be -1 while temp_ is still set, so closing and unlinking
// are decided separately.
FileReplacement::~FileReplacement() {
    if (committed_) {
        return;
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

int FileReplacement::Begin() {
    const std::size_t slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // For "/a/b.txt" the template is "/a/.b.txt.XXXXXX"; mkostemp fills in the six X characters in
    // place.
    std::string temp = dir + "." + name + ".XXXXXX";
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0) {
        return errno;
    }
    // Recorded only once the file exists, so the destructor never unlinks a name that was not
    // created here.
    temp_ = std::move(temp);
    return 0;
}

namespace {

std::mutex writeHookMutex;
testing::ReplacementWriteHook writeHook;

} // namespace

int FileReplacement::Write(std::string_view bytes) {
    if (const int injected = testing::InjectedWriteError(bytes.size())) {
        return injected;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // write may take fewer bytes than asked, so the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// pwrite leaves the descriptor's file position alone, so a later Write continues where the
// previous Write ended, not after this block.
int FileReplacement::WriteAt(std::string_view bytes, off_t offset) {
    if (const int injected = testing::InjectedWriteError(bytes.size())) {
        return injected;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), offset);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += put;
    }
    return 0;
}

int FileReplacement::SetMode(mode_t mode) {
    return ::fchmod(fd_, mode) == 0 ? 0 : errno;
}

int FileReplacement::Sync() {
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int FileReplacement::Commit(bool keepOpen) {
    if (!keepOpen) {
        const int closed = ::close(fd_);
        // Forgotten even when close fails: Linux has released the number by then, and closing it
        // again in the destructor could hit another file.
        fd_ = -1;
        if (closed != 0) {
            return errno;
        }
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        return errno;
    }
    // From here the destructor does nothing: the temporary name is gone, and with keepOpen the
    // descriptor belongs to the caller.
    committed_ = true;
    const std::size_t slash = target_.rfind('/');
    // The folder holding the renamed entry: "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

mode_t NewFileMode() {
    // The mask can be read only by setting it, so it is set to 0 and put straight back, once per
    // process. A mask of 022 gives 0644; later mask changes are not seen.
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

namespace {

// The steps of a replacement, the first failure's errno or 0.
int Replace(const std::string& path, bool keepReadOnly, const std::function<int(FileReplacement&)>& write) {
    // Follow a symbolic link so that the link stays and its target is replaced.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && ::realpath(path.c_str(), resolved)) {
        target = resolved;
    }
    mode_t mode = NewFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        }
        // rename needs write permission on the folder, not on the file, so without this check a
        // read-only file would be replaced.
        if (keepReadOnly && ::access(target.c_str(), W_OK) != 0) {
            return errno;
        }
        mode = st.st_mode & 07777;
    }
    FileReplacement replacement(target);
    int error = replacement.Begin();
    if (error == 0) {
        error = write(replacement);
    }
    // mkostemp creates the file with mode 0600, so the wanted bits must be set explicitly.
    if (error == 0) {
        error = replacement.SetMode(mode);
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (error == 0) {
        error = replacement.Sync();
    }
    return error != 0 ? error : replacement.Commit();
}

struct Reason {
    int error;
    const char* text;
};
constexpr Reason kReasons[] = {
    {ENOSPC, "the disk is full"},
    {EDQUOT, "the disk quota is used up"},
    {EACCES, "you have no permission to write there"},
    {EPERM, "you have no permission to write there"},
    {EROFS, "the disk is read-only"},
    {ENOENT, "the folder does not exist"},
    {EISDIR, "a folder has that name"},
    {EBUSY, "the file is in use"},
};

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return Replace(path, false, [bytes](FileReplacement& file) { return file.Write(bytes); }) == 0;
}

int ReplaceUserFile(const std::string& path, const std::function<int(FileReplacement&)>& write) {
    return Replace(path, true, write);
}

std::string WriteFailureReason(int error) {
    for (const Reason& reason : kReasons) {
        if (reason.error == error) {
            return reason.text;
        }
    }
    std::string text = std::strerror(error);
    // The text follows a colon in CannotWriteMessage, so a leading ASCII capital is lowered:
    // "Input/output error" becomes "input/output error".
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

std::string CannotWriteMessage(std::string_view path, int error) {
    return "Cannot write \"" + std::string(path) + "\": " + WriteFailureReason(error) +
           ". The file was not changed.";
}

namespace {

// A file changed less than this long before we read it may change again within the same time
// stamp tick; its contents are compared on the next check instead of trusting the stamp.
constexpr std::int64_t kRacyNanoseconds = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t NowNanoseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return Nanoseconds(t);
}

} // namespace

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return s;
    }
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = Nanoseconds(st.st_mtim);
    s.ctime = Nanoseconds(st.st_ctim);
    return s;
}

bool WatchedFile::Load(const std::string& path, const FileStamp& stamp) {
    known_ = true;
    stamp_ = stamp;
    // Taken before the read, so a change made during it counts as later than the check.
    checkedAt_ = NowNanoseconds();
    std::string bytes;
    const bool readable = !stamp.exists || ReadWholeFile(path, bytes);
    // A file rewritten with the same bytes gets its new stamp stored above but is not reported as
    // changed.
    if (bytes == bytes_ && readable == readable_) {
        return false;
    }
    readable_ = readable;
    bytes_ = std::move(bytes);
    return true;
}

bool WatchedFile::Refresh(const std::string& path) {
    const FileStamp now = StampOf(path);
    if (!known_ || !(now == stamp_)) {
        return Load(path, now);
    }
    // With an mtime of 10 s and a check at 11 s, 12 > 11 and the bytes are compared; once a check
    // has passed at 12.5 s, an equal stamp is enough.
    if (now.exists && now.mtime + kRacyNanoseconds > checkedAt_) {
        std::string bytes;
        const std::int64_t readAt = NowNanoseconds();
        if (ReadWholeFile(path, bytes) && bytes == bytes_) {
            checkedAt_ = readAt;
            return false;
        }
        return Load(path, now);
    }
    return false;
}

void WatchedFile::Wrote(const std::string& path, std::string bytes) {
    known_ = true;
    readable_ = true;
    // Taking the new stamp here keeps the next Refresh from reporting the owner's own write as a
    // change.
    stamp_ = StampOf(path);
    checkedAt_ = NowNanoseconds();
    bytes_ = std::move(bytes);
}

} // namespace win

namespace win::testing {

void SetReplacementWriteHook(ReplacementWriteHook hook) {
    std::lock_guard<std::mutex> guard(writeHookMutex);
    writeHook = std::move(hook);
}

int InjectedWriteError(std::size_t bytes) {
    // The lock is held while the hook runs, so a hook must not install another hook or write
    // through a FileReplacement: the mutex is not recursive.
    std::lock_guard<std::mutex> guard(writeHookMutex);
    return writeHook ? writeHook(bytes) : 0;
}

} // namespace win::testing
