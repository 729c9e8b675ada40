/*
 * Reads a compound file: checks its header, loads its allocation tables and directory, and builds
 * the tree of storages and streams. Open runs the steps in a fixed order, because each relies on
 * members set by earlier ones: sector size, then FAT, then the chains that the FAT describes.
 * Stream chains are not followed at that point. A FileStreamContent keeps the file alive and turns
 * its chain into extents (stretches of stream mapped to stretches of file) at the first Check or
 * Read, so a broken chain shows up there and not in Open.
 */
#include "platform/ole/cfb_file.h"

#include "platform/ole/cfb_format.h"

#include <algorithm>
#include <new>

namespace ole::detail {

namespace {

// Whether a chain of `count` links from `start` meets a sector twice. Only asked for a
// chain that does not simply climb (written files have climbing chains, which cannot).
bool ChainRepeats(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t count) {
    // The caller has already walked these links and checked each index against the table, so none
    // is checked here. Sorting puts equal sectors side by side: a chain 5, 3, 5 becomes 3, 5, 5
    // and is reported.
    std::vector<std::uint32_t> sectors;
    sectors.reserve(static_cast<std::size_t>(count));
    for (std::uint32_t s = start; sectors.size() < count; s = table[s])
        sectors.push_back(s);
    std::sort(sectors.begin(), sectors.end());
    return std::adjacent_find(sectors.begin(), sectors.end()) != sectors.end();
}

// Adds a stretch to the list, or lengthens the last one when the new stretch follows it both in
// the stream and in the file. After {0, 1024, 512}, adding (512, 1536, 512) leaves the single
// extent {0, 1024, 1024}.
void AppendExtent(ExtentList* out, std::uint64_t logical, std::uint64_t file, std::uint64_t length) {
    if (!out->empty()) {
        Extent& last = out->back();
        if (last.file + last.length == file && last.logical + last.length == logical) {
            last.length += length;
            return;
        }
    }
    out->push_back({logical, file, length});
}

FILETIME ReadFileTime(const std::uint8_t* p) {
    FILETIME t;
    t.dwLowDateTime = Get32(p);
    t.dwHighDateTime = Get32(p + 4);
    return t;
}

} // namespace

HRESULT CfbFile::ReadExact(std::uint64_t off, void* buffer, std::size_t n) const {
    // Written as a subtraction so that a huge offset or length cannot wrap around and pass. The
    // range must lie wholly inside the file; a source that then delivers fewer bytes counts as
    // corruption too.
    if (off > fileSize_ || n > fileSize_ - off)
        return STG_E_DOCFILECORRUPT;
    std::size_t got = 0;
    const HRESULT hr = source_->ReadAt(off, buffer, n, &got);
    if (FAILED(hr))
        return hr;
    return got == n ? S_OK : STG_E_DOCFILECORRUPT;
}

HRESULT CfbFile::ReadSectors(const std::vector<std::uint32_t>& sectors,
                             std::vector<std::uint8_t>* out) const {
    out->resize(sectors.size() * static_cast<std::size_t>(sectorSize_));
    std::size_t i = 0;
    while (i < sectors.size()) {
        // Neighbouring sectors are fetched with one read: the list 4, 5, 6, 9 takes two reads, of
        // three sectors and of one.
        std::size_t run = 1;
        while (i + run < sectors.size() && sectors[i + run] == sectors[i] + run)
            ++run;
        // The header takes up the place of one sector, so sector 0 starts one sector size into the
        // file.
        const std::uint64_t off = (static_cast<std::uint64_t>(sectors[i]) + 1) * sectorSize_;
        const HRESULT hr = ReadExact(off, out->data() + i * sectorSize_, run * sectorSize_);
        if (FAILED(hr))
            return hr;
        i += run;
    }
    return S_OK;
}

// A chain of structure sectors (directory, mini FAT), walked to its end: at most one step
// per sector in the file, each sector met once.
HRESULT CfbFile::Chain(std::uint32_t start, std::vector<std::uint32_t>* sectors) const {
    sectors->clear();
    std::vector<bool> seen(sectorCount_, false);
    std::uint32_t s = start;
    while (s != kEndOfChain) {
        // Tested before seen and fat_ are indexed. The FAT's length need not match the number of
        // sectors in the file, so both bounds are needed; the seen test ends a chain that loops.
        if (s >= sectorCount_ || s >= fat_.size() || seen[s])
            return STG_E_DOCFILECORRUPT;
        seen[s] = true;
        sectors->push_back(s);
        s = fat_[s];
    }
    return S_OK;
}

// The extents are built as the chain is walked, sectors that follow each other in the file
// making one extent; no list of the chain is kept unless it has to be checked for repeats.
HRESULT CfbFile::RegularExtents(std::uint32_t start, std::uint64_t size, ExtentList* out) const {
    out->clear();
    // Sectors rounded up: 1000 bytes in sectors of 512 need 2. A stream that needs more sectors
    // than the file has is refused before any walking.
    const std::uint64_t needed = (size + sectorSize_ - 1) / sectorSize_;
    if (needed > sectorCount_)
        return STG_E_DOCFILECORRUPT;
    // Stays true while each link leads to a higher sector. Such a chain cannot come back to a
    // sector, which spares the sorted check at the end.
    bool climbs = true;
    std::uint32_t s = start;
    std::uint64_t logical = 0;
    std::uint64_t k = 0;
    const std::uint64_t limit = std::min<std::uint64_t>(sectorCount_, fat_.size());
    while (k < needed) {
        if (s >= limit)
            return STG_E_DOCFILECORRUPT;
        // A run of sectors that follow each other in the file, as written files have them.
        std::uint32_t last = s;
        // The run stops at the sectors still needed, at a link that jumps, and at the limit, so
        // fat_[last] stays within the table.
        std::uint64_t run = 1;
        while (k + run < needed && fat_[last] == last + 1 && last + 1 < limit) {
            ++last;
            ++run;
        }
        // The last extent ends with the stream, not with its sector. A stream of 1000 bytes in
        // sectors 4 and 5 of 512 bytes gives one extent: logical 0, file 2560, length 1000.
        const std::uint64_t length = std::min<std::uint64_t>(run * sectorSize_, size - logical);
        const std::uint64_t file = (static_cast<std::uint64_t>(s) + 1) * sectorSize_;
        // sectorCount_ includes a partial sector at the end of the file, so a valid sector number
        // alone does not prove that the bytes are there.
        if (file + length > fileSize_)
            return STG_E_DOCFILECORRUPT;
        AppendExtent(out, logical, file, length);
        logical += length;
        k += run;
        // After the last needed sector this link is neither followed nor checked; the stream's
        // size decides where the chain ends.
        const std::uint32_t next = fat_[last];
        climbs = climbs && (k == needed || next > last);
        s = next;
    }
    // Inside a run the links climb by one, so only the jumps between runs were watched. One
    // backward jump is legal in itself; it just means that repeats have to be looked for.
    if (!climbs && ChainRepeats(fat_, start, needed))
        return STG_E_DOCFILECORRUPT;
    return S_OK;
}

HRESULT CfbFile::MiniExtents(std::uint32_t start, std::uint64_t size, ExtentList* out) const {
    out->clear();
    // Counts mini sectors, rounded up. Without a mini FAT the table is empty, so a stream that
    // needs even one is refused here.
    const std::uint64_t needed = (size + kMiniSectorSize - 1) / kMiniSectorSize;
    if (needed > miniFat_.size())
        return STG_E_DOCFILECORRUPT;
    bool climbs = true;
    std::uint32_t s = start;
    std::uint64_t logical = 0;
    auto it = miniStream_.end();
    for (std::uint64_t k = 0; k < needed; ++k) {
        // The mini sector must have an entry in the mini FAT and lie wholly within the mini
        // stream, whose own bytes are found through miniStream_.
        if (s >= miniFat_.size() || (static_cast<std::uint64_t>(s) + 1) * kMiniSectorSize > miniStreamSize_)
            return STG_E_DOCFILECORRUPT;
        const std::uint64_t length = std::min<std::uint64_t>(kMiniSectorSize, size - logical);
        // Where this mini sector lies in the file: in the mini stream's extent of the one
        // before, most often, else found among them.
        const std::uint64_t at = static_cast<std::uint64_t>(s) * kMiniSectorSize;
        if (it == miniStream_.end() || at < it->logical || at >= it->logical + it->length) {
            // Finds the first extent that starts after the position; the one before it is the
            // candidate. With extents {0, 1024, 512} and {512, 4096, 512}, mini sector 9 is at
            // 576, falls in the second and lies at 4096 + 64 = 4160 in the file.
            it = std::upper_bound(miniStream_.begin(), miniStream_.end(), at,
                                  [](std::uint64_t v, const Extent& e) { return v < e.logical; });
            if (it == miniStream_.begin())
                return STG_E_DOCFILECORRUPT;
            --it;
        }
        // Mini sectors never straddle two extents: extents are whole sectors of 8 or 64
        // mini sectors, and the mini stream's size bounds the last one.
        if (at + length > it->logical + it->length)
            return STG_E_DOCFILECORRUPT;
        // Mini sectors that turn out to be neighbours in the file are merged here, so no runs are
        // gathered in this loop.
        AppendExtent(out, logical, it->file + (at - it->logical), length);
        logical += length;
        const std::uint32_t next = miniFat_[s];
        climbs = climbs && (k + 1 == needed || next > s);
        s = next;
    }
    if (!climbs && ChainRepeats(miniFat_, start, needed))
        return STG_E_DOCFILECORRUPT;
    return S_OK;
}

HRESULT CfbFile::Extents(std::uint32_t start, std::uint64_t size, ExtentList* out) const {
    // An empty stream has no chain, so its start sector is not looked at.
    if (size == 0) {
        out->clear();
        return S_OK;
    }
    // The size alone decides which table the start number belongs to; a stream of exactly
    // kMiniStreamCutoff bytes is a regular one.
    return size < kMiniStreamCutoff ? MiniExtents(start, size, out) : RegularExtents(start, size, out);
}

namespace {

// A directory entry's name; false when its length is not one the format allows.
bool NameOf(const std::uint8_t* e, Name* name) {
    // The length is in bytes and includes the terminating null: 4 is one character, 64 is 31
    // characters, and "Root Entry" has 22, giving 22 / 2 - 1 = 10 units.
    const std::uint16_t length = Get16(e + kDirNameLength);
    if (length < 4 || length > 64 || length % 2 != 0)
        return false;
    char16_t utf16[32];
    const std::size_t units = length / 2u - 1;
    for (std::size_t i = 0; i < units; ++i)
        utf16[i] = static_cast<char16_t>(Get16(e + kDirName + 2 * i));
    *name = NameFromFile(std::u16string_view(utf16, units));
    return true;
}

} // namespace

std::uint64_t CfbFile::EntrySize(const std::uint8_t* e) const {
    // Version 3 files keep 32 bits; some writers left garbage in the high half.
    return major_ == 3 ? static_cast<std::uint64_t>(Get32(e + kDirSize)) : Get64(e + kDirSize);
}

HRESULT CfbFile::ReadHeader(std::uint8_t* header) {
    if (fileSize_ < kHeaderSize)
        return STG_E_DOCFILECORRUPT;
    HRESULT hr = ReadExact(0, header, kHeaderSize);
    if (FAILED(hr))
        return hr;
    if (std::memcmp(header, kSignature, sizeof kSignature) != 0 || Get16(header + kHdrByteOrder) != 0xFFFE)
        return STG_E_DOCFILECORRUPT;
    const std::uint16_t major = Get16(header + kHdrMajorVersion);
    const std::uint16_t shift = Get16(header + kHdrSectorShift);
    // The version and the sector size go together: version 3 has sectors of 1 << 9 = 512 bytes,
    // version 4 of 1 << 12 = 4096.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
        return STG_E_DOCFILECORRUPT;
    if (Get16(header + kHdrMiniSectorShift) != 6 || Get32(header + kHdrMiniCutoff) != kMiniStreamCutoff)
        return STG_E_DOCFILECORRUPT;
    major_ = major;
    sectorSize_ = 1u << shift;
    const std::uint32_t ss = sectorSize_;
    // In version 4 the header's place is a whole sector of 4096 bytes, more than the header that
    // was read, so the file's size is tested again.
    if (fileSize_ < ss)
        return STG_E_DOCFILECORRUPT;
    // Sectors after the header's, a partial last one included: 1100 bytes with sectors of 512 give
    // (1100 - 512 + 511) / 512 = 2.
    const std::uint64_t sectors = (fileSize_ - ss + ss - 1) / ss;
    // Keeps real sector numbers below the values reserved as markers, so that a test against
    // sectorCount_ also catches a marker.
    if (sectors > kMaxRegSect)
        return STG_E_DOCFILECORRUPT;
    sectorCount_ = static_cast<std::uint32_t>(sectors);
    return S_OK;
}

// The FAT: its sectors come from the header and then from the DIFAT chain.
HRESULT CfbFile::ReadFat(const std::uint8_t* header) {
    const std::uint32_t ss = sectorSize_;
    const std::uint32_t perSector = ss / 4;
    const std::uint32_t fatSectors = Get32(header + kHdrFatSectors);
    // Bounds the count before it is used to reserve memory and to steer the loops below.
    if (fatSectors == 0 || fatSectors > sectorCount_)
        return STG_E_DOCFILECORRUPT;
    std::vector<std::uint32_t> fatList;
    fatList.reserve(fatSectors);
    for (std::uint32_t i = 0; i < kHeaderDifatEntries && fatList.size() < fatSectors; ++i)
        fatList.push_back(Get32(header + kHdrDifat + 4 * i));
    HRESULT hr = S_OK;
    if (fatList.size() < fatSectors) {
        // The header's slots were not enough. Each DIFAT sector holds FAT sector numbers and, in
        // its last entry, the number of the next DIFAT sector: 127 numbers and a link in a sector
        // of 512 bytes.
        std::vector<bool> seen(sectorCount_, false);
        std::vector<std::uint8_t> block(ss);
        std::uint32_t s = Get32(header + kHdrFirstDifat);
        while (fatList.size() < fatSectors) {
            // A chain that ends too early is caught here as well, since its end marker is no
            // sector number of this file.
            if (s >= sectorCount_ || seen[s])
                return STG_E_DOCFILECORRUPT;
            seen[s] = true;
            hr = ReadExact((static_cast<std::uint64_t>(s) + 1) * ss, block.data(), ss);
            if (FAILED(hr))
                return hr;
            for (std::uint32_t i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i)
                fatList.push_back(Get32(block.data() + 4 * i));
            s = Get32(block.data() + 4 * (perSector - 1));
        }
    }
    // Checked in one place for both origins, before ReadSectors works out file offsets from the
    // numbers.
    for (std::uint32_t s : fatList) {
        if (s >= sectorCount_)
            return STG_E_DOCFILECORRUPT;
    }
    std::vector<std::uint8_t> bytes;
    hr = ReadSectors(fatList, &bytes);
    if (FAILED(hr))
        return hr;
    fat_.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < fat_.size(); ++i)
        fat_[i] = Get32(bytes.data() + 4 * i);
    return S_OK;
}

