#pragma once
// A program's registration with the Linux desktop, as freedesktop.org specifies it, in the
// user's data folder ($XDG_DATA_HOME, ~/.local/share when that is unset):
//
//   applications/<id>.desktop                 the desktop entry: the program in the desktop's
//                                             menus, with the file types it opens
//   mime/packages/<id>.xml                    a shared-mime-info package: the program's file
//                                             types by name pattern and by content
//   icons/hicolor/<N>x<N>/apps/<id>.png       the program's icon in the icon theme's sizes,
//   icons/hicolor/scalable/apps/<id>.svg      drawn from its artwork
//
// After writing, the desktop's indexes are brought up to date by update-desktop-database and
// update-mime-database when they are installed (found on the PATH).
//
// Removal takes away exactly what registration brought: the files above, and the folders and
// index files that were not there before the first registration. Those are kept in a record in
// the registry tree (HKEY_CURRENT_USER\<record key>, a value named by the data folder), so a
// folder or an index that was there before stays; an index that still serves other programs'
// files is brought up to date instead of removed.

#include <string>
#include <string_view>
#include <vector>

namespace win {

// One test of a file's content: the bytes at an offset, or anywhere from "start:end".
// When it holds, one of the tests below it must hold too (when there are any).
struct MimeMagic {
    std::string bytes;
    std::string offset;
    std::vector<MimeMagic> anyOf;
};

struct MimeTypeInfo {
    std::string type;               // "application/x-..."
    std::string comment;            // what the desktop calls a file of the type
    std::vector<std::string> globs; // "*.ext", matched without regard to case
    std::string subClassOf;         // the type it is a kind of, or ""
    // 0-100: which content test wins where two hold; from 80 on, some readers try the content
    // before the name.
    int magicPriority = 50;
    std::vector<MimeMagic> magic; // any of these tells the type by content
};

struct DesktopRegistration {
    std::string id; // names the files: <id>.desktop, <id>.xml, icon <id>
    std::string name;
    std::string genericName;
    std::string comment;
    std::string program;             // the program's absolute path
    std::string categories;          // "Main;Additional;" from the desktop menu's registry
    std::vector<MimeTypeInfo> types; // the types the program opens and the package defines
    std::string_view iconSvg;        // the icon's drawing
    std::string recordKey;           // where the record of what was made is kept
};

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share;
// "" when neither is known.
std::string DataHomeDirectory();

// The desktop entry's text and the shared-mime-info package's text.
std::string DesktopEntryText(const DesktopRegistration& registration);
std::string MimePackageText(const DesktopRegistration& registration);

// The sizes of the icon theme's bitmaps that registration draws.
std::vector<int> DesktopIconSizes();

// Writes the registration (files whose contents are already right are left alone) and brings
// the indexes up to date when anything changed or an index is missing or older. On failure
// *failedPath names what could not be written; the files written so far stay.
bool RegisterDesktopFiles(const DesktopRegistration& registration, std::string* failedPath);

// Removes what registration brought. On failure *failedPath names what could not be removed.
bool UnregisterDesktopFiles(const DesktopRegistration& registration, std::string* failedPath);

} // namespace win
