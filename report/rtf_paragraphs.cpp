/*
 * Turns the formats collected from control words into blocks, lists and images, writing at one
 * cursor. Text waits in two stages, as bytes and then as a run, so EndParagraph, Finish and
 * AddPicture flush both in that order before they write. The block under the cursor gets its
 * format when its paragraph ends, and a fresh block is opened after it, which leaves Finish one
 * empty block to take away.
 */
#include "report/report_parts.h"
#include "report/rtf_document_reader.h"
#include "report/rtf_tabs.h"
#include "report/rtf_units.h"

#include "platform/win/rich_edit.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace rtf::detail {
namespace {

QTextListFormat::Style ListStyle(int numberFormat) {
    switch (numberFormat) {
    case kUpperRoman:
        return QTextListFormat::ListUpperRoman;
    case kLowerRoman:
        return QTextListFormat::ListLowerRoman;
    case kUpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case kLowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case kBullet:
        return QTextListFormat::ListDisc;
    default:
        return QTextListFormat::ListDecimal;
    }
}

} // namespace

QTextBlockFormat DocumentReader::BlockFormat(const ParagraphState& p, bool inList) const {
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(p.align));
    if (p.style >= 0)
        format.setProperty(report::kStyleProperty, p.style);
    double left = p.leftIndent;
    double first = p.firstIndent;
    // Level 0 counts as one indent, so a left indent of 1440 twips there leaves 1440 - 600 = 840,
    // a margin of 56 pixels. An indent smaller than the list's own gives 0, not a negative margin.
    const int listLevels = inList ? std::clamp(p.listLevel, 0, kMaxListLevels - 1) + 1 : 0;
    if (inList) {
        // The list's own indent places the number; the paragraph keeps what lies beyond it.
        left = std::max(0.0, left - double{kListIndentTwips} * listLevels);
        first = 0;
    }
    format.setLeftMargin(TwipsToPixels(left));
    format.setRightMargin(TwipsToPixels(p.rightIndent));
    format.setTextIndent(TwipsToPixels(first));
    format.setTopMargin(TwipsToPixels(p.spaceBefore));
    format.setBottomMargin(TwipsToPixels(p.spaceAfter));
    // The sign picks the rule: 360 with lineMultiple is 150 percent, 300 without it is at least 20
    // pixels, and -300 is exactly 20 pixels either way.
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            format.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            format.setLineHeight(TwipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(TwipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    // Tabs come last because SetTabsFromMargin reads the left margin and text indent from the
    // format.
    if (!p.tabs.empty())
        SetTabsFromMargin(format, listLevels, QList<QTextOption::Tab>(p.tabs.begin(), p.tabs.end()));
    return format;
}

// The number format of the current paragraph's list, or -1 when it is not in one.
int DocumentReader::ParagraphListFormat() const {
    const ParagraphState& p = state_.paragraph;
    // A level deeper than the list defines takes the last one defined; an index that leads to no
    // levels falls through to the guesses below.
    if (p.listOverride > 0) {
        const auto list = overrideList_.find(p.listOverride);
        if (list != overrideList_.end()) {
            const auto levels = listLevels_.find(list->second);
            if (levels != listLevels_.end() && !levels->second.empty())
                return levels
                    ->second[std::min<std::size_t>(std::max(p.listLevel, 0), levels->second.size() - 1)];
        }
    }
    if (p.numberingFormat >= 0)
        return p.numberingFormat;
    // Without a definition the number as shown tells the kind of list.
    const QString shown = numberText_.trimmed();
    // For example, "1." is decimal and "a)" a lower-case letter, but a lone "o" is a bullet, as is
    // an override index without number text.
    if (p.listOverride > 0 || !shown.isEmpty()) {
        if (!shown.isEmpty() && shown[0].isDigit())
            return kDecimal;
        if (!shown.isEmpty() && shown[0].isLetter() && shown.size() > 1)
            return shown[0].isUpper() ? kUpperLetter : kLowerLetter;
        return kBullet;
    }
    return -1;
}

// Needs a numberFormat of 0 or more: the old-style key is then negative (format 0 gives -1), so it
// cannot meet an override index, and EndParagraph can find these entries by their sign.
void DocumentReader::PutInList(int numberFormat) {
    const ParagraphState& p = state_.paragraph;
    const int level = std::clamp(p.listLevel, 0, kMaxListLevels - 1);
    // Paragraphs of one override index and level share a list; old-style numbered
    // paragraphs share one while they follow each other.
    const std::pair<int, int> key =
        p.listOverride > 0 ? std::pair(p.listOverride, level) : std::pair(-1 - numberFormat, level);
    const QTextListFormat::Style style = ListStyle(numberFormat);
    QTextList*& list = lists_[key];
    if (list && list->format().style() == style) {
        list->add(cursor_.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    // Must match the level count whose indent BlockFormat takes off the margin.
    format.setIndent(level + 1);
    list = cursor_.createList(format);
}

void DocumentReader::EndParagraph(bool pageBreak) {
    FlushBytes();
    FlushRun();
    // Dropped after the flush, which may still use one, so that a row's last cell leaves no tab
    // behind.
    cellPending_ = cellBreakPending_ = false;
    const int numberFormat = ParagraphListFormat();
    QTextBlockFormat format = BlockFormat(state_.paragraph, numberFormat >= 0);
    if (pageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    // This replaces the whole block format, list membership included, so it has to come before
    // PutInList.
    cursor_.setBlockFormat(format);
    // The paragraph mark's format is what an empty paragraph shows and types with.
    cursor_.setBlockCharFormat(CharFormat(state_.character));
    if (numberFormat >= 0) {
        PutInList(numberFormat);
    } else {
        // A paragraph outside lists ends the old-style numbering runs.
        std::erase_if(lists_, [](const auto& entry) { return entry.first.first < 0; });
    }
    numberText_.clear();
    cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.character));
    paragraphHasContent_ = false;
    paragraphLength_ = 0;
    anyContent_ = true;
}

// Closes the part written so far while the paragraph itself stays open. The part is formatted as
// outside a list, so a divided list paragraph has its list item in the last part, which
// EndParagraph closes.
void DocumentReader::DivideParagraph() {
    cursor_.setBlockFormat(BlockFormat(state_.paragraph, false));
    cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.character));
    paragraphLength_ = 0;
    ++paragraphsDivided_;
}

