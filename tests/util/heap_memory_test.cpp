// Memory blocks and byte routines.
#include "util/heap_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks two kinds of memory block and the byte routines that work on them. Blocks from
// AllocHeapBlock go back through FreeHeapBlock and those from AllocZeroed through FreeMemory; the
// pairs are not mixed. The byte routines run on small buffers whose every byte can be compared.
TEST(HeapMemory, BlocksAreUsableAndFreedByTheirOwnKind) {
    void* block = AllocHeapBlock(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LockHeapBlock(block), block);
    std::memset(block, 0x5A, 64);
    UnlockHeapBlock(block);
    FreeHeapBlock(block);
    FreeHeapBlock(nullptr);

    void* empty = AllocHeapBlock(0);
    EXPECT_NE(empty, nullptr) << "a block of no bytes is not a failure";
    FreeHeapBlock(empty);

    auto* zeroed = static_cast<unsigned char*>(AllocZeroed(300));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(zeroed[i], 0) << i;
    }
    // The result tells whether there was a block to free: 1 for a block, even one of no bytes, and
    // 0 for null.
    EXPECT_EQ(FreeMemory(zeroed), 1);
    EXPECT_EQ(FreeMemory(nullptr), 0);
    void* none = AllocZeroed(0);
    EXPECT_NE(none, nullptr);
    EXPECT_EQ(FreeMemory(none), 1);
}

TEST(HeapMemory, FillAndCopyWorkByteByByteForward) {
    unsigned char bytes[8] = {};
    // Only the low byte of the value is used, so 0x1FF fills with 0xFF.
    EXPECT_EQ(FillBytes(bytes, 0x1FF, 5), bytes);
    const unsigned char filled[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, filled, 8), 0);

    // Copying onto itself one byte further on repeats the first byte, as a forward copy does.
    char run[] = "abcdef";
    // Each step reads the byte just written, so 'a' spreads over positions 1 to 4. A memmove would
    // give "aabcdf" instead.
    CopyBytes(run + 1, run, 4);
    EXPECT_STREQ(run, "aaaaaf");
    char other[4] = "xyz";
    CopyBytes(other, "pq", 2);
    EXPECT_STREQ(other, "pqz");
    CopyBytes(other, "!!", 0);
    EXPECT_STREQ(other, "pqz");
}

TEST(HeapMemory, CompareBytesAsSignedValues) {
    const struct {
        const char* first;
        const char* second;
        std::size_t count;
        // Compared exactly, so the routine must return -1, 0 or 1 and not just a value of the
        // right sign.
        int result;
    } cases[] = {
        {"abc", "abd", 3, -1},   {"abd", "abc", 3, 1},    {"abc", "abd", 2, 0},
        {"abc", "xyz", 0, 0},    {"\x80", "\x7F", 1, -1}, // 0x80 is -128 as a signed byte
        {"\x7F", "\xFF", 1, 1},                           // 0xFF is -1
        {"a\0b", "a\0c", 3, -1},                          // a zero byte does not end the comparison
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareBytes(c.first, c.second, c.count), c.result) << c.first << " / " << c.second;
    }
}

} // namespace
