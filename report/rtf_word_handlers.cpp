/*
 * Applies control words to the reader's state. ApplyWord first deals with the words that act in
 * whichever destination they stand, such as those that open a destination or give a Unicode
 * character, and then leaves the rest to the rules of the current destination. Character and
 * paragraph words change state_, which later text and the end of the paragraph read. Waiting bytes
 * are flushed before the destination or a text format changes, because they belong to the old one.
 */
#include "report/rtf_document_reader.h"
#include "report/rtf_units.h"

#include "platform/win/code_pages.h"

#include <algorithm>
#include <map>

namespace rtf::detail {
namespace {

// The code page of a font's character set.
UINT CharsetCodePage(int charset) {
    static const std::map<int, UINT> pages = {
        {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950}, {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437}};
    const auto found = pages.find(charset);
    // Charset 128 gives page 932; one that is not listed gives 0, which CurrentCodePage takes as
    // the document's page.
    return found == pages.end() ? 0 : found->second;
}

} // namespace

void DocumentReader::ApplyWord(const ControlWord& word, bool hasParameter, int parameter) {
    // The flush comes first because AddText goes by the destination: waiting text would be lost if
    // it were already Skipped.
    const auto enter = [&](Destination destination) {
        FlushBytes();
        state_.destination = destination;
    };
    // Destinations open in whichever destination their group sits.
    switch (word.word) {
    case Word::FontTable:
        return enter(Destination::FontTable);
    case Word::ColorTable:
        return enter(Destination::ColorTable);
    case Word::Picture:
        picture_ = PictureState();
        return enter(Destination::Picture);
    case Word::ListTable:
        return enter(Destination::ListTable);
    case Word::List:
        listId_ = 0;
        levels_.clear();
        // A list counts only directly inside the list table; elsewhere its group is skipped, so
        // stray words cannot change the lists. Levels and overrides follow the same rule.
        return enter(state_.destination == Destination::ListTable ? Destination::List : Destination::Skipped);
    case Word::ListLevel:
        // A level that names no number format is decimal.
        levelFormat_ = kDecimal;
        return enter(state_.destination == Destination::List ? Destination::ListLevel : Destination::Skipped);
    case Word::ListOverrideTable:
        return enter(Destination::ListOverrideTable);
    case Word::ListOverride:
        overrideListId_ = overrideIndex_ = 0;
        return enter(state_.destination == Destination::ListOverrideTable ? Destination::ListOverride
                                                                          : Destination::Skipped);
    case Word::ListNumberText:
        numberText_.clear();
        return enter(state_.destination == Destination::Text ? Destination::ListNumberText
                                                             : Destination::Skipped);
    case Word::ListNumbering:
        return enter(state_.destination == Destination::Text ? Destination::ListNumbering
                                                             : Destination::Skipped);
    case Word::Skipped:
        return enter(Destination::Skipped);
    case Word::StyleSheet:
        // Each style's formats build on the document's defaults.
        state_.character = CharacterState();
        // A fresh character state has font -1, so the document's default font is put back by hand.
        state_.character.font = defaultFont_;
        state_.paragraph = ParagraphState();
        styleNumber_ = 0;
        styleName_.clear();
        return enter(Destination::StyleSheet);
    case Word::PagePart:
        // The first part of a kind is kept and later ones are skipped, as are parts met inside a
        // part or outside the text. The word's value serves as an index, so it must lie within
        // partsRead_.
        if (inPart_ || state_.destination != Destination::Text ||
            partsRead_[static_cast<std::size_t>(word.value)])
            return enter(Destination::Skipped);
        partsRead_[static_cast<std::size_t>(word.value)] = true;
        partKind_ = word.value;
        // Marks where the part's content begins, as it is read on its own after its group ends.
        partStart_ = pos_;
        return enter(Destination::PagePart);
    case Word::FieldInstruction:
        fieldInstruction_.clear();
        return enter(state_.destination == Destination::Text ? Destination::FieldInstruction
                                                             : Destination::Skipped);
    case Word::FieldResult:
        // The result of a page-number field shows the page's number.
        if (pageField_ && state_.destination == Destination::Text)
            state_.character.pageNumber = true;
        // The mark is used up by the first result, so a later field does not show as a page
        // number.
        pageField_ = false;
        return;
    case Word::UnicodeSkip:
        // The upper limit keeps a damaged parameter from swallowing a long stretch of text.
        state_.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
        return;
    case Word::Unicode: {
        // The parameter is a signed 16-bit number; anything beyond is no character.
        const bool valid = parameter >= -32768 && parameter <= 65535;
        // For example, -10179 becomes 55357, the first half of a surrogate pair. The second half
        // comes with the next such word and joins it in the run, where Sanitized sees both
        // together.
        const char16_t unit = valid ? static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)
                                    : char16_t{QChar::ReplacementCharacter};
        FlushBytes();
        AddText(QString(QChar(unit)));
        // Set after the flush and the text, so that it counts the bytes that follow this word.
        skipCount_ = state_.unicodeSkip;
        return;
    }
    default:
        break;
    }
    switch (state_.destination) {
    case Destination::Text:
    case Destination::ListNumberText:
        return ApplyTextWord(word, hasParameter, parameter);
    case Destination::FontTable:
        // A font number starts a new entry, so the name and code page of the one before are
        // cleared.
        if (word.word == Word::Font) {
            fontNumber_ = parameter;
            fontCodePage_ = 0;
            fontName_.clear();
        } else if (word.word == Word::FontCharset) {
            // The charset and the explicit code page write the same field, so the later of the two
            // counts.
            fontCodePage_ = CharsetCodePage(parameter);
        } else if (word.word == Word::FontCodePage && parameter > 0 && win::CodePageKnown(parameter)) {
            fontCodePage_ = parameter;
        }
        return;
    case Destination::StyleSheet:
        // In the style sheet this word numbers the style being defined, while in text it applies
        // one. Other words build up the style's formats in state_.
        if (word.word == Word::Style)
            styleNumber_ = std::max(parameter, 0);
        else
            ApplyTextWord(word, hasParameter, parameter);
        return;
    case Destination::ColorTable:
        // This tells a black entry, with its components at 0, from an empty one, which AddByte
        // stores as no colour.
        colorSet_ = true;
        if (word.word == Word::Red)
            red_ = std::clamp(parameter, 0, 255);
        else if (word.word == Word::Green)
            green_ = std::clamp(parameter, 0, 255);
        else if (word.word == Word::Blue)
            blue_ = std::clamp(parameter, 0, 255);
        return;
    case Destination::Picture:
        return ApplyPictureWord(word, parameter);
    case Destination::ListLevel:
        if (word.word == Word::LevelNumberFormat)
            levelFormat_ = parameter;
        return;
    case Destination::List:
        if (word.word == Word::ListId)
            listId_ = parameter;
        return;
    case Destination::ListOverride:
        if (word.word == Word::ListId)
            overrideListId_ = parameter;
        else if (word.word == Word::ListOverrideIndex)
            overrideIndex_ = parameter;
        return;
    case Destination::ListNumbering:
        return ApplyNumberingWord(word, parameter);
    default:
        return;
    }
}

