// The worksheet stream engines: a sheet through a stream and back, and the streams they
// refuse without touching the sheet.

#include "engines/sheetgrid/sheet_table.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/sheetio/sheet_stream.h"
#include "engines/sheetio/sheetio_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using sheetgrid::Sheet;
using sheetio::StreamResult;

namespace {

// The root is a temporary compound file, deleted when it is released; the streams inside it take
// no such flag.
constexpr DWORD kRootCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE;
constexpr DWORD kStreamCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// 10 000 bytes and more of UTF-8.
std::string LongText() {
    std::string text;
    while (text.size() < 10000)
        text += "long \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 text, ";
    return text;
}

// Cells of many kinds, some at the sheet's edges (row 63999, column 15999): plain, infinite and
// dated doubles, a long, a missing value, and texts on both sides of the inline limit of 15 bytes.
// One CellValue is reused, so a setter replaces what the last one left.
Sheet FilledSheet() {
    Sheet sheet;
    CellValue cell;
    cell.SetDouble(1.25);
    sheet.SetCell(0, 0, cell);
    cell.SetDouble(std::numeric_limits<double>::infinity());
    sheet.SetCell(0, 3, cell);
    cell.SetDouble(2451545.5);
    cell.SetDateMarks(CellValue::kDateTime, sheetgrid::kShowDateTime);
    sheet.SetCell(1, 1, cell);
    cell.AssignText("fifteen bytes!!");
    sheet.SetCell(2, 63999, cell);
    cell.SetMissing();
    sheet.SetCell(15999, 0, cell);
    cell.SetLong(-7);
    sheet.SetCell(4, 2, cell);
    cell.AssignText("sixteen bytes!!!");
    sheet.SetCell(4, 3, cell);
    cell.AssignText(LongText().c_str());
    sheet.SetCell(4, 4, cell);
    sheet.SetTitle(0, "Time");
    sheet.SetTitle(9, "Untouched column");
    auto& settings = sheet.Settings();
    settings.columnWidth = 14;
    settings.numberFormat = 0x00090004;
    settings.dateFormat = "dd/MM/yyyy";
    settings.timeFormat = "h:mm";
    settings.zeroDate = 2440588;
    settings.footer = true;
    settings.insertMode = true;
    return sheet;
}

// The same value, marks and display format included (unused payload bytes aside).
bool SameCell(const CellValue& a, const CellValue& b) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    if (a.GetType() != b.GetType())
        return false;
    switch (a.GetType()) {
    case CellValue::kTagEmpty:
    case CellValue::kTagMissing:
        return true;
    case CellValue::kTagLong:
        return a.GetLong() == b.GetLong();
    case CellValue::kTagDouble:
        // The double is compared bit for bit, so infinity matches itself and 0 differs from -0.
        // Bytes 10 and 14 carry the marks and the display format.
        return std::memcmp(x, y, 8) == 0 && x[10] == y[10] && x[14] == y[14];
    default:
        // Texts go through IsEqual, since equal heap texts in two sheets lie in separate blocks
        // and their raw bytes would differ.
        return a.IsEqual(b) == 1;
    }
}

void ExpectSame(const Sheet& a, const Sheet& b) {
    // The counts must match before the loops, or one sheet would be asked for columns the other
    // lacks. A failed ASSERT leaves this function but not the calling test.
    ASSERT_EQ(a.StoredColumns(), b.StoredColumns());
    for (int column = 0; column < a.StoredColumns(); ++column) {
        EXPECT_EQ(a.Title(column), b.Title(column));
        ASSERT_EQ(a.ColumnLength(column), b.ColumnLength(column)) << column;
        for (int row = 0; row < a.ColumnLength(column); ++row)
            EXPECT_TRUE(SameCell(a.Cell(column, row), b.Cell(column, row))) << column << "," << row;
    }
    EXPECT_EQ(a.Settings().columnWidth, b.Settings().columnWidth);
    EXPECT_EQ(a.Settings().numberFormat, b.Settings().numberFormat);
    EXPECT_EQ(a.Settings().dateFormat, b.Settings().dateFormat);
    EXPECT_EQ(a.Settings().timeFormat, b.Settings().timeFormat);
    EXPECT_EQ(a.Settings().zeroDate, b.Settings().zeroDate);
    EXPECT_EQ(a.Settings().footer, b.Settings().footer);
    EXPECT_EQ(a.Settings().insertMode, b.Settings().insertMode);
}

} // namespace

