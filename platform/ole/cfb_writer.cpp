/*
 * Turns an element tree into the bytes of a compound file by planning the layout in memory, then
 * sending it to a sink from front to back. The tree is flattened into a vector of entries whose
 * indexes become directory entry numbers, and the later steps share that vector. Planning fills in
 * stream sizes and the small streams' places; building the FAT fills in where the large streams
 * and the root's mini stream start, so both must run before the directory is built. Nothing seeks,
 * so the order of the writes has to match the order of the sectors in Layout.
 */
#include "platform/ole/cfb_writer.h"

#include "platform/ole/cfb_format.h"

#include <algorithm>
#include <new>
#include <vector>

namespace ole::detail {

namespace {

// One directory entry in the making. The links are indexes into the entry vector, so they survive
// its growth and can be written out as they are. The defaults suit an empty stream: no chain and
// size 0. The element is borrowed from the tree being written.
struct OutEntry {
    const Elem* elem = nullptr;
    std::uint32_t left = kNoStream;
    std::uint32_t right = kNoStream;
    std::uint32_t child = kNoStream;
    std::uint8_t color = kColorBlack;
    int depth = 0; // depth in its sibling tree
    std::uint32_t start = kEndOfChain;
    std::uint64_t size = 0;
};

// Units needed to hold the value, rounded up: 100 bytes in units of 64 give (100 + 63) / 64 = 2,
// and 0 gives 0.
std::uint64_t Ceil(std::uint64_t value, std::uint64_t unit) {
    return (value + unit - 1) / unit;
}

// A balanced search tree over entries [lo, hi) of one storage, already in name order.
// Built by midpoints, every path from the top to a missing child has the same number of
// nodes, give or take one in the deepest row; colouring that row red (unless it is the
// top) makes it a valid red-black tree.
std::uint32_t BuildTree(std::vector<OutEntry>& entries, std::uint32_t lo, std::uint32_t hi, int depth,
                        int* maxDepth) {
    if (lo >= hi)
        return kNoStream;
    // Of two middles this takes the later one. Entries 1 to 4 put 3 at the top, 2 and 4 below it,
    // and 1 under 2 in the deepest row.
    const std::uint32_t mid = lo + (hi - lo) / 2;
    entries[mid].depth = depth;
    *maxDepth = std::max(*maxDepth, depth);
    entries[mid].left = BuildTree(entries, lo, mid, depth + 1, maxDepth);
    entries[mid].right = BuildTree(entries, mid + 1, hi, depth + 1, maxDepth);
    return mid;
}

void PutFileTime(std::uint8_t* p, const FILETIME& t) {
    Put32(p, t.dwLowDateTime);
    Put32(p + 4, t.dwHighDateTime);
}

// Forwards bytes to a borrowed sink and counts them from the first byte of the file, which is how
// PadTo finds the boundaries. Bytes sent to the sink around this class would not be counted, and
// later padding would come out wrong.
class SectorWriter {
public:
    explicit SectorWriter(Sink* sink) : sink_(sink) {}
    HRESULT Write(const void* data, std::size_t n) {
        written_ += n;
        return sink_->Write(data, n);
    }
    HRESULT Zeros(std::size_t n) {
        static const std::uint8_t zeros[kWrittenSectorSize] = {};
        while (n > 0) {
            const std::size_t chunk = std::min(n, sizeof zeros);
            const HRESULT hr = Write(zeros, chunk);
            if (FAILED(hr))
                return hr;
            n -= chunk;
        }
        return S_OK;
    }
    // Pads with zeros up to a multiple of `unit`.
    HRESULT PadTo(std::uint64_t unit) {
        // With 100 bytes written and a unit of 64 the rest is 36, so 28 zeros follow. On a
        // boundary nothing is added.
        const std::uint64_t rest = written_ % unit;
        return rest == 0 ? S_OK : Zeros(static_cast<std::size_t>(unit - rest));
    }
    HRESULT Words(const std::vector<std::uint32_t>& words) {
        std::vector<std::uint8_t> bytes(words.size() * 4);
        for (std::size_t i = 0; i < words.size(); ++i)
            Put32(bytes.data() + 4 * i, words[i]);
        return Write(bytes.data(), bytes.size());
    }
    // Copies a stream piece by piece, so a large one is not held in memory whole. The buffer's
    // size sets the piece and must not be 0, or the offset would never move. The element must
    // still have the size PlanLayout saw, since the chains are already fixed.
    HRESULT Content(const Elem& e, std::vector<std::uint8_t>* buffer) {
        const std::uint64_t size = e.Size();
        for (std::uint64_t off = 0; off < size;) {
            const std::size_t chunk =
                static_cast<std::size_t>(std::min<std::uint64_t>(buffer->size(), size - off));
            HRESULT hr = e.content->Read(off, buffer->data(), chunk);
            if (SUCCEEDED(hr))
                hr = Write(buffer->data(), chunk);
            if (FAILED(hr))
                return hr;
            off += chunk;
        }
        return S_OK;
    }

private:
    Sink* sink_;
    std::uint64_t written_ = 0;
};

// Where each part of the file goes, in sectors: FAT, DIFAT, directory, mini FAT, mini
// stream, then the large streams.
struct Layout {
    // Counts whole mini sectors, so it includes the padding after the small streams. The root
    // entry reports this size.
    std::uint64_t miniStreamSize = 0;
    std::uint64_t miniStreamSectors = 0;
    std::uint64_t miniFatSectors = 0;
    std::uint64_t dirSectors = 0;
    std::uint64_t fatSectors = 0;
    std::uint64_t difatSectors = 0;
    // The first sector of each part. Numbering begins after the header, and the FAT comes first at
    // sector 0, so it needs no field.
    std::uint32_t difatStart = 0;
    std::uint32_t dirStart = 0;
    std::uint32_t miniFatStart = 0;
    std::uint32_t miniStreamStart = 0;
    std::uint32_t bigStart = 0;
};

constexpr std::uint32_t kSector = kWrittenSectorSize;
constexpr std::uint32_t kWordsPerSector = kSector / 4;

// Directory entries: the root first, then each storage's children together, each group a
// balanced tree.
std::vector<OutEntry> ListEntries(const Elem& root) {
    // The vector is both the result and the work queue: a storage appends its children at the end
    // and the loop reaches them later. Entries are addressed by index because push_back may move
    // them; the children container being walked lies outside the vector and is not disturbed.
    std::vector<OutEntry> entries(1);
    entries[0].elem = &root;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].elem->IsStream() || entries[i].elem->children->empty())
            continue;
        // The children occupy the unbroken range [first, end) that BuildTree needs. Their order
        // comes from the container, so that has to be the name order of the format.
        const auto first = static_cast<std::uint32_t>(entries.size());
        for (const auto& [key, child] : *entries[i].elem->children) {
            OutEntry e;
            e.elem = child.get();
            entries.push_back(e);
        }
        const auto end = static_cast<std::uint32_t>(entries.size());
        // A lone child leaves this at 0 and stays black. Of two children the second becomes the
        // black top and the first, at depth 1, is red.
        int maxDepth = 0;
        entries[i].child = BuildTree(entries, first, end, 0, &maxDepth);
        for (std::uint32_t k = first; k < end; ++k)
            entries[k].color = (maxDepth > 0 && entries[k].depth == maxDepth) ? kColorRed : kColorBlack;
    }
    return entries;
}

