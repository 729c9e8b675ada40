/*
 * Pins down the archive's byte format and its errors by comparing whole streams with bytes written
 * out by hand. Store and Load run a callback on an archive over a memory file, and ArchiveCause
 * wraps Load to turn a thrown exception into a number. Expected streams are pieced together from
 * Hex and Ascii. Objects that are read back belong to the test, so they go into owning pointers at
 * once, except for back references, which repeat a pointer that already has an owner. The buffer
 * tests keep the file in hand to watch its length and position.
 */
#include "platform/classlib/archive.h"

#include "test_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// "FF 00 41" and 'text' pieces: Hex("FF 00") + Ascii("abc").
Bytes Hex(const std::string& text) {
    // Bytes must be separated by spaces: "FF 00" gives two bytes, but "FF00" would be read as one
    // number and cut down to 00. Text that is not hexadecimal makes std::stoul throw.
    Bytes out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte)
        out.push_back(static_cast<BYTE>(std::stoul(byte, nullptr, 16)));
    return out;
}

// Adds neither a length nor a terminator; a test writes the prefix itself with Hex.
Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Takes the left side by value and extends that copy, so a chain of pieces leaves its named
// operands unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // The archive buffers what it is given, so it has to be closed before the file's bytes are
    // taken.
    ar.Close();
    return file.GetBytes();
}

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    // Declared after the file, so it is destroyed before it, also when read throws. Exceptions
    // pass on to the caller.
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the class-library exception that reading throws; -1 when it throws none.
int ArchiveCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    try {
        Load(bytes, read);
    } catch (CException* e) {
        // Archive causes are kept as they are, file causes are moved up by 100 and other
        // exceptions give 200, so that a file error is not mistaken for an archive cause of the
        // same number.
        const int cause =
            e->IsKindOf(RUNTIME_CLASS(CArchiveException)) ? static_cast<CArchiveException*>(e)->m_cause
            : e->IsKindOf(RUNTIME_CLASS(CFileException))  ? 100 + static_cast<CFileException*>(e)->m_cause
                                                          : 200;
        // Whoever catches the exception has to release it, and the cause must be copied out before
        // that.
        e->Delete();
        return cause;
    }
    return -1;
}

CString ReadText(const Bytes& bytes) {
    CString text;
    Load(bytes, [&](CArchive& ar) { ar >> text; });
    return text;
}

} // namespace

TEST(ArchivePrimitives, LittleEndianBytes) {
    // In order: 12 for the BYTE, 56 34 for the WORD, four bytes each for -2 and 0xDEADBEEF, FD FF
    // for the short -3, 7A for 'z', 00 00 C0 3F for 1.5f, eight bytes ending in 02 C0 for -2.25,
    // and four for TRUE. That makes 30 bytes, with no padding between them.
    const Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << -2 << 0xDEADBEEFu
           << static_cast<short>(-3) << 'z' << 1.5f << -2.25;
        ar << TRUE;
    });
    EXPECT_EQ(
        bytes,
        Hex("12 56 34 FE FF FF FF EF BE AD DE FD FF 7A 00 00 C0 3F 00 00 00 00 00 00 02 C0 01 00 00 00"));

    // The stream holds no type marks for plain values, so the reads must repeat the order and
    // widths of the writes.
    Load(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        LONG l;
        DWORD d;
        short s;
        char c;
        float f;
        double x;
        BOOL flag;
        ar >> b >> w >> l >> d >> s >> c >> f >> x >> flag;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(d, 0xDEADBEEFu);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(c, 'z');
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(x, -2.25);
        EXPECT_EQ(flag, TRUE);
    });
}

TEST(ArchivePrimitives, ReadingPastTheEndFails) {
    // A DWORD needs four bytes and three are there, so the operator throws. Read instead reports
    // the shorter count and leaves it to the caller to compare.
    EXPECT_EQ(ArchiveCause(Hex("01 02 03"),
                           [](CArchive& ar) {
                               DWORD d;
                               ar >> d;
                           }),
              CArchiveException::endOfFile);
    // A raw read answers what there was.
    Load(Hex("01 02 03"), [](CArchive& ar) {
        BYTE block[8];
        EXPECT_EQ(ar.Read(block, sizeof block), 3u);
    });
}

