/*
 * Passes a workbook stream held in memory to a reader that takes a file path. The bytes become the
 * one stream of a compound file in a temporary folder, ReadWorkbookCells fills the table from that
 * path, and the folder is removed on every return.
 */
#include "filters/impfilter/workbook_stream.h"

#include "filters/impfilter/workbook_table.h"
#include "platform/ole/storage.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace impfilter {
namespace {

// A temporary workbook file in a folder of its own, both removed with the object (with whatever
// the compound-file writer puts beside the file).
class TemporaryWorkbook {
public:
    TemporaryWorkbook() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "corvida-workbook-XXXXXX").string();
        if (error || !mkdtemp(pattern.data()))
            return;
        // Set only once mkdtemp has made the folder and put its name into pattern: an empty path_
        // makes Write fail, an empty folder_ leaves the destructor nothing to remove.
        folder_ = pattern;
        path_ = (folder_ / "workbook.xls").string();
    }
    ~TemporaryWorkbook() {
        std::error_code error;
        // The error_code form reports a failed removal without throwing out of the destructor.
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, error);
    }
    TemporaryWorkbook(const TemporaryWorkbook&) = delete;
    TemporaryWorkbook& operator=(const TemporaryWorkbook&) = delete;

    // The stream written as the only element of the file's root.
    bool Write(const char* streamName, const void* bytes, std::size_t size) const {
        // The stream's Write counts in 32 bits: 4294967296 bytes would be cast to 0.
        if (path_.empty() || size > 0xFFFFFFFFu)
            return false;
        IStorage* root = nullptr;
        if (FAILED(StgCreateDocfile(path_.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                    &root)))
            return false;
        IStream* stream = nullptr;
        bool written = SUCCEEDED(root->CreateStream(
            streamName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream));
        if (written) {
            ULONG done = 0;
            written = SUCCEEDED(stream->Write(bytes, static_cast<ULONG>(size), &done)) && done == size;
            stream->Release();
        }
        written = written && SUCCEEDED(root->Commit(0));
        // Released even when a step failed, and before the reader opens the file by its path,
        // since root holds it with exclusive sharing.
        root->Release();
        return written;
    }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

} // namespace

StreamRead ReadWorkbookStream(const char* streamName, const void* bytes, std::size_t size,
                              const TextLimits& limits, TextTable& table) {
    // Cleared first, so an early return leaves no cells from an earlier read.
    table = TextTable();
    TemporaryWorkbook file;
    if (!streamName || (!bytes && size > 0))
        return StreamRead::Unreadable;
    if (!file.Write(streamName, bytes, size))
        return StreamRead::NoTemporary;
    std::string error;
    if (!ReadWorkbookCells(file.Path().c_str(), limits, table, error))
        return StreamRead::Unreadable;
    return table.droppedRecords || table.droppedColumns ? StreamRead::Cut : StreamRead::Read;
}

} // namespace impfilter
