#pragma once
// The control words the rich text reader acts on, by name: what each one does and the value
// it carries besides its parameter. Words not in the table are ignored, and a group that an
// unknown word starts after "\*" is skipped.

#include <string_view>

namespace rtf {

enum class Word {
    // Destinations: the group holding the word goes to that destination.
    FontTable,
    ColorTable,
    Picture,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ListNumberText, // \pntext, \listtext: the number or bullet as shown
    ListNumbering,  // \pn: the old-style list definition of the paragraph
    Skipped,        // a destination whose text is not part of the document
    Kept,           // a destination whose contents are read like the text around it
    StyleSheet,     // the paragraph styles
    PagePart,       // a header (value 0) or footer (value 1) of the pages
    FieldInstruction,
    FieldResult, // a field's result, read like the text around it
    // Document settings.
    AnsiCodePage,
    CodePageCharset, // \ansi \mac \pc \pca: the value is the code page
    DefaultFont,
    UnicodeSkip,
    Unicode,
    // Characters and breaks.
    Character, // the value is the code point
    Paragraph,
    Page,
    Cell,
    Row,
    PageNumber, // \chpgn: the number of the page the text is printed on
    // Character formats.
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Superscript,
    Subscript,
    NoSuperSub,
    RaiseBy, // \up, the value +1; \dn, the value -1
    Foreground,
    Background,
    // Paragraph formats.
    ParagraphDefault,
    Style, // \s: the paragraph style
    Align, // the value is a Qt::Alignment
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    TabKind, // the value is a QTextOption::TabType
    TabStop,
    InTable,
    ListOverrideIndex, // \ls
    ListLevelIndex,    // \ilvl
    // Font table.
    FontCharset,
    FontCodePage,
    // Colour table.
    Red,
    Green,
    Blue,
    // Pictures.
    PictureKind, // the value is a PictureFormat
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    Binary,
    // Lists.
    LevelNumberFormat, // \levelnfc, \levelnfcn
    ListId,
    NumberingBullet, // \pnlvlblt
    NumberingBody,   // \pnlvlbody, \pnlvlN
    NumberingStyle,  // \pndec \pnucltr ...: the value is a list-number format
};

enum class PictureFormat { Png, Jpeg, DeviceIndependentBitmap, Unsupported };

// List-number formats as the list table numbers them.
enum ListNumberFormat {
    kDecimal = 0,
    kUpperRoman = 1,
    kLowerRoman = 2,
    kUpperLetter = 3,
    kLowerLetter = 4,
    kBullet = 23
};

struct ControlWord {
    Word word;
    int value = 0;
};

// The entry of a control word, or null for a word the reader does not know.
const ControlWord* FindControlWord(std::string_view name);

} // namespace rtf
