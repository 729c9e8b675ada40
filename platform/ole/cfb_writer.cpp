#include "platform/ole/cfb_writer.h"

#include "platform/ole/cfb_format.h"

#include <algorithm>
#include <new>
#include <vector>

namespace ole::detail {

namespace {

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
        const std::uint64_t rest = written_ % unit;
        return rest == 0 ? S_OK : Zeros(static_cast<std::size_t>(unit - rest));
    }
    HRESULT Words(const std::vector<std::uint32_t>& words) {
        std::vector<std::uint8_t> bytes(words.size() * 4);
        for (std::size_t i = 0; i < words.size(); ++i)
            Put32(bytes.data() + 4 * i, words[i]);
        return Write(bytes.data(), bytes.size());
    }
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

} // namespace

HRESULT WriteCompoundFile(const Elem& root, Sink* sink) try {
    constexpr std::uint32_t ss = kWrittenSectorSize;
    constexpr std::uint32_t perSector = ss / 4;

    // Directory entries: the root first, then each storage's children together.
    std::vector<OutEntry> entries(1);
    entries[0].elem = &root;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].elem->IsStream() || entries[i].elem->children->empty())
            continue;
        const auto first = static_cast<std::uint32_t>(entries.size());
        for (const auto& [key, child] : *entries[i].elem->children) {
            OutEntry e;
            e.elem = child.get();
            entries.push_back(e);
        }
        const auto end = static_cast<std::uint32_t>(entries.size());
        int maxDepth = 0;
        entries[i].child = BuildTree(entries, first, end, 0, &maxDepth);
        for (std::uint32_t k = first; k < end; ++k)
            entries[k].color = (maxDepth > 0 && entries[k].depth == maxDepth) ? kColorRed : kColorBlack;
    }
    if (entries.size() >= kMaxRegSect)
        return STG_E_DOCFILETOOLARGE;

    // Streams: small ones in the mini stream, the others in sectors of their own.
    std::uint64_t miniSectors = 0;
    std::uint64_t bigSectors = 0;
    for (auto& e : entries) {
        if (!e.elem->IsStream())
            continue;
        e.size = e.elem->Size();
        if (e.size == 0)
            continue;
        if (e.size < kMiniStreamCutoff) {
            e.start = static_cast<std::uint32_t>(miniSectors);
            miniSectors += Ceil(e.size, kMiniSectorSize);
        } else {
            bigSectors += Ceil(e.size, ss);
        }
    }
    const std::uint64_t miniStreamSize = miniSectors * kMiniSectorSize;
    const std::uint64_t miniStreamSectors = Ceil(miniStreamSize, ss);
    const std::uint64_t miniFatSectors = Ceil(miniSectors * 4, ss);
    const std::uint64_t dirSectors = Ceil(entries.size() * kDirEntrySize, ss);
    const std::uint64_t fixed = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
    std::uint64_t fatSectors = 0;
    std::uint64_t difatSectors = 0;
    for (;;) {
        const std::uint64_t f = Ceil(fixed + fatSectors + difatSectors, perSector);
        const std::uint64_t d = f > kHeaderDifatEntries ? Ceil(f - kHeaderDifatEntries, perSector - 1) : 0;
        if (f == fatSectors && d == difatSectors)
            break;
        fatSectors = f;
        difatSectors = d;
    }
    const std::uint64_t total = fatSectors + difatSectors + fixed;
    if (total >= kMaxRegSect)
        return STG_E_DOCFILETOOLARGE;

    // Sector order: FAT, DIFAT, directory, mini FAT, mini stream, large streams.
    const auto difatStart = static_cast<std::uint32_t>(fatSectors);
    const auto dirStart = static_cast<std::uint32_t>(difatStart + difatSectors);
    const auto miniFatStart = static_cast<std::uint32_t>(dirStart + dirSectors);
    const auto miniStreamStart = static_cast<std::uint32_t>(miniFatStart + miniFatSectors);
    auto next = static_cast<std::uint32_t>(miniStreamStart + miniStreamSectors);

    std::vector<std::uint32_t> fat(static_cast<std::size_t>(fatSectors * perSector), kFreeSect);
    auto chain = [&fat](std::uint32_t start, std::uint64_t count) {
        for (std::uint64_t k = 0; k < count; ++k)
            fat[start + k] = (k + 1 < count) ? static_cast<std::uint32_t>(start + k + 1) : kEndOfChain;
    };
    for (std::uint32_t s = 0; s < fatSectors; ++s)
        fat[s] = kFatSect;
    for (std::uint32_t s = difatStart; s < dirStart; ++s)
        fat[s] = kDifSect;
    chain(dirStart, dirSectors);
    chain(miniFatStart, miniFatSectors);
    chain(miniStreamStart, miniStreamSectors);
    for (auto& e : entries) {
        if (!e.elem->IsStream() || e.size < kMiniStreamCutoff)
            continue;
        e.start = next;
        const std::uint64_t count = Ceil(e.size, ss);
        chain(next, count);
        next += static_cast<std::uint32_t>(count);
    }
    entries[0].start = miniStreamSize > 0 ? miniStreamStart : kEndOfChain;
    entries[0].size = miniStreamSize;

    std::vector<std::uint32_t> miniFat(static_cast<std::size_t>(miniFatSectors * perSector), kFreeSect);
    for (const auto& e : entries) {
        if (!e.elem->IsStream() || e.size == 0 || e.size >= kMiniStreamCutoff)
            continue;
        const std::uint64_t count = Ceil(e.size, kMiniSectorSize);
        for (std::uint64_t k = 0; k < count; ++k)
            miniFat[e.start + k] =
                (k + 1 < count) ? static_cast<std::uint32_t>(e.start + k + 1) : kEndOfChain;
    }

    // Header.
    std::uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kSignature, sizeof kSignature);
    Put16(header + kHdrMinorVersion, 0x003E);
    Put16(header + kHdrMajorVersion, 3);
    Put16(header + kHdrByteOrder, 0xFFFE);
    Put16(header + kHdrSectorShift, 9);
    Put16(header + kHdrMiniSectorShift, 6);
    Put32(header + kHdrDirSectors, 0);
    Put32(header + kHdrFatSectors, static_cast<std::uint32_t>(fatSectors));
    Put32(header + kHdrFirstDirSector, dirStart);
    Put32(header + kHdrTransaction, 0);
    Put32(header + kHdrMiniCutoff, kMiniStreamCutoff);
    Put32(header + kHdrFirstMiniFat, miniFatSectors > 0 ? miniFatStart : kEndOfChain);
    Put32(header + kHdrMiniFatSectors, static_cast<std::uint32_t>(miniFatSectors));
    Put32(header + kHdrFirstDifat, difatSectors > 0 ? difatStart : kEndOfChain);
    Put32(header + kHdrDifatSectors, static_cast<std::uint32_t>(difatSectors));
    for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        Put32(header + kHdrDifat + 4 * i, i < fatSectors ? i : kFreeSect);

    SectorWriter out(sink);
    HRESULT hr = out.Write(header, sizeof header);
    if (SUCCEEDED(hr))
        hr = out.Words(fat);
    if (SUCCEEDED(hr) && difatSectors > 0) {
        // Each DIFAT sector lists 127 FAT sectors after the first 109, then the next one.
        std::vector<std::uint32_t> difat(static_cast<std::size_t>(difatSectors * perSector), kFreeSect);
        std::uint32_t fatIndex = kHeaderDifatEntries;
        for (std::uint64_t d = 0; d < difatSectors; ++d) {
            std::uint32_t* block = difat.data() + d * perSector;
            for (std::uint32_t i = 0; i + 1 < perSector && fatIndex < fatSectors; ++i)
                block[i] = fatIndex++;
            block[perSector - 1] =
                d + 1 < difatSectors ? static_cast<std::uint32_t>(difatStart + d + 1) : kEndOfChain;
        }
        hr = out.Words(difat);
    }
    if (SUCCEEDED(hr)) {
        std::vector<std::uint8_t> dir(static_cast<std::size_t>(dirSectors * ss), 0);
        for (std::size_t i = 0; i < dirSectors * ss / kDirEntrySize; ++i) {
            std::uint8_t* p = dir.data() + i * kDirEntrySize;
            Put32(p + kDirLeft, kNoStream);
            Put32(p + kDirRight, kNoStream);
            Put32(p + kDirChild, kNoStream);
            if (i >= entries.size())
                continue;
            const OutEntry& e = entries[i];
            const Meta& m = e.elem->meta;
            const std::u16string_view name =
                i == 0 ? std::u16string_view(u"Root Entry") : m.name.utf16.view();
            for (std::size_t k = 0; k < name.size() && k < 31; ++k)
                Put16(p + kDirName + 2 * k, name[k]);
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
            Put32(p + kDirStart, e.elem->IsStream() || i == 0 ? e.start : 0);
            Put64(p + kDirSize, e.elem->IsStream() || i == 0 ? e.size : 0);
        }
        hr = out.Write(dir.data(), dir.size());
    }
    if (SUCCEEDED(hr))
        hr = out.Words(miniFat);
    std::vector<std::uint8_t> buffer(256 * 1024);
    for (const auto& e : entries) {
        if (FAILED(hr))
            break;
        if (!e.elem->IsStream() || e.size == 0 || e.size >= kMiniStreamCutoff)
            continue;
        hr = out.Content(*e.elem, &buffer);
        if (SUCCEEDED(hr))
            hr = out.PadTo(kMiniSectorSize);
    }
    if (SUCCEEDED(hr))
        hr = out.PadTo(ss);
    for (const auto& e : entries) {
        if (FAILED(hr))
            break;
        if (!e.elem->IsStream() || e.size < kMiniStreamCutoff)
            continue;
        hr = out.Content(*e.elem, &buffer);
        if (SUCCEEDED(hr))
            hr = out.PadTo(ss);
    }
    return hr;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

} // namespace ole::detail