TEST(SheetStream, RoundTripsEverythingTheSheetHolds) {
    const Sheet original = FilledSheet();
    Sheet loaded;
    ASSERT_EQ(sheetio::DecodeSheet(sheetio::EncodeSheet(original), loaded), StreamResult::Done);
    ExpectSame(original, loaded);
    EXPECT_TRUE(loaded.Cell(1, 1).IsDateTime());

    Sheet empty;
    // `loaded` still holds the first sheet, so decoding an empty one must clear its cells, titles
    // and settings as well.
    ASSERT_EQ(sheetio::DecodeSheet(sheetio::EncodeSheet(Sheet()), loaded), StreamResult::Done);
    ExpectSame(empty, loaded);
}

TEST(SheetStream, HeaderIsLittleEndianAndVersioned) {
    const std::string bytes = sheetio::EncodeSheet(Sheet());
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "CVWS");
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[5], 0);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + 8, 4);
    EXPECT_EQ(size, bytes.size() - 16);
}

TEST(SheetStream, RefusesBadStreamsAndKeepsTheSheet) {
    const std::string good = sheetio::EncodeSheet(FilledSheet());
    struct Case {
        const char* what;
        std::string bytes;
        StreamResult result;
    };
    // Too few bytes, in the header or against the size it gives, are Truncated; one byte too many
    // is Damaged.
    std::vector<Case> cases = {
        {"empty", "", StreamResult::Truncated},
        {"magic", "XVWS" + good.substr(4), StreamResult::NotASheet},
        {"header cut", good.substr(0, 10), StreamResult::Truncated},
        {"payload cut", good.substr(0, good.size() - 1), StreamResult::Truncated},
        {"trailing", good + "x", StreamResult::Damaged},
    };
    std::string newer = good;
    // Byte 4 is the version's low byte. A 4 is one past the format written here and is reported as
    // Newer, not as damage.
    newer[4] = 4;
    cases.push_back({"newer", newer, StreamResult::Newer});
    std::string flipped = good;
    // The middle lies far inside a payload of more than 10 000 bytes, so the header stays as it
    // was and its hash no longer matches.
    flipped[good.size() / 2] ^= 0x40;
    cases.push_back({"flipped", flipped, StreamResult::Damaged});

    for (const Case& c : cases) {
        Sheet sheet = FilledSheet();
        EXPECT_EQ(sheetio::DecodeSheet(c.bytes, sheet), c.result) << c.what;
        ExpectSame(FilledSheet(), sheet);
    }
}

namespace {

// Streams built by hand from the format: little-endian fields; the header's hash is FNV-1a
// over the payload's bytes in format 1, over its 64-bit words (the last padded with zeros)
// folded to 32 bits in format 2, and in format 3 over every eighth word in eight lanes (word
// i to lane i mod 8), whose eight values then go through FNV-1a as words, folded the same.
struct Bytes {
    std::string out;
    // Copies the value's bytes as they lie in memory, which is the format's order on a
    // little-endian machine. The callers name the type, because it sets how many bytes are
    // written.
    template <typename T>
    Bytes& Put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
        return *this;
    }
    Bytes& Raw(const std::string& bytes) {
        out += bytes;
        return *this;
    }
};

std::uint32_t PayloadHash(std::uint16_t version, const std::string& payload) {
    if (version == 1) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : payload)
            hash = (hash ^ c) * 16777619u;
        return hash;
    }
    constexpr std::uint64_t kBasis = 0xCBF29CE484222325ull;
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    const int lanes = version == 2 ? 1 : 8;
    std::vector<std::uint64_t> lane(static_cast<std::size_t>(lanes), kBasis);
    for (std::size_t at = 0; at < payload.size(); at += 8) {
        std::uint64_t word = 0;
        // The first byte of a word is its lowest. Past the payload's end the bits stay 0, which is
        // the padding: a payload of 50 bytes ends in a word with 2 bytes filled.
        for (std::size_t i = 0; i < 8 && at + i < payload.size(); ++i)
            word |= std::uint64_t{static_cast<unsigned char>(payload[at + i])} << (8 * i);
        // Byte 72 begins word 9, which goes to lane 1 of eight, or to lane 0 when there is one
        // lane.
        std::uint64_t& hash = lane[at / 8 % static_cast<std::size_t>(lanes)];
        hash = (hash ^ word) * kPrime;
    }
    std::uint64_t hash = lane[0];
    // A lane that received no word still holds kBasis and is hashed in like the others, so a
    // payload of 56 bytes, seven words, gives eight values too.
    if (version > 2) {
        hash = kBasis;
        for (const std::uint64_t value : lane)
            hash = (hash ^ value) * kPrime;
    }
    return static_cast<std::uint32_t>(hash) ^ static_cast<std::uint32_t>(hash >> 32);
}

