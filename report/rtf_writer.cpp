/*
 * Turns a QTextDocument into one rich text string by walking its blocks and their fragments. Run
 * has the body, the style sheet and the header and footer written into separate strings first, and
 * the font and colour tables grow along the way as formats name new entries. It then joins the
 * pieces with the tables in front, because text refers to their entries by number. The writing
 * methods append through out_ and look up default font and pictures in current_, so both must be
 * set before one is called. HoldsFormatting uses the same path twice and compares the results.
 */
#include "report/rtf_writer.h"

#include "report/report_parts.h"
#include "report/rtf_tabs.h"
#include "report/rtf_units.h"

#include "platform/win/code_pages.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rtf {
namespace {

// Digits, not bytes: a full line holds 64 bytes of the picture. An even number keeps the two
// digits of a byte on one line.
constexpr int kHexPerLine = 128;
constexpr int kListHangTwips = 360; // the number hangs this far left of the text

// Rounds to the nearest twip, halves away from zero, where a plain cast would cut towards zero.
int Twips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

std::string Number(long value) {
    return std::to_string(value);
}

// Text in the Windows-1252 code page, with the characters rich text reserves escaped and
// every other character as \uN followed by "?" (as \'3f, which readers take as one character
// whatever follows) for readers that do not know \u.
void AppendEscaped(std::string& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case '\\':
        case '{':
        case '}':
            out += '\\';
            out += static_cast<char>(c);
            continue;
        case '\t':
            out += "\\tab ";
            continue;
        case QChar::LineSeparator:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Control characters other than the tab, which the switch has already taken, are dropped.
        if (c < 0x20)
            continue;
        if (!QChar::isSurrogate(c)) {
            const std::string byte = win::Utf8ToCodePage(QString(QChar(c)).toStdString(), CP_WINDOWS_1252);
            // A "?" here means the code page lacks the character; a real question mark is ASCII
            // and has been written above. U+00E9 gives the single byte E9 and so \'e9.
            if (byte.size() == 1 && byte != "?") {
                static const char* const kHex = "0123456789abcdef";
                // Plain char may be signed, and a byte such as E9 would then give a negative index
                // into kHex.
                const unsigned char b = static_cast<unsigned char>(byte[0]);
                out += "\\'";
                out += kHex[b >> 4];
                out += kHex[b & 15];
                continue;
            }
        }
        out += "\\u" + Number(static_cast<std::int16_t>(c)) + "\\'3f";
    }
}

// Only the first family of the format counts; with none, or an empty first one, the fallback's
// family is used.
QString FamilyOf(const QTextCharFormat& format, const QFont& fallback) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        return families.front();
    return fallback.family();
}

// Meant for a single Run: the strings and tables are members that are only added to, so a second
// Run on the same object would write the content twice.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document) {}
    std::string Run();

private:
    int FontIndex(const QString& family);
    int ColorIndex(const QColor& color);
    // The blocks of the document (the report, or its header or footer) into out.
    void WriteBlocks(const QTextDocument& document, std::string& out);
    void WriteStyleSheet();
    void WritePagePart(report::PagePart part, const char* word);
    void WriteBlock(const QTextBlock& block);
    void WriteListMarker(const QTextBlock& block, const QTextList& list);
    void WriteParagraphFormat(const QTextBlockFormat& format, const QTextList* list);
    void WriteCharacterFormat(const QTextCharFormat& format);
    void WriteImage(const QTextImageFormat& format);

    // Held by reference, so the document must outlive the writer.
    const QTextDocument& document_;
    // A family's position here is its \f number; fontIndex_ maps the family back to that position,
    // and FontIndex extends both together.
    std::vector<QString> fonts_;
    std::map<QString, int> fontIndex_;
    std::vector<QColor> colors_;
    std::map<QRgb, int> colorIndex_;
    // The document whose blocks are being written (its pictures and default font), and where
    // they go.
    const QTextDocument* current_ = nullptr;
    // Null until WriteBlocks or WriteStyleSheet points it at a string; out() must not be called
    // before that.
    std::string* out_ = nullptr;
    std::string& out() { return *out_; }
    std::string body_;
    std::string styleSheet_;
    std::string pageParts_;
};