// The cause names what the archive can do, not what was tried: reading from a storing archive
// gives writeOnly, and writing to a loading one gives readOnly.
TEST(ArchivePrimitives, WrongDirectionIsRefused) {
    CMemFile file;
    {
        // Written out by hand because ArchiveCause always opens its archive for loading.
        CArchive ar(&file, CArchive::store);
        BYTE b;
        try {
            ar >> b;
            ADD_FAILURE() << "read from a storing archive";
        } catch (CException* e) {
            ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
            EXPECT_EQ(static_cast<CArchiveException*>(e)->m_cause, CArchiveException::writeOnly);
            e->Delete();
        }
    }
    EXPECT_EQ(ArchiveCause(Hex("00"), [](CArchive& ar) { ar << static_cast<BYTE>(1); }),
              CArchiveException::readOnly);
}

// Each row: length, the prefix the class library writes for it.
TEST(ArchiveStrings, LengthPrefixForms) {
    // Up to 254 the length is one byte. From 255 it is FF and a WORD, and from 65534 it is FF, FF
    // FF and a DWORD. 65534 can't use the WORD form because 0xFFFE in that place marks UTF-16
    // text. 70000 is 0x11170, hence 70 11 01 00.
    const struct {
        int length;
        const char* prefix;
    } rows[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {65535, "FF FF FF FF FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        std::string text(static_cast<std::size_t>(row.length), 'x');
        // A repeating alphabet shows a shifted or lost block, which a run of equal letters would
        // hide.
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        const Bytes bytes = Store([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, Hex(row.prefix) + Ascii(text));
        EXPECT_EQ(ReadText(bytes).str(), text);
    }
}

// The length counts UTF-16 units, neither bytes nor characters: three single units and a surrogate
// pair of two give 05, followed by ten bytes. The expected texts are UTF-8, to which the string is
// converted on reading.
TEST(ArchiveStrings, Utf16MarkerForm) {
    // 0xFF, the marker 0xFFFE, then a length of 4 UTF-16 units: "A", "é", "€" and a surrogate
    // pair (U+1F600).
    EXPECT_EQ(ReadText(Hex("FF FE FF 05 41 00 E9 00 AC 20 3D D8 00 DE")).str(), "A\u00e9\u20ac\U0001F600");
    // The second prefix takes the long forms too: 256 units.
    Bytes longForm = Hex("FF FE FF FF 00 01");
    // Each 42 00 is one 'B' with its low byte first. The prefix FF 00 01 after the marker is the
    // WORD form of 256.
    for (int i = 0; i < 256; ++i)
        longForm = longForm + Hex("42 00");
    EXPECT_EQ(ReadText(longForm).str(), std::string(256, 'B'));
    // An unpaired surrogate becomes U+FFFD.
    EXPECT_EQ(ReadText(Hex("FF FE FF 02 00 D8 41 00")).str(), "\uFFFDA");
    // A second marker is damage.
    EXPECT_EQ(ArchiveCause(Hex("FF FE FF FF FE FF 01 41 00"),
                           [](CArchive& ar) {
                               CString text;
                               ar >> text;
                           }),
              CArchiveException::generic);
}

// One invalid sequence changes how the whole text is read. E9 80 is an unfinished UTF-8 sequence,
// so E9 becomes "é" and 80 becomes "€". C3 A9 is valid and stays a single "é" instead of turning
// into two Windows-1252 characters.
TEST(ArchiveStrings, InvalidUtf8IsReadAsWindows1252) {
    EXPECT_EQ(ReadText(Hex("05 63 61 66 E9 80")).str(), "caf\u00e9\u20ac");
    EXPECT_EQ(ReadText(Hex("03 93 78 94")).str(), "\u201cx\u201d");
    // Valid UTF-8 stays as it is.
    EXPECT_EQ(ReadText(Hex("02 C3 A9")).str(), "\u00e9");
}

TEST(ArchiveStrings, DamagedLengthFailsWithoutReadingOn) {
    // A length of 0x7FFFFFFF in a stream of a few bytes: end of file, at once.
    for (const char* bytes :
         {"FF FF FF FF FF FF 7F 41 42", "FF 00 10 41", "FF FE FF FF FF FF FF FF FF 7F 41 00"}) {
        // The second row claims 0x1000 bytes in the WORD form with one byte left. The third claims
        // 0x7FFFFFFF UTF-16 units, whose size in bytes no longer fits a signed 32-bit number.
        SCOPED_TRACE(bytes);
        EXPECT_EQ(ArchiveCause(Hex(bytes),
                               [](CArchive& ar) {
                                   CString text;
                                   ar >> text;
                               }),
                  CArchiveException::endOfFile);
    }
}

TEST(ArchiveObjects, TagsClassesAndBackReferences) {
    auto* a = new CTestPoint(1, 2);
    auto* c = new CTestPoint(3, 4);
    CTestPair pair;
    // Both members point to one object, so its data may appear only once in the stream. The test
    // hands it to the pair and later deletes only c.
    pair.first = a;
    pair.second = a;
    // Classes and objects are numbered in one sequence from 1. A tag of FFFF introduces a new
    // class, a set high bit refers to a known class and another nonzero value to a known object.
    // So c starts with 0x8003, which is class 3 with the high bit, while the second pair is just
    // 2.
    const Bytes bytes = Store([&](CArchive& ar) {
        ar << &pair;
        ar << c;
        ar << static_cast<CObject*>(nullptr);
        ar << &pair;
    });
    // Index 1 CTestPair (class), 2 the pair, 3 CTestPoint (class), 4 a, 5 c.
    const Bytes expected = Hex("FF FF 02 00 09 00") + Ascii("CTestPair") +  // new class, schema 2
                           Hex("FF FF 01 00 0A 00") + Ascii("CTestPoint") + // a: new class, schema 1
                           Hex("01 00 00 00 02 00 00 00") +                 //    its data
                           Hex("04 00") +                                   // a again: object 4
                           Hex("03 80 03 00 00 00 04 00 00 00") +           // c: class 3, its data
                           Hex("00 00") +                                   // null
                           Hex("02 00");                                    // the pair again
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        CObject* object = nullptr;
        ar >> object;
        // Owned from here on, so a failing assertion does not leak it. It must live until the last
        // read, which yields the same pointer and therefore gets no owner of its own.
        std::unique_ptr<CTestPair> loaded(static_cast<CTestPair*>(object));
        ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CTestPair)));
        ASSERT_NE(loaded->first, nullptr);
        EXPECT_EQ(loaded->first, loaded->second);
        EXPECT_EQ(static_cast<CTestPoint*>(loaded->first)->y, 2);
        CTestPoint* point = nullptr;
        ar >> point;
        std::unique_ptr<CTestPoint> owned(point);
        EXPECT_EQ(point->x, 3);
        ar >> object;
        EXPECT_EQ(object, nullptr);
        ar >> object;
        EXPECT_EQ(object, loaded.get());
    });
    delete c;
}

