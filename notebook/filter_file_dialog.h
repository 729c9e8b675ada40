#pragma once
// The file dialog of the import and export commands: titled and with its OK button named for
// the command it serves. Picking a file type puts that type's pattern into the name box and
// makes its extension the default one.

#include "platform/classlib/string.h"
#include "platform/ui/common_dialogs.h"

// Titles and OK button texts.
inline constexpr UINT IDS_EXPORT_BUTTON = 439; // "&Export"
inline constexpr UINT IDS_IMPORT_BUTTON = 440; // "I&mport"
inline constexpr UINT IDS_IMPORT_TITLE = 441;  // "Import File"
inline constexpr UINT IDS_EXPORT_TITLE = 442;  // "Export File"

class CFilterFileDialog {
public:
    // A Save dialog for export, an Open dialog for import, over the filter text
    // ("Description|pattern|...||"), owned by the window.
    CFilterFileDialog(BOOL bExport, const CString& filter, HWND hWndOwner = nullptr);

    // Asks the user: IDOK with the chosen file, or IDCANCEL.
    int DoModal();

    BOOL IsExport() const { return m_bExport; }
    // The file chosen, with the chosen type's extension when the name had none.
    CString GetPathName() const;
    // The type chosen, from 1.
    DWORD GetFilterIndex() const { return m_answer.filterIndex; }

    // What is asked; the creator may set the type shown first, the flags and the name.
    ui::FileRequest m_request;

private:
    BOOL m_bExport;
    ui::FileAnswer m_answer;
};
