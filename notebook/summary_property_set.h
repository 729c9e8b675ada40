#pragma once
// The standard summary-information property set, as other programs read it to show a
// file's title, author, keywords and comments. Only the string properties can be given a
// value; the file times, counts, thumbnail and security are written without one. Strings
// are stored in Windows-1252 (the set carries no code page), unmappable characters as "?".
//
// Layout written (little-endian):
//   header (48 bytes): 0xFFFE, format 0, the system version (the low word of GetVersion,
//     then 16 bits of zero), class id = FMTID_SummaryInformation, section count 1,
//     FMTID_SummaryInformation, section offset 48;
//   section: its size, the property count 18, 18 pairs of id and offset (ids 2 to 19);
//     values: ids 10-13 (12 bytes of zero each), 14, 15, 16, 19 (8 bytes of zero each),
//     17 (4 bytes of zero), then ids 2-9 and 18: a string with a value is type 30, its byte
//     count with the terminating zero, the bytes and the zero padded to 4 bytes; one without
//     a value is 4 bytes of zero.

#include "platform/ole/guid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct IStream;

// {F29F85E0-4FF9-1068-AB91-08002B27B3D9}
inline constexpr GUID FMTID_SummaryInformation{
    0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};

// Property ids of the summary set that carry text.
enum SummaryPropertyId : DWORD {
    PIDSI_TITLE = 2,
    PIDSI_SUBJECT = 3,
    PIDSI_AUTHOR = 4,
    PIDSI_KEYWORDS = 5,
    PIDSI_COMMENTS = 6,
    PIDSI_TEMPLATE = 7,
    PIDSI_LASTAUTHOR = 8,
    PIDSI_REVNUMBER = 9,
    PIDSI_APPNAME = 18,
};

class CSummaryPropertySet {
public:
    // Sets a string property (ids 2-9 and 18; others are ignored). An empty text leaves the
    // property without a value.
    void SetString(DWORD id, const std::string& text);
    // The bytes of the whole set.
    std::vector<std::uint8_t> Build() const;
    // Writes the set at the stream's position; the stream's result code on failure.
    HRESULT WriteTo(IStream* stream) const;

private:
    static int SlotOf(DWORD id);
    // Windows-1252 text of ids 2-9 then 18; empty means no value.
    std::array<std::string, 9> strings_;
};