TEST(ArchiveObjects, BigIndexesUseTheLongTag) {
    // The class takes index 1 and the points 2 to 0x8000, so the last index no longer fits the 15
    // bits that a short tag leaves beside its class bit.
    constexpr int kPoints = 0x7FFF;
    std::vector<std::unique_ptr<CTestPoint>> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back(std::make_unique<CTestPoint>(i, -i));
    CTestPair pair1, pair2;
    const Bytes bytes = Store([&](CArchive& ar) {
        for (const auto& p : points)
            ar << p.get();
        ar << points.back().get(); // object 1 + 0x7FFF = 0x8000
        ar << &pair1;              // class CTestPair becomes 0x8001, the pair 0x8002
        ar << &pair2;              // class 0x8001 again
    });
    // 0x7FFF announces a DWORD tag: FF 7F 00 80 00 00 is object 0x8000. In that form the class bit
    // is the top bit of the DWORD, so class 0x8001 is written as 01 80 00 80. The zeros after each
    // pair are its two null members.
    const Bytes tail = Hex("FF 7F 00 80 00 00") + Hex("FF FF 02 00 09 00") + Ascii("CTestPair") +
                       Hex("00 00 00 00") + Hex("FF 7F 01 80 00 80") + Hex("00 00 00 00");
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (int i = 0; i < kPoints; ++i) {
            CObject* object = nullptr;
            ar >> object;
            loaded.emplace_back(object);
        }
        CObject* again = nullptr;
        ar >> again;
        // A back reference yields the pointer already held in the vector, so giving it a second
        // owner would delete it twice.
        EXPECT_EQ(again, loaded.back().get());
        CObject* p1 = nullptr;
        CObject* p2 = nullptr;
        ar >> p1 >> p2;
        std::unique_ptr<CObject> own1(p1), own2(p2);
        EXPECT_TRUE(p2->IsKindOf(RUNTIME_CLASS(CTestPair)));
        EXPECT_NE(p1, p2);
    });
}

