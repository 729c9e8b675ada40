#pragma once
// What the rich text reader keeps while it reads: the destination of the group being read and
// the character and paragraph formats in force, which every group saves on entry and gets back
// on exit, and the parts of the tables and pictures it collects.

#include "report/rtf_picture.h"

#include "platform/win/wintypes.h"

#include <QByteArray>
#include <QString>
#include <QTextOption>

#include <cstddef>
#include <vector>

namespace rtf::detail {

// Groups nested deeper than this are read as if they were part of the deepest one kept.
inline constexpr int kMaxDepth = 200;
// Parameters are cut to this magnitude: lengths in twips beyond it mean nothing on a page.
inline constexpr int kMaxParameter = 1'000'000;
inline constexpr std::size_t kMaxWordLength = 32;
inline constexpr int kMaxTabStops = 64;
inline constexpr int kMaxUnicodeSkip = 8;
inline constexpr int kDefaultHalfPoints = 24;
inline constexpr int kMaxHalfPoints = 3276;
inline constexpr int kMaxListLevels = 9;
// The longest style name and field instruction kept, in bytes.
inline constexpr std::size_t kMaxStyleName = 255;
inline constexpr std::size_t kMaxInstruction = 255;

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
    StyleSheet,
    FieldInstruction,
    PagePart, // a header or footer: read on its own once its group ends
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
    bool pageNumber = false; // the text stands for the number of the page it is printed on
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
    int style = -1;           // the paragraph style (\s), -1 none given
};

// A paragraph style of the style sheet: the formats it gives.
struct StyleState {
    CharacterState character;
    ParagraphState paragraph;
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

} // namespace rtf::detail
