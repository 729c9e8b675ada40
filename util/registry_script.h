#pragma once
// Registry scripts: text files of key lines that the program writes to the registry, checks,
// saves, restores and removes.
//
// The file is split into lines at "\r\n" (a file without any "\r\n" is refused); blanks in
// front of a line are skipped. A line names a key and may give its default value:
//
//     HKEY_CLASSES_ROOT\Corvida.Notebook\CLSID = {6E73CA01-...}
//
// A line that does not start with "HKEY_CLASSES_ROOT\", "HKEY_CURRENT_USER\",
// "HKEY_LOCAL_MACHINE\" or "HKEY_USERS\" is ignored, and every line is applied under the root
// named by the first line that names one. Blanks around "=" are dropped. In each line "%d" (a
// per-cent sign and a digit) stands for the caller's parameter text d, the empty text when the
// list has no such text; a per-cent sign followed by anything else is dropped and the character
// after it kept as it is ("%%" gives "%").

#include "platform/win/wintypes.h"

// Modes.
constexpr int kRegistryWrite = 0;   // create each key and set its value; a failure stops the script
constexpr int kRegistrySave = 1;    // copy the values found to the same keys under the save key
constexpr int kRegistryRestore = 2; // copy them back and remove the save key
constexpr int kRegistryCheck = 3;   // every key must hold its line's value (compared case-blind)
constexpr int kRegistryRemove = 4;  // delete the keys, leaves first; keys with other sub-keys stay

// A script or a parameter list of this many lines or texts is refused.
constexpr int kMaxRegistryScriptLines = 500;
constexpr int kMaxRegistryParameters = 500;

// Applies the script file in a mode. parameters is a list of texts ended by null (null for none);
// saveKey names the key under the root that keeps the values replaced, and is needed by the
// save and restore modes. Save does nothing when the save key exists already (the values of an
// earlier save are kept); restore fails when it does not. Answers 1 on success, 0 on failure:
// the file cannot be read or is refused, a parameter list too long, an unknown mode, a missing
// save key, a key that cannot be written, or a value that differs in the check mode. The
// lines before a failing line stay applied; nothing after it is.
int ApplyRegistryScript(LPCSTR scriptPath, const LPCSTR* parameters, int mode, LPCSTR saveKey);
