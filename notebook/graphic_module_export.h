#pragma once
// A page picture handed to a graphics export module for one export: the module is loaded
// (with "ISGDI32" beside it when there is one), makes a setup block, takes the options, by
// "EscapeSetup" or through its own dialogs, writes the file, and is released again.

#include "platform/win/wintypes.h"

#include <string>

struct GraphicModuleExport {
    std::string module;
    std::string path;
    std::string kind; // the profile entry's kind: "JPG" and "EPS" take options of their own
    DWORD resolution = 0;
    DWORD colour = 0; // the module's colour code
    HMETAFILE metafile = nullptr;
    DWORD width = 0;
    DWORD height = 0;
    DWORD unitsPerInch = 0;
};

// The options set through "EscapeSetup": TRUE when the module wrote the file. A module that
// does not load shows "LOAD LIBRARY FAILED"; a failed export "Error exporting <path>" with
// the module's error text.
BOOL RunGraphicModuleExport(const GraphicModuleExport& job);
// The options set in the module's own dialogs over the window (the job's resolution and
// colour are not used): TRUE when the module wrote the file. A failed export names the file
// and the cause as RunGraphicModuleExport does; an export the user cancelled in the module's
// dialog writes nothing and tells nothing.
BOOL RunGraphicModuleDialogs(const GraphicModuleExport& job, HINSTANCE instance, HWND window);
// "Error exporting <path>\n<the code's text>".
void ReportGraphicExportError(LPCSTR path, DWORD code);
