/*
 * Builds an export or import file request in the constructor, has DoModal ask it, and keeps the
 * answer for GetPathName to read afterwards.
 */
#include "notebook/filter_file_dialog.h"

CFilterFileDialog::CFilterFileDialog(BOOL bExport, const CString& filter, HWND hWndOwner)
    : m_bExport(bExport) {
    m_request.owner = hWndOwner;
    // Import asks for a file to open, export for one to save.
    m_request.open = !bExport;
    m_request.filter = filter.str();
    m_request.title = CString::Loaded(bExport ? IDS_EXPORT_TITLE : IDS_IMPORT_TITLE).str();
    m_request.acceptText = CString::Loaded(bExport ? IDS_EXPORT_BUTTON : IDS_IMPORT_BUTTON).str();
    m_request.extensionFromFilter = true;
}

int CFilterFileDialog::DoModal() {
    m_answer = ui::AskFile(m_request);
    return m_answer.ok ? IDOK : IDCANCEL;
}

CString CFilterFileDialog::GetPathName() const {
    // After a cancelled dialog the path is empty.
    return m_answer.ok ? CString(m_answer.path()) : CString();
}