// Sizes the streams, places the small ones in the mini stream, and lays out the sectors.
// False when the file would have more sectors than the format can number.
bool PlanLayout(std::vector<OutEntry>& entries, Layout* out) {
    Layout& layout = *out;
    std::uint64_t miniSectors = 0;
    std::uint64_t bigSectors = 0;
    for (auto& e : entries) {
        if (!e.elem->IsStream())
            continue;
        e.size = e.elem->Size();
        // An empty stream takes no sector and keeps kEndOfChain as its start.
        if (e.size == 0)
            continue;
        // A small stream's start is a mini sector number within the mini stream. Streams of 100
        // and 64 bytes get starts 0 and 2 and leave the counter at 3. WriteStreams has to visit
        // the entries in this same order.
        if (e.size < kMiniStreamCutoff) {
            e.start = static_cast<std::uint32_t>(miniSectors);
            miniSectors += Ceil(e.size, kMiniSectorSize);
        } else {
            // A large stream's start depends on the size of the tables before it, so only the
            // space is counted here and BuildFat sets the start.
            bigSectors += Ceil(e.size, kSector);
        }
    }
    // Nine mini sectors make 576 bytes, hence two sectors of mini stream, and 36 bytes of mini
    // FAT, hence one sector.
    layout.miniStreamSize = miniSectors * kMiniSectorSize;
    layout.miniStreamSectors = Ceil(layout.miniStreamSize, kSector);
    layout.miniFatSectors = Ceil(miniSectors * 4, kSector);
    layout.dirSectors = Ceil(entries.size() * kDirEntrySize, kSector);
    const std::uint64_t fixed =
        layout.dirSectors + layout.miniFatSectors + layout.miniStreamSectors + bigSectors;
    // The FAT also has to number its own sectors and the DIFAT's, so the counts are raised until
    // they repeat. With 128 other sectors the first round gives 1 FAT sector, the second needs
    // room for 129 and gives 2, and the third confirms 2. The counts never shrink from one round
    // to the next, so the loop settles on the smallest pair that fits.
    std::uint64_t fatSectors = 0;
    std::uint64_t difatSectors = 0;
    for (;;) {
        const std::uint64_t f = Ceil(fixed + fatSectors + difatSectors, kWordsPerSector);
        const std::uint64_t d =
            f > kHeaderDifatEntries ? Ceil(f - kHeaderDifatEntries, kWordsPerSector - 1) : 0;
        if (f == fatSectors && d == difatSectors)
            break;
        fatSectors = f;
        difatSectors = d;
    }
    layout.fatSectors = fatSectors;
    layout.difatSectors = difatSectors;
    const std::uint64_t total = fatSectors + difatSectors + fixed;
    // Checked before the part starts are narrowed to 32 bits below; none of them exceeds the
    // total.
    if (total >= kMaxRegSect)
        return false;

    layout.difatStart = static_cast<std::uint32_t>(fatSectors);
    layout.dirStart = static_cast<std::uint32_t>(layout.difatStart + difatSectors);
    layout.miniFatStart = static_cast<std::uint32_t>(layout.dirStart + layout.dirSectors);
    layout.miniStreamStart = static_cast<std::uint32_t>(layout.miniFatStart + layout.miniFatSectors);
    layout.bigStart = static_cast<std::uint32_t>(layout.miniStreamStart + layout.miniStreamSectors);

    return true;
}

