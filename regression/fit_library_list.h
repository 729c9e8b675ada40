#pragma once
// The list of fit libraries the Zizarudiva Vodiri offers on its library page: the library the
// session has open first, then the recent fit libraries (the standard library once, under its
// own name), then the notebooks open in the program that are not listed yet. No file stands
// twice.

#include "platform/classlib/string.h"
#include "platform/win/wintypes.h"

#include <vector>

class CRecentFileList;
class ONotebookDoc;

// An entry of the list.
struct FitLibraryChoice {
    CString text;                 // what the list shows
    CString path;                 // the library's file; empty for a notebook that has none
    ONotebookDoc* pDoc = nullptr; // the notebook open in the program, when the entry is one
    DWORD flag = 0;               // the item data: 1 a library file, 0 a notebook open in the program
};

// A notebook open in the program.
struct OpenFitNotebook {
    ONotebookDoc* pDoc = nullptr;
    CString path; // empty for an untitled notebook
    CString title;
};

// What the list is built from.
struct FitLibrarySources {
    const CRecentFileList* recent = nullptr; // may be null: no recent list
    CString standardPath;                    // the standard library's file
    std::vector<OpenFitNotebook> open;       // in the program's order
    // The session's library: its document (when open in the program, one of `open`) and
    // path; both empty when it has none.
    ONotebookDoc* pCurrentDoc = nullptr;
    CString currentPath;
    CString currentTitle;
    CString currentFolder; // recent entries in it show by their name within it
};

std::vector<FitLibraryChoice> BuildFitLibraryList(const FitLibrarySources& sources);

// Whether two paths name the same file (their canonical forms are equal).
bool SameLibraryFile(const CString& a, const CString& b);
