/*
 * Lets the user pick a category and one of its types, and hands both back as indices. The caller's
 * name vectors fill the combo box once, when the dialog opens. From then on a category change
 * refills the type list and passes on to the type change, which works out the description again
 * and sends it to its control. OK copies the two selections into the public members, where the
 * caller reads them after the window is gone.
 */
#include "notebook/new_item_dialog.h"

#include "app/notebook_app.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/data_exchange.h"

IMPLEMENT_DYNAMIC(CNewItemDialog, CDialog)

BEGIN_MESSAGE_MAP(CNewItemDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_NEW_ITEM_CATEGORY, OnCategoryChange)
    ON_LBN_SELCHANGE(IDC_NEW_ITEM_TYPE, OnTypeChange)
    ON_BN_CLICKED(IDC_NEW_ITEM_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The description of a graph page template: the summary of the page of that name in the
// application's page-template notebook; empty when there is no such page or summary.
CString TemplatePageDescription(const CString& pageName) {
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* templates = app ? app->GetBackgroundNotebook() : nullptr;
    ONotebookEntry* page = templates ? templates->FindEntry(pageName) : nullptr;
    // Entries are looked up by name alone, so the kind is tested too: a section or worksheet of
    // the same name gives no description.
    if (!page || page->GetKind() != kEntryGraphPage || !page->GetSummary())
        return {};
    if (!page->IsInfoLoaded() && !page->TryLoadInfo())
        return {};
    return page->GetSummary()->m_strDescription;
}

} // namespace

CNewItemDialog::CNewItemDialog(CWnd* pParent) : CDialog(IDD_NEW_ITEM, pParent) {}

CString CNewItemDialog::DescriptionOf(int nCategory, int nType) const {
    CString text = " ";
    switch (nCategory) {
    case kNewCategoryNotebook:
        text = CString::Loaded(IDS_NEW_NOTEBOOK_DESCRIPTION);
        break;
    case kNewCategorySection:
        text = CString::Loaded(IDS_NEW_SECTION_DESCRIPTION);
        break;
    case kNewCategoryWorksheet:
        if (nType == kNewWorksheetNative)
            text = CString::Loaded(IDS_NEW_WORKSHEET_DESCRIPTION);
        else if (nType == kNewWorksheetExcel)
            text = CString::Loaded(IDS_NEW_EXCEL_DESCRIPTION);
        break;
    case kNewCategoryGraphPage: {
        text = CString::Loaded(IDS_NEW_PAGE_DESCRIPTION);
        const std::size_t category = static_cast<std::size_t>(nCategory);
        // The type is -1 when the list has no selection; the general page text set above then
        // stays, as it does for a page without a description of its own.
        if (nType >= 0 && category < m_typeNames.size() &&
            static_cast<std::size_t>(nType) < m_typeNames[category].size()) {
            const CString page =
                TemplatePageDescription(m_typeNames[category][static_cast<std::size_t>(nType)]);
            if (!page.IsEmpty())
                text = page;
        }
        break;
    }
    case kNewCategoryText:
        text = CString::Loaded(IDS_NEW_TEXT_DESCRIPTION);
        break;
    case kNewCategoryRegression:
        text = CString::Loaded(IDS_NEW_REGRESSION_DESCRIPTION);
        break;
    default:
        break;
    }
    return text;
}

BOOL CNewItemDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The position in the combo box later serves as the index into m_typeNames and as the category
    // handed back, so the control must keep the names in the order they are added.
    for (const CString& name : m_categoryNames)
        SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_CATEGORY, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(name.GetString()));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the handler is called by hand to fill the type list
    // and the description for the first category.
    SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_CATEGORY, CB_SETCURSEL, 0, 0);
    OnCategoryChange();
    return TRUE;
}

void CNewItemDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_ITEM_DESCRIPTION, m_strDescription);
}

void CNewItemDialog::OnCategoryChange() {
    SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_TYPE, LB_RESETCONTENT, 0, 0);
    const auto category =
        static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_CATEGORY, CB_GETCURSEL, 0, 0));
    // With no selection the index is -1, and a category may lie past the end of m_typeNames; in
    // both cases the list stays empty.
    if (category >= 0 && static_cast<std::size_t>(category) < m_typeNames.size()) {
        for (const CString& name : m_typeNames[static_cast<std::size_t>(category)])
            SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_TYPE, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(name.GetString()));
    }
    // On an empty list this selects nothing and LB_GETCURSEL goes on giving -1, which
    // DescriptionOf accepts. The message sends no notification either, hence the direct call
    // below.
    SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_TYPE, LB_SETCURSEL, 0, 0);
    OnTypeChange();
}

void CNewItemDialog::OnTypeChange() {
    const auto category =
        static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_CATEGORY, CB_GETCURSEL, 0, 0));
    const auto type = static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_TYPE, LB_GETCURSEL, 0, 0));
    m_strDescription = DescriptionOf(category, type);
    // FALSE copies from the member to the control, so the description must be set first.
    UpdateData(FALSE);
}

void CNewItemDialog::OnOK() {
    // The selections are read while the controls still exist; -1 is stored as it comes when
    // nothing is selected.
    m_nCategory = static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_CATEGORY, CB_GETCURSEL, 0, 0));
    m_nType = static_cast<int>(SendDlgItemMessage(m_hWnd, IDC_NEW_ITEM_TYPE, LB_GETCURSEL, 0, 0));
    EndDialog(IDOK);
}

void CNewItemDialog::OnHelp() {
    if (ONotebookApp* app = GetNotebookApp())
        app->WinHelp(static_cast<ULONG_PTR>(app->GetHelpContextId(kNewItemHelpIndex)), HELP_CONTEXT);
}
