#include "platform/win/file_text.h"

#include "platform/win/text_encoding.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

std::string DecodeFileLine(std::string_view bytes) {
    std::string out = DecodeStoredText(bytes);
    std::erase(out, '\0');
    return out;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char chunk[65536];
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

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // Follow a symbolic link so that the link stays and its target is replaced.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && ::realpath(path.c_str(), resolved)) {
        target = resolved;
    }
    mode_t mode = 0;
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) {
        if (!S_ISREG(st.st_mode)) {
            return false;
        }
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = dir + (dir.back() == '/' ? "" : "/") + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (ok && left > 0) {
        const ssize_t put = ::write(fd, p, left);
        if (put < 0) {
            ok = errno == EINTR;
            continue;
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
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
    checkedAt_ = NowNanoseconds();
    std::string bytes;
    const bool readable = !stamp.exists || ReadWholeFile(path, bytes);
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
    stamp_ = StampOf(path);
    checkedAt_ = NowNanoseconds();
    bytes_ = std::move(bytes);
}

} // namespace win
