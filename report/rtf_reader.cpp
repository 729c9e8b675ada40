#include "report/rtf_reader.h"

#include "report/rtf_control_words.h"
#include "report/rtf_picture.h"
#include "report/rtf_units.h"

#include "platform/win/code_pages.h"
#include "platform/win/rich_edit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace rtf {
namespace {

// Groups nested deeper than this are read as if they were part of the deepest one kept.
constexpr int kMaxDepth = 200;
// Parameters are cut to this magnitude: lengths in twips beyond it mean nothing on a page.
constexpr int kMaxParameter = 1'000'000;
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 8;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;
constexpr double kListIndentTwips = 600; // a list level's indent in the editor: 40 pixels
constexpr int kMaxListLevels = 9;

enum class Destination {
    Text,
    FontTable,
    ColorTable,
    Picture,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListNumberText,
    ListNumbering,
    Skipped,
};

struct CharacterState {
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int raise = 0; // > 0 superscript, < 0 subscript
    int foreground = 0;
    int background = 0;
    bool operator==(const CharacterState&) const = default;
};

struct ParagraphState {
    int align = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    int nextTabKind = QTextOption::LeftTab;
    std::vector<QTextOption::Tab> tabs;
    bool inTable = false;
    int listOverride = 0;
    int listLevel = 0;
    int numberingFormat = -1; // from \pn: a ListNumberFormat, -1 none
};

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState character;
    ParagraphState paragraph;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString name;
    UINT codePage = 0; // 0: the document's
};

struct PictureState {
    PictureFormat format = PictureFormat::Unsupported;
    bool known = false;
    QByteArray data;
    int pendingNibble = -1;
    // The size shown, in twips (0: the picture's own size in pixels), and the scale in percent.
    int goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
};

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

// The code page of a font's character set.
UINT CharsetCodePage(int charset) {
    static const std::map<int, UINT> pages = {
        {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950}, {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437}};
    const auto found = pages.find(charset);
    return found == pages.end() ? 0 : found->second;
}

// Characters QTextDocument keeps for its own structure, and line ends, which would split or
// corrupt blocks if they came in as text; control characters are dropped.
QString Sanitized(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            clean += text[i];
            clean += text[++i];
        } else if (QChar::isSurrogate(c) || c == QChar::ObjectReplacementCharacter || c == 0xFDD0 ||
                   c == 0xFDD1 || c == 0xFDEF) {
            clean += QChar::ReplacementCharacter;
        } else if (c == QChar::ParagraphSeparator || c == '\n' || c == '\r') {
            clean += QChar::LineSeparator;
        } else if (c >= 0x20 || c == '\t') {
            clean += text[i]; // other control characters are no text
        }
    }
    return clean;
}

class Reader {
public:
    Reader(std::string_view input, QTextDocument& document)
        : in_(input), document_(document), cursor_(&document) {}

    ReadResult Run();

private:
    // Input.
    bool AtEnd() const { return pos_ >= in_.size(); }
    void ReadControl();
    void ReadControlWord();
    void Damage(const char* why);

    // Groups.
    void OpenGroup();
    void CloseGroup();
    void EndDestination(const GroupState& closed);
    void AddFont();

    // Text.
    void AddByte(char byte);
    void AddText(const QString& text);
    void AddCodePoint(char32_t cp);
    void FlushBytes();
    void FlushRun();
    UINT CurrentCodePage() const;
    QTextCharFormat CharFormat(const CharacterState& state) const;
    void SkipForUnicode();

    // Paragraphs.
    void EndParagraph(bool pageBreak);
    void Finish();
    QTextBlockFormat BlockFormat(const ParagraphState& state, bool inList) const;
    int ParagraphListFormat() const;
    void PutInList(int numberFormat);

    // Control words by destination.
    void ApplyWord(const ControlWord& word, bool hasParameter, int parameter);
    void ApplyTextWord(const ControlWord& word, bool hasParameter, int parameter);
    void ApplyPictureWord(const ControlWord& word, int parameter);
    void ApplyNumberingWord(const ControlWord& word, int parameter);
    void ReadBinary(int count);
    void AddPicture();

    std::string_view in_;
    std::size_t pos_ = 0;
    QTextDocument& document_;
    QTextCursor cursor_;

    GroupState state_;
    std::vector<GroupState> stack_;
    int overflow_ = 0; // groups opened beyond kMaxDepth and not yet closed
    bool finished_ = false;
    bool starPending_ = false;
    int skipCount_ = 0;

    bool damaged_ = false;
    std::string problem_;

    UINT codePage_ = CP_WINDOWS_1252;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    int fontNumber_ = 0;
    UINT fontCodePage_ = 0;
    std::string fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    std::string bytes_;
    QString run_;
    CharacterState runState_;
    bool paragraphHasContent_ = false;
    bool anyContent_ = false;
    bool cellPending_ = false;
    QString numberText_;
    int imageCount_ = 0;
    PictureState picture_;

