// The bytes we write, checked against the compound-file format as publicly described:
// the header of a version 3 file, the FAT, and the directory whose siblings form a
// red-black tree ordered by the format's name rule. A small reader here, independent of
// the library's, walks the raw bytes.

#include "ole_test_util.h"

#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace oletest;

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kNone = 0xFFFFFFFF;

struct Entry {
    std::u16string name;
    int type = 0;
    int color = 0;
    std::uint32_t left = kNone, right = kNone, child = kNone;
};

// Reads the FAT through the header and DIFAT, then the directory chain.
std::vector<Entry> Directory(const std::vector<std::uint8_t>& file,
                             std::vector<std::uint32_t>* fatOut = nullptr) {
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t count = U32(file, 0x2C);
    for (std::uint32_t i = 0; i < 109 && fatSectors.size() < count; ++i)
        fatSectors.push_back(U32(file, 0x4C + 4 * i));
    for (std::uint32_t d = U32(file, 0x44); fatSectors.size() < count; d = U32(file, 512 + 512 * d + 508)) {
        for (std::uint32_t i = 0; i < 127 && fatSectors.size() < count; ++i)
            fatSectors.push_back(U32(file, 512 + 512 * d + 4 * i));
    }
    std::vector<std::uint32_t> fat;
    for (std::uint32_t s : fatSectors) {
        for (std::uint32_t i = 0; i < 128; ++i)
            fat.push_back(U32(file, 512 + 512 * s + 4 * i));
    }
    std::vector<Entry> entries;
    for (std::uint32_t s = U32(file, 0x30); s != kEnd; s = fat.at(s)) {
        for (std::uint32_t i = 0; i < 4; ++i) {
            const std::size_t at = 512 + 512 * s + 128 * i;
            Entry e;
            const std::uint16_t length = U16(file, at + 0x40);
            for (std::size_t k = 0; k + 1 < length / 2u; ++k)
                e.name.push_back(static_cast<char16_t>(U16(file, at + 2 * k)));
            e.type = file[at + 0x42];
            e.color = file[at + 0x43];
            e.left = U32(file, at + 0x44);
            e.right = U32(file, at + 0x48);
            e.child = U32(file, at + 0x4C);
            entries.push_back(e);
        }
    }
    if (fatOut != nullptr)
        *fatOut = fat;
    return entries;
}

// The format's order for the ASCII names of these tests: shorter first, then upper case.
bool Less(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = (a[i] >= u'a' && a[i] <= u'z') ? a[i] - 32 : a[i];
        const char16_t y = (b[i] >= u'a' && b[i] <= u'z') ? b[i] - 32 : b[i];
        if (x != y)
            return x < y;
    }
    return false;
}

// Checks one storage's sibling tree; answers its black height and counts its nodes.
int CheckTree(const std::vector<Entry>& entries, std::uint32_t node, bool parentRed,
              const std::u16string* low, const std::u16string* high, int* nodes) {
    if (node == kNone)
        return 1;
    const Entry& e = entries.at(node);
    ++*nodes;
    const bool red = e.color == 0;
    EXPECT_FALSE(red && parentRed) << "two red nodes in a row";
    if (low != nullptr) {
        EXPECT_TRUE(Less(*low, e.name));
    }
    if (high != nullptr) {
        EXPECT_TRUE(Less(e.name, *high));
    }
    const int left = CheckTree(entries, e.left, red, low, &e.name, nodes);
    const int right = CheckTree(entries, e.right, red, &e.name, high, nodes);
    EXPECT_EQ(left, right) << "black heights differ";
    return left + (red ? 0 : 1);
}

} // namespace

