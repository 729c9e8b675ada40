#pragma once
// The bytes of streams, shared between transaction levels and copied on write.
//
// A Content is immutable once sealed: every level that has not changed a stream shares
// its parent's Content. A level that writes puts a PagedContent over the shared one,
// holding only the 64 KB pages it changed; sealing it (at commit, or when a copy is
// taken) merges it with a paged base, so chains stay one level deep over the file.
// Pages live in memory, or, for the anonymous temporary root, in a scratch file.

#include "platform/ole/hresult.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ole::detail {

// Where a compound file's bytes come from: a file descriptor or a copy in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads up to n bytes at off; *got is what was read (short at the end). A failure of
    // the device is STG_E_READFAULT.
    virtual HRESULT ReadAt(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const = 0;
};

// A file read through a small window, so that the many short reads of small streams
// lying side by side cost one system call between them; long reads go straight through.
class FdSource : public ByteSource {
public:
    // Takes ownership of fd.
    FdSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FdSource() override;
    std::uint64_t Size() const override { return size_; }
    HRESULT ReadAt(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const override;

private:
    HRESULT ReadDirect(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const;

    static constexpr std::size_t kWindow = 256 * 1024;
    int fd_;
    std::uint64_t size_;
    mutable std::mutex mutex_;
    mutable std::vector<std::uint8_t> window_;
    mutable std::uint64_t windowStart_ = 0;
    mutable std::size_t windowLength_ = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    HRESULT ReadAt(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const override;

private:
    std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t kPageSize = 64 * 1024;

// One page of changed bytes: `Length()` bytes from the page's start; the rest of the page
// reads as zero. A frozen page is never written again.
class Page {
public:
    virtual ~Page() = default;
    std::uint32_t Length() const { return length_; }
    bool Frozen() const { return frozen_; }
    void Freeze() {
        frozen_ = true;
        Compact();
    }
    virtual HRESULT Read(std::uint32_t off, void* buffer, std::uint32_t n) const = 0;
    // Writes at off, zero-filling from Length() to off first.
    virtual HRESULT Write(std::uint32_t off, const void* data, std::uint32_t n) = 0;
    virtual void Truncate(std::uint32_t length) = 0;

protected:
    virtual void Compact() {}
    std::uint32_t length_ = 0;
    bool frozen_ = false;
};

class PageStore {
public:
    virtual ~PageStore() = default;
    virtual HRESULT NewPage(std::shared_ptr<Page>* page) = 0;
};

// Pages in memory (the stores of file roots).
std::shared_ptr<PageStore> MakeMemoryPageStore();
// Pages in an unlinked scratch file in the temporary folder, made on first use.
std::shared_ptr<PageStore> MakeScratchPageStore();

class Content {
public:
    virtual ~Content() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly n bytes at off; off + n <= Size().
    virtual HRESULT Read(std::uint64_t off, void* buffer, std::size_t n) const = 0;
    // Checks that the bytes can be read at all (a damaged chain answers
    // STG_E_DOCFILECORRUPT); done when a stream is opened.
    virtual HRESULT Check() const { return S_OK; }
    virtual bool Sealed() const { return true; }
};
using ContentPtr = std::shared_ptr<Content>;

// The largest stream the written format allows.
constexpr std::uint64_t kMaxStreamSize = 0x80000000ull;

class PagedContent : public Content {
public:
    // A writable content over `base` (which may be null, for an empty stream).
    PagedContent(ContentPtr base, std::shared_ptr<PageStore> store);
    std::uint64_t Size() const override { return size_; }
    HRESULT Read(std::uint64_t off, void* buffer, std::size_t n) const override;
    HRESULT Check() const override;
    bool Sealed() const override { return sealed_; }

    HRESULT Write(std::uint64_t off, const void* data, std::size_t n);
    HRESULT SetSize(std::uint64_t size);
    // Makes the content immutable, merging it with a paged base first.
    void Seal();

    const ContentPtr& Base() const { return base_; }
    void SetBase(ContentPtr base) { base_ = std::move(base); }

private:
    HRESULT PageForWrite(std::uint64_t index, Page** page);

    ContentPtr base_;
    std::uint64_t baseLimit_ = 0; // the base shows through below this offset
    std::uint64_t size_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Page>> pages_;
    std::shared_ptr<PageStore> store_;
    bool sealed_ = false;
};

// A writable content for a stream whose current content is `current`: itself when it is
// an unsealed PagedContent, else a new one over it.
std::shared_ptr<PagedContent> WritableContent(ContentPtr* current, const std::shared_ptr<PageStore>& store);

// An empty, sealed content.
ContentPtr EmptyContent();

} // namespace ole::detail
