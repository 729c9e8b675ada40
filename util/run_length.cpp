/*
 * Packs bytes into run-length tokens and unpacks them again. Packing goes over the source once and
 * enlarges its block as it writes; unpacking goes over the input twice, first to check and
 * measure, then to fill a block of the exact size. Both set the caller's pointer to null before
 * working, so it holds a block only on success.
 */
#include "util/run_length.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr BYTE kEscape = 0x00;
constexpr std::size_t kLongestRun = 255;
constexpr std::size_t kShortestRun = 3;
constexpr std::uint64_t kLargestLength = 0xFFFFFFFFu;

} // namespace

DWORD PackRunLength(BYTE** packed, const BYTE* source, DWORD length) {
    if (!packed)
        return 0;
    *packed = nullptr;
    if (!source || length == 0)
        return 0;
    BYTE* block = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
    // The 3 is the length of the longest token, so one enlargement makes room for the next token
    // even when length / 4 is 0.
    const std::size_t growth = length / 4 + 3;
    std::size_t i = 0;
    while (i < length) {
        const BYTE b = source[i];
        std::size_t run = 1;
        // The bound is tested before the byte is read. Runs stop at 255 to fit the count byte: 300
        // equal bytes B become 00 FF B and 00 2D B.
        while (i + run < length && source[i + run] == b && run < kLongestRun)
            ++run;
        if (used + 3 > capacity) {
            const std::size_t larger = capacity + growth;
            BYTE* grown = new (std::nothrow) BYTE[larger];
            if (!grown) {
                delete[] block;
                return 0;
            }
            if (used)
                std::memcpy(grown, block, used);
            delete[] block;
            block = grown;
            capacity = larger;
        }
        if (run >= kShortestRun) {
            block[used++] = kEscape;
            block[used++] = static_cast<BYTE>(run);
            block[used++] = b;
            i += run;
        } else if (b == kEscape) {
            // A count of 0 cannot come from a run, as runs start at 3, so it can mark a literal
            // zero. Two zeros pass here twice and give 00 00 00 00.
            block[used++] = kEscape;
            block[used++] = kEscape;
            ++i;
        } else {
            block[used++] = b;
            ++i;
        }
    }
    // A lone zero takes two bytes, so the packed form can be longer than the source and exceed a
    // DWORD.
    if (used > kLargestLength) {
        delete[] block;
        return 0;
    }
    *packed = block;
    return static_cast<DWORD>(used);
}

DWORD UnpackRunLength(BYTE** unpacked, const BYTE* packed, DWORD length) {
    if (!unpacked)
        return 0;
    *unpacked = nullptr;
    if (!packed || length == 0)
        return 0;
    // First pass: check every token and add up the size.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < length;) {
        if (packed[i] != kEscape) {
            ++total;
            ++i;
            continue;
        }
        if (i + 1 >= length)
            return 0;
        const BYTE count = packed[i + 1];
        if (count == 0) {
            ++total;
            i += 2;
            continue;
        }
        if (i + 2 >= length)
            return 0;
        // Counts of 1 and 2 are accepted too, although PackRunLength does not write them.
        total += count;
        i += 3;
    }
    // Three input bytes can stand for 255, so the sum is kept in 64 bits and tested before it is
    // cut to a DWORD.
    if (total > kLargestLength)
        return 0;
    BYTE* block = new (std::nothrow) BYTE[total];
    if (!block)
        return 0;
    // Second pass: the tokens are known to be whole.
    std::size_t out = 0;
    for (std::size_t i = 0; i < length;) {
        if (packed[i] != kEscape) {
            block[out++] = packed[i++];
        } else if (packed[i + 1] == 0) {
            block[out++] = kEscape;
            i += 2;
        } else {
            std::memset(block + out, packed[i + 2], packed[i + 1]);
            out += packed[i + 1];
            i += 3;
        }
    }
    *unpacked = block;
    return static_cast<DWORD>(total);
}
