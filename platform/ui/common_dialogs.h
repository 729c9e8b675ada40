#pragma once
// The standard questions besides message boxes: a file to open or save, a colour, a font, a
// printer and what to print. Qt-free.
//
// Each question is a plain request and a plain answer. The functions below ask the provider
// of platform/ui (provider.h) and apply what every provider shares; the owner's top-level
// window is disabled while the question is open, as for a message box.

#include "platform/win/winapi.h"

#include <array>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Flags.

// Files.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // a Save dialog asks before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;     // no "read-only" box (the Qt dialog has none)
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200; // an Open dialog may answer several files
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;    // the chosen file's folder must exist
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;    // the chosen file must exist

// Colours.
constexpr DWORD CC_RGBINIT = 0x00000001; // the dialog starts at the request's colour, else black

// Fonts.
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040; // the dialog starts at the request's font
constexpr DWORD CF_EFFECTS = 0x00000100;             // underline, strike-out and colour are offered

// Printing.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;        // in and out: print the selection
constexpr DWORD PD_PAGENUMS = 0x00000002;         // in and out: print the pages fromPage-toPage
constexpr DWORD PD_NOSELECTION = 0x00000004;      // the selection is not offered
constexpr DWORD PD_NOPAGENUMS = 0x00000008;       // a page range is not offered
constexpr DWORD PD_COLLATE = 0x00000010;          // in and out: collate the copies
constexpr DWORD PD_PRINTTOFILE = 0x00000020;      // out: the output goes to a file
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000; // the printer makes the copies
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;  // printing to a file is not offered
constexpr DWORD PD_RANGEMASK = PD_SELECTION | PD_PAGENUMS;

namespace ui {

// ---------------------------------------------------------------------------------------------
// Files.

struct FileRequest {
    HWND owner = nullptr;
    bool open = true;             // an Open dialog, else a Save As dialog
    std::string title;            // empty: "Open" or "Save As"
    std::string filter;           // "Description|pattern;pattern|Description|pattern||"; empty: all files
    DWORD filterIndex = 1;        // the filter shown first, from 1; 0 or past the end: the first
    std::string defaultExtension; // without the dot; added to a chosen name that has none
    std::string initialFolder;    // empty: the current folder
    std::string fileName;         // the name the dialog starts with; may be a pattern such as "*.ont"
    DWORD flags = 0;              // OFN_*
    std::string acceptText;       // the OK button's text ("&Export"); empty: Open or Save
    // The default extension follows the filter the user picks (FilterPatternExtension of its
    // first pattern), and picking a filter puts its pattern into the name box; the default
    // extension above then only serves a request without filters.
    bool extensionFromFilter = false;
};

struct FileAnswer {
    bool ok = false;                // false: cancelled
    std::vector<std::string> paths; // the file chosen; with OFN_ALLOWMULTISELECT one or more
    DWORD filterIndex = 0;          // the filter chosen, from 1
    std::string extension;          // of the first path, without the dot; empty when none

    const std::string& path() const;
};

// One entry of a filter text.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns; // "*.onb", "*.*"
};
// The entries of a filter text in the Windows form: pairs of description and patterns
// (separated by ";") divided by "|"; the text ends at "||" or its end. A description without
// patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

// The extension of a path's file name, without the dot; empty when it has none.
std::string FileExtension(const std::string& path);

// The default extension a filter pattern gives: up to three characters after its leading
// "*." ("*.csv" csv, "*.html" htm, "*.c" c); empty for a pattern that does not start with
// "*." or whose extension holds a wildcard ("*.*").
std::string FilterPatternExtension(const std::string& pattern);

FileAnswer AskFile(const FileRequest& request);

// ---------------------------------------------------------------------------------------------
// Colours.

// The dialog's sixteen custom colours.
using CustomColors = std::array<COLORREF, 16>;

struct ColorRequest {
    HWND owner = nullptr;
    COLORREF color = 0; // the starting colour, with CC_RGBINIT
    DWORD flags = 0;    // CC_*
    CustomColors customColors{};
};

struct ColorAnswer {
    bool ok = false;
    COLORREF color = 0;
    CustomColors customColors{}; // as the user left them, also when cancelled
};

ColorAnswer AskColor(const ColorRequest& request);
// Asks for a colour starting at `color`, which takes the one the user chose; false, with
// `color` unchanged, when the user cancelled.
bool ChangeColor(HWND owner, COLORREF& color);

// ---------------------------------------------------------------------------------------------
// Fonts.

// A font as the drawing layer describes one. The height is a character height in pixels at
// the screen's 96 dots per inch, negative as fonts are asked for (-16 is 12 points); a
// positive height is taken as the same size.
struct FontSpec {
    std::string face;
    LONG height = 0;   // 0: the default size
    LONG weight = 400; // 100 thin, 400 normal, 700 bold, 900 black
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = 0; // with CF_EFFECTS
};

struct FontRequest {
    HWND owner = nullptr;
    FontSpec font;
    DWORD flags = 0; // CF_*
};

struct FontAnswer {
    bool ok = false;
    FontSpec font;
};

FontAnswer AskFont(const FontRequest& request);

// ---------------------------------------------------------------------------------------------
// Printing.

struct PrintRequest {
    HWND owner = nullptr;
    DWORD flags = 0; // PD_*
    WORD fromPage = 1;
    WORD toPage = 1;
    WORD minPage = 1;
    WORD maxPage = 0xFFFF;
    WORD copies = 1;
    std::string printerName; // empty: the default printer
};

// What to print and where. The printing layer makes its printer from it: a named printer, or,
// with an output file, a PDF file (tests print this way).
struct PrintAnswer {
    bool ok = false;
    DWORD flags = 0; // the request's flags with the range, PD_COLLATE and PD_PRINTTOFILE as chosen
    WORD fromPage = 1;
    WORD toPage = 1;
    WORD copies = 1;
    std::string printerName;
    std::string outputFile; // set with PD_PRINTTOFILE
};

PrintAnswer AskPrint(const PrintRequest& request);

} // namespace ui