// Writes to the saved state of the enclosing group, because state_ is replaced by it when this
// group ends and the numbering would be lost.
void DocumentReader::ApplyNumberingWord(const ControlWord& word, int parameter) {
    // The \pn group describes the paragraph that holds it.
    ParagraphState& paragraph = stack_.empty() ? state_.paragraph : stack_.back().paragraph;
    switch (word.word) {
    case Word::NumberingBullet:
        paragraph.numberingFormat = kBullet;
        break;
    case Word::NumberingBody:
        // A numeral style given earlier is kept, so the body and style words may come in either
        // order. A bullet is turned into decimal here.
        if (paragraph.numberingFormat < 0 || paragraph.numberingFormat == kBullet)
            paragraph.numberingFormat = kDecimal;
        // The parameter counts from 1: level 1 is stored as 0.
        if (parameter > 0)
            paragraph.listLevel = std::clamp(parameter - 1, 0, kMaxListLevels - 1);
        break;
    case Word::NumberingStyle:
        if (paragraph.numberingFormat != kBullet)
            paragraph.numberingFormat = word.value;
        break;
    default:
        break;
    }
}

void DocumentReader::ApplyPictureWord(const ControlWord& word, int parameter) {
    switch (word.word) {
    case Word::PictureKind:
        picture_.format = static_cast<PictureFormat>(word.value);
        // Without a kind word this stays false, and AddPicture counts the picture as left out.
        picture_.known = true;
        break;
    case Word::PictureGoalWidth:
        // A negative size becomes 0, which stands for the picture's own size.
        picture_.goalWidth = std::max(parameter, 0);
        break;
    case Word::PictureGoalHeight:
        picture_.goalHeight = std::max(parameter, 0);
        break;
    case Word::PictureScaleX:
        // Kept as given; AddPicture limits the scale when it uses it.
        picture_.scaleX = parameter;
        break;
    case Word::PictureScaleY:
        picture_.scaleY = parameter;
        break;
    default:
        break;
    }
}

