// The sheet stream's payload hashes.

#include "engines/sheetio/payload_hash.h"

#include "engines/sheetio/sheet_stream.h"

#include <cstring>

namespace sheetio {
namespace {

// Carries a hash across calls of Add, in bytes_ for the oldest format and in lanes_ for the later
// ones. The version given at construction picks the path in both Add and Value. Value works on a
// copy, so asking for it leaves the running state as it was.
constexpr std::uint32_t kBasis32 = 2166136261u;
constexpr std::uint32_t kPrime32 = 16777619u;
constexpr std::uint64_t kBasis64 = 14695981039346656037ull;
constexpr std::uint64_t kPrime64 = 1099511628211ull;

// Bytes past size stay zero: "abc" gives 0x636261.
std::uint64_t Word(const char* data, std::size_t size) {
    std::uint64_t word = 0;
    std::memcpy(&word, data, size < 8 ? size : 8); // the build is little-endian
    return word;
}

std::uint32_t Fold(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace

PayloadHash::PayloadHash(std::uint16_t version) : version_(version), bytes_(kBasis32) {
    lanes_.fill(kBasis64);
}

void PayloadHash::Add(const char* data, std::size_t size) {
    if (version_ < kWordHashVersion) {
        for (std::size_t i = 0; i < size; ++i)
            bytes_ = (bytes_ ^ static_cast<unsigned char>(data[i])) * kPrime32;
        return;
    }
    std::size_t i = 0;
    if (version_ < kLaneHashVersion) {
        // A tail shorter than eight bytes is padded, so a short piece before the last would change
        // the hash.
        for (; i < size; i += 8)
            lanes_[0] = (lanes_[0] ^ Word(data + i, size - i)) * kPrime64;
        return;
    }
    // Whole rounds of eight words, each to its own lane, while the lanes are in step.
    if (words_ % kLanes == 0) {
        for (; i + 8 * kLanes <= size; i += 8 * kLanes)
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                lanes_[lane] = (lanes_[lane] ^ Word(data + i + 8 * lane, 8)) * kPrime64;
        words_ += i / 8;
    }
    // Takes what whole rounds leave: 70 bytes make one round, then a padded six-byte word for lane
    // 0, and words_ ends at 9.
    for (; i < size; i += 8, ++words_) {
        std::uint64_t& lane = lanes_[words_ % kLanes];
        lane = (lane ^ Word(data + i, size - i)) * kPrime64;
    }
}

std::uint32_t PayloadHash::Value() const {
    if (version_ < kWordHashVersion)
        return bytes_;
    if (version_ < kLaneHashVersion)
        return Fold(lanes_[0]);
    // Lanes that took no word still add their basis.
    std::uint64_t hash = kBasis64;
    for (const std::uint64_t lane : lanes_)
        hash = (hash ^ lane) * kPrime64;
    return Fold(hash);
}

} // namespace sheetio