void DocumentReader::Finish() {
    FlushBytes();
    FlushRun();
    if (paragraphHasContent_ || !numberText_.isEmpty()) {
        EndParagraph(false);
    }
    // Every paragraph ends with its mark; the empty block after the last one is not text.
    if (cursor_.block().length() == 1 && document_.blockCount() > 1) {
        cursor_.deletePreviousChar();
    }
}

// Must run once the state of the group around the picture is back, since the destination is tested
// for Text. The collected data is moved out first, so an early return leaves nothing for the next
// picture.
void DocumentReader::AddPicture() {
    PictureState picture = std::move(picture_);
    picture_ = PictureState();
    if (state_.destination != Destination::Text)
        return;
    const QImage image = picture.known ? DecodePicture(picture.format, picture.data) : QImage();
    if (image.isNull()) {
        ++picturesLeftOut_;
        return;
    }
    FlushBytes();
    FlushRun();
    // An image does not pass through AddText, so the tab or blank due before it is taken here.
    if (const QString separator = TakeCellSeparator(); !separator.isEmpty())
        cursor_.insertText(separator, CharFormat(state_.character));
    const QUrl name(win::RichEditPictureName(++imageCount_));
    document_.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // A goal of 1440 twips is 96 pixels, and a scale of 50 makes it 48. A scale of 0 or less
    // counts as 1 percent, so the image keeps some size.
    const double width = picture.goalWidth > 0 ? TwipsToPixels(picture.goalWidth) : image.width();
    const double height = picture.goalHeight > 0 ? TwipsToPixels(picture.goalHeight) : image.height();
    format.setWidth(width * std::clamp(picture.scaleX, 1, 1000) / 100.0);
    format.setHeight(height * std::clamp(picture.scaleY, 1, 1000) / 100.0);
    cursor_.insertImage(format);
    ++paragraphLength_;
    paragraphHasContent_ = true;
    anyContent_ = true;
}

} // namespace rtf::detail
