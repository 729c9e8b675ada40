/*
 * Carries text from single bytes to the document in stages. AddByte sorts bytes by destination,
 * FlushBytes decodes the waiting ones, AddText joins decoded text of one character format into a
 * run, and FlushRun cleans the run, divides it where the paragraph grows too long and inserts it.
 * Bytes are decoded with the font and destination in force at the flush, so they have to be
 * flushed before either changes.
 */
#include "report/long_paragraphs.h"
#include "report/report_parts.h"
#include "report/rtf_document_reader.h"

#include "platform/win/code_pages.h"

#include <QTextDocument>

namespace rtf::detail {
namespace {

// Characters QTextDocument keeps for its own structure, and line ends, which would split or
// corrupt blocks if they came in as text; control characters are dropped.
QString Sanitized(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is copied whole and the index moves past its second half; a half on its
        // own becomes the replacement character below.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            clean += text[i];
            clean += text[++i];
        } else if (QChar::isSurrogate(c) || c == QChar::ObjectReplacementCharacter || c == 0xFDD0 ||
                   c == 0xFDD1 || c == 0xFDEF) {
            clean += QChar::ReplacementCharacter;
        } else if (c == QChar::ParagraphSeparator || c == '\n' || c == '\r') {
            // A line separator breaks the line but stays inside the block.
            clean += QChar::LineSeparator;
        } else if (c >= 0x20 || c == '\t') {
            clean += text[i]; // other control characters are no text
        }
    }
    return clean;
}

} // namespace

// The font's own code page wins; a font that is not in the table, or has page 0, falls back to the
// document's.
UINT DocumentReader::CurrentCodePage() const {
    const auto found = fonts_.find(state_.character.font);
    if (found != fonts_.end() && found->second.codePage != 0)
        return found->second.codePage;
    return codePage_;
}

void DocumentReader::AddByte(char byte) {
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    switch (state_.destination) {
    case Destination::Text:
    case Destination::ListNumberText:
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t')
            return;
        // Bytes gather instead of being decoded one by one because a double-byte code page such as
        // 932 needs two for some characters.
        bytes_ += byte;
        break;
    case Destination::FontTable:
        if (byte == ';') {
            AddFont();
        } else if (fontName_.size() < 256) {
            fontName_ += byte;
        }
        break;
    case Destination::StyleSheet:
        if (byte == ';')
            AddStyle();
        else if (styleName_.size() < kMaxStyleName)
            styleName_ += byte;
        break;
    case Destination::FieldInstruction:
        if (fieldInstruction_.size() < kMaxInstruction)
            fieldInstruction_ += byte;
        break;
    case Destination::ColorTable:
        if (byte == ';') {
            // An entry without a component is stored as an invalid colour, which CharFormat leaves
            // unset. It still takes a place, so the indexes after it stay right.
            colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        break;
    case Destination::Picture: {
        const int nibble =
            std::isxdigit(static_cast<unsigned char>(byte))
                ? (std::isdigit(static_cast<unsigned char>(byte)) ? byte - '0' : (byte | 0x20) - 'a' + 10)
                : -1;
        // Line ends and other characters that are not hex digits may fall between two digits, so
        // the pending one is kept. "4" then "F" gives 4 * 16 + 15 = 79.
        if (nibble < 0)
            break;
        if (picture_.pendingNibble < 0) {
            picture_.pendingNibble = nibble;
        } else {
            picture_.data.append(static_cast<char>(picture_.pendingNibble * 16 + nibble));
            picture_.pendingNibble = -1;
        }
        break;
    }
    default:
        break;
    }
}

void DocumentReader::FlushBytes() {
    if (bytes_.empty())
        return;
    const QString text = QString::fromStdString(win::CodePageToUtf8(bytes_, CurrentCodePage()));
    bytes_.clear();
    AddText(text);
}

void DocumentReader::AddCodePoint(char32_t cp) {
    FlushBytes();
    AddText(QString::fromUcs4(&cp, 1));
}

void DocumentReader::AddText(const QString& text) {
    if (text.isEmpty())
        return;
    // The number as shown stays out of the document; ParagraphListFormat uses it to tell the kind
    // of list.
    if (state_.destination == Destination::ListNumberText) {
        numberText_ += text;
        return;
    }
    if (state_.destination != Destination::Text)
        return;
    // The nested call ends at once, since taking the separator clears both flags.
    if (const QString separator = TakeCellSeparator(); !separator.isEmpty())
        AddText(separator);
    // A run has one format, so text in another format first sends the old run to the document.
    if (!run_.isEmpty() && !(runState_ == state_.character))
        FlushRun();
    runState_ = state_.character;
    run_ += text;
    paragraphHasContent_ = true;
}

QString DocumentReader::TakeCellSeparator() {
    // A row is one line: a tab between its cells, a blank between the paragraphs of a cell.
    const QString separator = cellPending_        ? QStringLiteral("\t")
                              : cellBreakPending_ ? QStringLiteral(" ")
                                                  : QString();
    cellPending_ = cellBreakPending_ = false;
    return separator;
}

void DocumentReader::FlushRun() {
    if (run_.isEmpty())
        return;
    const QTextCharFormat format = CharFormat(runState_);
    QString text = Sanitized(run_);
    run_.clear();
    // A paragraph that grows too long is divided, so that the editor stays quick.
    for (qsizetype cut;
         (cut = report::ParagraphCut(text, report::kLongestParagraph - paragraphLength_)) < text.size();) {
        cursor_.insertText(text.left(cut), format);
        text.remove(0, cut);
        // This sets paragraphLength_ back to 0, so the next pass measures the rest against the
        // full limit.
        DivideParagraph();
    }
    cursor_.insertText(text, format);
    paragraphLength_ += text.size();
    anyContent_ = true;
}

QTextCharFormat DocumentReader::CharFormat(const CharacterState& state) const {
    QTextCharFormat format;
    const auto font = fonts_.find(state.font);
    if (font != fonts_.end() && !font->second.name.isEmpty())
        format.setFontFamilies({font->second.name});
    // Sizes are in half points: 24 is 12 points.
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (state.pageNumber)
        format.setProperty(report::kPageNumberProperty, true);
    if (state.raise > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.raise < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Index 0 and indexes beyond the table give an invalid colour, so the format keeps its
    // default.
    const auto color = [&](int index) {
        return index > 0 && index < static_cast<int>(colors_.size()) ? colors_[index] : QColor();
    };
    if (const QColor fg = color(state.foreground); fg.isValid())
        format.setForeground(fg);
    if (const QColor bg = color(state.background); bg.isValid())
        format.setBackground(bg);
    return format;
}

} // namespace rtf::detail
