#pragma once
// The library's working directory: the folder the program started in, kept with a trailing
// separator. "\" and "/" both count as separators; the separator added is "/".

#include "platform/win/wintypes.h"

// Stores directory, or for null the process's current directory, with a separator added
// unless it ends in one. The directory is kept whole, however long. Answers 1, or 0 when the
// current directory cannot be had (the stored directory then stays).
int SetWorkingDirectory(LPCSTR directory);

// The size the directory needs, terminator included: with its trailing separator when
// keepSeparator is non-zero or the directory is a root ("/", or a drive root such as "C:\"),
// otherwise without it. Copies that text, cut to size - 1 bytes on a character boundary, into
// a non-null buffer, and answers the size needed. Before any directory is stored the text is
// empty.
int GetWorkingDirectory(LPSTR buffer, int size, int keepSeparator);