// The FAT; the large streams and the root's mini stream get their first sectors.
std::vector<std::uint32_t> BuildFat(std::vector<OutEntry>& entries, const Layout& layout) {
    auto next = layout.bigStart;
    // The table fills whole sectors, so the words past the file's last sector stay kFreeSect.
    std::vector<std::uint32_t> fat(static_cast<std::size_t>(layout.fatSectors * kWordsPerSector), kFreeSect);
    // Links a run of consecutive sectors: start 5 and count 3 set word 5 to 6, word 6 to 7 and
    // word 7 to kEndOfChain. A count of 0 writes nothing, which covers a file without small
    // streams.
    auto chain = [&fat](std::uint32_t start, std::uint64_t count) {
        for (std::uint64_t k = 0; k < count; ++k)
            fat[start + k] = (k + 1 < count) ? static_cast<std::uint32_t>(start + k + 1) : kEndOfChain;
    };
    // FAT and DIFAT sectors form no chain in the FAT; their marks keep them from being taken for
    // free space.
    for (std::uint32_t s = 0; s < layout.fatSectors; ++s)
        fat[s] = kFatSect;
    for (std::uint32_t s = layout.difatStart; s < layout.dirStart; ++s)
        fat[s] = kDifSect;
    chain(layout.dirStart, layout.dirSectors);
    chain(layout.miniFatStart, layout.miniFatSectors);
    chain(layout.miniStreamStart, layout.miniStreamSectors);
    for (auto& e : entries) {
        // Empty streams are skipped here as well, since 0 is below the cutoff.
        if (!e.elem->IsStream() || e.size < kMiniStreamCutoff)
            continue;
        e.start = next;
        const std::uint64_t count = Ceil(e.size, kSector);
        chain(next, count);
        next += static_cast<std::uint32_t>(count);
    }
    // The root has no stream of its own, so its start and size fields describe the mini stream.
    // BuildDirectory reads them from the entry.
    entries[0].start = layout.miniStreamSize > 0 ? layout.miniStreamStart : kEndOfChain;
    entries[0].size = layout.miniStreamSize;

    return fat;
}