TEST(ArchiveObjects, SchemaAndClassChecks) {
    // The length of the name and the name itself. The tag FFFF and the schema come before it in
    // each stream, which lets the cases vary the schema alone.
    const Bytes pointClass = Hex("0A 00") + Ascii("CTestPoint");
    // Asks for CTestShape, which a stored CTestPoint satisfies: the last case below needs its
    // first read to succeed. The owner frees what such a read returns.
    auto readShape = [](CArchive& ar) {
        std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(CTestShape)));
    };
    // A schema the class does not have.
    EXPECT_EQ(ArchiveCause(Hex("FF FF 05 00") + pointClass + Hex("01 00 00 00 02 00 00 00"), readShape),
              CArchiveException::badSchema);
    // A class name nothing registered.
    EXPECT_EQ(ArchiveCause(Hex("FF FF 01 00 05 00") + Ascii("CNope") + Hex("00 00 00 00"), readShape),
              CArchiveException::badClass);
    // A class that is not the one asked for.
    EXPECT_EQ(ArchiveCause(Hex("FF FF 02 00 09 00") + Ascii("CTestPair") + Hex("00 00 00 00"), readShape),
              CArchiveException::badClass);
    // A registered class that cannot be archived.
    EXPECT_EQ(ArchiveCause(Hex("FF FF FF FF 0C 00") + Ascii("CTestDynamic"), readShape),
              CArchiveException::badClass);
    // Tags of classes and objects never seen.
    EXPECT_EQ(ArchiveCause(Hex("07 80"), readShape), CArchiveException::badIndex);
    // Object 5 in a stream that has introduced nothing. The next line does the same in the long
    // form, where 0x80000009 means class 9.
    EXPECT_EQ(ArchiveCause(Hex("05 00"), readShape), CArchiveException::badIndex);
    EXPECT_EQ(ArchiveCause(Hex("FF 7F 09 00 00 80"), readShape), CArchiveException::badIndex);
    // A tag that names a class where an object was expected: index 1 is a class.
    EXPECT_EQ(ArchiveCause(Hex("FF FF 01 00") + pointClass + Hex("01 00 00 00 02 00 00 00 01 00"),
                           [&](CArchive& ar) {
                               readShape(ar);
                               readShape(ar);
                           }),
              CArchiveException::badIndex);
}

