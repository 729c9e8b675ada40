#pragma once
// File helpers shared by the services that keep their state in files of the configuration
// folder (profiles, the registry tree): decoding of lines read from disk, whole-file reading,
// crash-safe replacement of a file and a cached copy of a file kept in step with the disk.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// A line read from a file: UTF-8 as it stands when it is valid UTF-8, otherwise decoded as
// Windows-1252. Zero bytes are dropped, since the result travels as zero-terminated text.
std::string DecodeFileLine(std::string_view bytes);

// The steps of replacing a file so that a crash never leaves it truncated: the new contents go
// to a temporary file beside it, which is flushed to disk and then renamed over it. Each step
// answers 0 or the errno of its failure. Until it is committed, the replacement removes its
// temporary file when it ends, so a failed replacement leaves the old file as it was.
class FileReplacement {
public:
    explicit FileReplacement(std::string target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file.
    int Begin();
    // The temporary file's descriptor, for writers of their own (-1 before Begin).
    int Descriptor() const { return fd_; }
    int Write(std::string_view bytes);
    // Writes at an offset of the new file, for writers that seek.
    int WriteAt(std::string_view bytes, off_t offset);
    int SetMode(mode_t mode);
    // Flushes the temporary file to disk.
    int Sync();
    // Renames the temporary file over the target and flushes the folder; the rename done, a
    // failure of that last flush cannot be undone and is not reported. With keepOpen the
    // descriptor stays open and passes to the caller, who reads the new file through it;
    // otherwise it is closed first, and a failing close fails the replacement.
    int Commit(bool keepOpen = false);

private:
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool committed_ = false;
};

// The permission bits of a new file: 0666 less the process's file mode mask.
mode_t NewFileMode();

// Replaces the file at path with bytes through a FileReplacement. A symbolic link is followed
// (its target is replaced) and an existing file's permission bits are kept. Returns false,
// leaving the old file as it was, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// A file the user asked for (an export) written through a FileReplacement: write fills the
// begun replacement and answers 0 or an errno. As WriteFileAtomically, and besides an existing
// file that this process may not write is never replaced (EACCES), as the user's system would
// refuse to write it. Answers 0, or the errno of the step that failed with the old file as it
// was.
int ReplaceUserFile(const std::string& path, const std::function<int(FileReplacement&)>& write);
inline int ReplaceUserFile(const std::string& path, std::string_view bytes) {
    return ReplaceUserFile(path, [bytes](FileReplacement& file) { return file.Write(bytes); });
}

// Why a write failed, as a message tells it: "the disk is full", "you have no permission to
// write there", ... (the system's text for other errors), without a final full stop.
std::string WriteFailureReason(int error);

// The message of a file the user asked for that could not be written: the file, why (as
// WriteFailureReason), and that the file as it was is kept.
std::string CannotWriteMessage(std::string_view path, int error);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// What the file system tells of a file without reading it; equal stamps mean an unchanged
// file, unless it changed again within the same tick of its time stamp.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtime = 0; // nanoseconds since 1970
    std::int64_t ctime = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// A cached copy of a file's bytes. Refresh reads the file again when its stamp changed, and
// also when it was modified so recently that a later change could keep the same stamp: then
// the bytes themselves are compared. Not thread-safe: its owner locks.
class WatchedFile {
public:
    // Brings the copy up to date with the file at path; true when its bytes or whether it can
    // be read changed. The copy starts empty, and a missing file reads as empty.
    bool Refresh(const std::string& path);
    // The owner replaced the file at path with bytes: they are the copy now.
    void Wrote(const std::string& path, std::string bytes);
    // The next Refresh reads the file whatever its stamp.
    void Forget() { known_ = false; }

    const std::string& Bytes() const { return bytes_; }
    const FileStamp& Stamp() const { return stamp_; }
    // False when the file exists but could not be read (the copy is then empty).
    bool Readable() const { return readable_; }

private:
    bool Load(const std::string& path, const FileStamp& stamp);

    bool known_ = false;
    bool readable_ = true;
    FileStamp stamp_;
    std::int64_t checkedAt_ = 0; // when the bytes were last known to match the disk
    std::string bytes_;
};

} // namespace win

namespace win::testing {

// A test hook for the writes of every FileReplacement and of every file the class library
// writes (CFile), so that tests can make a disk full: called before each write with its size,
// it answers 0 to let it run, or the errno with which it then fails. An empty function removes
// it. Never installed by the program.
using ReplacementWriteHook = std::function<int(std::size_t bytes)>;
void SetReplacementWriteHook(ReplacementWriteHook hook);
// What the hook answers for a write of bytes; 0 without a hook. Asked by the writers.
int InjectedWriteError(std::size_t bytes);

} // namespace win::testing