// The mini FAT: one chain a small stream.
std::vector<std::uint32_t> BuildMiniFat(const std::vector<OutEntry>& entries, const Layout& layout) {
    std::vector<std::uint32_t> miniFat(static_cast<std::size_t>(layout.miniFatSectors * kWordsPerSector),
                                       kFreeSect);
    for (const auto& e : entries) {
        if (!e.elem->IsStream() || e.size == 0 || e.size >= kMiniStreamCutoff)
            continue;
        // A 100-byte stream starting at mini sector 4 sets word 4 to 5 and word 5 to kEndOfChain.
        const std::uint64_t count = Ceil(e.size, kMiniSectorSize);
        for (std::uint64_t k = 0; k < count; ++k)
            miniFat[e.start + k] =
                (k + 1 < count) ? static_cast<std::uint32_t>(e.start + k + 1) : kEndOfChain;
    }

    return miniFat;
}

void BuildHeader(const Layout& layout, std::uint8_t* header) {
    std::memcpy(header, kSignature, sizeof kSignature);
    Put16(header + kHdrMinorVersion, 0x003E);
    Put16(header + kHdrMajorVersion, 3);
    Put16(header + kHdrByteOrder, 0xFFFE);
    // These are shifts: 1 << 9 is the 512-byte sector and 1 << 6 the 64-byte mini sector. They
    // have to change together with the size constants used for the layout.
    Put16(header + kHdrSectorShift, 9);
    Put16(header + kHdrMiniSectorShift, 6);
    // Version 3 keeps this count at 0; a reader follows the directory's chain from its first
    // sector instead.
    Put32(header + kHdrDirSectors, 0);
    Put32(header + kHdrFatSectors, static_cast<std::uint32_t>(layout.fatSectors));
    Put32(header + kHdrFirstDirSector, layout.dirStart);
    Put32(header + kHdrTransaction, 0);
    Put32(header + kHdrMiniCutoff, kMiniStreamCutoff);
    Put32(header + kHdrFirstMiniFat, layout.miniFatSectors > 0 ? layout.miniFatStart : kEndOfChain);
    Put32(header + kHdrMiniFatSectors, static_cast<std::uint32_t>(layout.miniFatSectors));
    Put32(header + kHdrFirstDifat, layout.difatSectors > 0 ? layout.difatStart : kEndOfChain);
    Put32(header + kHdrDifatSectors, static_cast<std::uint32_t>(layout.difatSectors));
    // The FAT occupies sectors 0 upwards without a gap, so slot i simply names sector i.
    for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        Put32(header + kHdrDifat + 4 * i, i < layout.fatSectors ? i : kFreeSect);
}

// Each DIFAT sector lists 127 FAT sectors after the first 109, then the next one.
std::vector<std::uint32_t> BuildDifat(const Layout& layout) {
    std::vector<std::uint32_t> difat(static_cast<std::size_t>(layout.difatSectors * kWordsPerSector),
                                     kFreeSect);
    // With 300 FAT sectors, 191 are left after the header's, which takes two DIFAT sectors: the
    // first lists 109 to 235, the second 236 to 299, and its unused slots stay kFreeSect.
    std::uint32_t fatIndex = kHeaderDifatEntries;
    for (std::uint64_t d = 0; d < layout.difatSectors; ++d) {
        std::uint32_t* block = difat.data() + d * kWordsPerSector;
        for (std::uint32_t i = 0; i + 1 < kWordsPerSector && fatIndex < layout.fatSectors; ++i)
            block[i] = fatIndex++;
        block[kWordsPerSector - 1] =
            d + 1 < layout.difatSectors ? static_cast<std::uint32_t>(layout.difatStart + d + 1) : kEndOfChain;
    }
    return difat;
}

