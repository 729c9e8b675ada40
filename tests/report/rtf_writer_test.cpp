// The rich text writer: what it writes reads back with the same text and formats, and is
// plain 7-bit rich text that other programs read.

#include "report/report_parts.h"
#include "report/rtf_reader.h"
#include "report/rtf_tabs.h"
#include "report/rtf_writer.h"

#include "rtf_test_util.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rtf {
namespace {

using testing::BlockTexts;
using testing::Runs;

// Only the family list and the point size are set. Formats copied from the result differ in
// exactly the properties a caller adds, which keeps each run in Fill about one feature.
QTextCharFormat Chars(const char* family, double points) {
    QTextCharFormat format;
    format.setFontFamilies({QString::fromUtf8(family)});
    format.setFontPointSize(points);
    return format;
}

// The two coloured pixels sit in opposite corners and differ from each other, so a flipped, turned
// or cropped copy no longer compares equal. Their red and blue values differ too, so swapped
// channels show: (200, 10, 20) would come back as (20, 10, 200).
QImage Pattern() {
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, QColor(200, 10, 20));
    image.setPixelColor(4, 2, QColor(0, 90, 250));
    return image;
}

// A document with every format the writer carries.
void Fill(QTextDocument& document) {
    // A new document already has one empty block, so setBlockFormat shapes block 0 and each later
    // insertBlock starts the next one. Counting from there, the tab paragraph is block 2 and the
    // image paragraph block 3, the number the round trip test looks up. A paragraph added before
    // the image moves that number.
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignLeft);
    block.setTopMargin(12);
    block.setBottomMargin(6);
    // The number's unit depends on the type: 150 here is a percentage, one and a half lines, while
    // the 20 and 30 further down are heights. That is why the comparison checks type and value.
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    QTextCharFormat plain = Chars("Arial", 11);
    cursor.insertText("Plain ", plain);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("bold ", bold);
    QTextCharFormat mixed = plain;
    mixed.setFontItalic(true);
    mixed.setFontUnderline(true);
    mixed.setFontStrikeOut(true);
    cursor.insertText("italic underlined struck ", mixed);
    QTextCharFormat super = plain;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText("2", super);
    QTextCharFormat sub = plain;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText("i", sub);
    // Rich text counts font sizes in half points, so 14.5 is the finest step it can hold (29
    // halves). Rounding to whole points would show up here.
    QTextCharFormat coloured = Chars("Times New Roman", 14.5);
    // These are the only two colours in the document. The header test expects them as entries 1
    // and 2 of the colour table, foreground first, so adding or reordering colours here changes
    // that expected string.
    coloured.setForeground(QColor(10, 120, 30));
    coloured.setBackground(QColor(255, 255, 0));
    cursor.insertText(" green on yellow", coloured);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(48);
    centred.setRightMargin(24);
    // A negative indent makes a hanging paragraph: with the left margin at 48 the first line
    // starts at 32.
    centred.setTextIndent(-16);
    centred.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(centred);
    // Each part needs another treatment: letters inside and outside Windows-1252, an emoji that
    // takes two UTF-16 units, the three characters that are syntax in rich text, a tab, a line
    // separator and a no-break space. The line separator breaks the line without starting a block,
    // so the block count stays the same.
    cursor.insertText(QString::fromUtf8("Caf\u00e9 \u20ac \u03b1\u03b2\u03b3 \u4f60\u597d \U0001F600 \\ { } "
                                        "tab\there") +
                          QChar::LineSeparator + QString::fromUtf8("next line\u00a0nbsp"),
                      plain);

    QTextBlockFormat tabs;
    tabs.setAlignment(Qt::AlignRight);
    tabs.setLineHeight(30, QTextBlockFormat::MinimumHeight);
    // A delimiter tab also needs its delimiter character, so it is built apart from the three
    // stops that the constructor can describe in full.
    QTextOption::Tab decimal(480, QTextOption::DelimiterTab);
    decimal.delimiter = QLatin1Char('.');
    tabs.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                          QTextOption::Tab(240, QTextOption::CenterTab),
                          QTextOption::Tab(384, QTextOption::RightTab), decimal});
    tabs.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    cursor.insertBlock(tabs);
    cursor.insertText("a\tb\tc\t1.5", plain);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified);
    cursor.insertText("After the break, an image: ", plain);
    // The image format refers to its picture by name only, so the resource is registered under
    // that same name. Pattern is 5 by 3 pixels but is shown at 50 by 30, which keeps the display
    // size distinct from the pixel size.
    document.addResource(QTextDocument::ImageResource, QUrl("pattern"), Pattern());
    QTextImageFormat image;
    image.setName("pattern");
    image.setWidth(50);
    image.setHeight(30);
    cursor.insertImage(image);

    QTextBlockFormat listBlock;
    cursor.insertBlock(listBlock);
    // A list of two items in the style, left again by a block format without the list.
    const auto twoItems = [&](QTextListFormat::Style style, const char* first, const char* second) {
        QTextListFormat list;
        list.setStyle(style);
        list.setIndent(1);
        // createList turns the cursor's current block into the first item, so the caller must
        // already stand in an empty block. The insertBlock without arguments copies the block
        // format, list membership included, and so makes the second item; the one with a fresh
        // format ends the list.
        cursor.createList(list);
        cursor.insertText(first, plain);
        cursor.insertBlock();
        cursor.insertText(second, plain);
        cursor.insertBlock(QTextBlockFormat());
    };
    twoItems(QTextListFormat::ListDisc, "first bullet", "second bullet");
    cursor.insertText("between", plain);
    cursor.insertBlock();
    twoItems(QTextListFormat::ListLowerAlpha, "item a", "item b");
    cursor.insertText("last", bold);
    cursor.insertBlock();
    // An empty paragraph has no text to carry a font, so its size lives in the block's character
    // format. The run comparison skips such a paragraph.
    cursor.setBlockCharFormat(Chars("Arial", 20));
}

