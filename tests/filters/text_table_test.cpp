// Tables of text data as instruments and other programs write them, read into cell values.
#include "filters/impfilter/text_table.h"

#include "filters/impfilter/text_file.h"

#include "platform/win/text_encoding.h"
#include "types/civil_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using impfilter::FieldValue;
using impfilter::GuessLayout;
using impfilter::ReadTextTable;
using impfilter::TextTable;

constexpr double kMissing = -1; // marks the expectation of a missing value below

std::string TextOf(const CellValue& value) {
    std::string text(static_cast<std::size_t>(value.GetText(nullptr, 0)) + 1, '\0');
    value.GetText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// The display-format byte that goes with the date mark: 1 date, 2 time, 3 both.
int DateFormatOf(const CellValue& value) {
    return reinterpret_cast<const unsigned char*>(&value)[10];
}

TEST(TextTable, FieldsBecomeTheValuesTheWorksheetStores) {
    struct Case {
        const char* field;
        bool decimalComma;
        int tag;
        double number; // doubles only; kMissing for the missing tag
    };
    const Case cases[] = {
        {"1.5", false, CellValue::kTagDouble, 1.5},
        {" -2e-3 ", false, CellValue::kTagDouble, -2e-3},
        {"+7", false, CellValue::kTagDouble, 7},
        {"1,25", true, CellValue::kTagDouble, 1.25},
        {"1,25", false, 4, 0},   // a text where the decimal mark is the point
        {"1.234,5", true, 7, 0}, // grouped digits are no number
        {"--", false, CellValue::kTagMissing, kMissing},
        {"NaN", false, CellValue::kTagMissing, kMissing},
        {"n/a", false, CellValue::kTagMissing, kMissing},
        {"#N/A", false, CellValue::kTagMissing, kMissing},
        {"", false, CellValue::kTagEmpty, 0},
        {"   ", false, CellValue::kTagEmpty, 0},
        {"12abc", false, 5, 0},
        {"0x1F", false, 4, 0},
    };
    for (const Case& c : cases) {
        const CellValue value = FieldValue(c.field, c.decimalComma);
        EXPECT_EQ(value.GetType(), c.tag) << c.field;
        if (c.tag == CellValue::kTagDouble) {
            EXPECT_DOUBLE_EQ(value.GetDouble(), c.number) << c.field;
            EXPECT_FALSE(value.IsDateTime()) << c.field;
        }
    }
    EXPECT_EQ(TextOf(FieldValue("12abc", false)), "12abc");
    EXPECT_TRUE(std::isinf(FieldValue("-inf", false).GetDouble()));
}

TEST(TextTable, DatesAndTimesKeepTheirWholeValue) {
    struct Case {
        const char* field;
        double dayNumber;
        int format;
    };
    const double day1924 = static_cast<double>(DayNumberOf(1924, 3, 15));
    const Case cases[] = {
        {"1924-03-15", day1924, 1},
        {"3/15/1924", day1924, 1},
        {"15.03.1924", day1924, 1},
        {"1924-03-15 12:00", day1924 + 0.5, 3},
        {"1924-03-15T06:00:00", day1924 + 0.25, 3},
        {"18:00", 0.75, 2},
        {"6:00 PM", 0.75, 2},
        {"00:00:01.5", 1.5 / 86400, 2},
        {"2000-02-29", static_cast<double>(DayNumberOf(2000, 2, 29)), 1},
    };
    for (const Case& c : cases) {
        const CellValue value = FieldValue(c.field, false);
        ASSERT_EQ(value.GetType(), CellValue::kTagDouble) << c.field;
        EXPECT_TRUE(value.IsDateTime()) << c.field;
        EXPECT_NEAR(value.GetDouble(), c.dayNumber, 1e-9) << c.field;
        EXPECT_EQ(DateFormatOf(value), c.format) << c.field;
    }
    // The Julian day numbers the worksheet counts in.
    EXPECT_EQ(DayNumberOf(1900, 1, 1), 2415021);
    EXPECT_EQ(DayNumberOf(2000, 1, 1), 2451545);
    // Not dates: impossible days, the 29th of February of a common year, times past the day.
    for (const char* text : {"2023-02-29", "1924-13-01", "24:00", "12:60", "1/2/3/4"})
        EXPECT_FALSE(FieldValue(text, false).IsDateTime()) << text;
}

TEST(TextTable, TheLayoutIsGuessedFromTheFirstRecords) {
    struct Case {
        const char* text;
        char separator;
        bool decimalComma;
        bool titled;
    };
    const Case cases[] = {
        {"x,y\n1,2\n3,4\n", ',', false, true},
        {"1,2\n3,4\n", ',', false, false},
        {"time\tvolts\n0\t1.5\n1\t2.5\n", '\t', false, true},
        {"Zeit;Wert\n0;1,5\n1;2,5\n", ';', true, true},
        {"  1   2.5\n  2   3.5\n", ' ', false, false},
        {"\"a,b\",c\n1,2\n", ',', false, true},
        {"42\n43\n", ',', false, false},
        {"name,value\nalpha,1\nbeta,2\n", ',', false, true},
    };
    for (const Case& c : cases) {
        const impfilter::TextLayout layout = GuessLayout(c.text);
        EXPECT_EQ(layout.separator, c.separator) << c.text;
        EXPECT_EQ(layout.decimalComma, c.decimalComma) << c.text;
        EXPECT_EQ(layout.titled, c.titled) << c.text;
    }
}

TEST(TextTable, QuotedRaggedAndBlankRecordsReadAsASpreadsheetReadsThem) {
    const std::string text = "name,value,note\r\n"
                             "\"Smith, J.\",1.5,\"said \"\"hi\"\"\"\r\n"
                             "\r\n"
                             "plain,2\r\n"
                             "\"two\nlines\",3,x,extra\r\n";
    const TextTable table = ReadTextTable(text, GuessLayout(text));
    ASSERT_EQ(table.titles, (std::vector<std::string>{"name", "value", "note"}));
    EXPECT_EQ(table.records, 3u);
    ASSERT_EQ(table.columns.size(), 4u);
    ASSERT_EQ(table.columns[0].size(), 3u);
    const CellValue& name = table.columns[0][0];
    ASSERT_TRUE(name.IsText());
    EXPECT_EQ(TextOf(name), "Smith, J.");
    EXPECT_DOUBLE_EQ(table.columns[1][1].GetDouble(), 2);
    // The short record leaves the note column shorter; the long one makes a fourth column
    // whose first cells are empty.
    EXPECT_EQ(table.columns[2].size(), 3u);
    EXPECT_EQ(table.columns[2][1].GetType(), CellValue::kTagEmpty);
    ASSERT_EQ(table.columns[3].size(), 3u);
    EXPECT_EQ(table.columns[3][0].GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(table.columns[3][2]), "extra");
    EXPECT_EQ(TextOf(table.columns[0][2]), "two\nlines");
}

TEST(TextTable, ALongQuotedTextIsKeptWhole) {
    const std::string longText(300, 'q');
    const std::string text = "a,b\n\"" + longText + "\",1\n";
    const TextTable table = ReadTextTable(text, GuessLayout(text));
    ASSERT_EQ(table.columns.size(), 2u);
    const CellValue& cell = table.columns[0][0];
    ASSERT_EQ(cell.GetType(), CellValue::kTagHeapText);
    EXPECT_EQ(TextOf(cell), longText);
}

TEST(TextTable, RecordsBeyondTheLimitsAreCountedNotKept) {
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += std::to_string(i) + ",1,2,3\n";
    const TextTable table = ReadTextTable(text, GuessLayout(text), impfilter::TextLimits{4, 3});
    EXPECT_EQ(table.records, 4u);
    EXPECT_EQ(table.droppedRecords, 6u);
    EXPECT_EQ(table.droppedColumns, 1u);
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_DOUBLE_EQ(table.columns[0][3].GetDouble(), 3);
}

TEST(TextTable, TextIsReadInItsEncoding) {
    // A UTF-8 mark is dropped; UTF-16 with its mark and Windows-1252 become UTF-8.
    EXPECT_EQ(impfilter::DecodeText("\xEF\xBB\xBFx,y"), "x,y");
    EXPECT_EQ(impfilter::DecodeText(std::string("\xFF\xFEx\0,\0\xB5\0", 8)), "x,\xC2\xB5");
    EXPECT_EQ(impfilter::DecodeText("T \xB0"
                                    "C,1"),
              "T \xC2\xB0"
              "C,1");
    EXPECT_EQ(impfilter::DecodeText("T \xC2\xB0"
                                    "C,1"),
              "T \xC2\xB0"
              "C,1");
}

// Long texts are checked and decoded in steps: a character split by a step's end, or a byte
// that is no UTF-8 there, reads as the whole text does.
TEST(TextTable, LongTextsAreDecodedAsAWholeAcrossTheSteps) {
    const std::size_t step = impfilter::kScanStepBytes;
    struct Case {
        const char* name;
        std::string at; // placed so that it starts one byte before a step's end
        bool utf8;
    };
    const Case cases[] = {
        {"two-byte character", "\xC2\xB0", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"Windows-1252 degree sign",
         "\xB0"
         "C",
         false},
        {"four continuation bytes", "\x80\x80\x80\x80", false},
        {"a lead byte cut short",
         "\xE2\x82"
         "x",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t before : {step - 1, step - 2, 2 * step - 3}) {
            std::string bytes(before, 'a');
            bytes += c.at;
            bytes += std::string(step, 'b');
            const std::string expected = c.utf8 ? bytes : win::Cp1252ToUtf8(bytes);
            EXPECT_EQ(impfilter::DecodeText(bytes), expected) << before;
            std::size_t asks = 0;
            EXPECT_EQ(impfilter::DecodeText(bytes, [&](std::size_t) { return ++asks, false; }), expected)
                << before;
            EXPECT_GE(asks, 1u);
        }
    }
}

// A long text that is not UTF-8 (Windows-1252) asks the stop as it is decoded, and so does a
// long UTF-8 or UTF-16 text as it is checked: asked to stop, the decoding ends soon after,
// with nothing.
TEST(TextTable, ADecodingAskedToStopEndsSoonWithNothing) {
    const std::size_t size = std::size_t{4} << 20;
    std::string latin(size, 'x');
    for (std::size_t i = 0; i < size; i += 1000)
        latin[i] = '\xE9';
    const std::string utf8(size, 'y');
    std::string utf16("\xFF\xFE", 2);
    while (utf16.size() < size)
        utf16 += std::string("1\0,\0", 4);
    const struct {
        const char* name;
        const std::string& bytes;
    } texts[] = {{"Windows-1252", latin}, {"UTF-8", utf8}, {"UTF-16", utf16}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        std::size_t last = 0, asks = 0;
        EXPECT_FALSE(impfilter::DecodeText(t.bytes, [&](std::size_t at) {
                         ++asks;
                         last = at;
                         return false;
                     }).empty());
        EXPECT_GE(last, size - 2 * impfilter::kScanStepBytes) << "asked all through the text";
        EXPECT_GE(asks, size / impfilter::kScanStepBytes - 2);
        std::size_t asksAfter = 0, stoppedAt = 0;
        const std::string stopped = impfilter::DecodeText(t.bytes, [&](std::size_t at) {
            if (stoppedAt)
                ++asksAfter;
            else if (at >= size / 2)
                stoppedAt = at;
            return at >= size / 2;
        });
        EXPECT_TRUE(stopped.empty());
        EXPECT_LE(stoppedAt, size / 2 + 2 * impfilter::kScanStepBytes);
        EXPECT_EQ(asksAfter, 0u);
    }
}

// What the import's progress counts for the judging and the layout's guess: for a long first
// record, the two together look at its bytes no more than kSampleLooks times and not much
// fewer, so the progress bar neither overruns their share nor leaves most of it behind.
TEST(TextTable, TheScansOfALongRecordLookAtItAsOftenAsTheProgressCounts) {
    const std::string records[] = {
        [] {
            std::string text;
            while (text.size() < (std::size_t{2} << 20))
                text += "title;";
            return text + "x\n1;2\n";
        }(),
        [] {
            std::string text;
            while (text.size() < (std::size_t{2} << 20))
                text += "1.5,";
            return text + "2\n";
        }(),
    };
    for (const std::string& text : records) {
        const std::size_t sample = impfilter::SampleBytes(text);
        EXPECT_EQ(sample, text.size());
        std::size_t examined = 0, total = 0;
        const impfilter::ScanStop stop = [&](std::size_t at) {
            examined = at;
            return false;
        };
        impfilter::LooksLikeTextData(text, stop);
        total += examined;
        examined = 0;
        GuessLayout(text, stop);
        total += examined;
        SCOPED_TRACE(std::to_string(total) + " bytes looked at, " + std::to_string(sample) +
                     " in the sample");
        EXPECT_LE(total, impfilter::kSampleLooks * sample);
        EXPECT_GE(total, impfilter::kSampleLooks / 2 * sample);
    }
    // The sample ends with the first records' lines.
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "1,2\n";
    EXPECT_LT(impfilter::SampleBytes(lines), lines.size());
    EXPECT_GE(impfilter::SampleBytes(lines), 40 * 4u);
}

TEST(TextTable, OnlyTextWithNumbersIsTakenForData) {
    EXPECT_TRUE(impfilter::LooksLikeTextData("x,y\n1,2\n"));
    EXPECT_TRUE(impfilter::LooksLikeTextData("2024-01-01,5\n"));
    EXPECT_FALSE(impfilter::LooksLikeTextData("neither a notebook nor data\n"));
    EXPECT_FALSE(impfilter::LooksLikeTextData(std::string("\xD0\xCF\x11\xE0\0\0\0\x01", 8)));
    EXPECT_FALSE(impfilter::LooksLikeTextData(""));
}

TEST(TextTable, DataIsKnownByItsRecordsNotByAPrefix) {
    // A title line longer than 64 KB before the first number.
    std::string titles;
    for (int column = 0; column < 9000; ++column)
        titles += (column ? "," : "") + std::string("title") + std::to_string(column);
    ASSERT_GT(titles.size(), 64u * 1024);
    EXPECT_TRUE(impfilter::LooksLikeTextData(titles + "\n1,2,3\n"));
    EXPECT_FALSE(impfilter::HoldsSampleRecords(titles + "\n1,2,3\n"));
    // Forty records and one more hold the sample; forty alone may end inside the last.
    std::string records;
    for (int i = 0; i < 40; ++i)
        records += "a,b\n";
    EXPECT_FALSE(impfilter::HoldsSampleRecords(records));
    EXPECT_TRUE(impfilter::HoldsSampleRecords(records + "1,2\n"));
}

TEST(TextTable, WhatIsTakenAsTextIsCountedWithItsCause) {
    const std::string longText(impfilter::kMaxCellTextBytes + 10, 'w');
    const std::string text = "x,y\n1,1e999\n2,-1e999\n3," + longText + "\n4,\"open\n5,6\n7,8\n";
    const TextTable table = ReadTextTable(text, GuessLayout(text));
    EXPECT_EQ(table.outOfRangeNumbers, 2u);
    EXPECT_EQ(table.cutTexts, 1u);
    EXPECT_TRUE(table.unclosedQuote);
    EXPECT_EQ(table.unclosedQuoteLines, 2u);
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(TextOf(table.columns[1][0]), "1e999");
    EXPECT_EQ(TextOf(table.columns[1][2]).size(), impfilter::kMaxCellTextBytes);
    EXPECT_EQ(TextOf(table.columns[1][3]), "open\n5,6\n7,8\n");
    // Nothing of the kind in an ordinary file.
    const TextTable plain = ReadTextTable("a,b\n1,2\n\"q\",1e300\n", GuessLayout("a,b\n1,2\n\"q\",1e300\n"));
    EXPECT_EQ(plain.outOfRangeNumbers + plain.cutTexts, 0u);
    EXPECT_FALSE(plain.unclosedQuote);
}

TEST(TextTable, ATextIsCutOnACharacterBoundary) {
    // Two-byte characters whose boundary does not fall on the bound.
    std::string field = "a";
    while (field.size() <= impfilter::kMaxCellTextBytes)
        field += "\xC3\xA9";
    const std::string text = "1,\"" + field + "\"\n";
    const TextTable table = ReadTextTable(text, GuessLayout(text));
    const std::string kept = TextOf(table.columns[1][0]);
    EXPECT_EQ(kept.size(), impfilter::kMaxCellTextBytes);
    EXPECT_EQ(kept.back(), '\xA9');
}

TEST(TextTable, AReadingAskedToStopStopsWithWhatCameBefore) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += std::to_string(i) + ",1\n";
    impfilter::ReadProgress progress;
    progress.cancel = true;
    const TextTable stopped = ReadTextTable(text, GuessLayout(text), {}, &progress);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.records, 10000u);
    EXPECT_GT(progress.position.load(), 0u);
    impfilter::ReadProgress running;
    const TextTable whole = ReadTextTable(text, GuessLayout(text), {}, &running);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.records, 10000u);
    EXPECT_GT(running.position.load(), text.size() / 2);
}