// The size is read before the push, so a new family gets the position it is about to take. A known
// family leaves both containers alone and returns its old number.
int Writer::FontIndex(const QString& family) {
    const auto [found, added] = fontIndex_.emplace(family, static_cast<int>(fonts_.size()));
    if (added)
        fonts_.push_back(family);
    return found->second;
}

// The key ignores alpha, so colours that differ only in opacity share an entry. The first colour
// added gets number 1.
int Writer::ColorIndex(const QColor& color) {
    // Entry 0 of the table is the automatic colour.
    const auto [found, added] = colorIndex_.emplace(color.rgb(), static_cast<int>(colors_.size()) + 1);
    if (added)
        colors_.push_back(color);
    return found->second;
}

std::string Writer::Run() {
    // The document's default font has to be registered before anything else to become font 0,
    // which \deff0 and the list markers' \f0 refer to.
    FontIndex(document_.defaultFont().family());
    WriteBlocks(document_, body_);
    WriteStyleSheet();
    WritePagePart(report::PagePart::Header, "\\header");
    WritePagePart(report::PagePart::Footer, "\\footer");
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    out += "{\\fonttbl";
    // The tables can be written only now, after every call that may add a font or a colour.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + Number(static_cast<long>(i)) + "\\fnil\\fcharset0 ";
        AppendEscaped(out, fonts_[i]);
        out += ";}";
    }
    // The lone semicolon closes the empty entry 0. With pure red as the first colour the table
    // reads ";\red255\green0\blue0;" and text selects it with \cf1.
    out += "}\n{\\colortbl ;";
    for (const QColor& color : colors_)
        out += "\\red" + Number(color.red()) + "\\green" + Number(color.green()) + "\\blue" +
               Number(color.blue()) + ";";
    out += "}\n";
    out += styleSheet_;
    out += pageParts_;
    out += body_;
    out += "}\n";
    return out;
}

void Writer::WriteBlocks(const QTextDocument& document, std::string& out) {
    current_ = &document;
    out_ = &out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        WriteBlock(block);
    // Only current_ returns to the main document. out_ stays on the last target, so whoever writes
    // next sets it first, as WriteStyleSheet does.
    current_ = &document_;
}

void Writer::WriteStyleSheet() {
    const std::vector<report::ParagraphStyle> styles = report::StylesOf(document_);
    // Without styles the string stays empty and Run adds no style sheet group.
    if (styles.empty())
        return;
    current_ = &document_;
    out_ = &styleSheet_;
    styleSheet_ = "{\\stylesheet";
    for (const report::ParagraphStyle& style : styles) {
        styleSheet_ += "{\\s" + Number(style.number);
        WriteParagraphFormat(style.paragraph, nullptr);
        WriteCharacterFormat(style.character);
        // The space ends the last control word, so the style's name is not read as part of it.
        styleSheet_ += ' ';
        AppendEscaped(styleSheet_, style.name);
        styleSheet_ += ";}";
    }
    styleSheet_ += "}\n";
}

// A part the document does not have adds nothing. Otherwise its blocks are wrapped in a group
// opened by the control word, and their fonts and colours go into the tables shared with the body.
void Writer::WritePagePart(report::PagePart part, const char* word) {
    const QTextDocument* document = report::PagePartOf(document_, part);
    if (!document)
        return;
    std::string blocks;
    WriteBlocks(*document, blocks);
    pageParts_ += std::string("{") + word + "\n" + blocks + "}\n";
}