// Compares paragraph properties one by one and labels each failure with the paragraph's text.
// Alignment and page break are masked, so vertical alignment flags or a break before the paragraph
// make no difference.
void ExpectSameBlockFormat(const QTextBlock& a, const QTextBlock& b) {
    const QTextBlockFormat x = a.blockFormat();
    const QTextBlockFormat y = b.blockFormat();
    const QString where = a.text();
    EXPECT_EQ(x.alignment() & Qt::AlignHorizontal_Mask, y.alignment() & Qt::AlignHorizontal_Mask)
        << where.toStdString();
    EXPECT_EQ(x.leftMargin(), y.leftMargin()) << where.toStdString();
    EXPECT_EQ(x.rightMargin(), y.rightMargin()) << where.toStdString();
    EXPECT_EQ(x.textIndent(), y.textIndent()) << where.toStdString();
    EXPECT_EQ(x.topMargin(), y.topMargin()) << where.toStdString();
    EXPECT_EQ(x.bottomMargin(), y.bottomMargin()) << where.toStdString();
    EXPECT_EQ(x.lineHeightType(), y.lineHeightType()) << where.toStdString();
    EXPECT_EQ(x.lineHeight(), y.lineHeight()) << where.toStdString();
    EXPECT_EQ(x.tabPositions(), y.tabPositions()) << where.toStdString();
    EXPECT_EQ(x.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter,
              y.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        << where.toStdString();
    // Either both paragraphs are in a list or neither is; past this line testing one pointer is
    // enough for both. A failed ASSERT leaves only this helper, and the caller goes on with its
    // own checks.
    ASSERT_EQ(a.textList() == nullptr, b.textList() == nullptr) << where.toStdString();
    if (a.textList()) {
        EXPECT_EQ(a.textList()->format().style(), b.textList()->format().style()) << where.toStdString();
        // The item text is the marker as numbered, such as "b." for the second lettered item, so a
        // list that was split or restarted on reading is noticed even when its style is right.
        EXPECT_EQ(a.textList()->itemText(a), b.textList()->itemText(b)) << where.toStdString();
    }
}

TEST(RtfWriterTest, WhatItWritesReadsBackWithTheSameTextAndFormats) {
    QTextDocument original;
    Fill(original);
    const std::string written = WriteRtf(original);

    QTextDocument read;
    const ReadResult result = ReadRtf(written, read);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(result.damaged) << result.message;
    ASSERT_EQ(BlockTexts(read), BlockTexts(original));
    // Only the first document's block is tested for the end. The ASSERT on the block texts above
    // has already shown equal counts, so the second iterator stays valid as long as the first.
    for (QTextBlock a = original.begin(), b = read.begin(); a.isValid(); a = a.next(), b = b.next()) {
        ExpectSameBlockFormat(a, b);
        if (a.text().isEmpty())
            continue;
        const auto x = Runs(a, original);
        const auto y = Runs(b, read);
        ASSERT_EQ(x.size(), y.size()) << a.text().toStdString();
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].text, y[i].text);
            EXPECT_EQ(x[i].family, y[i].family) << x[i].text.toStdString();
            EXPECT_EQ(x[i].points, y[i].points) << x[i].text.toStdString();
            EXPECT_EQ(x[i].bold, y[i].bold) << x[i].text.toStdString();
            EXPECT_EQ(x[i].italic, y[i].italic) << x[i].text.toStdString();
            EXPECT_EQ(x[i].underline, y[i].underline) << x[i].text.toStdString();
            EXPECT_EQ(x[i].strike, y[i].strike) << x[i].text.toStdString();
            EXPECT_EQ(x[i].vertical, y[i].vertical) << x[i].text.toStdString();
            EXPECT_EQ(x[i].foreground, y[i].foreground) << x[i].text.toStdString();
            EXPECT_EQ(x[i].background, y[i].background) << x[i].text.toStdString();
        }
    }

    // The image comes back with its size and its pixels.
    const QTextBlock imageBlock = read.findBlockByNumber(3);
    QTextImageFormat image;
    // An inline image is a fragment of its own within the paragraph, recognised by its character
    // format, so the text before it has to be stepped over.
    for (auto it = imageBlock.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            image = it.fragment().charFormat().toImageFormat();
    }
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.width(), 50);
    EXPECT_EQ(image.height(), 30);
    // The picture is fetched under the name found in the document that was read, since that name
    // need not be "pattern" any more. Equality of two QImages includes their pixel format, hence
    // the conversion on the next line.
    const QImage pixels = read.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    EXPECT_EQ(pixels.convertToFormat(QImage::Format_RGB32), Pattern());

    // Written twice, a document gives the same bytes.
    EXPECT_EQ(WriteRtf(read), written);
}