std::vector<std::uint8_t> BuildDirectory(const std::vector<OutEntry>& entries, const Layout& layout) {
    std::vector<std::uint8_t> dir(static_cast<std::size_t>(layout.dirSectors * kSector), 0);
    // Runs over every slot of the last sector too. Slots past the entries still need their links
    // set to kNoStream, because a zero would point at the root.
    for (std::size_t i = 0; i < layout.dirSectors * kSector / kDirEntrySize; ++i) {
        std::uint8_t* p = dir.data() + i * kDirEntrySize;
        Put32(p + kDirLeft, kNoStream);
        Put32(p + kDirRight, kNoStream);
        Put32(p + kDirChild, kNoStream);
        if (i >= entries.size())
            continue;
        const OutEntry& e = entries[i];
        const Meta& m = e.elem->meta;
        const std::u16string_view name = i == 0 ? std::u16string_view(u"Root Entry") : m.name.utf16.view();
        // At most 31 units are copied, so the terminating zero is already there from the cleared
        // buffer.
        for (std::size_t k = 0; k < name.size() && k < 31; ++k)
            Put16(p + kDirName + 2 * k, name[k]);
        // The length is in bytes and counts the terminator: "Root Entry" gives (10 + 1) * 2 = 22.
        Put16(p + kDirNameLength,
              static_cast<std::uint16_t>((std::min<std::size_t>(name.size(), 31) + 1) * 2));
        p[kDirType] = static_cast<std::uint8_t>(e.elem->kind);
        p[kDirColor] = e.color;
        Put32(p + kDirLeft, e.left);
        Put32(p + kDirRight, e.right);
        Put32(p + kDirChild, e.child);
        if (!e.elem->IsStream()) {
            WriteGuid(p + kDirClsid, m.clsid);
            Put32(p + kDirStateBits, m.stateBits);
            // The root's creation time belongs to the file itself.
            if (i != 0)
                PutFileTime(p + kDirCreated, m.ctime);
            PutFileTime(p + kDirModified, m.mtime);
        }
        // A storage below the root owns no sectors, so both fields are 0.
        Put32(p + kDirStart, e.elem->IsStream() || i == 0 ? e.start : 0);
        Put64(p + kDirSize, e.elem->IsStream() || i == 0 ? e.size : 0);
    }
    return dir;
}

// The streams' bytes: the small ones make up the mini stream, the others follow it.
HRESULT WriteStreams(SectorWriter& out, const std::vector<OutEntry>& entries) {
    HRESULT hr = S_OK;
    std::vector<std::uint8_t> buffer(256 * 1024);
    for (const auto& e : entries) {
        if (FAILED(hr))
            break;
        // Must choose the same streams in the same order as PlanLayout, or the mini sector numbers
        // would point at other streams' bytes.
        if (!e.elem->IsStream() || e.size == 0 || e.size >= kMiniStreamCutoff)
            continue;
        hr = out.Content(*e.elem, &buffer);
        if (SUCCEEDED(hr))
            hr = out.PadTo(kMiniSectorSize);
    }
    // Completes the last sector of the mini stream so that the large streams begin at bigStart.
    // Without small streams the count is already on a boundary.
    if (SUCCEEDED(hr))
        hr = out.PadTo(kSector);
    for (const auto& e : entries) {
        if (FAILED(hr))
            break;
        if (!e.elem->IsStream() || e.size < kMiniStreamCutoff)
            continue;
        hr = out.Content(*e.elem, &buffer);
        if (SUCCEEDED(hr))
            hr = out.PadTo(kSector);
    }
    return hr;
}

} // namespace

// Bytes already sent stay with the sink when a later step fails, and memory can run out after the
// header is written, so the caller has to discard a partial file.
HRESULT WriteCompoundFile(const Elem& root, Sink* sink) try {
    std::vector<OutEntry> entries = ListEntries(root);
    if (entries.size() >= kMaxRegSect)
        return STG_E_DOCFILETOOLARGE;
    Layout layout;
    if (!PlanLayout(entries, &layout))
        return STG_E_DOCFILETOOLARGE;
    // Must follow PlanLayout and precede BuildDirectory, which writes the starts set here.
    const std::vector<std::uint32_t> fat = BuildFat(entries, layout);
    const std::vector<std::uint32_t> miniFat = BuildMiniFat(entries, layout);
    std::uint8_t header[kHeaderSize] = {};
    BuildHeader(layout, header);

    SectorWriter out(sink);
    HRESULT hr = out.Write(header, sizeof header);
    if (SUCCEEDED(hr))
        hr = out.Words(fat);
    if (SUCCEEDED(hr) && layout.difatSectors > 0)
        hr = out.Words(BuildDifat(layout));
    if (SUCCEEDED(hr))
        hr = out.Write(BuildDirectory(entries, layout).data(),
                       static_cast<std::size_t>(layout.dirSectors * kSector));
    // Without small streams the table is empty and the sink receives a write of 0 bytes.
    if (SUCCEEDED(hr))
        hr = out.Words(miniFat);
    if (SUCCEEDED(hr))
        hr = WriteStreams(out, entries);
    return hr;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

} // namespace ole::detail
