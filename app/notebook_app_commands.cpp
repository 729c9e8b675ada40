// The application's commands: new notebooks, File/Open with its import filters, recent files.
#include "app/notebook_app.h"

#include "app/open_filters.h"
#include "app/server_lookups.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/document.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/profile.h"
#include "util/loaded_string.h"

#include <cctype>

namespace {

constexpr UINT kNewItemText = 447;      // "New"
constexpr UINT kUnableToOpenFile = 119; // "Unable to open file..."
// The read is limited to this many bytes; a longer section would reach the filter list cut short.
constexpr DWORD kOpenFilterSectionBytes = 6500;
constexpr DWORD kOpenDialogFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr const char* kExcelOpenModule = "EXCEL";

// The import modules whose files may enter the recent-file list, as they open like notebooks.
bool OpensLikeNotebook(const std::string& module) {
    return module.empty() || module == "impfilter" || module == "impfilter2";
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Equal lengths let the loop index both strings with one counter. The casts below keep
    // characters above 127 from reaching toupper as negative values, for which its result is
    // undefined.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

void ONotebookApp::NewNotebook() {
    // A refusal here means the user kept the current notebook open, so nothing new may be made.
    if (!SetActiveNotebook(nullptr) || !m_pNotebookTemplate)
        return;
    // A null path asks the template for an untitled document. The cast gives null when creation
    // fails or yields another kind of document, and then no notebook is made active.
    if (auto* notebook = dynamic_cast<ONotebookDoc*>(m_pNotebookTemplate->OpenDocumentFile(nullptr, TRUE)))
        SetActiveNotebookPtr(notebook);
    if (m_pActiveNotebook)
        m_pActiveNotebook->CreateFirstItem();
}

void ONotebookApp::OnNewCommand() {
    // With a notebook and its tree view present, New adds an item to it; otherwise it starts a
    // notebook.
    if (m_pActiveNotebook && m_pActiveNotebook->GetBrowserView())
        m_pActiveNotebook->NewItem();
    else
        NewNotebook();
}

void ONotebookApp::OnUpdateNewCommand(CCmdUI* pCmdUI) {
    OnUpdateNewItem(pCmdUI);
}

void ONotebookApp::OnUpdateNewItem(CCmdUI* pCmdUI) {
    // The caption is replaced only while no notebook is active; with one active it is left alone.
    if (!m_pActiveNotebook) {
        CString text;
        text.LoadString(kNewItemText);
        pCmdUI->SetText(text);
    }
}

void ONotebookApp::OnOpenCommand() {
    const char* section =
        GetProfileInt("Application", "UseExcelWorksheet", 0) ? "Open Excel Filters" : "Open Filters";
    std::string buffer(kOpenFilterSectionBytes, '\0');
    const DWORD length =
        GetPrivateProfileSection(section, buffer.data(), kOpenFilterSectionBytes, m_pszProfileName);
    // The length travels with the buffer because a profile section is a run of null-terminated
    // strings, so the first null does not mark its end.
    const OpenFilterList filters = BuildOpenFilterList(buffer.data(), length, kMaxOpenFilters);
    m_nOpenFilterCount = static_cast<int>(filters.modules.size());
    // Slots beyond the new list are emptied, so a module from an earlier File/Open cannot be
    // picked by a later one.
    for (std::size_t i = 0; i < m_openFilterModules.size(); ++i)
        m_openFilterModules[i] = i < filters.modules.size() ? filters.modules[i] : std::string();

    ui::FileRequest request;
    request.owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    request.open = true;
    request.filter = filters.filterText;
    request.filterIndex = GetProfileInt("Application", "Last Open Filter", 0);
    request.defaultExtension = "ONB";
    request.flags = kOpenDialogFlags;
    const ui::FileAnswer answer = ui::AskFile(request);
    // On cancel neither the last filter nor the pending fields change; the active notebook is just
    // told that it is active again.
    if (!answer.ok) {
        if (m_pActiveNotebook)
            m_pActiveNotebook->OnBecomeActive();
        return;
    }

    WriteProfileInt("Application", "Last Open Filter", static_cast<int>(answer.filterIndex));
    // Repaints what the dialog covered before the open, which may take a while, begins.
    if (m_pMainWnd)
        m_pMainWnd->UpdateWindow();
    // The pending extension and module describe this one open: they are set before
    // ReportOpenFailure and cleared straight after it, whatever its result.
    m_pendingOpenExtension = answer.extension;
    // The dialog counts filters from 1, so answer 3 means slot 2. Answer 0 becomes -1, fails the
    // range test and leaves the module empty.
    const int filter = static_cast<int>(answer.filterIndex) - 1;
    m_pendingOpenModule = filter >= 0 && filter < m_nOpenFilterCount
                              ? m_openFilterModules[static_cast<std::size_t>(filter)]
                              : std::string();
    // Excel's own workbooks go to the Excel worksheet when Excel can take them.
    if (m_pendingOpenExtension == "xls" && IsExcelRegistered())
        m_pendingOpenModule = kExcelOpenModule;
    // Decided after the Excel override above: a workbook switched to that module is not one that
    // opens like a notebook, so it stays off the recent list.
    m_bAddToRecentFileList = OpensLikeNotebook(m_pendingOpenModule);
    ReportOpenFailure(answer.path().c_str());
    m_pendingOpenExtension.clear();
    m_pendingOpenModule.clear();
}

BOOL ONotebookApp::OnOpenRecentFile(UINT nID) {
    // Set again here because an earlier File/Open through another import module may have left it
    // off.
    m_bAddToRecentFileList = TRUE;
    return CWinApp::OnOpenRecentFile(nID);
}

CDocument* ONotebookApp::ReportOpenFailure(LPCSTR lpszPathName) {
    // A failure the open told the user of already (or that the user cancelled) is not told
    // again in other words.
    const UINT reported = AfxReportedDocumentFailures();
    CDocument* document = OpenDocumentFile(lpszPathName);
    // Only an unchanged count calls for the general message. If the count was 4 before and is 5
    // after, the user has already been told.
    if (!document && AfxReportedDocumentFailures() == reported)
        AfxMessageBox(kUnableToOpenFile, MB_OK, 0);
    return document;
}

CDocument* ONotebookApp::OpenDocumentFile(LPCSTR lpszPathName) {
    // The user chose to keep the notebook open: nothing failed that needs telling.
    if (!SetActiveNotebook(nullptr)) {
        // Counting the refusal as reported keeps ReportOpenFailure from showing its message box.
        AfxNoteReportedDocumentFailure();
        return nullptr;
    }
    // The sibling program's worksheet: a new notebook around it.
    if (FindLinkSuffix(lpszPathName) >= 0) {
        auto* notebook =
            m_pNotebookTemplate
                ? dynamic_cast<ONotebookDoc*>(m_pNotebookTemplate->OpenDocumentFile(nullptr, TRUE))
                : nullptr;
        if (!notebook)
            return nullptr;
        SetActiveNotebookPtr(notebook);
        // The worksheet is attached before the tree is built, since the tree is filled from the
        // notebook's entry list.
        AttachLinkedWorksheet(notebook, lpszPathName);
        if (ONBKBrowser* browser = notebook->GetBrowserView())
            browser->BuildTree(notebook->GetEntryList());
        // Wrapping the worksheet is not an edit by the user, so the new notebook starts out
        // unmodified.
        notebook->SetModifiedFlag(FALSE);
        return notebook;
    }
    // Other paths go through the class library. A document that is not a notebook is returned as
    // it is, without becoming the active one.
    CDocument* document = CWinApp::OpenDocumentFile(lpszPathName);
    if (auto* notebook = dynamic_cast<ONotebookDoc*>(document)) {
        SetActiveNotebookPtr(notebook);
        notebook->OnOpenComplete();
    }
    return document;
}

int ONotebookApp::GetFileTypeFromName(LPCSTR lpszName) {
    // A null name counts as a notebook, while a name without a dot counts as foreign. Extensions
    // are compared without regard to case.
    if (!lpszName)
        return kFileTypeNotebook;
    const std::string_view name(lpszName);
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return kFileTypeForeign;
    const std::string_view extension = name.substr(dot + 1);
    if (EqualsNoCase(extension, "CVD"))
        return kFileTypeEarlierNotebook;
    if (EqualsNoCase(extension, "ONB"))
        return kFileTypeNotebook;
    if (EqualsNoCase(extension, "ONT"))
        return kFileTypeTemplateNotebook;
    if (EqualsNoCase(extension, "CV5") || EqualsNoCase(extension, "CVG"))
        return kFileTypeGraph;
    return kFileTypeForeign;
}
