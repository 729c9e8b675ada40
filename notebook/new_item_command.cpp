// The notebook's New command: the New dialog filled with the kinds of entry the program
// offers, and the chosen entry made.

#include "notebook/new_item_dialog.h"
#include "notebook/notebook_doc.h"

#include "app/cvd_notebook_app.h"
#include "app/server_lookups.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/notebook_entry.h"

namespace {

constexpr UINT IDS_KIND_NATIVE_WORKSHEET = 448; // "Corvida"
constexpr UINT IDS_KIND_EXCEL_WORKSHEET = 449;  // "Excel"
constexpr UINT IDS_KIND_NOTEBOOK = 450;         // "Corvida Notebook"
constexpr UINT IDS_KIND_SECTION = 451;          // "Notebook Section"
constexpr UINT IDS_KIND_STANDARD_REPORT = 486;  // "Standard Report"
constexpr UINT IDS_KIND_REGRESSION = 487;       // "Regression Equation"
constexpr UINT IDS_KIND_NORMAL_PAGE = 10048;    // "Normal"

// The category after the graph pages is the reports' when the application offers them.
BOOL ReportsOffered(const ONotebookApp* app) {
    return app && app->AreReportItemsEnabled();
}

} // namespace

void FillNewItemChoices(CNewItemDialog& dialog, ONotebookApp* app) {
    const BOOL reports = app && app->AreReportItemsEnabled();
    const BOOL regressions = app && app->AreEquationItemsEnabled();
    dialog.m_categoryNames = {CString::Loaded(IDS_NOTEBOOK), CString::Loaded(IDS_SECTION),
                              CString::Loaded(IDS_TYPE_WORKSHEET), CString::Loaded(IDS_TYPE_GRAPH_PAGE)};
    std::vector<CString> worksheets{CString::Loaded(IDS_KIND_NATIVE_WORKSHEET)};
    if (IsExcelRegistered())
        worksheets.push_back(CString::Loaded(IDS_KIND_EXCEL_WORKSHEET));
    std::vector<CString> pages;
    if (ONotebookDoc* templates = app ? app->GetBackgroundNotebook() : nullptr) {
        CObList* entries = templates->GetEntryList();
        for (POSITION pos = entries->GetHeadPosition(); pos;) {
            const auto* entry = static_cast<ONotebookEntry*>(entries->GetNext(pos));
            if (entry->GetKind() == kEntryGraphPage)
                pages.push_back(entry->GetName());
        }
    } else {
        pages.push_back(CString::Loaded(IDS_KIND_NORMAL_PAGE));
    }
    dialog.m_typeNames = {
        {CString::Loaded(IDS_KIND_NOTEBOOK)}, {CString::Loaded(IDS_KIND_SECTION)}, worksheets, pages};
    // The type lists follow the categories shown, so that each category offers its own types.
    if (reports) {
        dialog.m_categoryNames.push_back(CString::Loaded(IDS_TYPE_REPORT));
        dialog.m_typeNames.push_back({CString::Loaded(IDS_KIND_STANDARD_REPORT)});
    }
    if (regressions) {
        dialog.m_categoryNames.push_back(CString::Loaded(IDS_TYPE_REGRESSION));
        dialog.m_typeNames.push_back({CString::Loaded(IDS_KIND_REGRESSION)});
    }
}

BOOL ONotebookDoc::NewItem() {
    ONotebookApp* app = GetNotebookApp();
    CNewItemDialog dialog(app ? app->GetMainWnd() : nullptr);
    FillNewItemChoices(dialog, app);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    switch (dialog.m_nCategory) {
    case kNewCategoryNotebook:
        if (!app)
            return FALSE;
        app->OnFileNew();
        return TRUE;
    case kNewCategorySection:
        if (!AddSection(nullptr))
            return FALSE;
        // The new section is a change to save.
        MarkNotebookModified();
        return TRUE;
    case kNewCategoryWorksheet:
        // Excel worksheets are not made here yet.
        return dialog.m_nType == kNewWorksheetNative ? NewWorksheet() : FALSE;
    case kNewCategoryText:
        // Without reports the fourth category is the regression equations'.
        return ReportsOffered(app) ? NewReport() : NewRegressionItem();
    case kNewCategoryRegression:
        return NewRegressionItem();
    case kNewCategoryGraphPage: {
        const std::size_t type = static_cast<std::size_t>(dialog.m_nType);
        const auto& pages = dialog.m_typeNames[kNewCategoryGraphPage];
        if (type >= pages.size())
            return FALSE;
        if (pages[type].CompareNoCase(CString::Loaded(IDS_KIND_NORMAL_PAGE)) == 0) {
            OnNewGraphPage();
            return TRUE;
        }
        return NewGraphPage(pages[type], nullptr) != nullptr;
    }
    default:
        return FALSE;
    }
}
