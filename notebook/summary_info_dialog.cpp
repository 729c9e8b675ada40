/*
 * Copies an entry's summary into the dialog's members, lets the data exchange move them to and
 * from the controls, and on OK writes back only the fields that differ. For a section,
 * OnInitDialog hangs a temporary summary on the entry, and OnOK, OnCancel and the destructor take
 * it off through DropSectionSummary. Lengths are counted in characters rather than bytes, both for
 * the title limit and for shortening the notebook's path.
 */
#include "notebook/summary_info_dialog.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/globals.h"
#include "platform/win/char_text.h"

#include <memory>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CSummaryInfoDialog, CDialog)

BEGIN_MESSAGE_MAP(CSummaryInfoDialog, CDialog)
END_MESSAGE_MAP()

namespace {

// The byte offset at which each character of the text starts.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        // Stepping at least one byte keeps the loop moving even if the character length comes back
        // as 0.
        at += std::max<std::size_t>(win::CharacterLength(text.c_str() + at), 1);
    }
    return starts;
}

} // namespace

CSummaryInfoDialog::CSummaryInfoDialog(CWnd* pParent, ONotebookEntry* pEntry)
    : CDialog(IDD_SUMMARY_INFO, pParent), m_pEntry(pEntry) {}

// Covers a dialog that ends without OnOK or OnCancel. It reads m_pEntry, so the entry must outlive
// the dialog.
CSummaryInfoDialog::~CSummaryInfoDialog() {
    DropSectionSummary();
}

CString CSummaryInfoDialog::ShortenedNotebookText(const CString& text) {
    const std::vector<std::size_t> starts = CharacterStarts(text.str());
    // Past this test there are at least 31 characters, so both indexes below are valid and the
    // head and tail cannot overlap.
    if (starts.size() <= static_cast<std::size_t>(kNotebookPathShownChars))
        return text;
    const std::string& bytes = text.str();
    // Cutting at character starts never splits a multibyte character. With 40 characters the head
    // is characters 0 to 14 and the tail begins at starts[25], giving 33 characters with the dots.
    const std::size_t headEnd = starts[kNotebookPathPartChars];
    const std::size_t tailStart = starts[starts.size() - kNotebookPathPartChars];
    return CString(bytes.substr(0, headEnd) + "..." + bytes.substr(tailStart));
}

BOOL CSummaryInfoDialog::OnInitDialog() {
    // A section gets a new summary built from its kind and name on each opening; other entries
    // load theirs if that has not happened yet.
    if (m_pEntry->IsSection()) {
        m_pEntry->SetSummary(
            std::make_unique<CNotebookSummaryInfo>(m_pEntry->GetKind(), m_pEntry->GetName()));
    } else if (!m_pEntry->IsInfoLoaded() && !m_pEntry->TryLoadInfo()) {
        // A summary that cannot be read shows as a new one; only an OK writes it.
        m_pEntry->SetSummary(
            std::make_unique<CNotebookSummaryInfo>(m_pEntry->GetKind(), m_pEntry->GetName()));
    }
    const CNotebookSummaryInfo* summary = m_pEntry->GetSummary();
    m_strTitle = summary->m_strTitle;
    m_strAuthor = summary->m_strAuthor;
    m_strDescription = summary->m_strDescription;

    ONotebookDoc* notebook = m_pEntry->GetNotebook();
    const CString& path = notebook->GetPathName();
    // A notebook without a path is shown by its summary item name instead.
    m_strNotebook = ShortenedNotebookText(path.IsEmpty() ? notebook->GetSummaryItemName() : path);
    m_strType = summary->m_strType;
    m_strCreated = summary->m_strCreated;
    m_strModified = summary->m_strModified;

    if (m_pEntry->IsSection()) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SUMMARY_AUTHOR), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SUMMARY_DESCRIPTION), FALSE);
    }
    // The base call comes last because it moves the members into the controls; values assigned
    // after it would not appear.
    return CDialog::OnInitDialog();
}

// The exchange also reads the notebook, type and date fields back, but OnOK ignores them.
void CSummaryInfoDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SUMMARY_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_SUMMARY_AUTHOR, m_strAuthor);
    DDX_Text(pDX, IDC_SUMMARY_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_SUMMARY_NOTEBOOK, m_strNotebook);
    DDX_Text(pDX, IDC_SUMMARY_TYPE, m_strType);
    DDX_Text(pDX, IDC_SUMMARY_CREATED, m_strCreated);
    DDX_Text(pDX, IDC_SUMMARY_MODIFIED, m_strModified);
}

void CSummaryInfoDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    CNotebookSummaryInfo* summary = m_pEntry->GetSummary();
    ONotebookDoc* notebook = m_pEntry->GetNotebook();
    // Exactly 100 characters pass. A longer title leaves the dialog open with nothing changed.
    if (CharacterStarts(m_strTitle.str()).size() > static_cast<std::size_t>(kMaxEntryTitleChars)) {
        AfxMessageBox(IDS_NAME_TOO_LONG, MB_OK);
        return;
    }
    bool changed = false;
    if (m_strTitle != summary->m_strTitle) {
        // The rename goes before every summary write, so a refused name leaves the title, author
        // and description as they were.
        if (!notebook->RenameEntry(m_pEntry, m_strTitle)) {
            AfxMessageBox(IDS_NAME_IN_USE, MB_OK);
            return;
        }
        summary->m_strTitle = m_strTitle;
        changed = true;
    }
    if (!m_pEntry->IsSection()) {
        if (m_strAuthor != summary->m_strAuthor) {
            summary->m_strAuthor = m_strAuthor;
            changed = true;
        }
        if (m_strDescription != summary->m_strDescription) {
            summary->m_strDescription = m_strDescription;
            changed = true;
        }
    }
    if (changed)
        m_pEntry->SetInfoChanged(TRUE);
    if (m_pEntry->IsNotebook()) {
        // The notebook's own summary is written with the notebook, so a change is one to save.
        if (changed)
            notebook->MarkNotebookModified();
    } else {
        // Runs even when no field changed, and must come before DropSectionSummary, which removes
        // a section's summary.
        m_pEntry->SaveSummary();
    }
    DropSectionSummary();
    EndDialog(IDOK);
}

void CSummaryInfoDialog::OnCancel() {
    DropSectionSummary();
    CDialog::OnCancel();
}

// The GetSummary test makes repeated calls harmless, as when the destructor runs after OnOK.
void CSummaryInfoDialog::DropSectionSummary() {
    if (m_pEntry && m_pEntry->IsSection() && m_pEntry->GetSummary())
        m_pEntry->SetSummary(nullptr);
}
