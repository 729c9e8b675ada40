#pragma once
// The New dialog: the user picks what to add to the notebook, a category (notebook, section,
// worksheet, graph page, report, regression) in the combo box and one of its types in the
// list, with a description of the choice below. The caller fills the category and type
// names before it runs the dialog and acts on the chosen indices after OK.

#include "platform/classlib/dialog.h"

#include <vector>

class ONotebookApp;

// The dialog and its controls.
inline constexpr UINT IDD_NEW_ITEM = 106;
inline constexpr int IDC_NEW_ITEM_DESCRIPTION_GROUP = 2008;
inline constexpr int IDC_NEW_ITEM_CATEGORY = 2009;
inline constexpr int IDC_NEW_ITEM_TYPE = 2010;
inline constexpr int IDC_NEW_ITEM_DESCRIPTION = 2011;
inline constexpr int IDC_NEW_ITEM_CATEGORY_LABEL = 2012;
inline constexpr int IDC_NEW_ITEM_TYPE_LABEL = 2013;
inline constexpr int IDC_NEW_ITEM_HELP = 2014;

// The categories in the order the caller lists them.
inline constexpr int kNewCategoryNotebook = 0;
inline constexpr int kNewCategorySection = 1;
inline constexpr int kNewCategoryWorksheet = 2;
inline constexpr int kNewCategoryGraphPage = 3;
inline constexpr int kNewCategoryText = 4;
inline constexpr int kNewCategoryRegression = 5;
// The worksheet category's types.
inline constexpr int kNewWorksheetNative = 0;
inline constexpr int kNewWorksheetExcel = 1;

// Descriptions of the choices.
inline constexpr UINT IDS_NEW_NOTEBOOK_DESCRIPTION =
    443; // "Create a new Corvida notebook with one worksheet."
inline constexpr UINT IDS_NEW_SECTION_DESCRIPTION = 444;   // "Add an empty section to your notebook."
inline constexpr UINT IDS_NEW_WORKSHEET_DESCRIPTION = 445; // "Add a Corvida worksheet to your notebook."
inline constexpr UINT IDS_NEW_EXCEL_DESCRIPTION = 446; // "Add a Microsoft Excel worksheet to your notebook."
inline constexpr UINT IDS_NEW_REGRESSION_DESCRIPTION =
    488; // "Create a new regression equation and add it..."
inline constexpr UINT IDS_NEW_TEXT_DESCRIPTION =
    489; // "Add a fully editable text page to your current section."
inline constexpr UINT IDS_NEW_PAGE_DESCRIPTION = 490; // "Add a page to your current section."

// The help topic of the dialog is the application's help context of this index.
inline constexpr int kNewItemHelpIndex = 3;

class CNewItemDialog : public CDialog {
    DECLARE_DYNAMIC(CNewItemDialog)
public:
    explicit CNewItemDialog(CWnd* pParent = nullptr);

    // Filled by the caller before DoModal: the category names, and for each category the
    // names of its types (a category past the end of m_typeNames has none).
    std::vector<CString> m_categoryNames;
    std::vector<std::vector<CString>> m_typeNames;
    // Set on OK: the chosen type (-1 when none is selected) and category.
    int m_nType = -1;
    int m_nCategory = -1;

    // The description of a category and type as the dialog shows it, a single blank for a
    // choice without one; a graph page's text comes from the page of the type's name in the
    // application's page-template notebook when that page has a summary.
    CString DescriptionOf(int nCategory, int nType) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCategoryChange();
    void OnTypeChange();
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strDescription;
};

// Fills the dialog with the kinds of entry the program offers: notebook, section, worksheet
// (with Excel when it is registered), graph page (the pages of the application's page-template
// notebook, else "Normal"), then report and regression equation when the application offers
// them. Without an application only what needs none.
void FillNewItemChoices(CNewItemDialog& dialog, ONotebookApp* app);