// A first record of megabytes (titles) before the one record that holds numbers: the judging of
// the text and the guess of its layout look at the stop as they go through the long record, and
// a scan that is stopped asks no more and ends with what it had.
TEST(TextTable, ScansOfALongRecordStopSoonAfterTheyAreAsked) {
    std::string text;
    while (text.size() < (std::size_t{2} << 20))
        text += "title;";
    text += "x\n1;2\n";
    const struct {
        const char* name;
        std::function<bool(const impfilter::ScanStop&)> scan; // the scan's answer
        bool answerAtTheEnd; // the answer comes from the last record: a stopped scan cannot give it
    } scans[] = {
        {"judging", [&](const impfilter::ScanStop& stop) { return impfilter::LooksLikeTextData(text, stop); },
         true},
        {"layout", [&](const impfilter::ScanStop& stop) { return GuessLayout(text, stop).separator == ';'; },
         false},
    };
    for (const auto& s : scans) {
        SCOPED_TRACE(s.name);
        std::size_t asks = 0, examined = 0;
        EXPECT_TRUE(s.scan([&](std::size_t at) {
            ++asks;
            examined = at;
            return false;
        }));
        // The scan asks all through the long record, not once it is through.
        ASSERT_GE(examined, text.size());
        EXPECT_GE(asks, examined / impfilter::kScanStepBytes - 1);
        for (const double share : {0.05, 0.5, 0.95}) {
            SCOPED_TRACE(share);
            const auto from = static_cast<std::size_t>(share * static_cast<double>(examined));
            std::size_t stoppedAt = 0, asksAfter = 0;
            const bool answer = s.scan([&](std::size_t at) {
                if (stoppedAt)
                    ++asksAfter;
                else if (at >= from)
                    stoppedAt = at;
                return at >= from;
            });
            EXPECT_GE(stoppedAt, from);
            EXPECT_LE(stoppedAt, from + 2 * impfilter::kScanStepBytes);
            EXPECT_EQ(asksAfter, 0u);
            if (s.answerAtTheEnd) {
                EXPECT_FALSE(answer) << "the record of numbers lies after where it stopped";
            }
        }
    }

    // The reading stops within the long record too, before it hands over a cell.
    impfilter::ReadProgress progress;
    progress.cancel = true;
    int batches = 0;
    TextTable table;
    EXPECT_FALSE(impfilter::ReadTextBatches(
        text, GuessLayout(text), {}, 10,
        [&](std::vector<impfilter::TextColumnRun>&) {
            ++batches;
            return true;
        },
        table, &progress));
    EXPECT_TRUE(table.cancelled);
    EXPECT_EQ(batches, 0);
    EXPECT_EQ(table.records, 0u);
}