TEST(RtfWriterTest, WritesSevenBitRichTextWithTheStandardHeader) {
    QTextDocument document;
    Fill(document);
    const std::string written = WriteRtf(document);
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix.
    EXPECT_EQ(written.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << written.substr(0, 60);
    EXPECT_NE(written.find("{\\fonttbl{\\f0"), std::string::npos);
    // The lone semicolon after \colortbl is entry 0, the automatic colour; real colours count from
    // 1.
    EXPECT_NE(written.find("{\\colortbl ;\\red10\\green120\\blue30;\\red255\\green255\\blue0;}"),
              std::string::npos);
    EXPECT_NE(written.find("\\pict\\pngblip"), std::string::npos);
    // The cast matters where char is signed: byte 0xE9 would be -23 there and pass a plain
    // comparison with 0x80.
    for (const char c : written)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80)
            << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    // Windows-1252 characters travel as \'hh, others as \uN with a "?" for older readers;
    // a character beyond 16 bits as its two surrogates.
    EXPECT_NE(written.find("Caf\\'e9 \\'80 \\u945\\'3f\\u946\\'3f\\u947\\'3f \\u20320\\'3f\\u22909\\'3f "
                           "\\u-10179\\'3f\\u-8704\\'3f"),
              std::string::npos);
    // The space after \tab and \line ends the control word and is not part of the text, while the
    // escaped symbols and \~ need no such end.
    EXPECT_NE(written.find("\\\\ \\{ \\} tab\\tab here\\line next line\\~nbsp"), std::string::npos);
    // Groups balance.
    int depth = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A backslash takes the next character with it, so \{ and \} are not counted as groups.
        // After an escaped backslash a following brace still counts, because both backslashes were
        // consumed together. For a control word the skipped character is just its first letter.
        if (written[i] == '\\') {
            ++i;
            continue;
        }
        depth += written[i] == '{' ? 1 : written[i] == '}' ? -1 : 0;
        // The sum alone would accept "}{", which ends at 0; checking at each step catches a group
        // closed before it was opened.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfWriterTest, AnEmptyDocumentWritesAndReadsAsEmpty) {
    QTextDocument empty;
    QTextDocument read;
    // The target starts with text so that the test also shows reading replaces the old content.
    read.setPlainText("something");
    const ReadResult result = ReadRtf(WriteRtf(empty), read);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.damaged);
    EXPECT_EQ(read.toPlainText(), "");
    // A document without text still consists of one empty block, so 1 is the lowest count
    // possible.
    EXPECT_EQ(read.blockCount(), 1);
}

TEST(RtfWriterTest, HoldsFormattingWhenTheRichTextSaysMoreThanTheText) {
    // Each case writes into a fresh document through its cursor. The first two must count as
    // plain: a second paragraph and a tab character are already held by the text alone.
    const struct {
        const char* name;
        std::function<void(QTextCursor&)> write;
        bool formatted;
    } cases[] = {
        {"plain lines", [](QTextCursor& c) { c.insertText("First\nSecond\twith a tab"); }, false},
        {"empty", [](QTextCursor&) {}, false},
        {"a bold word",
         [](QTextCursor& c) {
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             c.insertText("plain ");
             c.insertText("bold", bold);
         },
         true},
        {"a coloured word",
         [](QTextCursor& c) {
             QTextCharFormat red;
             red.setForeground(QColor(255, 0, 0));
             c.insertText("red", red);
         },
         true},
        {"a larger font",
         [](QTextCursor& c) {
             QTextCharFormat large;
             large.setFontPointSize(24);
             c.insertText("large", large);
         },
         true},
        {"a centred paragraph",
         [](QTextCursor& c) {
             // Only the second paragraph is formatted, so a check that stops at the first block
             // would give the wrong answer.
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             c.insertText("first");
             c.insertBlock(centred);
             c.insertText("centred");
         },
         true},
        {"a tab stop",
         [](QTextCursor& c) {
             QTextBlockFormat tabs;
             tabs.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab)});
             c.setBlockFormat(tabs);
             c.insertText("a\tb");
         },
         true},
        {"a bulleted list",
         [](QTextCursor& c) {
             // insertList opens a new block for its first item, which leaves an empty ordinary
             // paragraph ahead of the list.
             c.insertList(QTextListFormat::ListDisc);
             c.insertText("item");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        c.write(cursor);
        EXPECT_EQ(HoldsFormatting(document), c.formatted);
    }
}

} // namespace
} // namespace rtf

