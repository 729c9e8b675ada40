/*
 * Lists the graph pages of a background notebook and hands the chosen page name and notebook over
 * on OK. m_pInitial is the notebook the application held when the dialog opened and m_pShown the
 * one listed; when they differ, the shown one was opened for this dialog, which closes it on
 * Cancel or when another replaces it. Opening and browsing both go through FillList, which ends in
 * OnSelectionChange, so the description follows the list.
 */
#include "notebook/templates_dlg.h"

#include "app/notebook_app.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/ui/common_dialogs.h"

#include <vector>

IMPLEMENT_DYNAMIC(TemplatesDlg, CDialog)

BEGIN_MESSAGE_MAP(TemplatesDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_TEMPLATES_LIST, OnSelectionChange)
    ON_BN_CLICKED(IDC_TEMPLATES_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_TEMPLATES_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The Browse dialog.
constexpr const char* kBrowseFilter = "Template Notebook|*.ont|Corvida Notebook|*.onb||";
constexpr const char* kBrowseExtension = "ont";
constexpr const char* kBrowseName = "*.ont";
constexpr const char* kTemplateInUse = "Template file is already in use.";

std::string ListLine(HWND list, int index) {
    const auto length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // The list box answers a bad index with a negative length, which becomes an empty line.
    if (length < 0)
        return {};
    // One extra byte takes the terminating zero that LB_GETTEXT writes; the resize below cuts it
    // off again.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

} // namespace

TemplatesDlg::TemplatesDlg(CWnd* pParent) : CDialog(IDD_TEMPLATES, pParent) {}

BOOL TemplatesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (ONotebookApp* app = GetNotebookApp()) {
        m_pInitial = app->GetBackgroundNotebook();
        m_pShown = m_pInitial;
        // With no background notebook the application is asked to open its own, and m_pShown stays
        // null if that yields none. m_pInitial remains null, so Cancel treats the opened notebook
        // as the dialog's to close.
        if (!m_pShown) {
            app->OpenPageTemplate();
            m_pShown = app->GetBackgroundNotebook();
        }
    }
    FillList();
    return TRUE;
}

void TemplatesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEMPLATES_DESCRIPTION, m_strDescription);
}

void TemplatesDlg::FillList() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEMPLATES_LIST);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    if (m_pShown) {
        CObList* entries = m_pShown->GetEntryList();
        for (POSITION pos = entries->GetHeadPosition(); pos;) {
            const auto* entry = static_cast<ONotebookEntry*>(entries->GetNext(pos));
            if (entry->GetKind() == kEntryGraphPage)
                ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->GetName().GetString()));
        }
    }
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNoTemplateName));
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no selection notification, so the description has to be refreshed by
    // hand.
    OnSelectionChange();
}

void TemplatesDlg::OnSelectionChange() {
    // This blank stays when nothing is selected, the name matches no entry, or its summary is
    // absent or cannot be loaded.
    m_strDescription = " ";
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEMPLATES_LIST);
    const auto selected = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
    if (selected >= 0 && m_pShown) {
        ONotebookEntry* entry = m_pShown->FindEntry(ListLine(list, selected).c_str());
        if (entry && entry->GetSummary() && (entry->IsInfoLoaded() || entry->TryLoadInfo()))
            m_strDescription = entry->GetSummary()->m_strDescription;
    }
    UpdateData(FALSE);
}

void TemplatesDlg::OnBrowse() {
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* notebooks = app ? app->GetNotebookTemplate() : nullptr;
    if (!notebooks)
        return;
    ui::FileRequest request;
    request.owner = m_hWnd;
    request.open = true;
    request.filter = kBrowseFilter;
    request.defaultExtension = kBrowseExtension;
    request.fileName = kBrowseName;
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    const ui::FileAnswer answer = ui::AskFile(request);
    if (!answer.ok)
        return;
    const std::string& path = answer.path();
    CDocument* open = nullptr;
    // Tested before opening, so a file already open as a document is refused and the list stays as
    // it was.
    if (notebooks->MatchDocType(path.c_str(), open) == CDocTemplate::yesAlreadyOpen) {
        AfxMessageBox(kTemplateInUse, MB_OK);
        return;
    }
    // On failure the notebook shown before stays shown.
    OCVDNotebookDoc* notebook = OCVDNotebookDoc::OpenInBackground(notebooks, path.c_str());
    if (!notebook)
        return;
    // A notebook this dialog opened before gives way to the new one.
    if (m_pShown && m_pShown != m_pInitial)
        m_pShown->OnCloseDocument();
    // The initial notebook was deliberately not closed above: Cancel still has to give it back.
    m_pShown = notebook;
    FillList();
}

void TemplatesDlg::OnOK() {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_TEMPLATES_LIST);
    const auto selected = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
    m_strTemplateName = selected >= 0 ? CString(ListLine(list, selected)) : CString();
    if (ONotebookApp* app = GetNotebookApp()) {
        // The application's earlier notebook is released only if another one was browsed to, and
        // before the new one is set. If the shown notebook is still the initial one, releasing it
        // would drop the very notebook being handed back.
        if (m_pShown != m_pInitial && m_pInitial)
            app->ReleasePageTemplate();
        app->SetBackgroundNotebook(m_pShown);
    }
    EndDialog(IDOK);
}

// Closes a notebook opened for the dialog and puts the initial one back, which may be null.
void TemplatesDlg::OnCancel() {
    if (m_pShown != m_pInitial && m_pShown)
        m_pShown->OnCloseDocument();
    m_pShown = m_pInitial;
    // Needed even if nothing was browsed: when OnInitDialog had the application open a notebook,
    // that is the one just closed, and the application must not keep pointing to it.
    if (ONotebookApp* app = GetNotebookApp())
        app->SetBackgroundNotebook(m_pInitial);
    CDialog::OnCancel();
}

void TemplatesDlg::OnHelp() {
    AfxGetApp()->WinHelp(kTemplatesHelpContext, HELP_CONTEXT);
}
