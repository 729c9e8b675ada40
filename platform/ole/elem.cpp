/*
 * Turns the system clock into a FILETIME and moves GUIDs to and from a 16-byte form, with reader
 * and writer using the same offsets.
 */
#include "platform/ole/elem.h"

#include "platform/ole/cfb_format.h"

#include <chrono>

namespace ole::detail {

FILETIME FileTimeNow() {
    // 100-ns intervals between 1601-01-01 and 1970-01-01.
    constexpr std::uint64_t kEpochOffset = 116444736000000000ull;
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    // One tick is 100 ns, so a second after 1970 adds 10000000 to the offset.
    const std::uint64_t ticks = kEpochOffset + static_cast<std::uint64_t>(since1970 / 100);
    FILETIME t;
    t.dwLowDateTime = static_cast<DWORD>(ticks);
    t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return t;
}

GUID ReadGuid(const std::uint8_t* p) {
    GUID g;
    g.Data1 = Get32(p);
    g.Data2 = Get16(p + 4);
    g.Data3 = Get16(p + 6);
    // Data4 is a byte array, so it is copied unchanged.
    std::memcpy(g.Data4, p + 8, 8);
    return g;
}

void WriteGuid(std::uint8_t* p, const GUID& g) {
    Put32(p, g.Data1);
    Put16(p + 4, g.Data2);
    Put16(p + 6, g.Data3);
    std::memcpy(p + 8, g.Data4, 8);
}

} // namespace ole::detail
