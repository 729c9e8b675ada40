// The version record: its 12 stored bytes, the 4-byte records written before minor 5, and
// equality by the 32-bit copies.

#include "notebook_test_util.h"

#include "notebook/item_version.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"

#include <gtest/gtest.h>

using namespace nbtest;

namespace {

// Passes version records through in-memory archives and compares the bytes or fields that result.
// Store keeps its archive in an inner scope so that it is flushed into the file before the bytes
// are taken. Load does the reverse, and an archive exception passes through it to the test.
Bytes Store(OItemVersion version) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        version.Serialize(ar);
    }
    return file.GetBytes();
}

OItemVersion Load(const Bytes& bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // Starts from sevens, so a field that loading failed to set would stand out.
    OItemVersion version(7, 7, 7, 7);
    version.Serialize(ar);
    return version;
}

} // namespace

TEST(ItemVersion, StoresMajorMinorAndTheirLongCopiesInTwelveBytes) {
    Bytes expected;
    Put16(expected, 9);
    Put16(expected, 9);
    Put32(expected, 9);
    Put32(expected, 9);
    EXPECT_EQ(Store(OItemVersion::Current()), expected);

    Bytes mixed;
    Put16(mixed, 2);
    Put16(mixed, 8);
    Put32(mixed, 0x00010003);
    Put32(mixed, 0x00020004);
    EXPECT_EQ(Store(OItemVersion(2, 8, 0x00010003, 0x00020004)), mixed);
}

TEST(ItemVersion, RecordsBeforeMinorFiveHoldOnlyTheShortNumbers) {
    Bytes four;
    Put16(four, 3);
    Put16(four, 4);
    // Minor 4 is below 5, so loading stops after four bytes and widens the short numbers into the
    // long copies.
    const OItemVersion version = Load(four);
    EXPECT_EQ(version.m_nMajor, 3);
    EXPECT_EQ(version.m_nMinor, 4);
    EXPECT_EQ(version.m_nMajorLong, 3u);
    EXPECT_EQ(version.m_nMinorLong, 4u);
}

TEST(ItemVersion, LongCopiesReplaceTheShortNumbersFromMinorFive) {
    Bytes nine;
    Put16(nine, 1);
    Put16(nine, 9);
    Put32(nine, 0x00030009);
    Put32(nine, 0x0001000C);
    // Minor 9 means the long copies follow. The short numbers become their low 16 bits: 0x00030009
    // gives 9 and 0x0001000C gives 12.
    const OItemVersion version = Load(nine);
    EXPECT_EQ(version.m_nMajor, 9);
    EXPECT_EQ(version.m_nMinor, 12);
    EXPECT_EQ(version.m_nMajorLong, 0x00030009u);
    EXPECT_EQ(version.m_nMinorLong, 0x0001000Cu);
}

TEST(ItemVersion, ATruncatedRecordFailsWithAnArchiveException) {
    Bytes cut;
    Put16(cut, 9);
    Put16(cut, 9);
    // Minor 9 promises two 32-bit copies, but only two more bytes follow.
    Put16(cut, 9);
    try {
        Load(cut);
        FAIL() << "a cut record loaded";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        // The exception is caught by pointer, so the handler has to release it.
        e->Delete();
    }
}

TEST(ItemVersion, EqualityComparesTheLongCopiesOnly) {
    EXPECT_EQ(OItemVersion(1, 2, 9, 9), OItemVersion(5, 6, 9, 9));
    EXPECT_NE(OItemVersion(9, 9, 9, 9), OItemVersion(9, 9, 9, 10));
    // The item form: the short numbers are the current version whatever the copies say.
    const OItemVersion item(2, 8);
    EXPECT_EQ(item.m_nMajor, 9);
    EXPECT_EQ(item.m_nMinor, 9);
    EXPECT_EQ(item.m_nMajorLong, 2u);
    EXPECT_EQ(item.m_nMinorLong, 8u);
}