void Writer::WriteBlock(const QTextBlock& block) {
    const QTextList* list = block.textList();
    if (list)
        WriteListMarker(block, *list);
    // Rich text carries settings over from one paragraph to the next. Resetting them here lets the
    // format methods write only what differs from the defaults.
    out() += "\\pard\\plain";
    WriteParagraphFormat(block.blockFormat(), list);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // One image character per image; a fragment of several repeats it.
            for (int i = 0; i < fragment.length(); ++i)
                WriteImage(format.toImageFormat());
            continue;
        }
        // Each fragment has its own group, so its bold, colour and so on end at the closing brace
        // and need no words to switch them off.
        out() += '{';
        WriteCharacterFormat(format);
        // The fragment's own text is left out; the reader puts the current page's number in its
        // place.
        if (format.boolProperty(report::kPageNumberProperty)) {
            out() += "\\chpgn }";
            continue;
        }
        // Without the space, text starting with a digit would run into the last word: \fs24
        // followed by "12" would read as \fs2412.
        out() += ' ';
        AppendEscaped(out(), fragment.text());
        out() += '}';
    }
    // The paragraph's own mark carries the format of its end, so an empty paragraph keeps
    // its size.
    out() += '{';
    WriteCharacterFormat(block.charFormat());
    const bool pageBreak = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
    out() += pageBreak ? "\\page}\n" : "\\par}\n";
}

// Writes the marker as ordinary text for readers that do not know the \pn group written by
// WriteParagraphFormat; those that know it skip this one. All three bullet shapes become U+2022
// (8226).
void Writer::WriteListMarker(const QTextBlock& block, const QTextList& list) {
    const QTextListFormat::Style style = list.format().style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    out() += "{\\pntext\\f0 ";
    if (bullet)
        out() += "\\u8226\\'3f";
    else
        AppendEscaped(out(), list.itemText(block));
    out() += "\\tab}";
}

