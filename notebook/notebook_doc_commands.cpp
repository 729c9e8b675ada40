// The notebook's Summary Information command, its View commands named after its current
// items, and the test whether a notebook file is the regression library.

#include "notebook/notebook_doc.h"

#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/summary_info_dialog.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"

#include <optional>
#include <utility>

namespace {

// Key and default names for the regression library lookup, followed by the tails of the View
// command texts. In a menu text, whatever follows the tab is drawn in the shortcut column; it is a
// label and binds no key by itself.
constexpr const char* kFitTemplateKey = "FitTemplateFile";
constexpr const char* kDefaultFitLibrary = "STANDARD.OFL";
constexpr const char* kDefaultFitName = "STANDARD";
constexpr const char* kDefaultFitExtension = ".OFL";
constexpr const char* kDataKey = "\tF4";
constexpr const char* kPageKey = "\tF7";
constexpr const char* kMoreText = "...";
constexpr const char* kStatisticsKey = " \tF6";

// A path's file name without its extension, and the extension with its dot ("" when none).
std::pair<CString, CString> SplitFileName(const CString& path) {
    // start ends one past the last separator. The colon counts as one so that a drive-relative
    // path such as C:FIT.OFL also yields FIT.OFL.
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i) {
        const char c = path[i];
        if (c == '/' || c == '\\' || c == ':')
            start = i + 1;
    }
    const CString file = path.Mid(start);
    // The dot is searched for in the file name alone, so a dot in a directory name is not taken
    // for an extension. The last dot wins: A.B.OFL splits into A.B and .OFL.
    const int dot = file.ReverseFind('.');
    if (dot < 0)
        return {file, CString()};
    return {file.Left(dot), file.Mid(dot)};
}

// The regression library's file name and extension, read from the profile on first use and
// kept for the run.
const std::pair<CString, CString>& FitLibraryName() {
    // Filled once and then returned by reference, so a later change to the profile is not seen
    // until the program runs again.
    static std::optional<std::pair<CString, CString>> kept;
    if (!kept) {
        try {
            CWinApp* app = AfxGetApp();
            // The profile call returns the default name when the key is missing; without an
            // application object the same default is used directly.
            const CString file =
                app ? app->GetProfileString(kProfileApplication, kFitTemplateKey, kDefaultFitLibrary)
                    : CString(kDefaultFitLibrary);
            kept = SplitFileName(file);
        } catch (CException* e) {
            // An MFC exception caught by pointer belongs to the handler and must be deleted here.
            // The fallback is kept as well, so a failed read is not repeated on the next call.
            e->Delete();
            kept = std::make_pair(CString(kDefaultFitName), CString(kDefaultFitExtension));
        }
    }
    return *kept;
}

} // namespace

BOOL ONotebookDoc::IsFitLibraryFile(LPCSTR lpszPath) {
    if (!lpszPath)
        return FALSE;
    // The directory takes no part in the comparison: a file of the library's name and extension
    // counts wherever it lies, in upper or lower case.
    const auto& [name, extension] = FitLibraryName();
    const auto [pathName, pathExtension] = SplitFileName(lpszPath);
    return pathName.CompareNoCase(name) == 0 && pathExtension.CompareNoCase(extension) == 0;
}

BOOL ONotebookDoc::IsFitLibrary() {
    return IsFitLibraryFile(m_strPathName);
}

void ONotebookDoc::ShowSummaryInfo() {
    // The entry selected in the browser comes first, the notebook's root entry second; only when
    // both are missing is no dialog shown.
    ONotebookEntry* entry = m_pBrowser ? m_pBrowser->GetSelected() : nullptr;
    if (!entry)
        entry = GetRootEntry();
    if (!entry)
        return;
    CSummaryInfoDialog dialog(m_pBrowser ? static_cast<CWnd*>(m_pBrowser) : AfxGetMainWnd(), entry);
    dialog.DoModal();
    if (m_pBrowser) {
        // The refresh runs however the dialog was closed. UpdateData(FALSE) copies the view's
        // members into its controls, so it has to come after the text update.
        m_pBrowser->UpdateSummaryText();
        m_pBrowser->UpdateData(FALSE);
    }
}

void ONotebookDoc::OnUpdateSummaryInfo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pBrowser != nullptr);
}

void ONotebookDoc::OnUpdateViewData(CCmdUI* pCmdUI) {
    ONotebookItem* data = GetCurrentDataItem();
    // There are three cases: a current data item gives its own name, a page with a browser gives a
    // text built around the page's name, and anything else gives the plain text with the command
    // disabled. A data item named DATA1 shows DATA1 with F4 in the shortcut column.
    const BOOL pageWithTree = !data && m_pCurrentOther && m_pBrowser;
    CString text;
    if (data) {
        text = data->GetName();
        text += kDataKey;
    } else if (pageWithTree) {
        text = CString::Loaded(IDS_DATA_FOR);
        text += m_pCurrentOther->GetName();
        text += kMoreText;
        text += kDataKey;
    } else {
        text = CString::Loaded(IDS_VIEW_DATA);
    }
    pCmdUI->SetText(text);
    pCmdUI->SetCheck(data && m_pCurrentItem == data);
    pCmdUI->Enable(data || pageWithTree);
}

OItemView* ONotebookDoc::GetStatisticsView() const {
    OItemView* view = m_pCurrentWorksheet ? m_pCurrentWorksheet->GetView() : nullptr;
    // Only the view's own rows count: the route beyond it leads back to this notebook.
    AFX_CMDHANDLERINFO handler{};
    // With a handler record passed in, OnCmdMsg only looks the handler up and does not run it, so
    // this is a harmless question. Naming CWnd explicitly bypasses the virtual override, which
    // would route the command further.
    if (!view || !view->CWnd::OnCmdMsg(kViewStatisticsCommand, CN_COMMAND, nullptr, &handler))
        return nullptr;
    return view;
}

void ONotebookDoc::ShowCurrentStatistics() {
    // Sent as a menu would send it, with zero in the high word and no control window. SendMessage
    // returns only after the view has handled the command.
    if (OItemView* view = GetStatisticsView())
        view->SendMessage(WM_COMMAND, kViewStatisticsCommand, 0);
}

void ONotebookDoc::OnUpdateViewStatistics(CCmdUI* pCmdUI) {
    CString text;
    if (m_pCurrentWorksheet) {
        text = CString::Loaded(IDS_VIEW_STATISTICS_OF);
        text += m_pCurrentWorksheet->GetName();
        text += kStatisticsKey;
    } else {
        text = CString::Loaded(IDS_VIEW_STATISTICS);
    }
    pCmdUI->SetText(text);
    pCmdUI->SetCheck(0);
    // Enabled by the same test that ShowCurrentStatistics makes before sending, so the two must
    // stay in step. The text may name a worksheet while the command is disabled, because the name
    // needs only the item, not a view that handles it.
    pCmdUI->Enable(GetStatisticsView() != nullptr);
}

void ONotebookDoc::OnUpdateViewPage(CCmdUI* pCmdUI) {
    CString text;
    if (m_pCurrentOther) {
        text = m_pCurrentOther->GetName();
        text += kPageKey;
    } else {
        text = CString::Loaded(IDS_VIEW_PAGE);
    }
    pCmdUI->SetText(text);
    // Without the null test the command would be checked when there is neither a page nor a
    // current item, since the two null pointers compare equal.
    pCmdUI->SetCheck(m_pCurrentOther && m_pCurrentItem == m_pCurrentOther);
    pCmdUI->Enable(m_pCurrentOther != nullptr);
}