TEST(TextTable, TheClosingMessageSaysWhatAndWhy) {
    TextTable table;
    EXPECT_EQ(impfilter::ClosingMessage(table), "");
    table.droppedColumns = 5;
    table.unclosedQuote = true;
    table.unclosedQuoteLines = 3;
    table.outOfRangeNumbers = 1;
    table.cutTexts = 2;
    const std::string message = impfilter::ClosingMessage(table);
    EXPECT_NE(message.find("5 columns at the right were not imported."), std::string::npos) << message;
    EXPECT_NE(message.find("A quote was never closed: the rest of the file from there (3 more records) was "
                           "taken as the text of one cell."),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("1 cell holds a number beyond the range a worksheet cell can hold; it was taken "
                           "as text."),
              std::string::npos)
        << message;
    EXPECT_NE(
        message.find("2 texts were longer than a cell takes (32767 bytes) and were cut to that length."),
        std::string::npos)
        << message;
}

} // namespace

// Reading in batches hands over the same cells as reading the table whole, in order and at
// their rows, holding no more than a batch: columns that skip records, appear late or stop
// early, texts and records beyond the limit.
TEST(TextTable, BatchesHandOverTheWholeTableABatchAtATime) {
    std::string text = "a,b,c\n";
    for (int i = 0; i < 1000; ++i) {
        text += std::to_string(i);
        if (i % 3 != 0)
            text += "," + std::to_string(i * 2);
        if (i > 500 && i % 7 == 0)
            text += ",,late " + std::to_string(i);
        text += "\n";
    }
    const impfilter::TextLimits limits{900, 16000};
    const TextTable whole = ReadTextTable(text, GuessLayout(text), limits);
    for (const std::size_t batch : {std::size_t{1}, std::size_t{64}, std::size_t{333}, std::size_t{5000}}) {
        std::vector<std::vector<CellValue>> columns;
        std::size_t largest = 0;
        TextTable counts;
        const bool read = impfilter::ReadTextBatches(
            text, GuessLayout(text), limits, batch,
            [&](std::vector<impfilter::TextColumnRun>& runs) {
                std::size_t held = 0;
                columns.resize(std::max(columns.size(), runs.size()));
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(runs[i].emptyFrom, columns[i].size()) << "column " << i << " follows on";
                    EXPECT_LE(runs[i].emptyFrom, runs[i].firstRow);
                    if (!runs[i].cells.empty())
                        columns[i].resize(runs[i].firstRow);
                    columns[i].insert(columns[i].end(), runs[i].cells.begin(), runs[i].cells.end());
                    held = std::max(held, runs[i].cells.size());
                }
                largest = std::max(largest, held);
                return true;
            },
            counts);
        ASSERT_TRUE(read);
        EXPECT_LE(largest, batch) << batch;
        EXPECT_EQ(counts.titles, whole.titles);
        EXPECT_EQ(counts.records, whole.records);
        EXPECT_EQ(counts.droppedRecords, whole.droppedRecords);
        ASSERT_EQ(columns.size(), whole.columns.size()) << batch;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ASSERT_EQ(columns[c].size(), whole.columns[c].size()) << batch << ": column " << c;
            for (std::size_t r = 0; r < columns[c].size(); ++r)
                ASSERT_TRUE(columns[c][r].IsEqual(whole.columns[c][r]) ||
                            (columns[c][r].IsText() && TextOf(columns[c][r]) == TextOf(whole.columns[c][r])))
                    << batch << ": " << c << "," << r;
        }
    }
    // A sink that stops ends the reading.
    int batches = 0;
    TextTable stopped;
    EXPECT_FALSE(impfilter::ReadTextBatches(
        text, GuessLayout(text), limits, 10,
        [&](std::vector<impfilter::TextColumnRun>&) { return ++batches < 3; }, stopped));
    EXPECT_EQ(batches, 3);
}
