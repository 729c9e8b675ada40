/*
 * Gives the compound-file tests a scratch folder, repeatable bytes, reads and writes of whole
 * files and streams, paths that refuse writing, and a shell runner. GetText and PutText are thin
 * layers over GetStream and PutStream. Failures surface in different ways: the stream helpers
 * report an HRESULT, PutText and the TempDir constructor throw, and GetText and Names return
 * whatever they obtained, so a failed open looks empty. The TempDir destructor calls MakeWritable
 * on the tree before deleting it, since a test may have left parts of it locked by MakeUnwritable.
 */
#include "ole_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace oletest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ole-test-XXXXXX").string();
    // mkdtemp fills in the X's within the buffer itself, so path_ can be taken only after the
    // call.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

namespace {

bool SetImmutable(const std::string& path, bool on) {
    // O_NONBLOCK keeps the open from waiting if the path is a pipe with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes and the file's other
    // attributes are kept.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

bool MakeUnwritable(const std::string& path) {
    // Both branches end by asking access() whether writing is really refused, since a call that
    // succeeded does not prove it.
    if (::geteuid() == 0)
        return SetImmutable(path, true) && ::access(path.c_str(), W_OK) != 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return ::chmod(path.c_str(), st.st_mode & ~0222) == 0 && ::access(path.c_str(), W_OK) != 0;
}

void MakeWritable(const std::string& path) {
    if (::geteuid() == 0) {
        SetImmutable(path, false);
        return;
    }
    struct stat st {};
    // Only the owner's write bit comes back: a file that went from 0664 to 0444 ends as 0644.
    if (::stat(path.c_str(), &st) == 0)
        ::chmod(path.c_str(), st.st_mode | 0200);
}

TempDir::~TempDir() {
    // The error_code overloads keep a failed walk or removal from throwing out of the destructor.
    std::error_code ec;
    // The walk below visits only what lies inside the folder, so the folder itself is unlocked
    // separately. An immutable folder would not let its entries be removed, even by root.
    MakeWritable(path_);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        MakeWritable(it->path().string());
    // Folders made read-only by a test are opened up again first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The rights are added before the increment that enters the folder, so a folder its owner
        // could not list is still walked.
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    // The same seed gives the same bytes, and a shorter pattern is the start of a longer one. The
    // added constant matters for seed 0: the shifts below would keep a zero state at zero forever.
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

HRESULT PutStream(IStorage* storage, const char* name, const std::vector<std::uint8_t>& bytes, DWORD mode) {
    Ref<IStream> stream;
    HRESULT hr = storage->CreateStream(name, mode, 0, 0, stream.Out());
    if (FAILED(hr))
        return hr;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most 1 MiB goes into each call. If each write is complete, 3 MiB + 5 bytes takes four
        // calls; after a short write the loop goes on from the count reported. Nothing is
        // committed here, which is left to the caller.
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        ULONG written = 0;
        hr = stream->Write(bytes.data() + done, chunk, &written);
        if (FAILED(hr))
            return hr;
        done += written;
    }
    return S_OK;
}

std::vector<std::uint8_t> GetStream(IStorage* storage, const char* name, HRESULT* result) {
    HRESULT ignored = S_OK;
    // Binding hr to the caller's variable, or to a local one when none was given, lets every exit
    // report through the same name.
    HRESULT& hr = result != nullptr ? *result : ignored;
    Ref<IStream> stream;
    hr = storage->OpenStream(name, nullptr, kStreamRead, 0, stream.Out());
    if (FAILED(hr))
        return {};
    STATSTG stat;
    // Without the name, Stat allocates nothing that would have to be freed.
    hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr))
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ULONG got = 0;
        hr = stream->Read(bytes.data() + done,
                          static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1 << 20)), &got);
        // A failed read keeps the bytes gathered so far and leaves the error in hr, so callers
        // must check hr before trusting the length. An early end of the stream leaves hr a success
        // and only shortens the result.
        if (FAILED(hr) || got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

std::string GetText(IStorage* storage, const char* name) {
    const auto bytes = GetStream(storage, name);
    return std::string(bytes.begin(), bytes.end());
}

void PutText(IStorage* storage, const char* name, const std::string& text) {
    const HRESULT hr = PutStream(storage, name, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (FAILED(hr))
        throw std::runtime_error("PutText failed");
}

std::vector<std::string> Names(IStorage* storage) {
    std::vector<std::string> names;
    Ref<IEnumSTATSTG> items;
    if (FAILED(storage->EnumElements(0, nullptr, 0, items.Out())))
        return names;
    STATSTG stat;
    ULONG got = 0;
    // Each item's name is allocated for the caller, so it is freed once copied. Any result but
    // S_OK ends the list, an error included.
    while (items->Next(1, &stat, &got) == S_OK) {
        names.emplace_back(stat.pwcsName);
        CoTaskMemFree(stat.pwcsName);
    }
    return names;
}

int RunCommand(const std::string& command, std::string* output) {
    // The redirection is appended to the text, so in a sequence of commands it covers only the
    // last one.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[4096];
    std::size_t n = 0;
    // The pipe is drained even when no output is wanted; otherwise the command could block on a
    // full pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        if (output != nullptr)
            output->append(buffer, n);
    }
    const int status = ::pclose(pipe);
    // A shell ended by a signal answers -1, the same as a pipe that could not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace oletest
