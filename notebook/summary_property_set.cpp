/*
 * Turns up to nine text properties into the byte image of a property set and writes it to a
 * stream. SetString stores converted text in the slot that SlotOf finds; Build appends header,
 * pairs and values, putting zeros where a size or offset is not yet known and patching them later;
 * WriteTo sends the result in one call. The order of kStringIds ties the slots of strings_ to
 * their ids, so the two must stay the same length.
 */
#include "notebook/summary_property_set.h"

#include "platform/ole/storage.h"
#include "platform/win/text_encoding.h"
#include "platform/win/winapi.h"

namespace {

// The string properties in the order their values are written.
constexpr DWORD kStringIds[] = {2, 3, 4, 5, 6, 7, 8, 9, 18};

constexpr std::size_t kHeaderSize = 48;
// Nine strings and nine fixed values. Together the two tables must name each id from 2 to 19 once,
// or a pair would keep a zero offset.
constexpr DWORD kPropertyCount = 18;
constexpr DWORD kFirstPropertyId = 2;
constexpr DWORD VT_EMPTY = 0;
constexpr DWORD VT_LPSTR = 30;

// The fixed-size values (ids and sizes), in the order they follow the section's pairs.
struct FixedValue {
    DWORD id;
    // Counts the four-byte type in front as well, so a zeroed value reads as VT_EMPTY.
    DWORD size;
};
constexpr FixedValue kFixedValues[] = {
    {10, 12}, {11, 12}, {12, 12}, {13, 12}, // file times
    {14, 8},  {15, 8},  {16, 8},  {19, 8},  // counts and security
    {17, 4},                                // thumbnail
};

void Put16(std::vector<std::uint8_t>& out, WORD value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Overwrites four bytes already in the buffer; it never grows it, so at + 4 must not exceed the
// size.
void Set32(std::vector<std::uint8_t>& out, std::size_t at, DWORD value) {
    for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF);
}

// The first three fields are numbers and go low byte first; Data4 is a byte array and keeps its
// order.
void PutGuid(std::vector<std::uint8_t>& out, const GUID& guid) {
    Put32(out, guid.Data1);
    Put16(out, guid.Data2);
    Put16(out, guid.Data3);
    out.insert(out.end(), std::begin(guid.Data4), std::end(guid.Data4));
}

} // namespace

int CSummaryPropertySet::SlotOf(DWORD id) {
    for (int slot = 0; slot < static_cast<int>(std::size(kStringIds)); ++slot) {
        if (kStringIds[slot] == id)
            return slot;
    }
    return -1;
}

void CSummaryPropertySet::SetString(DWORD id, const std::string& text) {
    const int slot = SlotOf(id);
    // Converting here means Build can take text.size() as the stored byte count. An unknown id has
    // slot -1 and is dropped.
    if (slot >= 0)
        strings_[static_cast<std::size_t>(slot)] = win::Utf8ToCp1252(text);
}

std::vector<std::uint8_t> CSummaryPropertySet::Build() const {
    std::vector<std::uint8_t> out;
    Put16(out, 0xFFFE);
    Put16(out, 0);
    Put32(out, GetVersion() & 0xFFFFu);
    PutGuid(out, FMTID_SummaryInformation);
    Put32(out, 1);
    PutGuid(out, FMTID_SummaryInformation);
    Put32(out, static_cast<DWORD>(kHeaderSize));

    // Offsets count from this position, not from the start of the buffer. The first value, id 10,
    // follows 8 bytes of size and count and 18 pairs of 8 bytes, so its offset is 152.
    const std::size_t section = out.size();
    Put32(out, 0); // size, filled in at the end
    Put32(out, kPropertyCount);
    const std::size_t pairs = out.size();
    for (DWORD id = kFirstPropertyId; id < kFirstPropertyId + kPropertyCount; ++id) {
        Put32(out, id);
        Put32(out, 0); // offset, filled in as the value is written
    }
    auto placeValue = [&](DWORD id) {
        // Must run just before the value is appended, since the current end of the buffer becomes
        // its offset. Pairs are found by id: id 10 has its offset field at pairs + 68.
        Set32(out, pairs + (id - kFirstPropertyId) * 8 + 4, static_cast<DWORD>(out.size() - section));
    };
    for (const FixedValue& value : kFixedValues) {
        placeValue(value.id);
        out.insert(out.end(), value.size, 0);
    }
    for (std::size_t slot = 0; slot < std::size(kStringIds); ++slot) {
        placeValue(kStringIds[slot]);
        const std::string& text = strings_[slot];
        if (text.empty()) {
            Put32(out, VT_EMPTY);
            continue;
        }
        Put32(out, VT_LPSTR);
        // The count includes the terminating zero but not the padding. "Plot" gives 5, and its
        // value takes 4 + 4 + 5 = 13 bytes, padded to 16 so that the next one starts aligned.
        Put32(out, static_cast<DWORD>(text.size() + 1));
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
        while ((out.size() - section) % 4 != 0)
            out.push_back(0);
    }
    // The section size includes its own four bytes and all padding.
    Set32(out, section, static_cast<DWORD>(out.size() - section));
    return out;
}

HRESULT CSummaryPropertySet::WriteTo(IStream* stream) const {
    const std::vector<std::uint8_t> bytes = Build();
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (FAILED(hr))
        return hr;
    // A stream can report success after taking fewer bytes, so a short write is turned into an
    // error here.
    return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}
