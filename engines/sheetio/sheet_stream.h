#pragma once
// A sheet in a stream: the worksheet item's contents in a versioned little-endian format of
// our own. No pointer or in-memory layout is ever stored.
//
//   header (16 bytes)
//     char[4]  "CVWS"
//     u16      format version (kSheetStreamVersion)
//     u16      0
//     u32      payload size in bytes
//     u32      hash of the payload, by the format (see PayloadHash)
//   payload
//     u16      default column width
//     u32      number format (notation << 16 | decimal places)
//     str      date picture (at most 79 bytes)
//     str      time picture (at most 79 bytes)
//     f64      zero date (day number)
//     u8       footer shown (0/1)
//     u8       insertion mode (0/1)
//     u32      titled columns, then each: u32 column, str title (at most 63 bytes)
//     u32      runs, then each: u32 column, u32 first row, u32 n, n cells
//   cell: i8 tag, then by tag
//     0-15     tag bytes of UTF-8 text
//     32       u32 length (above 15), then that many bytes of UTF-8 text (format 2 on)
//     17       10 bytes
//     19       i16
//     20       i32
//     22       f64, u8 display format, u8 mark (0 finite, 1 +inf, 0xFF -inf, 2 date)
//     18, -1   nothing (empty, missing)
//   str: u16 length, then the bytes
//
// Format 1 held texts of up to 15 bytes only; format 2 adds the long text cell; format 3 has a
// faster hash. All are read. A stream is read a piece at a time into a new sheet, which takes
// the place of the old one only when the whole stream has been read and checked: a stream that
// is not ours, of a newer version, truncated, failing its hash or holding anything outside the
// sheet's limits is refused and the sheet keeps what it held.

#include "engines/sheetgrid/sheet_api.h"

#include "platform/ole/storage.h"

#include <cstdint>
#include <string>

namespace sheetio {

inline constexpr std::uint16_t kSheetStreamVersion = 3;
// The first format with texts longer than 15 bytes, the first hashed by words, and the first
// hashed by words in eight lanes.
inline constexpr std::uint16_t kLongTextVersion = 2;
inline constexpr std::uint16_t kWordHashVersion = 2;
inline constexpr std::uint16_t kLaneHashVersion = 3;

enum class StreamResult {
    Done = 0,
    NoSheet = 1,   // no sheet or no stream given
    Truncated = 2, // the stream ended early, or could not be read
    NotASheet = 3, // the magic is wrong
    Newer = 4,     // written by a later version of the format
    Damaged = 5,   // the hash or the contents do not hold
    WriteFailed = 6,
};

StreamResult WriteSheet(const sheetgrid::Sheet& sheet, IStream* stream);
StreamResult ReadSheet(IStream* stream, sheetgrid::Sheet& sheet);

// The same over bytes in memory (for tests and fuzzing).
std::string EncodeSheet(const sheetgrid::Sheet& sheet);
StreamResult DecodeSheet(const std::string& bytes, sheetgrid::Sheet& sheet);

} // namespace sheetio