std::string Stream(std::uint16_t version, const std::string& payload) {
    const std::uint32_t hash = PayloadHash(version, payload);
    Bytes header;
    // The fields take 4 + 2 + 2 + 4 + 4 bytes, 16 in all, with the payload's size at offset 8 and
    // its hash at offset 12.
    header.Raw("CVWS").Put<std::uint16_t>(version).Put<std::uint16_t>(0);
    header.Put<std::uint32_t>(static_cast<std::uint32_t>(payload.size())).Put<std::uint32_t>(hash);
    return header.out + payload;
}

// Default settings, no titles, one run of cells in column 2 from row 5.
std::string OneRun(int cells, const std::string& cellBytes) {
    Bytes payload;
    // The column width and number format, then the two pictures, both after a 16-bit length, the
    // zero date, two flag bytes and a count of 0 titles.
    payload.Put<std::uint16_t>(10).Put<std::uint32_t>(3);
    payload.Put<std::uint16_t>(6).Raw("M/d/yy").Put<std::uint16_t>(2).Raw("hh");
    payload.Put<double>(2415021.0).Put<std::uint8_t>(0).Put<std::uint8_t>(0);
    payload.Put<std::uint32_t>(0);
    // One run: its column, its first row and its number of cells. With the 32 bytes before these
    // fields, the cells start at payload byte 48.
    payload.Put<std::uint32_t>(1).Put<std::uint32_t>(2).Put<std::uint32_t>(5).Put<std::uint32_t>(cells);
    return payload.Raw(cellBytes).out;
}

std::string TextCell(const std::string& text) {
    Bytes cell;
    // The tag byte 32, then the length at offset 1, then the text without a terminator.
    // LongTextCells writes its wrong lengths at that offset.
    cell.Put<std::int8_t>(32).Put<std::uint32_t>(static_cast<std::uint32_t>(text.size())).Raw(text);
    return cell.out;
}

} // namespace

TEST(SheetStream, TheHeaderHashesThePayloadByItsFormat) {
    const std::string written = sheetio::EncodeSheet(FilledSheet());
    std::uint32_t hash = 0;
    std::memcpy(&hash, written.data() + 12, 4);
    EXPECT_EQ(written.substr(4, 2), std::string("\x03\x00", 2));
    EXPECT_EQ(hash, PayloadHash(3, written.substr(16)));
    // Payloads whose length is no multiple of 8 hash their last word padded; every format is
    // read, and a hash of another format is refused.
    Bytes numbers;
    // Twenty number cells of 11 bytes make 220. With the 48 bytes before them, 268 bytes fill 34
    // words, so in format 3 each lane takes more than one.
    for (int i = 0; i < 20; ++i)
        numbers.Put<std::int8_t>(22).Put<double>(i * 0.5).Put<std::uint8_t>(0).Put<std::uint8_t>(0);
    for (const std::uint16_t version : {1, 2, 3})
        for (const std::string tail : {"", "a", "abcdefg", "abcdefgh", "fifteen bytes!!", "numbers"}) {
            Bytes cells;
            // An inline text is saved as its length and its bytes. These payloads are 49, 50, 56,
            // 57 and 64 bytes long: 56 and 64 end on a whole word, the others need padding.
            cells.Put<std::int8_t>(static_cast<std::int8_t>(tail.size())).Raw(tail);
            const std::string payload = tail == "numbers" ? OneRun(20, numbers.out) : OneRun(1, cells.out);
            Sheet sheet;
            EXPECT_EQ(sheetio::DecodeSheet(Stream(version, payload), sheet), StreamResult::Done)
                << version << ": " << tail;
            std::string wrong = Stream(version, payload);
            // This hash is right for the same payload under another format, yet must not pass:
            // format 3 gets format 2's, the others get format 3's.
            const std::uint32_t other = PayloadHash(version == 3 ? 2 : 3, wrong.substr(16));
            std::memcpy(wrong.data() + 12, &other, 4);
            EXPECT_EQ(sheetio::DecodeSheet(wrong, sheet), StreamResult::Damaged) << version << ": " << tail;
        }
}

