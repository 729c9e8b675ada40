#pragma once
// The configuration folder, which stands for the Windows folder: WIN.INI, the program's
// profiles and the registry tree live there.
//
// It is the folder named by $CORVIDA_CONFIG when that is set (tests always set it), otherwise
// $XDG_CONFIG_HOME/Corvida, otherwise ~/.config/Corvida. It is created when first asked for.

#include "platform/win/wintypes.h"

#include <string>
#include <string_view>

namespace win {

// The configuration folder as an absolute path without a trailing separator. The environment is
// read on every call, so a test that points $CORVIDA_CONFIG elsewhere is followed at once.
std::string ConfigDirectory();

// The path of a file of the configuration folder given by its bare name. Names compare
// case-blind there: an existing file whose name differs only in letter case is the file meant
// ("ostrel.ini" finds "OSTREL.INI"); a file not there yet gets the canonical spelling, the name
// in upper case, so that every spelling the program uses ends up in one file.
std::string ConfigFilePath(std::string_view bareName);

// A file name as the profile functions take it: a bare name lives in the configuration folder
// (case-blind as above; a name without an extension gets ".INI", so "ostrel" is "OSTREL.INI");
// a name with a separator ("\" or "/", both accepted) is used as it stands, except that a file
// directly in the configuration folder is found case-blind too. Null means WIN.INI.
std::string ResolveProfilePath(const char* fileName);

// A counter that moves whenever something the settings caches derive from may have changed:
// the configuration folder, the contents of a profile file, the locale override. A cache keeps
// the value it was built at and rebuilds when it differs.
unsigned long SettingsGeneration();
void BumpSettingsGeneration();

} // namespace win

// Both folders are the configuration folder. The result is the length of the path without its
// terminator; when the buffer is too small (or null) nothing is copied and the result is the
// size needed, terminator included.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