void DocumentReader::ApplyTextWord(const ControlWord& word, bool hasParameter, int parameter) {
    CharacterState& c = state_.character;
    ParagraphState& p = state_.paragraph;
    // A toggle is on without a parameter and off with 0.
    const bool on = !hasParameter || parameter != 0;
    // Lengths are held to 100,000 twips either way; words whose parameter is no length use it
    // unchanged.
    const int length = std::clamp(parameter, -kMaxParameter / 10, kMaxParameter / 10);
    // Waiting bytes were read under the old format and code page, so they are decoded before the
    // word changes them.
    FlushBytes();
    switch (word.word) {
    case Word::AnsiCodePage:
        // An unknown page is ignored and the one in force stays.
        if (win::CodePageKnown(parameter))
            codePage_ = parameter;
        break;
    case Word::CodePageCharset:
        codePage_ = word.value;
        break;
    case Word::DefaultFont:
        defaultFont_ = parameter;
        // Fills in the font where none was chosen yet; a font already set is kept.
        if (c.font < 0)
            c.font = parameter;
        break;
    case Word::Character:
        AddCodePoint(static_cast<char32_t>(word.value));
        break;
    case Word::Paragraph:
        if (state_.destination != Destination::Text)
            break;
        // A paragraph inside a cell leaves the row one paragraph; a cell's last paragraph mark
        // (before its \cell) adds nothing.
        if (p.inTable)
            cellBreakPending_ = cellBreakPending_ || (!cellPending_ && paragraphHasContent_);
        else
            EndParagraph(false);
        break;
    case Word::Page:
        if (state_.destination == Destination::Text)
            EndParagraph(true);
        break;
    case Word::Cell:
        if (state_.destination == Destination::Text) {
            // An empty cell: the tab due before it, and one due after it.
            if (cellPending_) {
                // Cleared before the tab is added, or AddText would put a second one in front.
                // Cells A, empty and B give "A", two tabs and "B".
                cellPending_ = false;
                AddCodePoint('\t');
            }
            cellPending_ = true;
            cellBreakPending_ = false;
        }
        break;
    case Word::Row:
        if (state_.destination == Destination::Text) {
            // Ending the paragraph also drops the tab due after the last cell. The next paragraph
            // is in a table again when its own word says so.
            EndParagraph(false);
            p.inTable = false;
        }
        break;
    case Word::Plain:
        c = CharacterState();
        c.font = defaultFont_;
        break;
    case Word::Font:
        c.font = parameter;
        break;
    case Word::FontSize:
        // Sizes of 0 or less are ignored, and large ones stop at 3276 half points, which is 1638
        // points.
        if (parameter > 0)
            c.halfPoints = std::min(parameter, kMaxHalfPoints);
        break;
    case Word::Bold:
        c.bold = on;
        break;
    case Word::Italic:
        c.italic = on;
        break;
    case Word::Underline:
        c.underline = on;
        break;
    case Word::UnderlineNone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strike = on;
        break;
    case Word::Superscript:
        c.raise = 1;
        break;
    case Word::Subscript:
        c.raise = -1;
        break;
    case Word::NoSuperSub:
        c.raise = 0;
        break;
    case Word::RaiseBy:
        // The distance is not kept, just the direction from the word; a parameter of 0 goes back
        // to the baseline.
        c.raise = hasParameter && parameter == 0 ? 0 : word.value;
        break;
    case Word::Foreground:
        c.foreground = parameter;
        break;
    case Word::Background:
        c.background = parameter;
        break;
    case Word::ParagraphDefault:
        // Clears tabs, list and table membership along with the indents.
        p = ParagraphState();
        break;
    case Word::Style:
        if (state_.destination == Destination::Text)
            ApplyStyle(std::max(parameter, 0));
        break;
    case Word::PageNumber:
        if (state_.destination == Destination::Text)
            AddPageNumber();
        break;
    case Word::Align:
        p.align = word.value;
        break;
    case Word::LeftIndent:
        p.leftIndent = length;
        break;
    case Word::RightIndent:
        p.rightIndent = length;
        break;
    case Word::FirstIndent:
        p.firstIndent = length;
        break;
    case Word::SpaceBefore:
        p.spaceBefore = std::max(length, 0);
        break;
    case Word::SpaceAfter:
        p.spaceAfter = std::max(length, 0);
        break;
    case Word::LineSpacing:
        // The sign is kept because BlockFormat reads a negative value as an exact height.
        p.lineSpacing = length;
        break;
    case Word::LineMultiple:
        p.lineMultiple = on;
        break;
    case Word::TabKind:
        p.nextTabKind = word.value;
        break;
    case Word::TabStop:
        // Stops beyond the limit or left of the margin are passed over, but they still use up the
        // tab kind below.
        if (static_cast<int>(p.tabs.size()) < kMaxTabStops && length >= 0) {
            QTextOption::Tab tab(TwipsToPixels(length), static_cast<QTextOption::TabType>(p.nextTabKind));
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            p.tabs.push_back(tab);
        }
        // A kind holds for one stop: a right tab word followed by stops at 1440 and 2880 gives a
        // right tab at 96 pixels and a left one at 192.
        p.nextTabKind = QTextOption::LeftTab;
        break;
    case Word::InTable:
        p.inTable = true;
        break;
    case Word::ListOverrideIndex:
        // Index 0 means no override, which takes the paragraph out of its list.
        p.listOverride = std::max(parameter, 0);
        break;
    case Word::ListLevelIndex:
        p.listLevel = std::clamp(parameter, 0, kMaxListLevels - 1);
        break;
    default:
        break;
    }
}

} // namespace rtf::detail
