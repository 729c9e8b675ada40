// What the rich text reader keeps beyond the text: the style sheet, the header and the footer,
// and page-number fields.
#include "report/report_parts.h"
#include "report/rtf_document_reader.h"

#include "platform/win/code_pages.h"

#include <QTextDocument>

#include <cctype>
#include <string>

namespace rtf::detail {

// Files the formats now in state_ under the style's number. When a number is defined twice, the
// later formats replace the earlier ones, while the first name and its place in the order stay; so
// styleNames_ holds each number once.
void DocumentReader::AddStyle() {
    const QString name = QString::fromStdString(win::CodePageToUtf8(styleName_, CurrentCodePage())).trimmed();
    styleName_.clear();
    if (!styles_.count(styleNumber_))
        styleNames_.emplace_back(styleNumber_, name);
    styles_[styleNumber_] = StyleState{state_.character, state_.paragraph};
    styleNumber_ = 0;
}

// A number the style sheet does not define leaves the formats alone but is still noted on the
// paragraph.
void DocumentReader::ApplyStyle(int number) {
    ParagraphState& p = state_.paragraph;
    const auto style = styles_.find(number);
    if (style != styles_.end()) {
        // The style gives the formats; the paragraph's place in a table or list stays.
        ParagraphState next = style->second.paragraph;
        next.inTable = p.inTable;
        next.listOverride = p.listOverride;
        next.listLevel = p.listLevel;
        next.numberingFormat = p.numberingFormat;
        p = next;
        state_.character = style->second.character;
    }
    // Set last, because copying the style's paragraph state above overwrites this field too.
    p.style = number;
}

void DocumentReader::KeepStyles() {
    std::vector<report::ParagraphStyle> kept;
    for (const auto& [number, name] : styleNames_) {
        // AddStyle enters a number in both containers, so at() finds each one. The loop follows
        // styleNames_ because the map would sort by number.
        const StyleState& style = styles_.at(number);
        kept.push_back({number, name, BlockFormat(style.paragraph, false), CharFormat(style.character)});
    }
    report::SetStyles(document_, std::move(kept));
}

void DocumentReader::ReadPagePart(std::string_view contents, int part) {
    // The contents come without their braces, and a reader only finishes when its outermost group
    // closes. The string has to outlive the reader, which holds just a view of it.
    const std::string group = "{" + std::string(contents) + "}";
    QTextDocument& target =
        *report::MakePagePart(document_, part == 0 ? report::PagePart::Header : report::PagePart::Footer);
    DocumentReader reader(group, target);
    // Set before Run, which would otherwise treat the part as a whole report and store styles on
    // it.
    reader.inPart_ = true;
    reader.codePage_ = codePage_;
    reader.defaultFont_ = defaultFont_;
    reader.fonts_ = fonts_;
    reader.colors_ = colors_;
    reader.styles_ = styles_;
    reader.state_.character = state_.character;
    const ReadResult result = reader.Run();
    if (result.damaged)
        Damage(result.message.c_str());
    paragraphsDivided_ += result.paragraphsDivided;
    picturesLeftOut_ += result.picturesLeftOut;
}

void DocumentReader::AddPageNumber() {
    // The state is put back afterwards, so that text after the field is not marked as a page
    // number.
    const CharacterState kept = state_.character;
    state_.character.pageNumber = true;
    AddText(QStringLiteral("#"));
    state_.character = kept;
}

// Only the first word counts, in any case: " Page x" becomes "PAGE" and matches, while "PAGEREF x"
// does not. An empty instruction gives an empty word and no page field.
void DocumentReader::EndFieldInstruction() {
    std::size_t start = fieldInstruction_.find_first_not_of(' ');
    std::string first = start == std::string::npos ? std::string() : fieldInstruction_.substr(start);
    first = first.substr(0, first.find(' '));
    for (char& c : first)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pageField_ = first == "PAGE";
    fieldInstruction_.clear();
}

} // namespace rtf::detail
