/*
 * Translates the name of a rich text control word into a Word and a fixed value, so that the
 * reader can switch on an enum instead of comparing strings. FindControlWord has MakeTable build
 * the table on its first call and answers later calls from the same table. Names with one meaning
 * share a Word, and where such names differ in direction or target, the value tells them apart.
 * The table is constant once built, so the entries handed out are shared by all callers and last
 * until the program ends.
 */
#include "report/rtf_control_words.h"

#include <QTextOption>

#include <string>
#include <unordered_map>

namespace rtf {
namespace {

using Table = std::unordered_map<std::string_view, ControlWord>;

// Fills the table in three steps: the words with their own entries, the underline variants, and
// the destinations to skip. emplace leaves an existing entry alone, so a name that is added to a
// later list while it stands in an earlier one keeps its earlier meaning. Upper and lower case
// differ, as in mmathPr.
Table MakeTable() {
    // An entry that gives no value gets 0 from ControlWord. headerl and footerl both give
    // PagePart, with 0 and 1, and ReadPagePart takes 0 for the header; up and dn both give
    // RaiseBy, with 1 and -1. shppict needs its entry even though its contents are read like the
    // text around them, because ReadControlWord skips a group whose starred word is not found.
    Table table = {
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColorTable}},
        {"pict", {Word::Picture}},
        {"listtable", {Word::ListTable}},
        {"list", {Word::List}},
        {"listlevel", {Word::ListLevel}},
        {"listoverridetable", {Word::ListOverrideTable}},
        {"listoverride", {Word::ListOverride}},
        {"pntext", {Word::ListNumberText}},
        {"listtext", {Word::ListNumberText}},
        {"pn", {Word::ListNumbering}},
        {"shppict", {Word::Kept}},
        {"fldrslt", {Word::FieldResult}},
        {"fldinst", {Word::FieldInstruction}},
        {"stylesheet", {Word::StyleSheet}},
        {"s", {Word::Style}},
        {"header", {Word::PagePart, 0}},
        {"headerr", {Word::PagePart, 0}},
        {"headerl", {Word::PagePart, 0}},
        {"footer", {Word::PagePart, 1}},
        {"footerr", {Word::PagePart, 1}},
        {"footerl", {Word::PagePart, 1}},
        {"chpgn", {Word::PageNumber}},
        {"result", {Word::Kept}},
        {"ansicpg", {Word::AnsiCodePage}},
        {"ansi", {Word::CodePageCharset, 1252}},
        {"mac", {Word::CodePageCharset, 10000}},
        {"pc", {Word::CodePageCharset, 437}},
        {"pca", {Word::CodePageCharset, 850}},
        {"deff", {Word::DefaultFont}},
        {"uc", {Word::UnicodeSkip}},
        {"u", {Word::Unicode}},
        {"tab", {Word::Character, '\t'}},
        {"line", {Word::Character, 0x2028}},
        {"emdash", {Word::Character, 0x2014}},
        {"endash", {Word::Character, 0x2013}},
        {"emspace", {Word::Character, 0x2003}},
        {"enspace", {Word::Character, 0x2002}},
        {"qmspace", {Word::Character, 0x2005}},
        {"bullet", {Word::Character, 0x2022}},
        {"lquote", {Word::Character, 0x2018}},
        {"rquote", {Word::Character, 0x2019}},
        {"ldblquote", {Word::Character, 0x201C}},
        {"rdblquote", {Word::Character, 0x201D}},
        {"par", {Word::Paragraph}},
        {"sect", {Word::Paragraph}},
        {"page", {Word::Page}},
        {"cell", {Word::Cell}},
        {"nestcell", {Word::Cell}},
        {"row", {Word::Row}},
        {"plain", {Word::Plain}},
        {"f", {Word::Font}},
        {"fs", {Word::FontSize}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ul", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}},
        {"strike", {Word::Strike}},
        {"striked", {Word::Strike}},
        {"super", {Word::Superscript}},
        {"sub", {Word::Subscript}},
        {"nosupersub", {Word::NoSuperSub}},
        {"up", {Word::RaiseBy, 1}},
        {"dn", {Word::RaiseBy, -1}},
        {"cf", {Word::Foreground}},
        {"cb", {Word::Background}},
        {"highlight", {Word::Background}},
        {"pard", {Word::ParagraphDefault}},
        {"ql", {Word::Align, Qt::AlignLeft}},
        {"qc", {Word::Align, Qt::AlignHCenter}},
        {"qr", {Word::Align, Qt::AlignRight}},
        {"qj", {Word::Align, Qt::AlignJustify}},
        {"li", {Word::LeftIndent}},
        {"ri", {Word::RightIndent}},
        {"fi", {Word::FirstIndent}},
        {"sb", {Word::SpaceBefore}},
        {"sa", {Word::SpaceAfter}},
        {"sl", {Word::LineSpacing}},
        {"slmult", {Word::LineMultiple}},
        {"tqr", {Word::TabKind, QTextOption::RightTab}},
        {"tqc", {Word::TabKind, QTextOption::CenterTab}},
        {"tqdec", {Word::TabKind, QTextOption::DelimiterTab}},
        {"tx", {Word::TabStop}},
        {"tb", {Word::TabStop}},
        {"intbl", {Word::InTable}},
        {"ls", {Word::ListOverrideIndex}},
        {"ilvl", {Word::ListLevelIndex}},
        {"fcharset", {Word::FontCharset}},
        {"cpg", {Word::FontCodePage}},
        {"red", {Word::Red}},
        {"green", {Word::Green}},
        {"blue", {Word::Blue}},
        {"pngblip", {Word::PictureKind, static_cast<int>(PictureFormat::Png)}},
        {"jpegblip", {Word::PictureKind, static_cast<int>(PictureFormat::Jpeg)}},
        {"dibitmap", {Word::PictureKind, static_cast<int>(PictureFormat::DeviceIndependentBitmap)}},
        {"wmetafile", {Word::PictureKind, static_cast<int>(PictureFormat::Unsupported)}},
        {"emfblip", {Word::PictureKind, static_cast<int>(PictureFormat::Unsupported)}},
        {"macpict", {Word::PictureKind, static_cast<int>(PictureFormat::Unsupported)}},
        {"pmmetafile", {Word::PictureKind, static_cast<int>(PictureFormat::Unsupported)}},
        {"wbitmap", {Word::PictureKind, static_cast<int>(PictureFormat::Unsupported)}},
        {"picwgoal", {Word::PictureGoalWidth}},
        {"pichgoal", {Word::PictureGoalHeight}},
        {"picscalex", {Word::PictureScaleX}},
        {"picscaley", {Word::PictureScaleY}},
        {"bin", {Word::Binary}},
        {"levelnfc", {Word::LevelNumberFormat}},
        {"levelnfcn", {Word::LevelNumberFormat}},
        {"listid", {Word::ListId}},
        {"pnlvlblt", {Word::NumberingBullet}},
        {"pnlvlbody", {Word::NumberingBody}},
        {"pnlvl", {Word::NumberingBody}},
        {"pndec", {Word::NumberingStyle, kDecimal}},
        {"pnucrm", {Word::NumberingStyle, kUpperRoman}},
        {"pnlcrm", {Word::NumberingStyle, kLowerRoman}},
        {"pnucltr", {Word::NumberingStyle, kUpperLetter}},
        {"pnlcltr", {Word::NumberingStyle, kLowerLetter}},
    };
    // Underline variants all underline; Qt shows one kind.
    for (const char* name :
         {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulth", "ulw", "ulwave"})
        table.emplace(name, ControlWord{Word::Underline});
    // Destinations whose text is not document text: document information and settings, the
    // first page's own header and footer, notes, the metafile twin of a picture, shape
    // properties, revision and theme data.
    for (const char* name :
         {"info",         "headerf",   "footerf",  "footnote",  "annotation", "nonshppict",
          "objdata",      "objclass",  "objname",  "shpinst",   "template",   "revtbl",
          "filetbl",      "rsidtbl",   "xmlnstbl", "generator", "themedata",  "colorschememapping",
          "latentstyles", "datastore", "pgdsctbl", "listname",  "leveltext",  "levelnumbers",
          "pntxta",       "pntxtb",    "pnseclvl", "txe",       "xe",         "tc",
          "bkmkstart",    "bkmkend",   "comment",  "private",   "userprops",  "docvar",
          "fchars",       "lchars",    "mmathPr",  "panose",    "falt",       "fontemb",
          "fontfile"})
        table.emplace(name, ControlWord{Word::Skipped});
    // The keys are views of string literals, which last as long as the program; a key made from a
    // temporary string would be left dangling. The skipped destinations have to be listed by name:
    // without its entry, a word such as info with no star before it would just be ignored, and the
    // text of its group would be read like the text around it.
    return table;
}

} // namespace

// Expects the bare name, without backslash or parameter: for "\fs24" the reader asks for "fs" and
// keeps 24 itself. The whole name has to match, so "s" does not find "sa". The caller must check
// for null before using the result.
const ControlWord* FindControlWord(std::string_view name) {
    // Built when the first word is looked up, and only once even if several threads get here
    // together. Being const, it never moves its entries, which keeps the returned pointers good.
    static const Table table = MakeTable();
    // The key is a string_view, so a slice of the input can be looked up without copying it. The
    // slice is compared by its text and is not kept after the call.
    const auto found = table.find(name);
    // Points at the entry inside the table; callers neither own nor free it.
    return found == table.end() ? nullptr : &found->second;
}

} // namespace rtf
