#pragma once
// The hash a sheet stream's header keeps of its payload, by the stream's format: format 1
// hashes the payload byte by byte with FNV-1a (32 bits); format 2 takes its 64-bit
// little-endian words (the last one padded with zeros) one after the other with FNV-1a (64
// bits); format 3 deals the words in turn to eight such hashes, which then take each other's
// values as words, in order, into a ninth. Formats 2 and 3 fold the result to 32 bits as
// low ^ high. Eight hashes side by side check a stream of a million cells several times
// faster than one.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sheetio {

class PayloadHash {
public:
    // Every piece added but the last is a multiple of this many bytes long.
    static constexpr std::size_t kPiece = 64;

    explicit PayloadHash(std::uint16_t version);
    void Add(const char* data, std::size_t size);
    std::uint32_t Value() const;

private:
    static constexpr std::size_t kLanes = 8;

    std::uint16_t version_;
    std::uint32_t bytes_;                     // format 1
    std::array<std::uint64_t, kLanes> lanes_; // format 2 uses the first only
    std::size_t words_ = 0;                   // words taken, for the lane of the next one
};

} // namespace sheetio
