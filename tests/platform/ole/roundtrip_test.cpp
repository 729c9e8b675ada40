// Trees of storages and streams written to a file and read back.

#include "ole_test_util.h"

#include "platform/ole/compobj.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <map>

using namespace oletest;

namespace {

// Writes compound files to disk, drops the handles, opens the files again and compares the content
// with what went in. The writing half of a test sits in a block of its own, so its references are
// gone before the second open. Nothing reaches the file until the root is committed, so that
// commit comes last in the block. Expected bytes are not kept: Pattern is called again with the
// same size and seed, so both halves must use the same pairs.
const CLSID kRootClass{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};
const CLSID kSubClass{0xCAFEBABE, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

// A failure is only recorded here, because the ASSERT macros of GoogleTest need a function
// returning void. A caller that cannot go on without a root tests the returned reference itself.
Ref<IStorage> Create(const std::string& path) {
    Ref<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
    return root;
}

Ref<IStorage> Open(const std::string& path, DWORD mode = kRootOpen) {
    Ref<IStorage> root;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, mode, nullptr, 0, root.Out()), S_OK);
    return root;
}

} // namespace

// Sizes around the mini-stream cutoff and sector sizes, non-ASCII names, class ids and
// state bits on storages and on the root all come back as they were written.
TEST(RoundTrip, TreeOfStoragesAndStreams) {
    TempDir dir;
    const std::string path = dir.File("tree.cfb");
    // In the format a stream below 4096 bytes lives in the mini stream, in 64-byte pieces, and
    // from 4096 on in ordinary sectors. So 4095 and 4096 are stored in different ways, while 63,
    // 64, 511 and 512 end just before or exactly on a boundary. 70000 bytes take 137 sectors of
    // 512, more than the 128 entries of one FAT sector.
    const std::map<std::string, std::size_t> sizes = {{"empty", 0},    {"one", 1},       {"s63", 63},
                                                      {"s64", 64},     {"s511", 511},    {"s512", 512},
                                                      {"s4095", 4095}, {"s4096", 4096},  {"s4097", 4097},
                                                      {"Grüße", 1000}, {"数据列", 5000}, {"📈 chart", 70000}};
    {
        auto root = Create(path);
        ASSERT_TRUE(root);
        ASSERT_EQ(WriteClassStg(root.get(), kRootClass), S_OK);
        // The map iterates in byte order of its keys, not in the order written above: "Grüße" gets
        // seed 1, "empty" 2. The reading loop starts at 1 again and walks the same map, so the
        // seeds match up.
        std::uint32_t seed = 1;
        for (const auto& [name, size] : sizes)
            ASSERT_EQ(PutStream(root.get(), name.c_str(), Pattern(size, seed++)), S_OK) << name;
        Ref<IStorage> sub;
        ASSERT_EQ(root->CreateStorage("Sub", kSubCreate, 0, 0, sub.Out()), S_OK);
        ASSERT_EQ(sub->SetClass(kSubClass), S_OK);
        ASSERT_EQ(sub->SetStateBits(0x00F0, 0xFFFF), S_OK);
        ASSERT_EQ(PutStream(sub.get(), "inner", Pattern(300, 99)), S_OK);
        Ref<IStorage> deeper;
        ASSERT_EQ(sub->CreateStorage("Deeper", kDirectCreate, 0, 0, deeper.Out()), S_OK);
        ASSERT_EQ(PutStream(deeper.get(), "x", Pattern(9000, 7)), S_OK);
        deeper.Reset();
        // Deeper is direct and has already changed Sub. Sub's commit hands its content to the
        // root, and the root's commit writes it out; the other way round the file would lack what
        // is inside Sub.
        ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
        sub.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    auto root = Open(path, kRootRead);
    ASSERT_TRUE(root);
    CLSID clsid;
    ASSERT_EQ(ReadClassStg(root.get(), &clsid), S_OK);
    EXPECT_EQ(clsid, kRootClass);
    std::uint32_t seed = 1;
    for (const auto& [name, size] : sizes) {
        // The expected data of "empty" is an empty vector, so the status is checked as well;
        // starting from E_FAIL, it is S_OK only if GetStream sets it.
        HRESULT hr = E_FAIL;
        EXPECT_EQ(GetStream(root.get(), name.c_str(), &hr), Pattern(size, seed++)) << name;
        EXPECT_EQ(hr, S_OK) << name;
    }
    Ref<IStorage> sub;
    // Lookup ignores case, while Stat reports the spelling given at creation. Stat allocates that
    // name, so the caller frees it.
    ASSERT_EQ(root->OpenStorage("sub", nullptr, kStreamRead, nullptr, 0, sub.Out()), S_OK);
    STATSTG stat;
    ASSERT_EQ(sub->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_STREQ(stat.pwcsName, "Sub");
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(stat.clsid, kSubClass);
    EXPECT_EQ(stat.grfStateBits, 0x00F0u);
    EXPECT_EQ(GetStream(sub.get(), "inner"), Pattern(300, 99));
    Ref<IStorage> deeper;
    ASSERT_EQ(sub->OpenStorage("Deeper", nullptr, kStreamRead, nullptr, 0, deeper.Out()), S_OK);
    EXPECT_EQ(GetStream(deeper.get(), "x"), Pattern(9000, 7));
}

// Names are at most 31 UTF-16 units: a character outside the basic plane counts two.
TEST(RoundTrip, NameLengthLimit) {
    TempDir dir;
    const std::string path = dir.File("names.cfb");
    const std::string u31(31, 'n');
    const std::string u32(32, 'n');
    // Neither bytes nor characters give the limit: pair30 has 31 characters but 32 units and is
    // refused, accents has 32 bytes but 31 units and is accepted.
    const std::string pair29 = std::string(29, 'p') + "😀";  // 31 units
    const std::string pair30 = std::string(30, 'q') + "😀";  // 32 units
    const std::string accents = std::string(30, 'a') + "é"; // 31 units, 32 bytes
    {
        auto root = Create(path);
        ASSERT_TRUE(root);
        EXPECT_EQ(PutStream(root.get(), u31.c_str(), Pattern(5, 1)), S_OK);
        EXPECT_EQ(PutStream(root.get(), pair29.c_str(), Pattern(6, 2)), S_OK);
        EXPECT_EQ(PutStream(root.get(), accents.c_str(), Pattern(7, 3)), S_OK);
        Ref<IStream> stream;
        EXPECT_EQ(root->CreateStream(u32.c_str(), kStreamWrite, 0, 0, stream.Out()), STG_E_INVALIDNAME);
        EXPECT_EQ(root->CreateStream(pair30.c_str(), kStreamWrite, 0, 0, stream.Out()), STG_E_INVALIDNAME);
        Ref<IStorage> storage;
        EXPECT_EQ(root->CreateStorage(u32.c_str(), kSubCreate, 0, 0, storage.Out()), STG_E_INVALIDNAME);
        // An empty name, the four characters the format reserves, and a broken UTF-8 sequence:
        // 0xC3 announces a second byte in the range 0x80 to 0xBF, and 0x28 is not one.
        for (const char* bad : {"", "a/b", "a\\b", "a:b", "wow!", "\xC3\x28"})
            EXPECT_EQ(root->CreateStream(bad, kStreamWrite, 0, 0, stream.Out()), STG_E_INVALIDNAME) << bad;
        EXPECT_EQ(root->CreateStream(nullptr, kStreamWrite, 0, 0, stream.Out()), STG_E_INVALIDPOINTER);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    auto root = Open(path);
    EXPECT_EQ(GetStream(root.get(), u31.c_str()), Pattern(5, 1));
    EXPECT_EQ(GetStream(root.get(), pair29.c_str()), Pattern(6, 2));
    EXPECT_EQ(GetStream(root.get(), accents.c_str()), Pattern(7, 3));
    EXPECT_EQ(Names(root.get()).size(), 3u);
}

// Names compare case-blind after simple upper-casing, and elements are listed in the
// format's order: shorter names first, then by upper-cased code units.
TEST(RoundTrip, CaseBlindNamesAndOrder) {
    TempDir dir;
    const std::string path = dir.File("order.cfb");
    {
        auto root = Create(path);
        for (const char* name : {"zz", "b", "aaa", "A", "Äpfel", "straße", "ab"})
            PutText(root.get(), name, name);
        Ref<IStream> stream;
        EXPECT_EQ(root->CreateStream("B", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Out()),
                  STG_E_FILEALREADYEXISTS);
        EXPECT_EQ(root->CreateStream("äPFEL", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Out()),
                  STG_E_FILEALREADYEXISTS);
        // Sharp s has no single upper-case letter: "STRASSE" is another name.
        EXPECT_EQ(root->CreateStream("STRASSE", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Out()),
                  S_OK);
        stream.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    auto root = Open(path);
    EXPECT_EQ(GetText(root.get(), "ÄPFEL"), "Äpfel");
    EXPECT_EQ(GetText(root.get(), "STRAßE"), "straße");
    // Lengths in UTF-16 units are 1, 1, 2, 2, 3, 5, 6 and 7. Counted in UTF-8 bytes, "straße"
    // would tie with "STRASSE" at 7 and, as S sorts before ß, come after it.
    const std::vector<std::string> expected = {"A", "b", "ab", "zz", "aaa", "Äpfel", "straße", "STRASSE"};
    EXPECT_EQ(Names(root.get()), expected);
}

// Large streams need the DIFAT (more than 109 FAT sectors) and many entries need many
// directory sectors; both read back intact.
TEST(RoundTrip, ManyMegabytesAndThousandsOfEntries) {
    TempDir dir;
    const std::string path = dir.File("big.cfb");
    // 25165947 bytes fill 49153 sectors of 512 bytes, which takes at least 385 FAT sectors of 128
    // entries. The header has room for 109, the rest need the DIFAT.
    constexpr std::size_t kBig = 24 * 1024 * 1024 + 123;
    constexpr int kStreams = 3000;
    constexpr int kStorages = 300;
    {
        auto root = Create(path);
        ASSERT_EQ(PutStream(root.get(), "big", Pattern(kBig, 42)), S_OK);
        for (int i = 0; i < kStreams; ++i) {
            const std::string name = "s" + std::to_string(i);
            ASSERT_EQ(PutStream(root.get(), name.c_str(), Pattern(static_cast<std::size_t>(i % 5000), i)),
                      S_OK);
        }
        for (int i = 0; i < kStorages; ++i) {
            const std::string name = "st" + std::to_string(i);
            Ref<IStorage> sub;
            ASSERT_EQ(root->CreateStorage(name.c_str(), kDirectCreate, 0, 0, sub.Out()), S_OK);
            ASSERT_EQ(PutStream(sub.get(), "a", Pattern(10, i)), S_OK);
            ASSERT_EQ(PutStream(sub.get(), "b", Pattern(5000, i)), S_OK);
        }
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    auto root = Open(path, kRootRead);
    ASSERT_TRUE(root);
    EXPECT_TRUE(GetStream(root.get(), "big") == Pattern(kBig, 42));
    // Steps of 7 and 13 sample 429 streams and 24 storages; the count at the end covers the rest,
    // and only direct children of the root enter it.
    for (int i = 0; i < kStreams; i += 7) {
        const std::string name = "s" + std::to_string(i);
        EXPECT_EQ(GetStream(root.get(), name.c_str()), Pattern(static_cast<std::size_t>(i % 5000), i))
            << name;
    }
    for (int i = 0; i < kStorages; i += 13) {
        const std::string name = "st" + std::to_string(i);
        Ref<IStorage> sub;
        ASSERT_EQ(root->OpenStorage(name.c_str(), nullptr, kStreamRead, nullptr, 0, sub.Out()), S_OK);
        EXPECT_EQ(GetStream(sub.get(), "a"), Pattern(10, i));
        EXPECT_EQ(GetStream(sub.get(), "b"), Pattern(5000, i));
    }
    EXPECT_EQ(Names(root.get()).size(), static_cast<std::size_t>(1 + kStreams + kStorages));
}
