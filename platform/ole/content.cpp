/*
 * Serves the bytes behind streams and lets one level change them without touching what others
 * share. WritableContent puts an unsealed PagedContent over a sealed content. Its Write and
 * SetSize get private pages through PageForWrite, while Read takes a chunk from a page if there is
 * one, else from the base, and fills the rest with zeros. Seal then folds in a paged base and
 * freezes the pages, after which Write and SetSize refuse. Pages come from a PageStore, as vectors
 * or as slots of one scratch file.
 */
#include "platform/ole/content.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace ole::detail {

FdSource::~FdSource() {
    if (fd_ >= 0)
        ::close(fd_);
}

HRESULT FdSource::ReadDirect(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const {
    *got = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    // pread may return fewer bytes than asked, so the loop goes on until n are in. The end of the
    // file stops it with S_OK and a short *got.
    while (*got < n) {
        const ssize_t r = ::pread(fd_, out + *got, n - *got, static_cast<off_t>(off + *got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return STG_E_READFAULT;
        }
        if (r == 0)
            break;
        *got += static_cast<std::size_t>(r);
    }
    return S_OK;
}

HRESULT FdSource::ReadAt(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const {
    // pread carries its own offset, so long reads need neither the window nor the lock. The limit
    // also ensures that a shorter read, moved down by up to 4095 bytes for alignment, still fits
    // in one window.
    if (n >= kWindow / 4)
        return ReadDirect(off, buffer, n, got);
    // The window changes inside a const method, so the lock covers both the refill and the copy
    // out of it.
    std::lock_guard<std::mutex> guard(mutex_);
    if (off < windowStart_ || off + n > windowStart_ + windowLength_) {
        window_.resize(kWindow);
        // Rounds down to a multiple of 4096: a read at 10000 loads the window from 8192, and the
        // copy below starts 1808 bytes into it.
        windowStart_ = off & ~static_cast<std::uint64_t>(4095);
        const HRESULT hr = ReadDirect(windowStart_, window_.data(), kWindow, &windowLength_);
        if (FAILED(hr)) {
            // The failed read may have left a partial count here; with zero the next read loads
            // again instead of using a half-filled window.
            windowLength_ = 0;
            return hr;
        }
    }
    const std::uint64_t inWindow = off - windowStart_;
    *got = inWindow >= windowLength_
               ? 0
               : static_cast<std::size_t>(std::min<std::uint64_t>(n, windowLength_ - inWindow));
    std::memcpy(buffer, window_.data() + inWindow, *got);
    return S_OK;
}

HRESULT MemorySource::ReadAt(std::uint64_t off, void* buffer, std::size_t n, std::size_t* got) const {
    *got = 0;
    // Tested first, so that the subtraction below cannot wrap; a read at or past the end succeeds
    // with *got 0.
    if (off >= bytes_.size())
        return S_OK;
    *got = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_.size() - off));
    std::memcpy(buffer, bytes_.data() + off, *got);
    return S_OK;
}

namespace {

// ---- pages in memory ----

class MemoryPage : public Page {
public:
    // The caller keeps off + n within Length().
    HRESULT Read(std::uint32_t off, void* buffer, std::uint32_t n) const override {
        if (n != 0)
            std::memcpy(buffer, bytes_.data() + off, n);
        return S_OK;
    }
    HRESULT Write(std::uint32_t off, const void* data, std::uint32_t n) override {
        // A write past the end first grows the page with zeros up to off; null data asks for n
        // zero bytes.
        if (off > bytes_.size() || data == nullptr)
            bytes_.resize(std::max<std::size_t>(bytes_.size(), off + (data == nullptr ? n : 0)));
        if (data == nullptr) {
            if (n != 0)
                std::memset(bytes_.data() + off, 0, n);
        } else {
            // Bytes past the page's end are appended, never filled with zeros first.
            const auto* in = static_cast<const std::uint8_t*>(data);
            // With 100 bytes held, 30 bytes written at 90 overwrite 10 and append 20, for a length
            // of 120.
            const std::size_t inside = std::min<std::size_t>(n, bytes_.size() - off);
            if (inside != 0)
                std::memcpy(bytes_.data() + off, in, inside);
            bytes_.insert(bytes_.end(), in + inside, in + n);
        }
        length_ = static_cast<std::uint32_t>(bytes_.size());
        return S_OK;
    }
    void Truncate(std::uint32_t length) override {
        if (length < bytes_.size())
            bytes_.resize(length);
        length_ = static_cast<std::uint32_t>(bytes_.size());
    }

protected:
    void Compact() override { bytes_.shrink_to_fit(); }

private:
    std::vector<std::uint8_t> bytes_;
};

class MemoryPageStore : public PageStore {
public:
    HRESULT NewPage(std::shared_ptr<Page>* page) override {
        *page = std::make_shared<MemoryPage>();
        return S_OK;
    }
};

// ---- pages in a scratch file ----

HRESULT WriteErrorFromErrno(int error) {
    // A spent quota counts as a full disk, so callers see one code for lack of room.
    return (error == ENOSPC || error == EDQUOT) ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
}

// Hands out page-sized slots of one file, reusing returned ones before growing it. Slots are not
// cleared, so a reused one still holds its former page's bytes.
class ScratchFile {
public:
    explicit ScratchFile(int fd) : fd_(fd) {}
    ~ScratchFile() { ::close(fd_); }
    int Fd() const { return fd_; }
    std::uint64_t TakeSlot() {
        if (!free_.empty()) {
            const std::uint64_t slot = free_.back();
            free_.pop_back();
            return slot;
        }
        const std::uint64_t slot = next_;
        next_ += kPageSize;
        return slot;
    }
    void GiveBack(std::uint64_t slot) { free_.push_back(slot); }

private:
    int fd_;
    std::uint64_t next_ = 0;
    std::vector<std::uint64_t> free_;
};

class ScratchPage : public Page {
public:
    // file_ is declared before slot_, so it is already set when TakeSlot is called through it.
    ScratchPage(std::shared_ptr<ScratchFile> file) : file_(std::move(file)), slot_(file_->TakeSlot()) {}
    ~ScratchPage() override { file_->GiveBack(slot_); }

    HRESULT Read(std::uint32_t off, void* buffer, std::uint32_t n) const override {
        std::uint32_t done = 0;
        auto* out = static_cast<std::uint8_t*>(buffer);
        while (done < n) {
            const ssize_t r =
                ::pread(file_->Fd(), out + done, n - done, static_cast<off_t>(slot_ + off + done));
            if (r < 0 && errno == EINTR)
                continue;
            // The range asked for lies below Length() and so was written before; meeting the end
            // of the file here is an error, not a short read.
            if (r <= 0)
                return STG_E_READFAULT;
            done += static_cast<std::uint32_t>(r);
        }
        return S_OK;
    }
    HRESULT Write(std::uint32_t off, const void* data, std::uint32_t n) override {
        // The gap needs real zeros, since a reused slot or a truncated page still has old bytes
        // there. With length 100, a write at 300 first puts 200 zeros at 100.
        if (off > length_) {
            const HRESULT hr = Put(length_, nullptr, off - length_);
            if (FAILED(hr))
                return hr;
        }
        const HRESULT hr = Put(off, data, n);
        if (FAILED(hr))
            return hr;
        // Raised only after success, so a failed write leaves the length as it was.
        length_ = std::max(length_, off + n);
        return S_OK;
    }
    void Truncate(std::uint32_t length) override { length_ = std::min(length_, length); }

private:
    HRESULT Put(std::uint32_t off, const void* data, std::uint32_t n) {
        static const std::uint8_t zeros[4096] = {};
        std::uint32_t done = 0;
        while (done < n) {
            const void* from = data != nullptr ? static_cast<const std::uint8_t*>(data) + done : zeros;
            // Zeros go out in pieces of at most 4096 bytes from the static block; real data is
            // offered whole and resumed after a short write.
            const std::uint32_t chunk =
                data != nullptr ? n - done : std::min<std::uint32_t>(n - done, sizeof zeros);
            const ssize_t w = ::pwrite(file_->Fd(), from, chunk, static_cast<off_t>(slot_ + off + done));
            if (w < 0 && errno == EINTR)
                continue;
            // A return of 0 sets no errno, so it is reported as lack of room.
            if (w <= 0)
                return WriteErrorFromErrno(w < 0 ? errno : ENOSPC);
            done += static_cast<std::uint32_t>(w);
        }
        return S_OK;
    }

    std::shared_ptr<ScratchFile> file_;
    std::uint64_t slot_;
};

class ScratchPageStore : public PageStore {
public:
    HRESULT NewPage(std::shared_ptr<Page>* page) override {
        if (!file_) {
            const char* dir = std::getenv("TMPDIR");
            std::string pattern =
                std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/corvida-scratch-XXXXXX";
            const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (fd < 0)
                return WriteErrorFromErrno(errno);
            // Nobody else needs the name: the file goes away with its last descriptor.
            ::unlink(pattern.c_str());
            // Each page shares this object, so the descriptor stays open until the store and its
            // last page are gone.
            file_ = std::make_shared<ScratchFile>(fd);
        }
        *page = std::make_shared<ScratchPage>(file_);
        return S_OK;
    }

private:
    std::shared_ptr<ScratchFile> file_;
};

class EmptyContentImpl : public Content {
public:
    std::uint64_t Size() const override { return 0; }
    HRESULT Read(std::uint64_t, void*, std::size_t) const override { return S_OK; }
};

} // namespace

std::shared_ptr<PageStore> MakeMemoryPageStore() {
    return std::make_shared<MemoryPageStore>();
}
std::shared_ptr<PageStore> MakeScratchPageStore() {
    return std::make_shared<ScratchPageStore>();
}

ContentPtr EmptyContent() {
    static const ContentPtr empty = std::make_shared<EmptyContentImpl>();
    return empty;
}

// ---- paged content ----

PagedContent::PagedContent(ContentPtr base, std::shared_ptr<PageStore> store)
    : base_(std::move(base)), store_(std::move(store)) {
    // The whole base shows through at first; an empty one is dropped, since no read could reach
    // it.
    baseLimit_ = base_ ? base_->Size() : 0;
    size_ = baseLimit_;
    if (baseLimit_ == 0)
        base_.reset();
}

HRESULT PagedContent::Read(std::uint64_t off, void* buffer, std::size_t n) const {
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (n > 0) {
        const std::uint64_t index = off / kPageSize;
        const auto inPage = static_cast<std::uint32_t>(off % kPageSize);
        const auto chunk = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, kPageSize - inPage));
        const auto it = pages_.find(index);
        if (it != pages_.end()) {
            // A page replaces the base for its whole 64 KB, so zeros, not base bytes, follow its
            // Length(). With page 0 of length 100, 200 bytes read at 50 are 50 from the page and
            // 150 zeros.
            const std::uint32_t length = it->second->Length();
            const std::uint32_t fromPage = inPage < length ? std::min(chunk, length - inPage) : 0;
            if (fromPage > 0) {
                const HRESULT hr = it->second->Read(inPage, out, fromPage);
                if (FAILED(hr))
                    return hr;
            }
            std::memset(out + fromPage, 0, chunk - fromPage);
        } else {
            const std::uint64_t fromBase =
                off < baseLimit_ ? std::min<std::uint64_t>(chunk, baseLimit_ - off) : 0;
            if (fromBase > 0) {
                const HRESULT hr = base_->Read(off, out, static_cast<std::size_t>(fromBase));
                if (FAILED(hr))
                    return hr;
            }
            std::memset(out + fromBase, 0, chunk - fromBase);
        }
        out += chunk;
        off += chunk;
        n -= chunk;
    }
    return S_OK;
}

