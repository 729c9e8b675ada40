#pragma once
// The rich text reader: one pass over the bytes of a document, group by group, that puts the
// text with its character and paragraph formats, lists, tables and pictures into a
// QTextDocument. Its parts: reading the input and its groups (rtf_document_reader.cpp), text
// runs (rtf_text_runs.cpp), paragraphs, lists and pictures (rtf_paragraphs.cpp) and what each
// control word does (rtf_word_handlers.cpp).

#include "report/rtf_control_words.h"
#include "report/rtf_reader.h"
#include "report/rtf_reader_state.h"

#include "platform/win/code_pages.h"

#include <QColor>
#include <QTextCursor>
#include <QTextFormat>
#include <QTextList>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTextDocument;

namespace rtf::detail {

class DocumentReader {
public:
    DocumentReader(std::string_view input, QTextDocument& document)
        : in_(input), document_(document), cursor_(&document) {}

    ReadResult Run();

private:
    // Input.
    bool AtEnd() const { return pos_ >= in_.size(); }
    void ReadControl();
    void ReadControlWord();
    void Damage(const char* why);
    // Whether a control word follows the point where the document's last group closed: a
    // brace lost from the middle of the document closed it early, and the rest went unread.
    bool ControlWordFollows() const;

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
    // What is due before more text of a table row (a tab, a blank or nothing), no longer due.
    QString TakeCellSeparator();
    UINT CurrentCodePage() const;
    QTextCharFormat CharFormat(const CharacterState& state) const;
    void SkipForUnicode();

    // Paragraphs.
    void EndParagraph(bool pageBreak);
    // Ends the current block where a paragraph too long is divided; the paragraph goes on
    // with its formats in the next block.
    void DivideParagraph();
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

    // Style sheet, page parts and fields (rtf_document_parts.cpp).
    void AddStyle();
    // The paragraph takes the style's formats, on which its own formats then build.
    void ApplyStyle(int number);
    // A header or footer read from its group's contents into a document of its own, with the
    // fonts, colours and styles of this document.
    void ReadPagePart(std::string_view contents, int part);
    // The number of the page, as a field of its own.
    void AddPageNumber();
    void EndFieldInstruction();
    // The styles, in the order defined, for the document.
    void KeepStyles();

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
    // The characters of the paragraph put in so far.
    qsizetype paragraphLength_ = 0;
    // What the reader changed or left out: paragraphs divided, pictures it could not show.
    int paragraphsDivided_ = 0;
    int picturesLeftOut_ = 0;
    bool anyContent_ = false;
    // A cell has ended: a tab is due before what follows in the row.
    bool cellPending_ = false;
    // A paragraph of a cell has ended: a blank is due before more of the same cell.
    bool cellBreakPending_ = false;
    QString numberText_;
    int imageCount_ = 0;
    PictureState picture_;

    // The style sheet: the styles by number, in the order they were defined, and the one being
    // read.
    std::map<int, StyleState> styles_;
    std::vector<std::pair<int, QString>> styleNames_;
    int styleNumber_ = 0;
    std::string styleName_;
    // A header or footer being passed over until its group ends: where its contents start, and
    // which part it is. A part is read once; a part's reader reads no parts.
    std::size_t partStart_ = 0;
    int partKind_ = 0;
    std::array<bool, 2> partsRead_{};
    bool inPart_ = false;
    // The instruction of the field being read, and whether its result is a page number.
    std::string fieldInstruction_;
    bool pageField_ = false;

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

} // namespace rtf::detail
