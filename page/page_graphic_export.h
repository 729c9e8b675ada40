#pragma once
// A graph page's graphic export: the page's picture written to a file in the format of an
// export entry. The profile's "GraphicExportSupport" decides the route: "INSO_DLGS" (the
// default) hands the whole page, or its selection, to the graphics module whose own dialogs
// ask the options; any other value shows the program's "Graphic File Format" dialog.
//
// The export keeps the picture it made, with its size, for as long as the export runs.

#include "platform/win/wintypes.h"

class OPageGraphicExport {
public:
    // The page window and the window of the page item's view.
    OPageGraphicExport(HWND hPageWindow, HWND hViewWindow);
    ~OPageGraphicExport();
    OPageGraphicExport(const OPageGraphicExport&) = delete;
    OPageGraphicExport& operator=(const OPageGraphicExport&) = delete;

    // 1 when the export ran (or the dialog was confirmed); 0 without a view or page window,
    // when the user cancelled, or when no picture could be made.
    int ExportGraphic(LPCSTR lpszPath, LPCSTR lpszModule, LPCSTR lpszKind);
    // Asks whether only the selection goes when objects are selected, then takes the picture:
    // 0 on Cancel or when the page gave none, else 1.
    int MakeExportMetafile();
    void DeleteExportMetafile();
    // 0: "MetaBitmap" = 0; otherwise "hmetares" = the resolution and "MetaBitmap" = 1. 1.
    int SetPageMetafileResolution(int nResolution);
    // The module's own dialogs, then the picture written by the module.
    void ExportThroughFilterDialogs(LPCSTR lpszPath, LPCSTR lpszModule);

    HMETAFILE m_hExportMetafile = nullptr;
    LONG m_nExportWidth = 0;
    LONG m_nExportHeight = 0;

private:
    HWND m_hPageWindow;
    HWND m_hViewWindow;
};