HRESULT PagedContent::Check() const {
    return base_ ? base_->Check() : S_OK;
}

// Gives an unfrozen page for index, making a filled copy if there is none. pages_ owns it, so the
// raw pointer lasts only until that entry is replaced or erased.
HRESULT PagedContent::PageForWrite(std::uint64_t index, Page** page) {
    auto it = pages_.find(index);
    if (it != pages_.end() && !it->second->Frozen()) {
        *page = it->second.get();
        return S_OK;
    }
    std::shared_ptr<Page> fresh;
    HRESULT hr = store_->NewPage(&fresh);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> buffer;
    const std::uint64_t start = index * kPageSize;
    std::uint32_t length = 0;
    if (it != pages_.end()) {
        // A page shared with a sealed level: copy it before changing it.
        length = it->second->Length();
        buffer.resize(length);
        hr = it->second->Read(0, buffer.data(), length);
    } else if (start < baseLimit_) {
        // A page not changed yet: it starts as what the base shows there.
        length = static_cast<std::uint32_t>(std::min<std::uint64_t>(kPageSize, baseLimit_ - start));
        buffer.resize(length);
        hr = base_->Read(start, buffer.data(), length);
    }
    if (SUCCEEDED(hr) && length > 0)
        hr = fresh->Write(0, buffer.data(), length);
    if (FAILED(hr))
        return hr;
    *page = fresh.get();
    // Entered only once filled, so a failure above leaves the old page in place. A sealed level
    // sharing the old page keeps its own reference.
    pages_[index] = std::move(fresh);
    return S_OK;
}

