/*
 * Reads rich text in one pass, byte by byte: braces save and restore the reader's state, a
 * backslash starts a control, and other bytes except line breaks are text. The state names the
 * destination the bytes go to, and work that needs a whole destination, such as adding a font or
 * reading a header, is done when its group closes. Damage is noted while reading goes on, and Run
 * reports it at the end. The position and the tables are not reset, so a reader serves for one
 * Run.
 */
#include "report/rtf_document_reader.h"
#include "report/report_parts.h"

#include "platform/win/code_pages.h"

#include <QTextDocument>

#include <algorithm>
#include <cctype>

namespace rtf::detail {

ReadResult DocumentReader::Run() {
    // Reading leaves no undo steps; the document's own setting is put back at the end.
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    if (!inPart_)
        report::ClearReportParts(document_);
    document_.clear();
    cursor_ = QTextCursor(&document_);
    // One edit: the document is laid out once, when the whole text is in.
    cursor_.beginEditBlock();
    while (!AtEnd() && !finished_) {
        const char c = in_[pos_++];
        switch (c) {
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\':
            ReadControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            AddByte(c);
            break;
        }
    }
    if (!finished_)
        Damage("The document ends before all of its groups are closed.");
    else if (ControlWordFollows())
        Damage("The document's groups close before its end; the text after them was left out.");
    Finish();
    cursor_.endEditBlock();
    if (!inPart_ && !styleNames_.empty())
        KeepStyles();
    document_.setUndoRedoEnabled(undo);

    ReadResult result;
    // An undamaged document counts as read even when it is empty; a damaged one only if some
    // content came in.
    result.ok = !damaged_ || anyContent_;
    result.damaged = damaged_;
    result.paragraphsDivided = paragraphsDivided_;
    result.picturesLeftOut = picturesLeftOut_;
    if (damaged_)
        result.message = result.ok
                             ? "The document is damaged; the text that could be read was kept. " + problem_
                             : "The document is damaged and could not be read. " + problem_;
    return result;
}

// Other bytes after the last group, such as line breaks, are no damage; only a backslash with a
// letter after it counts.
bool DocumentReader::ControlWordFollows() const {
    for (std::size_t at = in_.find('\\', pos_); at != std::string_view::npos; at = in_.find('\\', at + 1))
        if (at + 1 < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at + 1])))
            return true;
    return false;
}

void DocumentReader::Damage(const char* why) {
    // Keeps the first reason, as later problems often follow from it.
    if (!damaged_)
        problem_ = why;
    damaged_ = true;
}

void DocumentReader::ReadControl() {
    if (AtEnd()) {
        Damage("The document ends inside a control word.");
        return;
    }
    const char c = in_[pos_];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        ReadControlWord();
        return;
    }
    ++pos_;
    if (skipCount_ > 0 && c != '\'') {
        --skipCount_;
        return;
    }
    switch (c) {
    case '\'': {
        int value = 0;
        int digits = 0;
        while (digits < 2 && !AtEnd() && std::isxdigit(static_cast<unsigned char>(in_[pos_]))) {
            const char h = in_[pos_++];
            // For "e9", e gives 14 and then 14 * 16 + 9 gives 233. Setting bit 0x20 makes a
            // capital digit small.
            value =
                value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
            ++digits;
        }
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        if (digits == 0)
            return;
        if (state_.destination == Destination::Picture)
            return;
        AddByte(static_cast<char>(value));
        break;
    }
    case '*':
        starPending_ = true;
        break;
    case '~':
        AddCodePoint(0x00A0);
        break;
    case '-':
        AddCodePoint(0x00AD);
        break;
    case '_':
        AddCodePoint(0x2011);
        break;
    case '\r':
    case '\n':
        if (state_.destination == Destination::Text)
            EndParagraph(false);
        break;
    case '\t':
        AddCodePoint('\t');
        break;
    default:
        // \\ \{ \} and other symbols stand for themselves.
        AddByte(c);
        break;
    }
}