TEST(SheetStream, ReadsTheFirstFormat) {
    // An inline text, a number with two more bytes after it, and a missing cell, which is its tag
    // -1 alone. They land in rows 5, 6 and 7 of column 2.
    Bytes cells;
    cells.Put<std::int8_t>(5).Raw("hello");
    cells.Put<std::int8_t>(22).Put<double>(-2.5).Put<std::uint8_t>(0).Put<std::uint8_t>(0);
    cells.Put<std::int8_t>(-1);
    Sheet sheet;
    ASSERT_EQ(sheetio::DecodeSheet(Stream(1, OneRun(3, cells.out)), sheet), StreamResult::Done);
    char text[16];
    EXPECT_EQ(sheet.Cell(2, 5).GetText(text, sizeof text), 5);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(sheet.Cell(2, 6).GetDouble(), -2.5);
    EXPECT_EQ(sheet.Cell(2, 7).GetType(), CellValue::kTagMissing);
    EXPECT_EQ(sheet.Settings().timeFormat, "hh");
}

TEST(SheetStream, AnEmptyHeapBlockIsSavedAsTheZeroLengthText) {
    CellValue emptyBlock;
    // Byte 15 holds the cell's tag, so this makes a heap text out of an empty cell.
    reinterpret_cast<unsigned char*>(&emptyBlock)[15] = CellValue::kTagHeapText; // no block, size 0
    Sheet sheet;
    ASSERT_TRUE(sheet.SetCell(0, 0, emptyBlock));
    ASSERT_EQ(sheet.Cell(0, 0).GetType(), CellValue::kTagHeapText);
    Sheet loaded;
    ASSERT_EQ(sheetio::DecodeSheet(sheetio::EncodeSheet(sheet), loaded), StreamResult::Done);
    // A long text of 15 bytes is refused when read, as LongTextCells shows, so an empty one has to
    // be saved as the inline text of length 0.
    EXPECT_EQ(loaded.Cell(0, 0).GetType(), 0);
}

TEST(SheetStream, LongTextCells) {
    const std::string text = LongText();
    Sheet sheet;
    ASSERT_EQ(sheetio::DecodeSheet(Stream(2, OneRun(1, TextCell(text))), sheet), StreamResult::Done);
    std::string read(text.size() + 1, '\0');
    EXPECT_EQ(sheet.Cell(2, 5).GetText(read.data(), static_cast<int>(read.size())),
              static_cast<int>(text.size()));
    EXPECT_EQ(read.c_str(), text);

    std::string lengthPastTheEnd = TextCell(text);
    const std::uint32_t tooLong = static_cast<std::uint32_t>(text.size()) + 1;
    std::memcpy(lengthPastTheEnd.data() + 1, &tooLong, 4);
    std::string hugeLength = TextCell(text);
    // A bounds check has to compare this with the bytes left, since added to a 32-bit offset it
    // could wrap round to a small number.
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(hugeLength.data() + 1, &huge, 4);
    const struct {
        const char* what;
        std::uint16_t version;
        std::string cell;
    } refused[] = {
        {"a long text in the first format", 1, TextCell(text)},
        {"a long text of 15 bytes", 2, TextCell(std::string(15, 'a'))},
        {"a long text with a NUL", 2, TextCell(std::string(20, 'a') + '\0' + "b")},
        {"a length past the end", 2, lengthPastTheEnd},
        {"a length past anything", 2, hugeLength},
    };
    // Stream hashes these payloads as they are, so the header fits and the refusal has to come
    // from reading the cell.
    for (const auto& c : refused) {
        Sheet kept = FilledSheet();
        EXPECT_EQ(sheetio::DecodeSheet(Stream(c.version, OneRun(1, c.cell)), kept), StreamResult::Damaged)
            << c.what;
        ExpectSame(FilledSheet(), kept);
    }
}

