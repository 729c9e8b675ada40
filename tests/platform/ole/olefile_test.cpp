// An independent reader, python3-olefile, reads what we write: the tree, the bytes of
// every stream, and the class ids of the root and the storages.

#include "external_programs.h"
#include "ole_test_util.h"

#include "platform/ole/compobj.h"
#include "platform/ole/guid.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <unistd.h>

using namespace oletest;

namespace {

// Lists every element as "path<TAB>kind<TAB>size<TAB>crc32-or-clsid", sorted; the file is
// opened with olefile's strictest defect level, so a structural fault fails the script.
const char* kScript = R"PY(
import sys, zlib, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
lines = ["/\tstorage\t0\t%s" % ole.root.clsid.upper()]
for path in ole.listdir(streams=True, storages=True):
    name = "/".join(path)
    shown = "".join(c if ord(c) >= 32 else "\\x%02X" % ord(c) for c in name)
    if ole.get_type(path) == olefile.STGTY_STREAM:
        data = ole.openstream(path).read()
        lines.append("%s\tstream\t%d\t%08x" % (shown, len(data), zlib.crc32(data) & 0xffffffff))
    else:
        lines.append("%s\tstorage\t0\t%s" % (shown, ole.getclsid(path).upper()))
for line in sorted(lines):
    print(line)
)PY";

// Works out the same CRC-32 as Python's zlib.crc32, one bit at a time. The mask is all ones when
// the lowest bit is set and zero otherwise, which replaces a branch. Empty input gives 0, since
// the starting value is inverted straight back.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string ClassText(const CLSID& clsid) {
    // olefile shows a class id without braces, and an empty string for the null id.
    if (clsid == CLSID_NULL)
        return "";
    std::string text = ole::GuidToString(clsid);
    // Drops the first and last of the 38 characters, leaving the 36 between the braces. The script
    // upper-cases its own text, so letter case agrees.
    return text.substr(1, text.size() - 2);
}

// The layout must match the script's stream lines character for character, down to a checksum of
// eight lower-case digits with leading zeros, because the two outputs are compared as text.
std::string Line(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(bytes));
    return path + "\tstream\t" + std::to_string(bytes.size()) + "\t" + crc;
}

} // namespace

TEST(IndependentReader, OlefileReadsTreeBytesAndClassIds) {
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));

    TempDir dir;
    const std::string path = dir.File("olefile.cfb");
    const CLSID rootClass{0x0A0B0C0D, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0x00}};
    // The fields hold differing bytes, so a field written in the wrong byte order would show up as
    // another id.
    const CLSID subClass{0xDEADBEEF, 0xABCD, 0xEF01, {9, 8, 7, 6, 5, 4, 3, 2}};
    std::vector<std::string> expected;
    expected.push_back("/\tstorage\t0\t" + ClassText(rootClass));
    {
        // The inner scope releases the root, and so closes the file, before the other reader opens
        // it.
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
        ASSERT_EQ(WriteClassStg(root.get(), rootClass), S_OK);
        // The format keeps streams shorter than 4096 bytes in the mini stream and longer ones in
        // ordinary sectors, so three sizes sit around that limit. The others cover a stream
        // without data, a name outside ASCII and a chain of many sectors.
        const std::vector<std::pair<std::string, std::size_t>> streams = {
            {"empty", 0},    {"s4095", 4095}, {"s4096", 4096},
            {"s4097", 4097}, {"Grüße", 77},   {"big", 3 * 1024 * 1024 + 5}};
        std::uint32_t seed = 10;
        for (const auto& [name, size] : streams) {
            // Each stream gets its own seed, so bytes stored under the wrong name change the
            // checksum.
            const auto bytes = Pattern(size, seed++);
            ASSERT_EQ(PutStream(root.get(), name.c_str(), bytes), S_OK);
            expected.push_back(Line(name, bytes));
        }
        ASSERT_EQ(WriteFmtUserTypeStg(root.get(), 0, "Corvida Notebook"), S_OK);
        // WriteFmtUserTypeStg chooses these bytes, so they are read back through our own reader;
        // the line checks that both readers agree, not what the stream should contain. The doubled
        // backslash matches the script, which prints control characters as escapes.
        expected.push_back(Line("\\x01CompObj", GetStream(root.get(), "\001CompObj")));
        for (int i = 0; i < 40; ++i) {
            const std::string name = "Item " + std::to_string(i);
            Ref<IStorage> sub;
            ASSERT_EQ(root->CreateStorage(name.c_str(), kSubCreate, 0, 0, sub.Out()), S_OK);
            ASSERT_EQ(sub->SetClass(i % 2 == 0 ? subClass : CLSID_NULL), S_OK);
            expected.push_back(name + "\tstorage\t0\t" + ClassText(i % 2 == 0 ? subClass : CLSID_NULL));
            // Sizes run from 0 to 11700 bytes and pass 4096 between i = 13 (3900) and i = 14
            // (4200), so both kinds of stream storage occur inside the substorages.
            const auto bytes = Pattern(static_cast<std::size_t>(i * 300), static_cast<std::uint32_t>(i));
            ASSERT_EQ(PutStream(sub.get(), "Contents", bytes), S_OK);
            expected.push_back(Line(name + "/Contents", bytes));
            // The substorage is transacted: this commit hands its changes to the root, and the
            // root's own commit below puts them in the file.
            ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
        }
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    // The script sorts by code point and this sorts by UTF-8 bytes; the two orders are the same,
    // so the lists line up.
    std::sort(expected.begin(), expected.end());
    std::ostringstream joined;
    for (const auto& line : expected)
        joined << line << "\n";

    const std::string script = dir.File("read.py");
    WriteFileBytes(script, std::vector<std::uint8_t>(kScript, kScript + std::strlen(kScript)));
    std::string output;
    // An uncaught Python exception gives a non-zero status, and its traceback is in the output
    // because RunCommand merges the error stream. A mere warning would also make the comparison
    // below fail.
    ASSERT_EQ(RunCommand("/usr/bin/python3 " + script + " " + path, &output), 0) << output;
    EXPECT_EQ(output, joined.str());
}
