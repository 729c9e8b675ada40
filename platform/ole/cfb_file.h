#pragma once
// Reading compound files. Open checks the header, the FAT and its DIFAT, the mini FAT,
// the directory and the mini stream against the file before trusting any of them, and
// builds the committed element tree. A stream's own chain is checked when the stream is
// first opened or read, so damage inside one stream fails that stream only.
//
// Nothing a field claims is allocated before it is checked against the size of the file,
// every chain is walked with a bound and a check for sectors met twice, and every read is
// checked against the end of the file.

#include "platform/ole/content.h"
#include "platform/ole/elem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ole::detail {

struct Extent {
    std::uint64_t logical = 0; // offset in the stream
    std::uint64_t file = 0;    // offset in the file
    std::uint64_t length = 0;
};

// The extents of one stream. Most streams of a written file lie in one run of sectors,
// whose extent is kept in place.
class ExtentList {
public:
    void clear() {
        count_ = 0;
        many_.clear();
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const Extent* begin() const { return count_ <= 1 ? &one_ : many_.data(); }
    const Extent* end() const { return begin() + count_; }
    Extent& back() { return count_ <= 1 ? one_ : many_.back(); }
    void push_back(const Extent& extent) {
        if (count_ == 0) {
            one_ = extent;
        } else {
            if (count_ == 1)
                many_.assign(1, one_);
            many_.push_back(extent);
        }
        ++count_;
    }

private:
    Extent one_;
    std::size_t count_ = 0;
    std::vector<Extent> many_;
};

class CfbFile {
public:
    // STG_E_DOCFILECORRUPT for anything that is not a sound compound file (the caller has
    // already told files without the signature apart), STG_E_READFAULT when the device
    // fails, E_OUTOFMEMORY.
    static HRESULT Open(std::shared_ptr<ByteSource> source, std::shared_ptr<const CfbFile>* file,
                        ElemPtr* root);

    // The extents of a stream of `size` bytes starting at `start`, in the FAT or, for a
    // size below the cutoff, the mini FAT.
    HRESULT Extents(std::uint32_t start, std::uint64_t size, ExtentList* out) const;
    HRESULT ReadExact(std::uint64_t off, void* buffer, std::size_t n) const;

    std::uint16_t MajorVersion() const { return major_; }

private:
    CfbFile() = default;
    HRESULT RegularExtents(std::uint32_t start, std::uint64_t size, ExtentList* out) const;
    HRESULT MiniExtents(std::uint32_t start, std::uint64_t size, ExtentList* out) const;
    HRESULT Chain(std::uint32_t start, std::vector<std::uint32_t>* sectors) const;
    HRESULT ReadSectors(const std::vector<std::uint32_t>& sectors, std::vector<std::uint8_t>* out) const;

    // The phases of Open, in order: the header and the geometry it gives, the FAT, the
    // directory's entries, the mini FAT, the root's mini stream, and the tree of entries.
    HRESULT ReadHeader(std::uint8_t* header);
    HRESULT ReadFat(const std::uint8_t* header);
    HRESULT ReadDirectory(const std::uint8_t* header, std::vector<std::uint8_t>* dir) const;
    HRESULT ReadMiniFat(const std::uint8_t* header);
    HRESULT ReadMiniStream(const std::uint8_t* rootEntry);
    static HRESULT BuildTree(const std::shared_ptr<const CfbFile>& file, const std::vector<std::uint8_t>& dir,
                             ElemPtr* root);
    // The size a directory entry gives its stream.
    std::uint64_t EntrySize(const std::uint8_t* entry) const;

    std::shared_ptr<ByteSource> source_;
    std::uint64_t fileSize_ = 0;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0;
    std::uint16_t major_ = 3;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    ExtentList miniStream_;
    std::uint64_t miniStreamSize_ = 0;
};

// The bytes of a stream in a compound file, read on demand.
class FileStreamContent : public Content {
public:
    FileStreamContent(std::shared_ptr<const CfbFile> file, std::uint32_t start, std::uint64_t size)
        : file_(std::move(file)), start_(start), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    HRESULT Read(std::uint64_t off, void* buffer, std::size_t n) const override;
    HRESULT Check() const override;

private:
    std::shared_ptr<const CfbFile> file_;
    std::uint32_t start_;
    std::uint64_t size_;
    mutable std::atomic<bool> resolved_{false};
    mutable std::mutex resolving_;
    mutable HRESULT chainResult_ = S_OK;
    mutable ExtentList extents_;
};

} // namespace ole::detail