HRESULT CfbFile::ReadDirectory(const std::uint8_t* header, std::vector<std::uint8_t>* dir) const {
    std::vector<std::uint32_t> chain;
    const HRESULT hr = Chain(Get32(header + kHdrFirstDirSector), &chain);
    if (FAILED(hr))
        return hr;
    // ReadMiniStream and BuildTree use entry 0 without a check of their own, so the directory must
    // have at least one sector.
    if (chain.empty())
        return STG_E_DOCFILECORRUPT;
    return ReadSectors(chain, dir);
}

HRESULT CfbFile::ReadMiniFat(const std::uint8_t* header) {
    const std::uint32_t firstMiniFat = Get32(header + kHdrFirstMiniFat);
    // A file without small streams has no mini FAT; miniFat_ then stays empty.
    if (firstMiniFat == kEndOfChain)
        return S_OK;
    std::vector<std::uint32_t> chain;
    HRESULT hr = Chain(firstMiniFat, &chain);
    if (FAILED(hr))
        return hr;
    std::vector<std::uint8_t> bytes;
    hr = ReadSectors(chain, &bytes);
    if (FAILED(hr))
        return hr;
    miniFat_.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < miniFat_.size(); ++i)
        miniFat_[i] = Get32(bytes.data() + 4 * i);
    return S_OK;
}

