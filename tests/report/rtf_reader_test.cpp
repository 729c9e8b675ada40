// The rich text reader over documents in the styles common word processors write, and over
// damaged input.

#include "report/rtf_reader.h"

#include "report/long_paragraphs.h"
#include "report/report_parts.h"
#include "report/rtf_tabs.h"

#include "rtf_test_util.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

namespace rtf {
namespace {

using testing::BlockTexts;
using testing::ReadFixture;
using testing::RunWith;

// For input that must read without complaint; tests of damaged or refused input call ReadRtf
// themselves. The checks are EXPECT, not ASSERT, so a failed read still returns the paragraphs and
// the caller's comparison shows what was read.
QStringList Read(const std::string& bytes, QTextDocument& document) {
    const ReadResult result = ReadRtf(bytes, document);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(result.damaged) << result.message;
    return BlockTexts(document);
}

// Blocks count from 0 in the order of BlockTexts. A number past the end gives an invalid block
// with a default format and no list, so a missing paragraph fails the checks on it and does not
// crash.
QTextBlock BlockAt(const QTextDocument& document, int index) {
    return document.findBlockByNumber(index);
}

TEST(RtfReaderTest, ReadsRichEditStyleFormatsAndLists) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("rich_edit_style.rtf"), document);
    EXPECT_EQ(texts, (QStringList{"Plain bold italic underline struck", "Centred red", "Right highlighted",
                                  "First bullet", "Second bullet", "One", "Two",
                                  QString::fromUtf8("Caf\u00e9 na\u00efve \u201cquoted\u201d")}));

    // RunWith takes the run that is exactly this word, or else the first one holding it, so these
    // checks hold whether or not the blank beside a word shares its format.
    EXPECT_TRUE(RunWith(document, "bold").bold);
    EXPECT_FALSE(RunWith(document, "bold").italic);
    EXPECT_TRUE(RunWith(document, "italic").italic);
    EXPECT_TRUE(RunWith(document, "underline").underline);
    EXPECT_TRUE(RunWith(document, "struck").strike);
    EXPECT_FALSE(RunWith(document, "Plain").bold);
    EXPECT_EQ(RunWith(document, "Plain").family, "Calibri");
    EXPECT_EQ(RunWith(document, "Plain").points, 11);