HRESULT PagedContent::Write(std::uint64_t off, const void* data, std::size_t n) {
    if (sealed_)
        return E_UNEXPECTED;
    if (n == 0)
        return S_OK;
    // off is tested first, so that the subtraction cannot wrap; a write ending exactly at the
    // limit passes.
    if (off > kMaxStreamSize || n > kMaxStreamSize - off)
        return STG_E_MEDIUMFULL;
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::uint64_t at = off;
    std::size_t left = n;
    while (left > 0) {
        const std::uint64_t index = at / kPageSize;
        const auto inPage = static_cast<std::uint32_t>(at % kPageSize);
        const auto chunk = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, kPageSize - inPage));
        Page* page = nullptr;
        HRESULT hr = PageForWrite(index, &page);
        if (SUCCEEDED(hr))
            hr = page->Write(inPage, in, chunk);
        if (FAILED(hr)) {
            // The chunks before this one are already written, so the size takes them in although
            // the call fails.
            size_ = std::max(size_, at);
            return hr;
        }
        in += chunk;
        at += chunk;
        left -= chunk;
    }
    size_ = std::max(size_, off + n);
    return S_OK;
}

HRESULT PagedContent::SetSize(std::uint64_t size) {
    if (sealed_)
        return E_UNEXPECTED;
    if (size > kMaxStreamSize)
        return STG_E_MEDIUMFULL;
    if (size < size_) {
        // Rounds up to the first page wholly past the new end: for size 70000, pages from 2 on go,
        // and page 1 is cut to 4464 bytes below.
        const std::uint64_t firstGone = (size + kPageSize - 1) / kPageSize;
        pages_.erase(pages_.lower_bound(firstGone), pages_.end());
        const std::uint64_t index = size / kPageSize;
        const auto inPage = static_cast<std::uint32_t>(size % kPageSize);
        auto it = pages_.find(index);
        if (it != pages_.end() && it->second->Length() > inPage) {
            Page* page = nullptr;
            // The page may be frozen and shared with a sealed level, so the cut is made on a
            // private copy.
            const HRESULT hr = PageForWrite(index, &page);
            if (FAILED(hr))
                return hr;
            page->Truncate(inPage);
        }
        // Growing the stream again does not raise this limit, so the bytes cut off here come back
        // as zeros, not as the base's old data.
        baseLimit_ = std::min(baseLimit_, size);
        if (baseLimit_ == 0)
            base_.reset();
    }
    // Growing adds no pages; Read fills the new range with zeros.
    size_ = size;
    return S_OK;
}