TEST(Format, HeaderAndFatOfAnEmptyFile) {
    TempDir dir;
    const std::string path = dir.File("empty.cfb");
    {
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    const auto file = ReadFileBytes(path);
    // Header, one FAT sector and one directory sector.
    ASSERT_EQ(file.size(), 3u * 512);
    const std::vector<std::uint8_t> signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    for (std::size_t i = 8; i < 24; ++i)
        EXPECT_EQ(file[i], 0) << "header class id";
    EXPECT_EQ(U16(file, 0x18), 0x003E); // minor version
    EXPECT_EQ(U16(file, 0x1A), 0x0003); // major version
    EXPECT_EQ(U16(file, 0x1C), 0xFFFE); // byte order
    EXPECT_EQ(U16(file, 0x1E), 9);      // 512-byte sectors
    EXPECT_EQ(U16(file, 0x20), 6);      // 64-byte mini sectors
    EXPECT_EQ(U32(file, 0x28), 0u);     // directory sector count: 0 in version 3
    EXPECT_EQ(U32(file, 0x2C), 1u);     // FAT sectors
    EXPECT_EQ(U32(file, 0x34), 0u);     // transaction signature
    EXPECT_EQ(U32(file, 0x38), 4096u);  // mini stream cutoff
    EXPECT_EQ(U32(file, 0x3C), kEnd);   // no mini FAT
    EXPECT_EQ(U32(file, 0x40), 0u);
    EXPECT_EQ(U32(file, 0x44), kEnd); // no DIFAT sectors
    EXPECT_EQ(U32(file, 0x48), 0u);
    const std::uint32_t fatSector = U32(file, 0x4C);
    for (std::uint32_t i = 1; i < 109; ++i)
        EXPECT_EQ(U32(file, 0x4C + 4 * i), kFree);
    std::vector<std::uint32_t> fat;
    const auto entries = Directory(file, &fat);
    EXPECT_EQ(fat.at(fatSector), kFatSector);
    EXPECT_EQ(fat.at(U32(file, 0x30)), kEnd); // a directory of one sector
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, u"Root Entry");
    EXPECT_EQ(entries[0].type, 5);
    EXPECT_EQ(entries[0].child, kNone);
    EXPECT_EQ(U32(file, 512 + 512 * U32(file, 0x30) + 0x74), kEnd); // empty mini stream
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(entries[i].type, 0) << "unused entry";
        EXPECT_EQ(entries[i].left, kNone);
        EXPECT_EQ(entries[i].child, kNone);
    }
}

// Every storage's children form a red-black tree in the format's name order, whatever
// their number, and every entry is reached exactly once.
TEST(Format, SiblingsFormARedBlackTree) {
    TempDir dir;
    const std::string path = dir.File("tree.cfb");
    const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 33, 100, 1000};
    {
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
        for (int n : counts) {
            Ref<IStorage> sub;
            ASSERT_EQ(root->CreateStorage(("n" + std::to_string(n)).c_str(), kDirectCreate, 0, 0, sub.Out()),
                      S_OK);
            for (int i = 0; i < n; ++i) {
                // Names of several lengths and both cases.
                std::string name = (i % 3 == 0   ? "Item"
                                    : i % 3 == 1 ? "x"
                                                 : "longer name ") +
                                   std::to_string(i);
                PutText(sub.get(), name.c_str(), "");
            }
        }
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    const auto entries = Directory(ReadFileBytes(path));
    int total = 0;
    std::function<void(std::uint32_t)> visitStorage = [&](std::uint32_t index) {
        const Entry& storage = entries.at(index);
        int nodes = 0;
        if (storage.child != kNone) {
            EXPECT_EQ(entries.at(storage.child).color, 1) << "the top of a tree is black";
        }
        CheckTree(entries, storage.child, false, nullptr, nullptr, &nodes);
        total += nodes;
        std::vector<std::uint32_t> stack;
        if (storage.child != kNone)
            stack.push_back(storage.child);
        while (!stack.empty()) {
            const std::uint32_t i = stack.back();
            stack.pop_back();
            const Entry& e = entries.at(i);
            if (e.type == 1)
                visitStorage(i);
            if (e.left != kNone)
                stack.push_back(e.left);
            if (e.right != kNone)
                stack.push_back(e.right);
        }
    };
    visitStorage(0);
    int expected = static_cast<int>(counts.size());
    for (int n : counts)
        expected += n;
    EXPECT_EQ(total, expected);
}