void DocumentReader::ReadControlWord() {
    const std::size_t start = pos_;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
        ++pos_;
    // Keeps one character more than the limit, so that a word that is too long is still seen to be
    // so below and counts as unknown.
    const std::string_view name = in_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
    bool negative = false;
    // A minus belongs to the word only when a digit follows; otherwise it stays in the input as
    // text.
    if (!AtEnd() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    bool hasParameter = false;
    long long parameter = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        hasParameter = true;
        // Held to the limit at each digit, so a long row of digits cannot overflow.
        parameter = std::min<long long>(parameter * 10 + (in_[pos_] - '0'), kMaxParameter);
        ++pos_;
    }
    if (negative)
        parameter = -parameter;
    // One blank ends the word and is dropped; a second one is text.
    if (!AtEnd() && in_[pos_] == ' ')
        ++pos_;

    const bool star = starPending_;
    starPending_ = false;
    const ControlWord* word = name.size() <= kMaxWordLength ? FindControlWord(name) : nullptr;
    // Comes before the skipping below, because the raw bytes must be stepped over in any
    // destination: a brace among them would be taken for a group.
    if (word && word->word == Word::Binary) {
        ReadBinary(static_cast<int>(parameter));
        return;
    }
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    if (state_.destination == Destination::Skipped || state_.destination == Destination::PagePart)
        return;
    if (!word) {
        if (star)
            state_.destination = Destination::Skipped;
        return;
    }
    ApplyWord(*word, hasParameter, static_cast<int>(parameter));
}

void DocumentReader::ReadBinary(int count) {
    // A negative count reads nothing, and one past the end is cut: with 4 bytes left, a count of
    // 10 takes 4 and notes the damage.
    const std::size_t length = std::min<std::size_t>(std::max(count, 0), in_.size() - pos_);
    if (length < static_cast<std::size_t>(std::max(count, 0)))
        Damage("The document ends inside binary data.");
    if (state_.destination == Destination::Picture)
        picture_.data.append(in_.data() + pos_, static_cast<qsizetype>(length));
    pos_ += length;
}

void DocumentReader::OpenGroup() {
    // Pending bytes belong to the state before the brace, so they go out before it is saved.
    FlushBytes();
    skipCount_ = 0;
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
        // Groups that are too deep are counted, not saved. Their closing braces count down first,
        // so that later ones again match the saved states.
        ++overflow_;
        Damage("The document nests its groups too deeply.");
        return;
    }
    stack_.push_back(state_);
}

void DocumentReader::CloseGroup() {
    FlushBytes();
    skipCount_ = 0;
    starPending_ = false;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.empty()) {
        finished_ = true;
        return;
    }
    const GroupState closed = state_;
    state_ = stack_.back();
    stack_.pop_back();
    // Inner groups inherit the destination, so it ends only with the group that entered it. state_
    // is already the outer state here.
    if (closed.destination != state_.destination)
        EndDestination(closed);
    if (stack_.empty())
        finished_ = true;
}

void DocumentReader::EndDestination(const GroupState& closed) {
    switch (closed.destination) {
    case Destination::FontTable:
        if (!fontName_.empty()) {
            // An entry without its closing ";" still names its font.
            AddFont();
        }
        break;
    case Destination::Picture:
        AddPicture();
        break;
    case Destination::StyleSheet:
        // A last style without its closing ";" still names its style.
        if (!styleName_.empty())
            AddStyle();
        break;
    case Destination::FieldInstruction:
        EndFieldInstruction();
        break;
    // pos_ is just past the closing brace: with partStart_ 100 and pos_ 151, the contents are the
    // 50 bytes from 100 to 149.
    case Destination::PagePart:
        // The group's contents, without the brace that closed it.
        ReadPagePart(in_.substr(partStart_, pos_ - 1 - partStart_), partKind_);
        break;
    case Destination::List:
        listLevels_[listId_] = levels_;
        break;
    case Destination::ListLevel:
        // Levels beyond the limit are dropped, and so is a level outside a list.
        if (state_.destination == Destination::List && levels_.size() < kMaxListLevels)
            levels_.push_back(levelFormat_);
        break;
    case Destination::ListOverride:
        overrideList_[overrideIndex_] = overrideListId_;
        break;
    default:
        break;
    }
}

void DocumentReader::AddFont() {
    // 0 means the font names no code page of its own. The document's page then decodes the name,
    // but the entry keeps the 0.
    const UINT codePage = fontCodePage_ != 0 ? fontCodePage_ : codePage_;
    fonts_[fontNumber_] = {QString::fromStdString(win::CodePageToUtf8(fontName_, codePage)).trimmed(),
                           fontCodePage_};
    fontName_.clear();
}

} // namespace rtf::detail
