#pragma once
// A page in its storage: the stream kContentsStream ("GPDoc Contents") holds the page and
// every object below it in a versioned little-endian format of our own. No pointer, handle
// or in-memory layout is stored: objects are numbered in the order they are written.
//
//   header (20 bytes)
//     char[4]  "CVPG"
//     u16      format version (kPageStreamVersion)
//     u16      0
//     u32      payload size in bytes
//     u64      the first 8 bytes of the payload's SHA-256, little-endian
//   payload
//     u32      objects; the first is the page, each parent comes before its children
//     object   u8 kind, u32 parent (1 + the parent's number; 0 for the page only),
//              u16 attributes, then each: u16 code, value
//     value    by the attribute's type: integers and flags u32; a text u32 length then the
//              UTF-8 bytes; a real f64; a rectangle 4 x i32 (left, top, right, bottom).
//              Attributes naming another object hold 1 + its number, 0 for none.
//
// Children keep their order. Attributes the stream leaves out keep their initial values. A
// stream that is not ours, newer, truncated, failing its checksum or holding anything the
// schema refuses (a kind, code, value, count or parent) is refused whole and the page keeps
// what it held.

#include "engines/pagewin/model/page_engine.h"
#include "platform/ole/storage.h"

#include <cstdint>
#include <string>

namespace pagewin {

inline constexpr std::uint16_t kPageStreamVersion = 1;

enum class PageStreamResult {
    Done = 0,
    NoPage = 1,    // the handle names no page, or no storage or stream was given
    Truncated = 2, // the stream ended early or could not be read
    NotAPage = 3,  // the magic is wrong
    Newer = 4,     // written by a later version of the format
    Damaged = 5,   // the checksum or the contents do not hold
    WriteFailed = 6,
};

// The page and everything below it, as stream bytes.
std::string EncodePage(const ObjectStore& store, Handle page);
// Replaces the page's attributes and objects with those the bytes hold, or changes nothing.
PageStreamResult DecodePage(const std::string& bytes, ObjectStore& store, Handle page);

// The same through the page's storage: the stream kContentsStream, made or replaced.
PageStreamResult SavePage(const ObjectStore& store, Handle page, IStorage* storage);
PageStreamResult LoadPage(IStorage* storage, ObjectStore& store, Handle page);

} // namespace pagewin
