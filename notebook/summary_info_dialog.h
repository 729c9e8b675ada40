#pragma once
// The Summary Information dialog of one notebook entry: its notebook, type and dates shown,
// its title (which is the entry's name), author and description edited. A section has only a
// title; OK renames it, and its summary exists only while the dialog runs.

#include "platform/classlib/dialog.h"

class ONotebookEntry;

// The dialog and its controls.
inline constexpr UINT IDD_SUMMARY_INFO = 262;
inline constexpr int IDC_SUMMARY_NOTEBOOK = 1204;
inline constexpr int IDC_SUMMARY_TYPE = 1205;
inline constexpr int IDC_SUMMARY_CREATED = 1206;
inline constexpr int IDC_SUMMARY_MODIFIED = 1207;
inline constexpr int IDC_SUMMARY_TITLE = 1208;
inline constexpr int IDC_SUMMARY_AUTHOR = 1209;
inline constexpr int IDC_SUMMARY_DESCRIPTION = 1210;

// Refusals of a title.
inline constexpr UINT IDS_NAME_TOO_LONG =
    456;                                     // "The name you entered is too long. The maximum length is 100."
inline constexpr UINT IDS_NAME_IN_USE = 457; // "The name you entered is in use. Please pick a unique name."

// The longest title (the entry's name), in characters.
inline constexpr int kMaxEntryTitleChars = 100;
// A notebook path longer than this is shown as its first and last kNotebookPathPartChars
// characters with "..." between them.
inline constexpr int kNotebookPathShownChars = 30;
inline constexpr int kNotebookPathPartChars = 15;

class CSummaryInfoDialog : public CDialog {
    DECLARE_DYNAMIC(CSummaryInfoDialog)
public:
    CSummaryInfoDialog(CWnd* pParent, ONotebookEntry* pEntry);
    ~CSummaryInfoDialog() override;

    // The notebook's text as the dialog shows it: whole up to 30 characters, else the first
    // and last 15 with "..." between them.
    static CString ShortenedNotebookText(const CString& text);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    // A section's summary made for the dialog's time is taken off the entry again.
    void DropSectionSummary();

    CString m_strTitle;
    CString m_strAuthor;
    CString m_strDescription;
    CString m_strNotebook;
    CString m_strType;
    CString m_strCreated;
    CString m_strModified;
    ONotebookEntry* m_pEntry;
};