HRESULT CfbFile::ReadMiniStream(const std::uint8_t* rootEntry) {
    if (rootEntry[kDirType] != static_cast<std::uint8_t>(Kind::Root))
        return STG_E_DOCFILECORRUPT;
    miniStreamSize_ = EntrySize(rootEntry);
    if (miniStreamSize_ == 0)
        return S_OK;
    // The mini stream is held in regular sectors however small it is, so the choice by size in
    // Extents must not be applied to it.
    return RegularExtents(Get32(rootEntry + kDirStart), miniStreamSize_, &miniStream_);
}

// The tree: every entry reached once, names unique within a storage, nesting bounded.
HRESULT CfbFile::BuildTree(const std::shared_ptr<const CfbFile>& file, const std::vector<std::uint8_t>& dir,
                           ElemPtr* root) {
    const std::size_t entryCount = dir.size() / kDirEntrySize;
    // Upper limit for a regular stream's size: all the sectors of the file together.
    const std::uint64_t capacity = static_cast<std::uint64_t>(file->sectorCount_) * file->sectorSize_;
    const std::uint8_t* rootEntry = dir.data();
    std::vector<bool> visited(entryCount, false);
    // The root counts as met, so a link that leads back to entry 0 is refused like any other
    // repeat.
    visited[0] = true;

    auto rootChildren = std::make_shared<ChildMap>();
    auto rootElem = std::make_shared<Elem>();
    rootElem->kind = Kind::Root;
    // The root's name is fixed here and not taken from its entry.
    rootElem->meta.name = NameFromFile(u"Root Entry");
    rootElem->meta.clsid = ReadGuid(rootEntry + kDirClsid);
    rootElem->meta.stateBits = Get32(rootEntry + kDirStateBits);
    rootElem->meta.ctime = ReadFileTime(rootEntry + kDirCreated);
    rootElem->meta.mtime = ReadFileTime(rootEntry + kDirModified);
    rootElem->children = rootChildren;

    // A storage whose children are still to be read. The map behind into is owned by its element,
    // which is already in the tree by the time the item is taken up, so the plain pointer stays
    // valid.
    struct Pending {
        std::uint32_t child;
        ChildMap* into;
        int depth;
    };
    std::vector<Pending> storages{{Get32(rootEntry + kDirChild), rootChildren.get(), 1}};
    // Each storage's sibling tree is walked in order (left, entry, right). For a tree that
    // is ordered as the format asks, that is the order of the names, so each entry goes
    // at the end of its map without a search; an entry out of order still finds its place.
    std::vector<std::uint32_t> path;
    while (!storages.empty()) {
        // Copied, because the item is removed at once and the push further down may move the
        // vector's contents.
        const Pending p = storages.back();
        storages.pop_back();
        if (p.depth > kMaxDepth)
            return STG_E_DOCFILECORRUPT;
        path.clear();
        std::uint32_t index = p.child;
        while (index != kNoStream || !path.empty()) {
            // Down the left side, each entry met once.
            while (index != kNoStream) {
                // visited covers the whole directory, so an entry reached from two storages is
                // refused as well as a loop among siblings. This also bounds the walk by the
                // number of entries.
                if (index >= entryCount || visited[index])
                    return STG_E_DOCFILECORRUPT;
                visited[index] = true;
                path.push_back(index);
                index = Get32(dir.data() + static_cast<std::size_t>(index) * kDirEntrySize + kDirLeft);
            }
            // The top of the path has no unread left side any more, so it is next in order; its
            // right side follows. For entry 2 with left 1 and right 3, the path takes 2 and 1,
            // gives back 1, then 2, and goes on to 3.
            const std::uint8_t* e = dir.data() + static_cast<std::size_t>(path.back()) * kDirEntrySize;
            path.pop_back();
            index = Get32(e + kDirRight);
            const std::uint8_t type = e[kDirType];
            if (type != static_cast<std::uint8_t>(Kind::Storage) &&
                type != static_cast<std::uint8_t>(Kind::Stream))
                return STG_E_DOCFILECORRUPT;
            auto elem = std::make_shared<Elem>();
            elem->kind = static_cast<Kind>(type);
            if (!NameOf(e, &elem->meta.name))
                return STG_E_DOCFILECORRUPT;
            if (elem->kind == Kind::Stream) {
                const std::uint64_t size = file->EntrySize(e);
                const bool mini = size < kMiniStreamCutoff;
                // Checks the size against the place the stream would be kept in; the chain itself
                // is left for FileStreamContent::Check.
                if ((mini && size > file->miniStreamSize_) || (!mini && size > capacity))
                    return STG_E_DOCFILECORRUPT;
                elem->content = size == 0
                                    ? EmptyContent()
                                    : std::make_shared<FileStreamContent>(file, Get32(e + kDirStart), size);
            } else {
                elem->meta.clsid = ReadGuid(e + kDirClsid);
                elem->meta.stateBits = Get32(e + kDirStateBits);
                elem->meta.ctime = ReadFileTime(e + kDirCreated);
                elem->meta.mtime = ReadFileTime(e + kDirModified);
                auto children = std::make_shared<ChildMap>();
                elem->children = children;
                storages.push_back({Get32(e + kDirChild), children.get(), p.depth + 1});
            }
            // A name met twice in one storage leaves the entry already there.
            const auto placed = p.into->emplace_hint(p.into->end(), elem->meta.name.key, elem);
            // With a name already present, emplace_hint answers the older element, so a different
            // pointer means a duplicate.
            if (placed->second != elem)
                return STG_E_DOCFILECORRUPT;
        }
    }
    *root = rootElem;
    return S_OK;
}

