#pragma once
// The Templates dialog: the graph pages of a template notebook to choose a page template
// from, with the chosen page's description. Browse shows another template notebook; Apply
// makes the notebook shown the application's page-template notebook, Cancel puts back the one
// it had.

#include "platform/classlib/dialog.h"

class OCVDNotebookDoc;

// The dialog and its controls.
inline constexpr UINT IDD_TEMPLATES = 261;
inline constexpr int IDC_TEMPLATES_BROWSE = 1197;
inline constexpr int IDC_TEMPLATES_SUMMARY_GROUP = 1198;
inline constexpr int IDC_TEMPLATES_DESCRIPTION = 1199;
inline constexpr int IDC_TEMPLATES_LABEL = 1200;
inline constexpr int IDC_TEMPLATES_LIST = 1201;
inline constexpr int IDC_TEMPLATES_HELP = 1202;

// The last line of the list: no template.
inline constexpr const char* kNoTemplateName = "<none>";
// The dialog's help topic.
inline constexpr DWORD kTemplatesHelpContext = 2025;

class TemplatesDlg : public CDialog {
    DECLARE_DYNAMIC(TemplatesDlg)
public:
    explicit TemplatesDlg(CWnd* pParent = nullptr);

    // Set on Apply: the chosen page's name, or "<none>".
    CString m_strTemplateName;

    OCVDNotebookDoc* GetShownNotebook() const { return m_pShown; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectionChange();
    void OnBrowse();
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    void FillList();

    CString m_strDescription;
    OCVDNotebookDoc* m_pShown = nullptr;
    OCVDNotebookDoc* m_pInitial = nullptr;
};