    const testing::Run red = RunWith(document, "Centred");
    EXPECT_EQ(red.foreground, QColor(255, 0, 0));
    EXPECT_EQ(red.family, "Times New Roman");
    EXPECT_EQ(red.points, 14);
    // Qt keeps horizontal and vertical alignment in one set of flags; the mask leaves the
    // horizontal part to compare.
    EXPECT_EQ(BlockAt(document, 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(RunWith(document, "highlighted").background, QColor(255, 255, 0));
    EXPECT_EQ(BlockAt(document, 2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Rich text measures in twips, 1440 to the inch, and the document in pixels, 96 to the inch,
    // so 15 twips make a pixel: 200 twips are 13.33 pixels.
    EXPECT_EQ(BlockAt(document, 0).blockFormat().bottomMargin(), 200 / 15.0);
    // With the proportional type the height is a percentage of the line's own, here 1.15 lines;
    // with the other types the same number would mean pixels.
    EXPECT_EQ(BlockAt(document, 0).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(BlockAt(document, 0).blockFormat().lineHeight(), 115);

    QTextList* bullets = BlockAt(document, 3).textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // The same QTextList object, not merely an equal format: both paragraphs are items of one
    // list, which is what makes numbering run on.
    EXPECT_EQ(BlockAt(document, 4).textList(), bullets);
    QTextList* numbers = BlockAt(document, 5).textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_NE(numbers, bullets);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // The number is worked out from the item's place in its list, so "2." proves that "One" and
    // "Two" share a list and that the bullets before them are not counted.
    EXPECT_EQ(numbers->itemText(BlockAt(document, 6)), "2.");
    EXPECT_EQ(BlockAt(document, 7).textList(), nullptr);
}

TEST(RtfReaderTest, ReadsWordStyleSkippingWhatIsNotText) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("word_style.rtf"), document);
    EXPECT_EQ(
        texts,
        (QStringList{"Quarterly results", "Sales rose by 123 and H2O fell; see the report.", "North region",
                     "South region", "First step", "Second step", "Region\tSales", "North\t1,200",
                     QString::fromUtf8("Stra\u00dfe \u041f\u0440\u0438\u0432\u0435\u0442 \u20ac end")}));
    const QString all = document.toPlainText();
    // Words from the parts of the file that are not body text. The entry with a line break would
    // be found if a second paragraph starting with "Quarterly" followed the heading, as when its
    // text is read twice.
    for (const char* hidden : {"Running header", "Normal", "Someone", "HYPERLINK",
                               "Quarterly results\nQuarterly", "Calibri", "Symbol", "mark1", "504b03"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(hidden))) << hidden;

    const testing::Run heading = RunWith(document, "Quarterly");
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.points, 16);
    EXPECT_EQ(heading.foreground, QColor(0, 0, 255));
    EXPECT_EQ(BlockAt(document, 0).blockFormat().topMargin(), 16);
    EXPECT_EQ(RunWith(document, "3").vertical, QTextCharFormat::AlignSuperScript);
    // The search for an exact run comes first and matters here: "123" earlier in the same
    // paragraph also holds a 2, but is not subscript.
    EXPECT_EQ(RunWith(document, "2").vertical, QTextCharFormat::AlignSubScript);
    EXPECT_TRUE(RunWith(document, "the report").underline);

    QTextList* bullets = BlockAt(document, 2).textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(BlockAt(document, 3).textList(), bullets);
    QTextList* steps = BlockAt(document, 4).textList();
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->format().style(), QTextListFormat::ListDecimal);
    // Exactly two items, so neither the bullets before nor the table rows after have joined the
    // numbered list.
    EXPECT_EQ(steps->count(), 2);
    // Block 6 is the first table row, read as an ordinary paragraph with a tab between its cells;
    // it must not inherit the list above it.
    EXPECT_EQ(BlockAt(document, 6).textList(), nullptr);
}

TEST(RtfReaderTest, ReadsOfficeSuiteStyleListsLevelsAndTables) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("office_suite_style.rtf"), document);
    EXPECT_EQ(texts, (QStringList{"Measured values", "Centred in red and plain", "First point",
                                  "Nested point", "Lettered", "x\ty", "1.5\t2.25",
                                  QString::fromUtf8("After the table \u2014 end")}));
    EXPECT_EQ(RunWith(document, "Measured values").family, "Liberation Serif");
    // 140 twips, or 9.33 pixels. Both sides are the same division in double, so exact comparison
    // holds.
    EXPECT_EQ(BlockAt(document, 0).blockFormat().bottomMargin(), 140 / 15.0);
    const testing::Run red = RunWith(document, "Centred in red");
    EXPECT_TRUE(red.bold);
    EXPECT_EQ(red.foreground, QColor(201, 33, 30));
    // The leading blank is part of the search text: bold must already have ended before the blank,
    // not only at the next word.
    EXPECT_FALSE(RunWith(document, " and plain").bold);
    EXPECT_EQ(BlockAt(document, 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    QTextList* first = BlockAt(document, 2).textList();
    QTextList* nested = BlockAt(document, 3).textList();
    QTextList* lettered = BlockAt(document, 4).textList();
    // Checked together before use, since each pointer is followed below and a null one would end
    // the whole test program.
    ASSERT_TRUE(first && nested && lettered);
    EXPECT_NE(first, nested);
    EXPECT_EQ(first->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(nested->format().style(), QTextListFormat::ListDisc);
    // Each level is a QTextList of its own, so nesting shows only in the indent, which must grow
    // with the level. The bullet style alone cannot tell the two apart, as both are discs.
    EXPECT_GT(nested->format().indent(), first->format().indent());
    EXPECT_EQ(lettered->format().style(), QTextListFormat::ListLowerAlpha);
    EXPECT_EQ(BlockAt(document, 5).textList(), nullptr);
}

TEST(RtfReaderTest, ReadsTabsIndentsSpacingAndBreaks) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("layout.rtf"), document);
    // An ASSERT, because the entries are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0], "Name\tCentre\tRight\t3.14");
    EXPECT_EQ(texts[2], "At least 24 points.");
    // A line break stays inside its paragraph as a line separator character; were it read as a
    // paragraph end, there would be eight texts and not seven.
    EXPECT_EQ(texts[3], QString("One and a half lines; first") + QChar::LineSeparator + "second line");
    EXPECT_EQ(texts[4], "After the page break x2 yi.");
    // Block text keeps no-break spaces as they are, where toPlainText would turn them into
    // ordinary blanks, so the comparison has to go through BlockTexts to see them.
    EXPECT_EQ(texts[5],
              QString::fromUtf8("Escapes: \\ { } \u00a0nbsp \u00adsoft \u2011hyphen\u2014\u2013\u2022"
                                "\u2018q\u2019\u201cdq\u201d"));
    EXPECT_EQ(texts[6], "Plain again");

    // Positions are in pixels, for example 96 for 1440 twips. The list keeps the order of the
    // stops, each with its own kind.
    const QList<QTextOption::Tab> tabs = BlockAt(document, 0).blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0], QTextOption::Tab(96, QTextOption::LeftTab));
    EXPECT_EQ(tabs[1], QTextOption::Tab(240, QTextOption::CenterTab));
    EXPECT_EQ(tabs[2], QTextOption::Tab(384, QTextOption::RightTab));
    EXPECT_EQ(tabs[3].position, 480);
    EXPECT_EQ(tabs[3].type, QTextOption::DelimiterTab);
    // Qt has no decimal tab: a delimiter tab with a full stop as its delimiter does that work, so
    // type and delimiter must both be right.
    EXPECT_EQ(tabs[3].delimiter, QChar('.'));

    const QTextBlockFormat hanging = BlockAt(document, 1).blockFormat();
    EXPECT_EQ(hanging.leftMargin(), 96);
    EXPECT_EQ(hanging.rightMargin(), 48);
    // The indent counts from the left margin, so a negative one hangs: the first line starts at 96
    // - 48 = 48 pixels and the following lines at 96.
    EXPECT_EQ(hanging.textIndent(), -48);
    EXPECT_EQ(hanging.topMargin(), 16);
    EXPECT_EQ(hanging.bottomMargin(), 8);
    EXPECT_EQ(hanging.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(hanging.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(hanging.lineHeight(), 24);
    EXPECT_EQ(BlockAt(document, 2).blockFormat().lineHeightType(), QTextBlockFormat::MinimumHeight);
    // 24 points, as the paragraph's text says, are 480 twips and so 32 pixels. As a minimum it
    // lets taller lines grow, unlike the fixed height of the paragraph before.
    EXPECT_EQ(BlockAt(document, 2).blockFormat().lineHeight(), 32);
    EXPECT_EQ(BlockAt(document, 3).blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(BlockAt(document, 3).blockFormat().lineHeight(), 150);
    // The document has no break character of its own for this: the break is a flag on the
    // paragraph before it. The next check makes sure that the flag is not carried over to the
    // paragraph after.
    EXPECT_TRUE(BlockAt(document, 3).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
    EXPECT_FALSE(BlockAt(document, 4).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);

    EXPECT_EQ(RunWith(document, "After").family, "Courier New");
    EXPECT_EQ(RunWith(document, "After").points, 9);
    EXPECT_EQ(RunWith(document, "Name").family, "Helvetica");
    // Exact runs again: "24 points" comes earlier and holds a 2, and many earlier runs hold an i.
    EXPECT_EQ(RunWith(document, "2").vertical, QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(RunWith(document, "i").vertical, QTextCharFormat::AlignSubScript);
    EXPECT_EQ(RunWith(document, "Plain again").family, "Courier New"); // \plain returns to the default font
}

TEST(RtfReaderTest, DecodesCodePagesAndUnicode) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("code_page.rtf"), document);
    // Several scripts in one document, so the decoding has to change along the way and not be
    // settled once for the whole file. The last character lies beyond 16 bits and takes two UTF-16
    // units, which must end up side by side to show as one.
    EXPECT_EQ(
        texts,
        (QStringList{QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440!"),
                     QString::fromUtf8("\u00e9 in a Western font"), QString::fromUtf8("\u03b1\u03b2\u03b3"),
                     QString::fromUtf8("\u4f60\u597d done"), QString::fromUtf8("\U0001F600pair")}));
}

TEST(RtfReaderTest, ReadsPngAndBitmapPicturesAndIgnoresMetafiles) {
    QTextDocument document;
    const QStringList texts = Read(ReadFixture("pictures.rtf"), document);
    // Qt holds an inline picture as one such character in the text. The metafile leaves none, so
    // only the two blanks that stood around it remain before "end.".
    const QString image(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(texts, QStringList{"Before " + image + " middle " + image + " after  end."});

    std::vector<QTextImageFormat> images;
    // The text between the pictures keeps them in separate fragments, so each picture gives one
    // entry, in document order.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            images.push_back(it.fragment().charFormat().toImageFormat());
    }
    ASSERT_EQ(images.size(), 2u);
    // The size to show, in pixels, is kept in the format and is independent of the 3 by 2 pixels
    // that the picture itself holds.
    EXPECT_EQ(images[0].width(), 60);
    EXPECT_EQ(images[0].height(), 40);
    EXPECT_EQ(images[1].width(), 40); // 300 twips at 200%
    EXPECT_EQ(images[1].height(), 20);

    // The format only names its picture; the pixels are a resource of the document under that same
    // name, so both must be stored for the picture to show.
    const QImage png =
        document.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    ASSERT_EQ(png.size(), QSize(3, 2));
    EXPECT_EQ(png.pixelColor(0, 0), QColor(255, 0, 0));
    // The first and the last pixel together would reveal swapped rows, columns or colour channels.
    EXPECT_EQ(png.pixelColor(2, 1), QColor(128, 128, 128));
    const QImage dib =
        document.resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    ASSERT_EQ(dib.size(), QSize(2, 2));
    // Bitmap rows run from the bottom: the top row is the second one stored.
    EXPECT_EQ(dib.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(dib.pixelColor(1, 0), QColor(255, 255, 255));
    EXPECT_EQ(dib.pixelColor(0, 1), QColor(255, 0, 0));
}

TEST(RtfReaderTest, RefusesWhatIsNotRichTextAndLeavesTheDocument) {
    // Nothing at all, a signature cut short, plain text, a blank before the signature and a
    // signature in capitals: it has to stand at the very first byte and in lower case.
    for (const std::string bytes : {"", "{\\rt", "Hello", " {\\rtf1 x}", "{\\RTF1 x}"}) {
        QTextDocument document;
        // Text put in beforehand shows that the refusal comes before the document is cleared.
        document.setPlainText("kept");
        const ReadResult result = ReadRtf(bytes, document);
        EXPECT_FALSE(result.ok) << bytes;
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(document.toPlainText(), "kept");
    }
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi"));
    // Five characters are enough for the look, with no version number asked for. Reading them
    // still fails, as the case "only the signature" below shows: the look is a quick test, not a
    // promise that there is text.
    EXPECT_TRUE(LooksLikeRtf("{\\rtf"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
    // A UTF-8 byte order mark counts as other content before the signature.
    EXPECT_FALSE(LooksLikeRtf("\xEF\xBB\xBF{\\rtf1"));
}

// One input and what ReadRtf must report of it. The two flags are independent: a cut file with
// some text is ok and damaged, one cut before any text is damaged and not ok, and a whole file
// without text is ok and undamaged.
struct DamagedCase {
    const char* name;
    std::string bytes;
    bool ok;
    bool damaged;
    // Compared only where ok is true; the cases that fail leave it empty.
    QString text; // the whole plain text read
};

std::string Repeat(const char* piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(RtfReaderTest, KeepsWhatItCanOfDamagedInput) {
    const std::vector<DamagedCase> cases = {
        {"truncated inside a group", "{\\rtf1 Hello {\\b world", true, true, "Hello world"},
        {"truncated after a paragraph", "{\\rtf1 one\\par two\\par thr", true, true, "one\ntwo\nthr"},
        {"truncated in a control word", "{\\rtf1 abc\\", true, true, "abc"},
        {"truncated in a hex escape", "{\\rtf1 abc\\'", true, true, "abc"},
        {"only the signature", "{\\rtf", false, true, ""},
        {"truncated in the font table", "{\\rtf1{\\fonttbl{\\f0 Arial;}", false, true, ""},
        {"empty but whole", "{\\rtf1}", true, false, ""},
        {"text after the last group", "{\\rtf1 one}two}{three", true, false, "one"},
        // A brace lost from inside a group closes the document early: what follows is not read.
        {"groups closed early", "{\\rtf1 one}\\par\\b two}", true, true, "one"},
        {"groups closed early in the list table",
         "{\\rtf1{\\*\\listtable{\\list\\listlevel\\leveltext x;}}}}\\pard body\\par}", false, true, ""},
        {"nested far too deep", "{\\rtf1 A" + Repeat("{", 100000) + "deep" + Repeat("}", 100000) + " B}",
         true, true, "Adeep B"},
        {"nested deep and never closed", "{\\rtf1 A" + Repeat("{\\b ", 5000) + "x", true, true, "Ax"},
        {"huge numbers",
         "{\\rtf1\\fs999999999999999999 big\\li-99999999999999\\sl99999999999 x\\u99999999999 y\\uc99999999 "
         "z\\tx999999999999 w}",
         true, false, QString("bigx") + QChar::ReplacementCharacter + "zw"},
        {"binary data past the end", "{\\rtf1 a{\\pict\\pngblip\\bin99999999 ab", true, true, "a"},
        {"unknown destinations", "{\\rtf1 {\\*\\unknown {nested} text} visible {\\*\\another}}", true, false,
         " visible "},
        {"a bad picture", "{\\rtf1 a{\\pict\\pngblip 89504zz}b{\\pict\\dibitmap0 28000000}c}", true, false,
         "abc"},
        {"a lone surrogate", "{\\rtf1 \\u-10179? x}", true, false,
         QString(QChar::ReplacementCharacter) + " x"},
        {"structure characters as unicode", "{\\rtf1 a\\u8233?b\\u65532?c\\u64976?d}", true, false,
         QString("a\nb") + QChar::ReplacementCharacter + "c" + QChar::ReplacementCharacter + "d"},
        {"control characters as unicode", "{\\rtf1 a\\u0?b\\u7?c\\u9?d\\u}", true, false, "abc\td"},
        {"a very long control word", "{\\rtf1 \\" + Repeat("b", 10000) + " kept}", true, false, "kept"},
        {"colour and font numbers out of range", "{\\rtf1{\\colortbl;\\red1;}\\cf99\\f99\\highlight-5 text}",
         true, false, "text"},
    };
    for (const DamagedCase& c : cases) {
        QTextDocument document;
        const ReadResult result = ReadRtf(c.bytes, document);
        EXPECT_EQ(result.ok, c.ok) << c.name;
        EXPECT_EQ(result.damaged, c.damaged) << c.name;
        // Whoever calls the reader must have something to tell the user, whether the text was lost
        // altogether or only in part.
        if (result.damaged || !result.ok) {
            EXPECT_FALSE(result.message.empty()) << c.name;
        }
        if (result.ok) {
            EXPECT_EQ(document.toPlainText(), c.text) << c.name;
        }
    }
}

TEST(RtfReaderTest, ReplacesTheDocumentsContentsAndKeepsNoUndoStep) {
    QTextDocument document;
    document.setPlainText("old text");
    document.setUndoRedoEnabled(true);
    ASSERT_TRUE(ReadRtf("{\\rtf1 new\\par}", document).ok);
    // The closing \par ends the one paragraph and does not open an empty second, which would show
    // as a line break here.
    EXPECT_EQ(document.toPlainText(), "new");
    // The reader must leave the setting as it found it and yet offer no way back to "old text":
    // undoing must not bring the former contents into the document just read.
    EXPECT_TRUE(document.isUndoRedoEnabled());
    EXPECT_FALSE(document.isUndoAvailable());
}

} // namespace
} // namespace rtf

namespace rtf {
namespace {

// Tab stops count from the margin in rich text; the editor's layout counts them from where a
// paragraph's first line starts, so an indented paragraph's stops lie at the same place on the
// page as the file says, and read back as the file said.
TEST(RtfReaderTest, TabStopsStayWhereTheFilePutsThemOnThePage) {
    QTextDocument document;
    // \tqr makes only the next stop a right one, and the second \pard clears indents and stops, so
    // each paragraph ends up with exactly its own two.
    Read("{\\rtf1 \\pard\\li1440\\fi-360\\tx2160\\tqr\\tx4320 a\\tab b\\tab c\\par"
         "\\pard\\li720\\tx360\\tx1440 d\\tab e\\par}",
         document);
    const QTextBlockFormat indented = BlockAt(document, 0).blockFormat();
    // The first line starts at 1080 twips (72 pixels): the stops lie 72 and 216 pixels further.
    EXPECT_EQ(indented.tabPositions(),
              (QList<QTextOption::Tab>{QTextOption::Tab(72, QTextOption::LeftTab),
                                       QTextOption::Tab(216, QTextOption::RightTab)}));
    // The way back adds the start of the first line again: 72 + 72 = 144 pixels, which are the
    // 2160 twips of the file, and 216 + 72 = 288 for 4320.
    EXPECT_EQ(TabsFromMargin(indented, 0),
              (QList<QTextOption::Tab>{QTextOption::Tab(144, QTextOption::LeftTab),
                                       QTextOption::Tab(288, QTextOption::RightTab)}));
    // A stop left of where the line starts cannot be reached from there, yet it stays with the
    // paragraph, where the file put it.
    const QTextBlockFormat stopBeforeStart = BlockAt(document, 1).blockFormat();
    // This paragraph starts at 720 twips, so the stop at 360 lies (360 - 720) / 15 = -24 pixels
    // from there and the one at 1440 lies 48 further on.
    EXPECT_EQ(stopBeforeStart.tabPositions(),
              (QList<QTextOption::Tab>{QTextOption::Tab(-24, QTextOption::LeftTab),
                                       QTextOption::Tab(48, QTextOption::LeftTab)}));
    EXPECT_EQ(TabsFromMargin(stopBeforeStart, 0),
              (QList<QTextOption::Tab>{QTextOption::Tab(24, QTextOption::LeftTab),
                                       QTextOption::Tab(96, QTextOption::LeftTab)}));

    // Laid out, the text after a tab starts at the stop's place on the page.
    QTextDocument laidOut;
    // Qt puts a margin around the page by default, which would shift each measured position.
    laidOut.setDocumentMargin(0);
    Read("{\\rtf1 \\pard\\li1440\\tx2880 a\\tab b\\par}", laidOut);
    laidOut.setTextWidth(800);
    laidOut.size(); // laid out now
    const QTextBlock block = laidOut.begin();
    ASSERT_GT(block.layout()->lineCount(), 0);
    const QTextLine line = block.layout()->lineAt(0);
    // Position 2 is just after the tab. The paragraph starts at 96 pixels and its stop is kept as
    // 96 from there, together 192; a stop kept as 192 would put the text at 288.
    EXPECT_DOUBLE_EQ(line.cursorToX(2), 192.0) << "2880 twips from the margin";
}

// A table as a common converter writes it: each cell's paragraphs end with \par before \cell,
// the row definition comes again with each row. Each row is one line of cells parted by tabs.
TEST(RtfReaderTest, TableRowsWithParagraphMarksInCellsAreOneLineEach) {
    QTextDocument document;
    const QStringList texts =
        Read("{\\rtf1 Before\\par"
             "\\trowd\\cellx2000\\cellx4000\\cellx6000"
             "\\pard\\intbl x\\par\\cell\\pard\\intbl y\\par\\cell\\pard\\intbl z\\par\\cell\\row"
             "\\trowd\\cellx2000\\cellx4000\\cellx6000"
             "\\pard\\intbl 1\\par two lines\\par\\cell\\pard\\intbl\\par\\cell\\pard\\intbl 3\\cell\\row"
             "\\pard After\\par}",
             document);
    // A \par between two texts in a cell becomes a blank, as in "1 two lines", and one right
    // before \cell vanishes. The empty middle cell still gives its tab, so that "3" stays in the
    // third column.
    EXPECT_EQ(texts, (QStringList{"Before", "x\ty\tz", "1 two lines\t\t3", "After"}));
}

// Styles: paragraphs that name a style get its formats, keep its number, and the document keeps
// the style sheet; the header and footer are documents of their own, page numbers as fields.
TEST(RtfReaderTest, KeepsTheStyleSheetHeaderAndFooter) {
    QTextDocument document;
    // The paragraphs carry only their style numbers, so each format checked below can come from
    // the style sheet alone. \headerf stands after \header to show that the first page's header
    // does not replace the general one.
    const QStringList texts =
        Read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}"
             "{\\stylesheet{\\s0\\fs20 Normal;}{\\s1\\sb240\\qc\\f1\\fs36\\b Heading 1;}{\\*\\cs10 Strong;}}"
             "{\\header \\pard\\qr\\i Lab report\\par}"
             "{\\footer \\pard\\qc Page \\chpgn  of 2\\par}"
             "{\\headerf First page only\\par}"
             "\\pard\\plain\\s1 Results\\par"
             "\\pard\\plain\\s0 Body text.\\par}",
             document);
    EXPECT_EQ(texts, (QStringList{"Results", "Body text."}));
    const QTextBlockFormat heading = BlockAt(document, 0).blockFormat();
    EXPECT_EQ(heading.intProperty(report::kStyleProperty), 1);
    EXPECT_EQ(heading.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(heading.topMargin(), 16);
    EXPECT_EQ(RunWith(document, "Results").family, "Georgia");
    // \fs counts half points: 36 is 18 points, and the 20 of style 0 is 10.
    EXPECT_EQ(RunWith(document, "Results").points, 18);
    EXPECT_TRUE(RunWith(document, "Results").bold);
    EXPECT_EQ(RunWith(document, "Body text.").points, 10);

    const std::vector<report::ParagraphStyle> styles = report::StylesOf(document);
    ASSERT_EQ(styles.size(), 2u) << "a character style is no paragraph style";
    EXPECT_EQ(styles[1].number, 1);
    EXPECT_EQ(styles[1].name, "Heading 1");
    EXPECT_EQ(styles[1].character.fontPointSize(), 18);

    const QTextDocument* header = report::PagePartOf(document, report::PagePart::Header);
    const QTextDocument* footer = report::PagePartOf(document, report::PagePart::Footer);
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(BlockTexts(*header), QStringList{"Lab report"});
    EXPECT_TRUE(RunWith(*header, "Lab report").italic);
    EXPECT_EQ(header->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Kept in the footer, the page number reads as "#"; PagePartForPage puts the number in for a
    // given page. Of the two blanks after \chpgn the first only ends the control word, the second
    // is text.
    EXPECT_EQ(BlockTexts(*footer), QStringList{"Page # of 2"});
    EXPECT_EQ(BlockTexts(*report::PagePartForPage(*footer, 7)), QStringList{"Page 7 of 2"});

    // Read anew, a document without them has none left.
    Read("{\\rtf1 plain}", document);
    // The same document is read into a second time, so parts left from the first reading would
    // show here.
    EXPECT_EQ(report::PagePartOf(document, report::PagePart::Header), nullptr);
    EXPECT_TRUE(report::StylesOf(document).empty());
}

// A page-number field as word processors write it shows the page; other fields their result.
TEST(RtfReaderTest, APageFieldIsAPageNumber) {
    QTextDocument document;
    // The name NUMPAGES holds PAGE within it, so the instruction has to be compared as a whole
    // word. It may also have blanks and a group of its own around it.
    Read("{\\rtf1 {\\footer \\pard Page {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {3}}} of "
         "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}\\par}x\\par}",
         document);
    const QTextDocument* footer = report::PagePartOf(document, report::PagePart::Footer);
    ASSERT_NE(footer, nullptr);
    // The saved result 3 gives way to the page asked for, while the 9 of the other field stays as
    // the file has it.
    EXPECT_EQ(BlockTexts(*report::PagePartForPage(*footer, 12)), QStringList{"Page 12 of 9"});
}

// What the reader left out or changed it counts, for the user: pictures that cannot be shown
// and paragraphs too long to edit, divided at a blank where one is near the limit.
TEST(RtfReaderTest, CountsThePicturesLeftOutAndTheParagraphsDivided) {
    QTextDocument document;
    const std::string word(25000, 'w');
    std::string words;
    while (words.size() < 12000)
        words += "word ";
    const ReadResult result = ReadRtf("{\\rtf1 a{\\pict\\pngblip 89504zz}b{\\pict\\wmetafile8 0102}"
                                      "{\\pict 00}c\\par " +
                                          word + "\\par " + words + "\\par end}",
                                      document);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.damaged);
    // One picture with broken data, one metafile and one that names no kind. Leaving them out is
    // not damage, and the letters around them close up to "abc".
    EXPECT_EQ(result.picturesLeftOut, 3);
    // Cuts are counted, not paragraphs: the 25000 letters become three pieces by two cuts and the
    // 12000 characters of words become two by one. With "abc" and "end" that makes the seven
    // blocks below.
    EXPECT_EQ(result.paragraphsDivided, 3);
    const QStringList texts = BlockTexts(document);
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0], "abc");
    EXPECT_EQ(texts[1] + texts[2] + texts[3], QString::fromStdString(word)) << "nothing lost";
    // Without a blank to cut at, the piece is filled to the limit exactly.
    EXPECT_EQ(texts[1].size(), report::kLongestParagraph);
    EXPECT_TRUE(texts[4].endsWith("word ")) << "divided after a blank";
    EXPECT_EQ(texts[4] + texts[5], QString::fromStdString(words));
    EXPECT_EQ(texts[6], "end");
    for (const QString& text : texts)
        EXPECT_LE(text.size(), report::kLongestParagraph);
}

// Three hundred thousand short paragraphs are read in one edit of the document.
TEST(RtfReaderTest, ManyParagraphsAreOneEditOfTheDocument) {
    QTextDocument document;
    int changes = 0;
    // Qt reports all changes within one edit block by a single signal at its end, so the count
    // tells how many separate edits the reader made.
    QObject::connect(&document, &QTextDocument::contentsChange, [&](int, int, int) { ++changes; });
    std::string bytes = "{\\rtf1 ";
    for (int i = 0; i < 300000; ++i)
        bytes += "p\\par ";
    bytes += "}";
    ASSERT_TRUE(ReadRtf(bytes, document).ok);
    // One block for each \par; the last one leaves no empty block behind it.
    EXPECT_EQ(document.blockCount(), 300000);
    EXPECT_LE(changes, 2) << "the clearing and the whole text, not one change a paragraph";
}

} // namespace
} // namespace rtf
