#pragma once
// Resource tables: string tables, menus, accelerator tables, dialog templates and bitmaps.
//
// A module's tables are the union of the resource scripts "resources/<set>/*.rc" compiled into
// the program (its resource set: see modules.h), parsed once on first use. The script format
// is a small subset of the familiar resource-script syntax; ids are numbers:
//
//     // comment                                 (also /* ... */)
//     STRINGTABLE
//     BEGIN
//         57345 "Ready"                           // C escapes \n \t \r \" \\ \xHH; UTF-8 text;
//         10026, "|January|...|\r\n"              // an optional comma; adjacent literals join
//     END
//
//     128 MENU
//     BEGIN
//         POPUP "&File"
//         BEGIN
//             MENUITEM "&New\tCtrl+N", 57600
//             MENUITEM SEPARATOR
//             MENUITEM "E&xit", 57665, GRAYED     // flags: GRAYED INACTIVE CHECKED MENUBARBREAK
//         END                                     //        MENUBREAK HELP
//     END
//
//     128 ACCELERATORS
//     BEGIN
//         "N", 57600, VIRTKEY, CONTROL            // a key: "A" (a character), "^C" (control
//         VK_F1, 57670, VIRTKEY                   // character), a VK_ name or a number;
//         "z", 57643, ASCII, ALT                  // flags VIRTKEY ASCII NOINVERT SHIFT CONTROL ALT
//     END
//
//     306 DIALOGEX 0, 0, 300, 200                 // DIALOG or DIALOGEX, x, y, width, height
//     STYLE 0x80C80000                            // numbers joined with "|"
//     EXSTYLE 0x00000000
//     CAPTION "Corvida Diagnostics"
//     FONT 8, "MS Sans Serif"
//     BEGIN
//         // text, id, class, style, x, y, width, height [, extended style]
//         CONTROL "Close", 1, "BUTTON", 0x50010001, 243, 7, 50, 14
//     END
//
//     305 BITMAP "images/about.png"               // an image file compiled in under resources/
//                                                 // (PNG or SVG), named from that folder
//
// BEGIN/END may be written { and }. A malformed script is reported with its file and line.

#include "platform/win/wintypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An id given where a resource name is expected.
inline LPSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Windows rules: copies at most size - 1 bytes of string id of the module's table, cut on a
// character boundary, and a terminator; answers the number of bytes copied, 0 when the
// string is missing (the buffer then holds an empty text) or size is 0. A null module is
// the program.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
inline int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    return LoadString(instance, id, buffer, size);
}

namespace win {

// Menu item flags, as the menu calls take them.
constexpr UINT kMenuGrayed = 0x0001;
constexpr UINT kMenuDisabled = 0x0002;
constexpr UINT kMenuChecked = 0x0008;
constexpr UINT kMenuPopup = 0x0010;
constexpr UINT kMenuBarBreak = 0x0020;
constexpr UINT kMenuBreak = 0x0040;
constexpr UINT kMenuSeparator = 0x0800;
constexpr UINT kMenuHelp = 0x4000;

struct MenuItemTemplate {
    std::string text;
    UINT id = 0;    // 0 for separators and pop-ups
    UINT flags = 0; // kMenu* bits; kMenuPopup for a pop-up, kMenuSeparator for a separator
    std::vector<MenuItemTemplate> items; // a pop-up's items
};

struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuItemTemplate> items;
};

// Accelerator flag bits, as accelerator tables hold them.
constexpr BYTE kAccelVirtKey = 0x01;
constexpr BYTE kAccelNoInvert = 0x02;
constexpr BYTE kAccelShift = 0x04;
constexpr BYTE kAccelControl = 0x08;
constexpr BYTE kAccelAlt = 0x10;

struct AcceleratorEntry {
    BYTE flags = 0; // kAccel* bits
    WORD key = 0;   // a virtual key with kAccelVirtKey, else a character code
    WORD command = 0;
};

struct AcceleratorTemplate {
    UINT id = 0;
    std::vector<AcceleratorEntry> entries;
};

struct DialogControlTemplate {
    std::string text;
    int id = 0; // -1 for controls without an id
    std::string className;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
};

struct DialogTemplate {
    UINT id = 0;
    bool extended = false; // DIALOGEX
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string caption;
    int fontSize = 0; // 0: no FONT line
    std::string fontName;
    std::vector<DialogControlTemplate> controls;
};

// All tables of one resource set.
struct ResourceTables {
    std::map<UINT, std::string> strings;
    std::map<UINT, MenuTemplate> menus;
    std::map<UINT, AcceleratorTemplate> accelerators;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::string> bitmaps; // the image file's name under resources/
};

// A malformed script: what() reads "file:line: message".
class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

// Parses one script into tables (adding to what they hold); throws ResourceError. An id
// already present in the tables is an error too, so a set's files cannot contradict.
void ParseResourceScript(std::string_view text, const std::string& fileName, ResourceTables& tables);

// The tables of a module by its resource set, or of a set by name.
std::optional<std::string_view> FindStringResource(HINSTANCE module, UINT id);
std::optional<std::string_view> FindStringResource(std::string_view set, UINT id);
const MenuTemplate* FindMenuResource(HINSTANCE module, UINT id);
const AcceleratorTemplate* FindAcceleratorResource(HINSTANCE module, UINT id);
const DialogTemplate* FindDialogResource(HINSTANCE module, UINT id);
// The bytes of bitmap id's image file; an empty view when the module has no such bitmap or
// its file is not compiled in.
std::string_view FindBitmapResource(HINSTANCE module, UINT id);
const ResourceTables* FindResourceSet(std::string_view set);

// The scripts of a set, compiled in and added by tests, as (name, text) pairs.
std::vector<std::pair<std::string, std::string_view>> ResourceScriptsOf(std::string_view set);
// Parses every script of a set afresh and answers the error messages (empty when all parse).
std::vector<std::string> CheckResourceSet(std::string_view set);
// The names of the sets compiled into the program.
std::vector<std::string> EmbeddedResourceSets();

// Tests: adds a script to a set (a set of its own, or one compiled in) before or after its
// first use. The text is copied. Removing a test's scripts makes the set parse again on its
// next use; views and pointers handed out for the set before are then invalid.
void AddResourceScript(const std::string& set, const std::string& name, std::string_view text);
void RemoveResourceScripts(const std::string& set);

} // namespace win