void PagedContent::Seal() {
    if (sealed_)
        return;
    if (auto* base = dynamic_cast<PagedContent*>(base_.get())) {
        // Merge with the sealed paged level below, so that reads never go through more
        // than one level of pages. Pages are shared, not copied, except for one that
        // straddles the point where this level cut the base short.
        std::map<std::uint64_t, std::shared_ptr<Page>> merged;
        for (const auto& [index, page] : base->pages_) {
            const std::uint64_t start = index * kPageSize;
            // Pages past the cut are hidden and pages this level changed are superseded, so
            // neither kind is carried over.
            if (start >= baseLimit_ || pages_.count(index) != 0)
                continue;
            if (start + page->Length() <= baseLimit_) {
                merged.emplace(index, page);
                continue;
            }
            std::shared_ptr<Page> cut;
            // With baseLimit_ 70000, page 1 starts at 65536 and keeps 4464 bytes. They go into a
            // new page because the base's own page must stay as it is.
            const auto keep = static_cast<std::uint32_t>(baseLimit_ - start);
            std::vector<std::uint8_t> buffer(keep);
            if (FAILED(store_->NewPage(&cut)) || FAILED(page->Read(0, buffer.data(), keep)) ||
                FAILED(cut->Write(0, buffer.data(), keep))) {
                // Without room for the copy, keep the levels as they are: still correct.
                for (auto& [i, p] : pages_)
                    p->Freeze();
                sealed_ = true;
                return;
            }
            merged.emplace(index, std::move(cut));
        }
        for (auto& [index, page] : pages_)
            merged[index] = std::move(page);
        pages_ = std::move(merged);
        // The content further down shows only where both levels let it through, so the lower limit
        // wins.
        baseLimit_ = std::min(baseLimit_, base->baseLimit_);
        // Copied, not moved, since others may share the base; taken before base_ is replaced,
        // which may destroy that level.
        ContentPtr below = base->base_;
        base_ = baseLimit_ > 0 ? std::move(below) : nullptr;
    }
    // Freezing makes a later PageForWrite copy a page instead of changing it in place.
    for (auto& [index, page] : pages_)
        page->Freeze();
    sealed_ = true;
}

std::shared_ptr<PagedContent> WritableContent(ContentPtr* current, const std::shared_ptr<PageStore>& store) {
    // The cast relies on an unsealed content being a PagedContent; Content itself answers true.
    if (*current && !(*current)->Sealed())
        return std::static_pointer_cast<PagedContent>(*current);
    // The old content becomes the base, and *current moves to the new one, so the next write
    // reuses it.
    auto writable = std::make_shared<PagedContent>(*current, store);
    *current = writable;
    return writable;
}

} // namespace ole::detail