namespace rtf {
namespace {

// An indented paragraph's tab stops are written from the margin, where rich text counts them,
// and come back where they were.
TEST(RtfWriterTest, TabStopsAreWrittenFromTheMargin) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat indented;
    // The margin is not zero, so positions counted from the margin differ from positions counted
    // from the text's left edge. With a margin of 0 the two would coincide and the test would
    // prove nothing.
    indented.setLeftMargin(96);
    indented.setTextIndent(-24);
    SetTabsFromMargin(
        indented, 0,
        {QTextOption::Tab(144, QTextOption::LeftTab), QTextOption::Tab(288, QTextOption::RightTab)});
    cursor.setBlockFormat(indented);
    cursor.insertText("a\tb\tc");
    const std::string written = WriteRtf(document);
    // Positions go out as twips, 15 to the unit used here: 144 * 15 = 2160 and 288 * 15 = 4320.
    // Taking the margin off first would give (144 - 96) * 15 = 720. \tqr makes the stop that
    // follows it a right tab.
    EXPECT_NE(written.find("\\tx2160\\tqr\\tx4320"), std::string::npos) << written;
    QTextDocument read;
    ASSERT_TRUE(ReadRtf(written, read).ok);
    // Both sides are compared as the block format stores them, whichever origin that uses.
    EXPECT_EQ(read.begin().blockFormat().tabPositions(), indented.tabPositions());
}

// Style sheet, styles of the paragraphs, header and footer with its page number: written, and
// read back the same.
TEST(RtfWriterTest, TheStyleSheetHeaderAndFooterGoOutAndComeBack) {
    QTextDocument document;
    // Style numbers 0 and 2 leave a gap on purpose for the checks below. The header mixes italics
    // with a nested group, and \chpgn stands for the current page number.
    const std::string source = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}"
                               "{\\stylesheet{\\s0\\fs20 Normal;}{\\s2\\qc\\f1\\fs36\\b Title;}}"
                               "{\\header \\pard\\qr\\i Lab {\\cf0 report}\\par}"
                               "{\\footer \\pard\\qc Page \\chpgn\\par}"
                               "\\pard\\plain\\s2 Results\\par\\pard\\plain\\s0 Body.\\par}";
    ASSERT_TRUE(ReadRtf(source, document).ok);
    const std::string written = WriteRtf(document);
    EXPECT_NE(written.find("{\\stylesheet"), std::string::npos) << written;
    EXPECT_NE(written.find("{\\header"), std::string::npos) << written;
    EXPECT_NE(written.find("\\chpgn"), std::string::npos) << written;
    EXPECT_LT(written.find("{\\header"), written.find("Results")) << "the page parts come before the text";

    QTextDocument read;
    ASSERT_TRUE(ReadRtf(written, read).ok);
    EXPECT_EQ(BlockTexts(read), BlockTexts(document));
    // The paragraph must still name style 2. Renumbering the styles without a gap would turn it
    // into 1.
    EXPECT_EQ(read.begin().blockFormat().intProperty(report::kStyleProperty), 2);
    const std::vector<report::ParagraphStyle> styles = report::StylesOf(read);
    // The index below is the position in the list, not the style number: entry 1 is the style
    // numbered 2. The ASSERT on the size keeps that index in range.
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[1].name, "Title");
    EXPECT_EQ(styles[1].paragraph.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(styles[1].character.fontWeight() >= QFont::Bold);
    for (const report::PagePart part : {report::PagePart::Header, report::PagePart::Footer}) {
        const QTextDocument* before = report::PagePartOf(document, part);
        const QTextDocument* after = report::PagePartOf(read, part);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(BlockTexts(*after), BlockTexts(*before));
        EXPECT_EQ(Runs(after->begin(), *after), Runs(before->begin(), *before));
    }
    // The stored footer holds a placeholder; asking for page 4 must give a copy of the part with
    // the number filled in.
    EXPECT_EQ(BlockTexts(*report::PagePartForPage(*report::PagePartOf(read, report::PagePart::Footer), 4)),
              QStringList{"Page 4"});
}

} // namespace
} // namespace rtf