TEST(SheetStream, EnginesReadAndWriteThroughAnItemStream) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate, 0, &root), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(root->CreateStream("ONBContents", kStreamCreate, 0, 0, &stream), S_OK);

    auto newSheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>();
    const WORD source = newSheet(0, 0, 0, 0xC0);
    const WORD target = newSheet(0, 0, 0, 0xC0);
    *sheetgrid::FindSheet(source) = FilledSheet();
    // The source has no cell here, so the read must remove this one for the sheets to compare
    // equal.
    CellValue stale;
    stale.SetDouble(99);
    sheetgrid::FindSheet(target)->SetCell(7, 7, stale);

    auto write = sheetout::Entry<sheetout::Ordinal::WriteSheet>();
    auto read = sheetin::Entry<sheetin::Ordinal::ReadSheet>();
    ASSERT_NE(write, nullptr);
    ASSERT_NE(read, nullptr);
    char name[100] = "Data 1";
    EXPECT_EQ(write(nullptr, nullptr, source, 0, 0, 0, 0, name, root, stream, 0, "", 5, 0), 0);
    // Writing left the position at the stream's end, so it goes back to the start before the read.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(read(nullptr, nullptr, target, 0, 0, name, root, stream, "", 5, 0), 0);
    ExpectSame(*sheetgrid::FindSheet(source), *sheetgrid::FindSheet(target));

    // At the stream's end there is nothing to read: refused, the sheet unchanged.
    EXPECT_EQ(read(nullptr, nullptr, target, 0, 0, name, root, stream, "", 5, 0),
              static_cast<int>(StreamResult::Truncated));
    ExpectSame(*sheetgrid::FindSheet(source), *sheetgrid::FindSheet(target));
    EXPECT_EQ(read(nullptr, nullptr, 0xFFFD, 0, 0, name, root, stream, "", 5, 0),
              static_cast<int>(StreamResult::NoSheet));

    stream->Release();
    root->Release();
    // The sheets are held by id and not by this scope, so the test gives them back itself.
    auto release = sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>();
    release(source, nullptr);
    release(target, nullptr);
}

// A sheet of megabytes is read from its stream a piece at a time: whole and equal; and when
// the stream ends early, or a byte far into it is damaged, refused with the sheet unchanged.
TEST(SheetStream, ALargeStreamIsReadInPiecesAndCheckedWhole) {
    Sheet large = FilledSheet();
    std::vector<CellValue> cells(64000);
    // Ten columns of 64000 numbers at 11 bytes a cell give 7 040 000 bytes, just over the size
    // asserted below.
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 64000; ++row)
            cells[row].SetDouble(row * 0.25 + column);
        large.WriteRun(20 + column, 0, cells.data(), 64000);
    }
    const std::string good = sheetio::EncodeSheet(large);
    ASSERT_GT(good.size(), 7'000'000u);

    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate, 0, &root), S_OK);
    std::string flipped = good;
    // By then most of the stream has been read, so the sheet may change only once the hash of the
    // whole payload has been checked.
    flipped[good.size() - 1000] ^= 0x01; // in the last piece read
    const struct {
        const char* what;
        std::string bytes;
        StreamResult result;
    } cases[] = {
        {"whole", good, StreamResult::Done},
        {"cut after a megabyte", good.substr(0, 1'000'000), StreamResult::Truncated},
        {"damaged near its end", flipped, StreamResult::Damaged},
    };
    for (const auto& c : cases) {
        IStream* stream = nullptr;
        // STGM_CREATE replaces the stream that the previous case made under the same name. That
        // one was opened exclusively, so it is released at the end of its pass.
        ASSERT_EQ(root->CreateStream("ONBContents", kStreamCreate, 0, 0, &stream), S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), &written), S_OK);
        LARGE_INTEGER start{};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        Sheet sheet = FilledSheet();
        EXPECT_EQ(sheetio::ReadSheet(stream, sheet), c.result) << c.what;
        ExpectSame(c.result == StreamResult::Done ? large : FilledSheet(), sheet);
        stream->Release();
    }
    root->Release();
}