// Serves blocks and style entries alike; list is null for a style and for a paragraph outside a
// list.
void Writer::WriteParagraphFormat(const QTextBlockFormat& format, const QTextList* list) {
    if (format.hasProperty(report::kStyleProperty))
        out() += "\\s" + Number(format.intProperty(report::kStyleProperty));
    const Qt::Alignment align = format.alignment();
    if (align & Qt::AlignJustify)
        out() += "\\qj";
    else if (align & Qt::AlignHCenter)
        out() += "\\qc";
    else if (align & Qt::AlignRight)
        out() += "\\qr";
    else
        out() += "\\ql";
    int left = Twips(format.leftMargin());
    int first = Twips(format.textIndent());
    if (list) {
        // The list's indent comes on top of the block's margin, with levels below 1 counted as 1.
        // The paragraph's own first-line indent gives way to the hang, so the marker starts 360
        // twips left of the text.
        left += kListIndentTwips * std::max(list->format().indent(), 1);
        first = -kListHangTwips;
    }
    // Zero is the default for these lengths, so it needs no word.
    const auto length = [&](const char* word, int twips) {
        if (twips != 0)
            out() += word + Number(twips);
    };
    length("\\li", left);
    length("\\ri", Twips(format.rightMargin()));
    length("\\fi", first);
    length("\\sb", Twips(format.topMargin()));
    length("\\sa", Twips(format.bottomMargin()));
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 the value counts 240ths of a single line, so 150 percent becomes \sl360;
        // 100 percent is the default and is left out.
        if (format.lineHeight() != 100)
            out() += "\\sl" + Number(std::lround(format.lineHeight() * 240 / 100)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        out() += "\\sl" + Number(Twips(format.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // The sign tells the two apart: a negative \sl is an exact height, the positive one above
        // a least height.
        out() += "\\sl-" + Number(Twips(format.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab :
         TabsFromMargin(format, list ? std::max(list->format().indent(), 1) : 0)) {
        // The alignment word must come before the \tx it applies to; a left tab has none.
        if (tab.type == QTextOption::RightTab)
            out() += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            out() += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            out() += "\\tqdec";
        out() += "\\tx" + Number(Twips(tab.position));
    }
    if (!list)
        return;
    const QTextListFormat::Style style = list->format().style();
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
        style == QTextListFormat::ListSquare) {
        out() += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226\\'3f}}";
        return;
    }
    static const std::map<QTextListFormat::Style, const char*> kNumbering = {
        {QTextListFormat::ListDecimal, "\\pndec"},
        {QTextListFormat::ListLowerAlpha, "\\pnlcltr"},
        {QTextListFormat::ListUpperAlpha, "\\pnucltr"},
        {QTextListFormat::ListLowerRoman, "\\pnlcrm"},
        {QTextListFormat::ListUpperRoman, "\\pnucrm"}};
    // A style outside the map is numbered in decimal.
    const auto numbering = kNumbering.find(style);
    out() += "{\\*\\pn\\pnlvlbody";
    out() += numbering == kNumbering.end() ? "\\pndec" : numbering->second;
    out() += "\\pnstart1\\pnindent0{\\pntxta.}}";
}

// Looking up the font and the colours may add entries to the tables, which is why Run writes those
// last.
void Writer::WriteCharacterFormat(const QTextCharFormat& format) {
    const QFont fallback = current_->defaultFont();
    out() += "\\f" + Number(FontIndex(FamilyOf(format, fallback)));
    double points = format.fontPointSize();
    // A format without a size reports 0, and a default font sized in pixels reports -1 points; 12
    // is the last resort.
    if (points <= 0)
        points = fallback.pointSizeF() > 0 ? fallback.pointSizeF() : 12.0;
    // \fs counts half points, so 10.5 points becomes \fs21.
    out() += "\\fs" + Number(std::lround(points * 2));
    if (format.fontWeight() >= QFont::DemiBold)
        out() += "\\b";
    if (format.fontItalic())
        out() += "\\i";
    if (format.fontUnderline())
        out() += "\\ul";
    if (format.fontStrikeOut())
        out() += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out() += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out() += "\\sub";
    // A brush that is set but has no style counts as no colour, leaving the text in the automatic
    // one.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        out() += "\\cf" + Number(ColorIndex(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        out() += "\\highlight" + Number(ColorIndex(format.background().color()));
}

void Writer::WriteImage(const QTextImageFormat& format) {
    // Looked up in the document being written, so a header's picture is found among the header's
    // own resources.
    const QVariant resource = current_->resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.canConvert<QImage>())
        image = resource.value<QImage>();
    else if (resource.canConvert<QPixmap>())
        image = resource.value<QPixmap>().toImage();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Nothing has been written up to this point, so a picture that is missing or cannot be encoded
    // leaves no open group behind.
    if (!image.save(&buffer, "PNG"))
        return;
    // Width and height each fall back to the image's own pixels when the format does not set them.
    // \picw and \pich carry the stored size, the goal words the size to show.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    out() += "{\\pict\\pngblip\\picw" + Number(image.width()) + "\\pich" + Number(image.height()) +
             "\\picwgoal" + Number(Twips(width)) + "\\pichgoal" + Number(Twips(height)) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += kHexPerLine) {
        // The last line may be shorter: 100 bytes give 200 digits, a line of 128 and one of 72.
        out().append(hex.constData() + i,
                     static_cast<std::size_t>(std::min<qsizetype>(kHexPerLine, hex.size() - i)));
        out() += '\n';
    }
    out() += '}';
}

} // namespace

std::string WriteRtf(const QTextDocument& document) {
    return Writer(document).Run();
}

bool HoldsFormatting(const QTextDocument& document) {
    QTextDocument plain;
    // Without the same default font the two outputs could differ in font or size alone, and
    // unformatted text would count as formatted.
    plain.setDefaultFont(document.defaultFont());
    plain.setPlainText(document.toPlainText());
    return WriteRtf(document) != WriteRtf(plain);
}

} // namespace rtf
