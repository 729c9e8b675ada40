// The run-length packing of stored contents: vectors worked out from the format's tokens.

#include "util/run_length.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Repeat(BYTE b, std::size_t n) {
    return Bytes(n, b);
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Block {
    BYTE* data = nullptr;
    DWORD length = 0;
    ~Block() { delete[] data; }
    Bytes Contents() const { return data ? Bytes(data, data + length) : Bytes(); }
};

Block Pack(const Bytes& in) {
    Block b;
    b.length = PackRunLength(&b.data, in.data(), static_cast<DWORD>(in.size()));
    return b;
}

// The packed input sits in a block of exactly its size, so reading past it is caught.
Block Unpack(const Bytes& in) {
    auto exact = std::make_unique<BYTE[]>(in.size());
    std::copy(in.begin(), in.end(), exact.get());
    Block b;
    b.length = UnpackRunLength(&b.data, exact.get(), static_cast<DWORD>(in.size()));
    return b;
}

struct Vector {
    const char* what;
    Bytes plain;
    Bytes packed;
};

// 00 N B is a run of N (3 to 255), 00 00 a single zero, any other byte itself.
const std::vector<Vector>& Vectors() {
    static const std::vector<Vector> vectors{
        {"a run, then a zero and a literal",
         {0x41, 0x41, 0x41, 0x41, 0x00, 0x42},
         {0x00, 0x04, 0x41, 0x00, 0x00, 0x42}},
        {"300 zeros", Repeat(0x00, 300), {0x00, 0xFF, 0x00, 0x00, 0x2D, 0x00}},
        {"two equal bytes are two literals", {0x41, 0x41}, {0x41, 0x41}},
        {"a single zero", {0x00}, {0x00, 0x00}},
        {"two zeros", {0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}},
        {"three zeros", {0x00, 0x00, 0x00}, {0x00, 0x03, 0x00}},
        {"a run of 255", Repeat(0x41, 255), {0x00, 0xFF, 0x41}},
        {"a run of 256", Repeat(0x41, 256), {0x00, 0xFF, 0x41, 0x41}},
        {"a run of 257", Repeat(0x41, 257), {0x00, 0xFF, 0x41, 0x41, 0x41}},
        {"a run of 258", Repeat(0x41, 258), {0x00, 0xFF, 0x41, 0x00, 0x03, 0x41}},
        {"256 zeros", Repeat(0x00, 256), {0x00, 0xFF, 0x00, 0x00, 0x00}},
        {"literals", {0x41, 0x42, 0x41, 0xFF}, {0x41, 0x42, 0x41, 0xFF}},
        {"runs side by side", Join({Repeat(0x07, 3), Repeat(0x08, 4)}), {0x00, 0x03, 0x07, 0x00, 0x04, 0x08}},
    };
    return vectors;
}

} // namespace

TEST(RunLength, PacksAndUnpacksTheVectors) {
    for (const Vector& v : Vectors()) {
        const Block packed = Pack(v.plain);
        EXPECT_EQ(packed.Contents(), v.packed) << v.what;
        EXPECT_EQ(packed.length, v.packed.size()) << v.what;
        const Block unpacked = Unpack(v.packed);
        EXPECT_EQ(unpacked.Contents(), v.plain) << v.what;
        EXPECT_EQ(unpacked.length, v.plain.size()) << v.what;
    }
}

TEST(RunLength, EmptyGivesNoBlock) {
    BYTE* block = reinterpret_cast<BYTE*>(1);
    const BYTE byte = 0x41;
    EXPECT_EQ(PackRunLength(&block, &byte, 0), 0u);
    EXPECT_EQ(block, nullptr);
    block = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(UnpackRunLength(&block, &byte, 0), 0u);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(PackRunLength(nullptr, &byte, 1), 0u);
    EXPECT_EQ(UnpackRunLength(nullptr, &byte, 1), 0u);
}

// A token cut short at the end of the input refuses the whole input; nothing past the
// input is read.
TEST(RunLength, TruncatedTokensAreRefused) {
    for (const Bytes& cut : {Bytes{0x00}, Bytes{0x00, 0x04}, Bytes{0x41, 0x00}, Bytes{0x00, 0x04, 0x41, 0x00},
                             Bytes{0x00, 0x00, 0x00}, Bytes{0x00, 0xFF, 0x00, 0x00, 0x2D}}) {
        const Block b = Unpack(cut);
        EXPECT_EQ(b.length, 0u);
        EXPECT_EQ(b.data, nullptr);
    }
    // Cut between tokens, the input is whole: 00 04 41 | 00 00 | 42.
    EXPECT_EQ(Unpack({0x00, 0x04, 0x41, 0x00, 0x00}).Contents(), (Bytes{0x41, 0x41, 0x41, 0x41, 0x00}));
}

TEST(RunLength, EveryTruncationOfEveryVector) {
    for (const Vector& v : Vectors()) {
        for (std::size_t n = 1; n < v.packed.size(); ++n) {
            const Block b =
                Unpack(Bytes(v.packed.begin(), v.packed.begin() + static_cast<std::ptrdiff_t>(n)));
            // Either refused, or whole tokens that unpack to the start of the original.
            EXPECT_EQ(b.length == 0, b.data == nullptr) << v.what << ", " << n << " bytes";
            ASSERT_LE(b.length, v.plain.size());
            const Bytes contents = b.Contents();
            EXPECT_TRUE(std::equal(contents.begin(), contents.end(), v.plain.begin()))
                << v.what << ", " << n << " bytes";
        }
    }
}

TEST(RunLength, ShortRunTokensAreRead) {
    // The packer never writes runs of 1 or 2, but a run token counts what it says.
    EXPECT_EQ(Unpack({0x00, 0x01, 0x41, 0x00, 0x02, 0x00}).Contents(), (Bytes{0x41, 0x00, 0x00}));
}

TEST(RunLength, RandomContentsSurviveTheTrip) {
    std::mt19937 random(42);
    for (int round = 0; round < 200; ++round) {
        Bytes plain;
        const std::size_t size = random() % 2000;
        while (plain.size() < size) {
            // Runs of every length, of zeros and of other bytes.
            const BYTE b = (random() % 3 == 0) ? 0 : static_cast<BYTE>(random());
            const std::size_t run = 1 + random() % (random() % 4 == 0 ? 600 : 4);
            plain.insert(plain.end(), std::min(run, size - plain.size()), b);
        }
        const Block packed = Pack(plain);
        EXPECT_EQ(packed.length == 0, plain.empty());
        EXPECT_LE(packed.length, 2 * plain.size());
        EXPECT_EQ(Unpack(packed.Contents()).Contents(), plain) << "round " << round;
    }
}