HRESULT CfbFile::Open(std::shared_ptr<ByteSource> source, std::shared_ptr<const CfbFile>* result,
                      ElemPtr* root) try {
    // Built on the side: result and root are written after every step has succeeded, so a failed
    // call leaves both untouched.
    std::shared_ptr<CfbFile> file(new CfbFile());
    file->source_ = std::move(source);
    file->fileSize_ = file->source_->Size();

    std::uint8_t header[kHeaderSize];
    HRESULT hr = file->ReadHeader(header);
    if (SUCCEEDED(hr))
        hr = file->ReadFat(header);
    std::vector<std::uint8_t> dir;
    if (SUCCEEDED(hr))
        hr = file->ReadDirectory(header, &dir);
    if (SUCCEEDED(hr))
        hr = file->ReadMiniFat(header);
    if (SUCCEEDED(hr))
        hr = file->ReadMiniStream(dir.data());
    ElemPtr tree;
    // Comes last, since stream sizes are checked against miniStreamSize_ and the file's sectors.
    if (SUCCEEDED(hr))
        hr = BuildTree(file, dir, &tree);
    if (FAILED(hr))
        return hr;
    *result = file;
    *root = tree;
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

// ---- stream contents ----

HRESULT FileStreamContent::Check() const {
    // The acquire pairs with the release store below: a thread that sees true also sees the
    // finished result and extents, which do not change afterwards and are read without the lock.
    if (resolved_.load(std::memory_order_acquire))
        return chainResult_;
    std::lock_guard<std::mutex> guard(resolving_);
    // Asked again under the lock, as another thread may have done the work while this one waited.
    if (!resolved_.load(std::memory_order_relaxed)) {
        try {
            // The outcome is kept whether good or bad, so the chain is walked once and later calls
            // get the same answer.
            chainResult_ = file_->Extents(start_, size_, &extents_);
        } catch (const std::bad_alloc&) {
            chainResult_ = E_OUTOFMEMORY;
        }
        // A failed walk may have left part of the extents behind.
        if (FAILED(chainResult_))
            extents_.clear();
        resolved_.store(true, std::memory_order_release);
    }
    return chainResult_;
}

HRESULT FileStreamContent::Read(std::uint64_t off, void* buffer, std::size_t n) const {
    HRESULT hr = Check();
    if (FAILED(hr))
        return hr;
    // A range that passes the end is refused, not cut short. Reading 0 bytes exactly at the end is
    // allowed.
    if (off > size_ || n > size_ - off)
        return STG_E_INVALIDFUNCTION;
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Finds the extent that holds off: the one before the first that starts later.
    auto it = std::upper_bound(extents_.begin(), extents_.end(), off,
                               [](std::uint64_t v, const Extent& e) { return v < e.logical; });
    if (n > 0 && it == extents_.begin())
        return STG_E_DOCFILECORRUPT;
    if (it != extents_.begin())
        --it;
    while (n > 0) {
        if (it == extents_.end())
            return STG_E_DOCFILECORRUPT;
        // Nonzero for the first extent at most, since the extents follow each other in the stream
        // without gaps. With {0, 2560, 1024} and {1024, 8192, 476}, reading 100 bytes at 1000
        // takes 24 from 3560 and then 76 from 8192.
        const std::uint64_t inExtent = off - it->logical;
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(n, it->length - inExtent));
        hr = file_->ReadExact(it->file + inExtent, out, chunk);
        // The buffer may already hold earlier chunks when a later read fails.
        if (FAILED(hr))
            return hr;
        out += chunk;
        off += chunk;
        n -= chunk;
        ++it;
    }
    return S_OK;
}

} // namespace ole::detail