TEST(ArchiveObjects, VersionableSchemaReachesTheObject) {
    // Written with schema 1 (no text); the class is at 2 and reads both.
    const Bytes old = Hex("FF FF 01 00 0E 00") + Ascii("CTestVersioned") + Hex("2A 00");
    Load(old, [](CArchive& ar) {
        std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        auto* v = static_cast<CTestVersioned*>(object.get());
        EXPECT_EQ(v->schemaRead, 1u);
        EXPECT_EQ(v->value, 42);
        EXPECT_TRUE(v->text.IsEmpty());
        // The schema is only at hand while an object is being read; after that the archive answers
        // -1.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
    CTestVersioned current;
    current.value = 7;
    current.text = "seven";
    const Bytes bytes = Store([&](CArchive& ar) { ar << &current; });
    // Saved with the class's current schema 2: the value as 07 00, then the text with its length
    // byte 05.
    EXPECT_EQ(bytes, Hex("FF FF 02 00 0E 00") + Ascii("CTestVersioned") + Hex("07 00 05") + Ascii("seven"));
}

// Every cut of a valid stream fails with an exception of the class library, and leaves
// nothing allocated (the sanitizer build checks for leaks).
TEST(ArchiveObjects, EveryTruncationFailsCleanly) {
    CTestPair pair;
    pair.first = new CTestPoint(5, 6);
    // The shared member puts a back reference into the stream, so the cuts fall inside that kind
    // of tag as well.
    pair.second = pair.first;
    CTestVersioned versioned;
    versioned.text = "text";
    const Bytes bytes = Store([&](CArchive& ar) { ar << &pair << &versioned; });
    // Stops one short of the full size, since the whole stream would load without an exception. A
    // cut of 0 already fails at the first tag.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        const int cause = ArchiveCause(part, [](CArchive& ar) {
            CObject* a = nullptr;
            CObject* b = nullptr;
            ar >> a;
            // Takes ownership before the second read, because a cut inside the versioned object
            // throws when the pair is already complete.
            std::unique_ptr<CTestPair> owner(static_cast<CTestPair*>(a));
            ar >> b;
            delete b;
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile);
    }
}

TEST(ArchiveBuffer, StoringWritesOnFlushAndClose) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, 256);
    ar << 1 << 2;
    // The two ints take 8 bytes and the buffer holds 256, so nothing has reached the file yet.
    EXPECT_EQ(file.GetLength(), 0u);
    ar.Flush();
    EXPECT_EQ(file.GetLength(), 8u);
    // A write larger than the buffer goes through whole.
    std::string big(1000, 'q');
    ar.Write(big.data(), static_cast<UINT>(big.size()));
    ar << static_cast<BYTE>(9);
    ar.Close();
    // 8 flushed bytes, 1000 from the large write and 1 for the last byte, which also shows that
    // the order was kept.
    EXPECT_EQ(file.GetLength(), 1009u);
    EXPECT_EQ(file.GetBytes().back(), 9);
    EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(ArchiveBuffer, LoadingFlushRepositionsTheFile) {
    Bytes bytes;
    // Each byte equals its offset up to 255, so the values read below show the position they came
    // from.
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<BYTE>(i));
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, 128);
    BYTE first = 0;
    ar >> first; // reads ahead a whole buffer
    EXPECT_EQ(file.GetPosition(), 128u);
    ar.Flush();
    // Of the 128 bytes read ahead only one was used, so Flush moves the file back by 127. Without
    // that, the direct read would start at 128 instead of 1.
    EXPECT_EQ(file.GetPosition(), 1u);
    // The file is read directly from there, and the archive goes on after it.
    BYTE direct[4];
    ASSERT_EQ(file.Read(direct, 4), 4u);
    EXPECT_EQ(direct[0], 1);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 5);
    ar.Close();
    // The archive has read ahead again from offset 5 and used one byte, so Close must set the
    // position back to 6.
    EXPECT_EQ(file.GetPosition(), 6u);
}

// Neither archive is closed, and the inner scopes end them before the lengths are checked. The int
// reaches the file as four bytes in the first case and is discarded in the second.
TEST(ArchiveBuffer, DestructorFlushesUnlessAskedNotTo) {
    CMemFile kept;
    {
        CArchive ar(&kept, CArchive::store);
        ar << 5;
    }
    EXPECT_EQ(kept.GetLength(), 4u);
    CMemFile dropped;
    {
        CArchive ar(&dropped, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << 5;
    }
    EXPECT_EQ(dropped.GetLength(), 0u);
}
