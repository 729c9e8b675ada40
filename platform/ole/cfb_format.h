/*
 * Lets the header and the directory entries be handled as plain byte buffers: an offset from here
 * is added to the start of the structure, and a Get or Put helper moves the integer at that place.
 * The helpers work byte by byte, so neither the host's byte order nor the field's alignment
 * matters. They check no bounds; the caller must have the whole field in the buffer.
 */
#pragma once
// Constants of the compound-file format and little-endian field access.

#include <cstdint>
#include <cstring>

namespace ole::detail {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
// From here up the values are markers, not sector numbers, so a chain link must be tested for them
// before it is turned into a file offset.
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
// The same bits as kFreeSect, but for the links between directory entries, which hold entry
// numbers.
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

constexpr std::uint32_t kHeaderSize = 512;
// These entries fill the header exactly: 0x4C + 109 * 4 = 512.
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kDirEntrySize = 128;
constexpr std::uint32_t kWrittenSectorSize = 512;

// Header field offsets.
constexpr std::size_t kHdrMinorVersion = 0x18;
constexpr std::size_t kHdrMajorVersion = 0x1A;
constexpr std::size_t kHdrByteOrder = 0x1C;
constexpr std::size_t kHdrSectorShift = 0x1E;
constexpr std::size_t kHdrMiniSectorShift = 0x20;
constexpr std::size_t kHdrDirSectors = 0x28;
constexpr std::size_t kHdrFatSectors = 0x2C;
constexpr std::size_t kHdrFirstDirSector = 0x30;
constexpr std::size_t kHdrTransaction = 0x34;
constexpr std::size_t kHdrMiniCutoff = 0x38;
constexpr std::size_t kHdrFirstMiniFat = 0x3C;
constexpr std::size_t kHdrMiniFatSectors = 0x40;
constexpr std::size_t kHdrFirstDifat = 0x44;
constexpr std::size_t kHdrDifatSectors = 0x48;
constexpr std::size_t kHdrDifat = 0x4C;

// Directory entry field offsets.
constexpr std::size_t kDirName = 0x00;
// Counts bytes including the terminating null, so a name of 31 units gives 64.
constexpr std::size_t kDirNameLength = 0x40;
constexpr std::size_t kDirType = 0x42;
constexpr std::size_t kDirColor = 0x43;
constexpr std::size_t kDirLeft = 0x44;
constexpr std::size_t kDirRight = 0x48;
constexpr std::size_t kDirChild = 0x4C;
constexpr std::size_t kDirClsid = 0x50;
constexpr std::size_t kDirStateBits = 0x60;
constexpr std::size_t kDirCreated = 0x64;
constexpr std::size_t kDirModified = 0x6C;
constexpr std::size_t kDirStart = 0x74;
constexpr std::size_t kDirSize = 0x78;

constexpr std::uint8_t kColorRed = 0;
constexpr std::uint8_t kColorBlack = 1;

inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would reach the sign
    // bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t Get64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Get32(p)) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void Put64(std::uint8_t* p, std::uint64_t v) {
    Put32(p, static_cast<std::uint32_t>(v));
    Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

} // namespace ole::detail
