#pragma once
// The folder a module's file lies in.

#include "platform/win/wintypes.h"

// Copies the folder of the module's file (null: the program) into the buffer: the path up to
// its last "\" or "/", with that separator when keepSeparator is non-zero or the folder is a
// root ("/", or a drive root such as "C:\"). Answers the length of the text copied; 0, with an
// empty buffer, when the module's path cannot be had or the folder does not fit in size - 1
// bytes (a cut folder would name another place).
int GetModuleDirectory(HMODULE module, LPSTR buffer, int size, int keepSeparator);
