#pragma once
// The native formats of a notebook file: the class id, clipboard format and user-type name
// a notebook records in its root. The current format is the default (the class id of the
// notebook's server, "Ostrel Notebook Format.2", the template's file-type name); the table
// holds the one older format, 2.8. Notebook export offers two names that map to it.

#include "notebook/item_version.h"

#include "platform/ole/guid.h"

#include <vector>

struct NativeFormat {
    OItemVersion version;
    const CLSID* clsid;
    const char* formatName;
    UINT userTypeId;
};

// The class id of notebooks of format 2.8: {3C4D90C1-9B23-11CE-A2AB-00AA00691A3F}.
inline constexpr CLSID CLSID_Notebook28{
    0x3C4D90C1, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};
inline constexpr const char* kNotebookFormat28 = "Ostrel Notebook Format.1";
inline constexpr const char* kNotebookFormatCurrent = "Ostrel Notebook Format.2";

// The table of older native formats, built before the program's main code runs.
const std::vector<NativeFormat>& NativeFormatTable();

struct ExportFormat {
    UINT nameId;
    int formatIndex;
};
// The names notebook export offers and the native format each writes.
const std::vector<ExportFormat>& ExportFormatList();