    // List definitions: the number format of each level by list id, and the list of each
    // override index.
    std::map<int, std::vector<int>> listLevels_;
    std::map<int, int> overrideList_;
    int listId_ = 0;
    std::vector<int> levels_;
    int levelFormat_ = kDecimal;
    int overrideListId_ = 0;
    int overrideIndex_ = 0;
    // The lists paragraphs have joined, by override index and level (or by format for \pn).
    std::map<std::pair<int, int>, QTextList*> lists_;
};

ReadResult Reader::Run() {
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    document_.clear();
    cursor_ = QTextCursor(&document_);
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
    Finish();
    document_.setUndoRedoEnabled(undo);

    ReadResult result;
    result.ok = !damaged_ || anyContent_;
    result.damaged = damaged_;
    if (damaged_)
        result.message = result.ok
                             ? "The document is damaged; the text that could be read was kept. " + problem_
                             : "The document is damaged and could not be read. " + problem_;
    return result;
}

void Reader::Damage(const char* why) {
    if (!damaged_)
        problem_ = why;
    damaged_ = true;
}

void Reader::ReadControl() {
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

void Reader::ReadControlWord() {
    const std::size_t start = pos_;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
        ++pos_;
    const std::string_view name = in_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
    bool negative = false;
    if (!AtEnd() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    bool hasParameter = false;
    long long parameter = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
        hasParameter = true;
        parameter = std::min<long long>(parameter * 10 + (in_[pos_] - '0'), kMaxParameter);
        ++pos_;
    }
    if (negative)
        parameter = -parameter;
    if (!AtEnd() && in_[pos_] == ' ')
        ++pos_;

    const bool star = starPending_;
    starPending_ = false;
    const ControlWord* word = name.size() <= kMaxWordLength ? FindControlWord(name) : nullptr;
    if (word && word->word == Word::Binary) {
        ReadBinary(static_cast<int>(parameter));
        return;
    }
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    if (state_.destination == Destination::Skipped)
        return;
    if (!word) {
        if (star)
            state_.destination = Destination::Skipped;
        return;
    }
    ApplyWord(*word, hasParameter, static_cast<int>(parameter));
}

void Reader::ReadBinary(int count) {
    const std::size_t length = std::min<std::size_t>(std::max(count, 0), in_.size() - pos_);
    if (length < static_cast<std::size_t>(std::max(count, 0)))
        Damage("The document ends inside binary data.");
    if (state_.destination == Destination::Picture)
        picture_.data.append(in_.data() + pos_, static_cast<qsizetype>(length));
    pos_ += length;
}

void Reader::OpenGroup() {
    FlushBytes();
    skipCount_ = 0;
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
        ++overflow_;
        Damage("The document nests its groups too deeply.");
        return;
    }
    stack_.push_back(state_);
}

void Reader::CloseGroup() {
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
    if (closed.destination != state_.destination)
        EndDestination(closed);
    if (stack_.empty())
        finished_ = true;
}

void Reader::EndDestination(const GroupState& closed) {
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
    case Destination::List:
        listLevels_[listId_] = levels_;
        break;
    case Destination::ListLevel:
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

void Reader::AddFont() {
    const UINT codePage = fontCodePage_ != 0 ? fontCodePage_ : codePage_;
    fonts_[fontNumber_] = {QString::fromStdString(win::CodePageToUtf8(fontName_, codePage)).trimmed(),
                           fontCodePage_};
    fontName_.clear();
}

UINT Reader::CurrentCodePage() const {
    const auto found = fonts_.find(state_.character.font);
    if (found != fonts_.end() && found->second.codePage != 0)
        return found->second.codePage;
    return codePage_;
}

void Reader::AddByte(char byte) {
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    switch (state_.destination) {
    case Destination::Text:
    case Destination::ListNumberText:
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t')
            return;
        bytes_ += byte;
        break;
    case Destination::FontTable:
        if (byte == ';') {
            AddFont();
        } else if (fontName_.size() < 256) {
            fontName_ += byte;
        }
        break;
    case Destination::ColorTable:
        if (byte == ';') {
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

void Reader::FlushBytes() {
    if (bytes_.empty())
        return;
    const QString text = QString::fromStdString(win::CodePageToUtf8(bytes_, CurrentCodePage()));
    bytes_.clear();
    AddText(text);
}

void Reader::AddCodePoint(char32_t cp) {
    FlushBytes();
    AddText(QString::fromUcs4(&cp, 1));
}

void Reader::AddText(const QString& text) {
    if (text.isEmpty())
        return;
    if (state_.destination == Destination::ListNumberText) {
        numberText_ += text;
        return;
    }
    if (state_.destination != Destination::Text)
        return;
    if (cellPending_) {
        cellPending_ = false;
        AddText(QStringLiteral("\t"));
    }
    if (!run_.isEmpty() && !(runState_ == state_.character))
        FlushRun();
    runState_ = state_.character;
    run_ += text;
    paragraphHasContent_ = true;
}

void Reader::FlushRun() {
    if (run_.isEmpty())
        return;
    cursor_.insertText(Sanitized(run_), CharFormat(runState_));
    run_.clear();
    anyContent_ = true;
}

QTextCharFormat Reader::CharFormat(const CharacterState& state) const {
    QTextCharFormat format;
    const auto font = fonts_.find(state.font);
    if (font != fonts_.end() && !font->second.name.isEmpty())
        format.setFontFamilies({font->second.name});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    if (state.raise > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.raise < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const auto color = [&](int index) {
        return index > 0 && index < static_cast<int>(colors_.size()) ? colors_[index] : QColor();
    };
    if (const QColor fg = color(state.foreground); fg.isValid())
        format.setForeground(fg);
    if (const QColor bg = color(state.background); bg.isValid())
        format.setBackground(bg);
    return format;
}

QTextBlockFormat Reader::BlockFormat(const ParagraphState& p, bool inList) const {
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(p.align));
    double left = p.leftIndent;
    double first = p.firstIndent;
    if (inList) {
        // The list's own indent places the number; the paragraph keeps what lies beyond it.
        left = std::max(0.0, left - kListIndentTwips * (std::clamp(p.listLevel, 0, kMaxListLevels - 1) + 1));
        first = 0;
    }
    format.setLeftMargin(TwipsToPixels(left));
    format.setRightMargin(TwipsToPixels(p.rightIndent));
    format.setTextIndent(TwipsToPixels(first));
    format.setTopMargin(TwipsToPixels(p.spaceBefore));
    format.setBottomMargin(TwipsToPixels(p.spaceAfter));
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            format.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            format.setLineHeight(TwipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(TwipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs(p.tabs.begin(), p.tabs.end());
        std::sort(tabs.begin(), tabs.end(),
                  [](const auto& a, const auto& b) { return a.position < b.position; });
        format.setTabPositions(tabs);
    }
    return format;
}

// The number format of the current paragraph's list, or -1 when it is not in one.
int Reader::ParagraphListFormat() const {
    const ParagraphState& p = state_.paragraph;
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
    if (p.listOverride > 0 || !shown.isEmpty()) {
        if (!shown.isEmpty() && shown[0].isDigit())
            return kDecimal;
        if (!shown.isEmpty() && shown[0].isLetter() && shown.size() > 1)
            return shown[0].isUpper() ? kUpperLetter : kLowerLetter;
        return kBullet;
    }
    return -1;
}

void Reader::PutInList(int numberFormat) {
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
    format.setIndent(level + 1);
    list = cursor_.createList(format);
}

void Reader::EndParagraph(bool pageBreak) {
    FlushBytes();
    FlushRun();
    cellPending_ = false;
    const int numberFormat = ParagraphListFormat();
    QTextBlockFormat format = BlockFormat(state_.paragraph, numberFormat >= 0);
    if (pageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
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
    anyContent_ = true;
}

void Reader::Finish() {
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

void Reader::AddPicture() {
    PictureState picture = std::move(picture_);
    picture_ = PictureState();
    if (!picture.known || state_.destination != Destination::Text)
        return;
    const QImage image = DecodePicture(picture.format, picture.data);
    if (image.isNull())
        return;
    FlushBytes();
    FlushRun();
    if (cellPending_) {
        cellPending_ = false;
        cursor_.insertText(QStringLiteral("\t"), CharFormat(state_.character));
    }
    const QUrl name(win::RichEditPictureName(++imageCount_));
    document_.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    const double width = picture.goalWidth > 0 ? TwipsToPixels(picture.goalWidth) : image.width();
    const double height = picture.goalHeight > 0 ? TwipsToPixels(picture.goalHeight) : image.height();
    format.setWidth(width * std::clamp(picture.scaleX, 1, 1000) / 100.0);
    format.setHeight(height * std::clamp(picture.scaleY, 1, 1000) / 100.0);
    cursor_.insertImage(format);
    paragraphHasContent_ = true;
    anyContent_ = true;
}

void Reader::ApplyWord(const ControlWord& word, bool hasParameter, int parameter) {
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
        return enter(state_.destination == Destination::ListTable ? Destination::List : Destination::Skipped);
    case Word::ListLevel:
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
    case Word::UnicodeSkip:
        state_.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
        return;
    case Word::Unicode: {
        // The parameter is a signed 16-bit number; anything beyond is no character.
        const bool valid = parameter >= -32768 && parameter <= 65535;
        const char16_t unit = valid ? static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)
                                    : char16_t{QChar::ReplacementCharacter};
        FlushBytes();
        AddText(QString(QChar(unit)));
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
        if (word.word == Word::Font) {
            fontNumber_ = parameter;
            fontCodePage_ = 0;
            fontName_.clear();
        } else if (word.word == Word::FontCharset) {
            fontCodePage_ = CharsetCodePage(parameter);
        } else if (word.word == Word::FontCodePage && parameter > 0 && win::CodePageKnown(parameter)) {
            fontCodePage_ = parameter;
        }
        return;
    case Destination::ColorTable:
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

void Reader::ApplyNumberingWord(const ControlWord& word, int parameter) {
    // The \pn group describes the paragraph that holds it.
    ParagraphState& paragraph = stack_.empty() ? state_.paragraph : stack_.back().paragraph;
    switch (word.word) {
    case Word::NumberingBullet:
        paragraph.numberingFormat = kBullet;
        break;
    case Word::NumberingBody:
        if (paragraph.numberingFormat < 0 || paragraph.numberingFormat == kBullet)
            paragraph.numberingFormat = kDecimal;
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

void Reader::ApplyPictureWord(const ControlWord& word, int parameter) {
    switch (word.word) {
    case Word::PictureKind:
        picture_.format = static_cast<PictureFormat>(word.value);
        picture_.known = true;
        break;
    case Word::PictureGoalWidth:
        picture_.goalWidth = std::max(parameter, 0);
        break;
    case Word::PictureGoalHeight:
        picture_.goalHeight = std::max(parameter, 0);
        break;
    case Word::PictureScaleX:
        picture_.scaleX = parameter;
        break;
    case Word::PictureScaleY:
        picture_.scaleY = parameter;
        break;
    default:
        break;
    }
}

void Reader::ApplyTextWord(const ControlWord& word, bool hasParameter, int parameter) {
    CharacterState& c = state_.character;
    ParagraphState& p = state_.paragraph;
    // A toggle is on without a parameter and off with 0.
    const bool on = !hasParameter || parameter != 0;
    const int length = std::clamp(parameter, -kMaxParameter / 10, kMaxParameter / 10);
    FlushBytes();
    switch (word.word) {
    case Word::AnsiCodePage:
        if (win::CodePageKnown(parameter))
            codePage_ = parameter;
        break;
    case Word::CodePageCharset:
        codePage_ = word.value;
        break;
    case Word::DefaultFont:
        defaultFont_ = parameter;
        if (c.font < 0)
            c.font = parameter;
        break;
    case Word::Character:
        AddCodePoint(static_cast<char32_t>(word.value));
        break;
    case Word::Paragraph:
        if (state_.destination != Destination::Text)
            break;
        if (p.inTable && !cellPending_ && paragraphHasContent_)
            AddCodePoint(0x2028); // a paragraph inside a cell: the row stays one paragraph
        else if (!p.inTable)
            EndParagraph(false);
        break;
    case Word::Page:
        if (state_.destination == Destination::Text)
            EndParagraph(true);
        break;
    case Word::Cell:
        if (state_.destination == Destination::Text) {
            if (cellPending_)
                AddCodePoint('\t');
            cellPending_ = true;
        }
        break;
    case Word::Row:
        if (state_.destination == Destination::Text) {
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
        c.raise = hasParameter && parameter == 0 ? 0 : word.value;
        break;
    case Word::Foreground:
        c.foreground = parameter;
        break;
    case Word::Background:
        c.background = parameter;
        break;
    case Word::ParagraphDefault:
        p = ParagraphState();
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
        p.lineSpacing = length;
        break;
    case Word::LineMultiple:
        p.lineMultiple = on;
        break;
    case Word::TabKind:
        p.nextTabKind = word.value;
        break;
    case Word::TabStop:
        if (static_cast<int>(p.tabs.size()) < kMaxTabStops && length >= 0) {
            QTextOption::Tab tab(TwipsToPixels(length), static_cast<QTextOption::TabType>(p.nextTabKind));
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            p.tabs.push_back(tab);
        }
        p.nextTabKind = QTextOption::LeftTab;
        break;
    case Word::InTable:
        p.inTable = true;
        break;
    case Word::ListOverrideIndex:
        p.listOverride = std::max(parameter, 0);
        break;
    case Word::ListLevelIndex:
        p.listLevel = std::clamp(parameter, 0, kMaxListLevels - 1);
        break;
    default:
        break;
    }
}

} // namespace

bool LooksLikeRtf(std::string_view firstBytes) {
    return firstBytes.substr(0, 5) == "{\\rtf";
}

ReadResult ReadRtf(std::string_view bytes, QTextDocument& document) {
    if (!LooksLikeRtf(bytes)) {
        ReadResult result;
        result.message = "The file is not a Rich Text Format document.";
        return result;
    }
    return Reader(bytes, document).Run();
}

} // namespace rtf
