// The library half of the regression session: the library page's list, browsing for a
// library and opening it in a window, and on the equation pages the equation's picture and
// its saving and editing.
#include "regression/regression_session.h"

#include "app/notebook_app.h"
#include "engines/curvefit/curvefit_api.h"
#include "graph/wizard_dialog.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "regression/equation_picture.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_dialog.h"
#include "regression/regression_ids.h"
#include "util/dib.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"

#include <array>
#include <filesystem>
#include <new>
#include <system_error>
#include <unistd.h>

namespace {

// The notebooks open in windows of the program, in its order.
std::vector<OpenFitNotebook> OpenNotebooks() {
    std::vector<OpenFitNotebook> open;
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* notebooks = app ? app->GetNotebookTemplate() : nullptr;
    // GetNextDoc moves pos on to the following document and a null pos ends the loop. Without an
    // application or a notebook template the loop starts at null and the list comes back empty.
    for (POSITION pos = notebooks ? notebooks->GetFirstDocPosition() : nullptr; pos;) {
        // Notebooks held in the background (a library read for the regression, the page
        // templates) have no window and are not the user's.
        auto* doc = dynamic_cast<ONotebookDoc*>(notebooks->GetNextDoc(pos));
        if (doc && doc->GetBrowserView())
            open.push_back({doc, doc->GetPathName(), doc->GetTitle()});
    }
    return open;
}

// Searches the notebooks that have a window, so a library held in the background under the same
// path gives null here. ReadLibrary relies on this to borrow the user's own document instead of
// reading the file a second time.
ONotebookDoc* OpenNotebookAt(const CString& path) {
    for (const OpenFitNotebook& notebook : OpenNotebooks()) {
        if (SameLibraryFile(notebook.path, path))
            return notebook.pDoc;
    }
    return nullptr;
}

// Compares addresses and does not read through pDoc, so null gives false. ApplyLibraryChoice can
// therefore test a pointer kept since the list was filled, even if that notebook has been closed
// in the meantime.
bool IsOpenInProgram(const ONotebookDoc* pDoc) {
    for (const OpenFitNotebook& notebook : OpenNotebooks()) {
        if (notebook.pDoc == pDoc)
            return true;
    }
    return false;
}

// The extension is compared without its dot and without regard to case, so "data.fit" and
// "DATA.FIT" both count.
bool IsFitFile(const CString& path) {
    return CString(ui::FileExtension(path.str()).c_str()).CompareNoCase("FIT") == 0;
}

// A file the system refuses to write, or one that nobody may write by its permissions (which
// the system's administrator could still write: the user marked it read-only all the same).
bool IsReadOnlyFile(const CString& path) {
    // A notebook without a file has an empty path; there is nothing on disk to refuse the write.
    if (path.IsEmpty())
        return false;
    const DWORD attributes = GetFileAttributes(path);
    // A file that cannot be looked up is not reported as read-only; a later step has to fail on
    // it.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return true;
    std::error_code error;
    const auto permissions = std::filesystem::status(path.str(), error).permissions();
    using std::filesystem::perms;
    // The write bits of owner, group and others must all be clear: mode 0444 masked with 0222
    // leaves 0 and is read-only, while 0644 leaves 0200 and is not. A failed status query sets
    // error and counts as not read-only.
    return !error &&
           (permissions & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

CString CurrentFolder() {
    char buffer[4096];
    // getcwd returns null when the path does not fit the buffer or cannot be found; the folder is
    // then empty and stays so, without a lone slash.
    std::string folder = getcwd(buffer, sizeof buffer) ? buffer : "";
    // The root folder already ends in a slash, so "/" stays as it is while "/home" becomes
    // "/home/".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return CString(folder.c_str());
}

// The argument takes the place of %1 in the string resource, so the resource must contain that
// mark for the path to appear.
void Tell(UINT id, const CString& argument) {
    CString text;
    AfxFormatString1(text, id, argument);
    AfxMessageBox(text);
}

// A library read from a plain fit-text file: a notebook of its own without a window, holding
// the file's equation, closed with the session.
class FitFileLibrary : public ONotebookDoc {
public:
    // With automatic deletion left on, OnCloseDocument would delete the document itself and the
    // delete in CloseFitFileLibrary would be a second one.
    FitFileLibrary() { m_bAutoDelete = FALSE; }
};

void CloseFitFileLibrary(ONotebookDoc* pDoc) {
    // Closing comes first because it works on the live document; the delete then frees it, as
    // automatic deletion is off for this class.
    pDoc->OnCloseDocument();
    delete pDoc;
}

// The curve fitter's own handle for one Regression dialog, closed when it goes.
class DialogFit {
public:
    // The handle counts as open only when the entry was found and the call returned kDone. The
    // destructor goes by that flag, so a failed open is not followed by a close.
    DialogFit() {
        auto open = curvefit::Entry<curvefit::Ordinal::Open>();
        m_bOpen = open && open(&m_nFit, AfxGetInstanceHandle(), 1, 1) == curvefit::kDone;
    }
    ~DialogFit() {
        if (auto close = curvefit::Entry<curvefit::Ordinal::Close>(); close && m_bOpen)
            close(m_nFit, 0);
    }
    // A copy would hold the same handle and close it a second time.
    DialogFit(const DialogFit&) = delete;
    DialogFit& operator=(const DialogFit&) = delete;
    bool IsOpen() const { return m_bOpen; }
    // Has meaning only while IsOpen() is true; until then it is the initial 0.
    WORD Handle() const { return m_nFit; }

private:
    WORD m_nFit = 0;
    bool m_bOpen = false;
};

} // namespace

// --- The page buttons.

namespace {

bool HasEquation(ORegressionSession& s) {
    return s.GetLibraryDocument() && !s.GetEquationName().IsEmpty();
}

// A library the session can write back to: a file of its own, or a notebook of the program
// that the user saves.
bool CanWriteLibrary(ORegressionSession& s) {
    ONotebookDoc* doc = s.GetLibraryDocument();
    // A notebook without a path qualifies only while it has a window: SaveLibraryFile then just
    // marks it modified, and the user needs the window to save it.
    return doc && (!doc->GetPathName().IsEmpty() || IsOpenInProgram(doc));
}

// What a page button does on a step, and whether it can do it now.
struct PageButtonRow {
    UINT step;
    // Numbered from 1, matching OnPageButton1 to OnPageButton4.
    int button;
    BOOL (*run)(ORegressionSession&);
    // Asked twice: by IsPageButtonEnabled for the button's state and again by OnPageButton just
    // before run.
    bool (*enabled)(ORegressionSession&);
};

BOOL Save(ORegressionSession& s) {
    return s.SaveEquation();
}
BOOL SaveAs(ORegressionSession& s) {
    return s.SaveEquationAs();
}
// TRUE locks the equations, constraints and variables in the dialog and leaves the options open;
// EditCode passes FALSE and locks none of them.
BOOL EditOptions(ORegressionSession& s) {
    return s.EditEquation(TRUE);
}
BOOL EditCode(ORegressionSession& s) {
    return s.EditEquation(FALSE);
}

// Unlike CanSaveAs, this also wants an unsaved edit of the chosen equation, since saving unchanged
// text under its own name would do nothing useful.
bool CanSaveEdit(ORegressionSession& s) {
    return HasEquation(s) && CanWriteLibrary(s) && s.IsEquationEdited();
}
bool CanSaveAs(ORegressionSession& s) {
    return HasEquation(s) && CanWriteLibrary(s);
}
// On the results step TextToSave takes its text from the fit and refuses one that is not usable,
// so the buttons follow the same condition.
bool CanSaveFitted(ORegressionSession& s) {
    return CanSaveAs(s) && s.GetFitOutcome().usable;
}
// Disabled for a plain fit-text file, which is not a notebook, and for a library that already has
// a window.
bool CanOpenWindow(ORegressionSession& s) {
    const CString& path = s.GetLibraryPath();
    ONotebookDoc* doc = s.GetLibraryDocument();
    return !path.IsEmpty() && !IsFitFile(path) && !(doc && IsOpenInProgram(doc));
}

// The same button number does different work on different steps: button 1 saves on the equation
// step and browses on the library step. FindPageButton takes the first match, so a pair of step
// and button must stand here once. Each function must match the pointer types of PageButtonRow;
// the lambdas convert because they capture nothing.
constexpr std::array<PageButtonRow, 13> kPageButtons = {{
    {kFitEquationStep, 1, Save, CanSaveEdit},
    {kFitEquationStep, 2, SaveAs, CanSaveAs},
    {kFitEquationStep, 3, EditOptions, HasEquation},
    {kFitEquationStep, 4, EditCode, HasEquation},
    {kFitResultsStep, 1, Save, CanSaveFitted},
    {kFitResultsStep, 2, SaveAs, CanSaveFitted},
    {kFitLibraryStep, 1, [](ORegressionSession& s) { return s.BrowseLibrary(); },
     [](ORegressionSession&) { return true; }},
    {kFitLibraryStep, 2, [](ORegressionSession& s) { return s.OpenLibraryWindow(); }, CanOpenWindow},
    {kFitEquationChoiceStep, 1, Save, CanSaveEdit},
    {kFitEquationChoiceStep, 2, SaveAs, CanSaveAs},
    {kFitEquationChoiceStep, 3, [](ORegressionSession& s) { return s.NewEquation(); }, CanWriteLibrary},
    {kFitEquationChoiceStep, 4, EditCode, HasEquation},
}};

const PageButtonRow* FindPageButton(UINT step, int button) {
    for (const PageButtonRow& row : kPageButtons) {
        // A row without a run function is passed over, so callers may call both run and enabled on
        // whatever is returned.
        if (row.run && row.step == step && row.button == button)
            return &row;
    }
    return nullptr;
}

} // namespace

// A button with no row on the current step counts as disabled.
BOOL ORegressionSession::IsPageButtonEnabled(int button) {
    const PageButtonRow* row = FindPageButton(GetStep(), button);
    return row && row->enabled(*this);
}

void ORegressionSession::OnPageButton1() {
    OnPageButton(1);
}
void ORegressionSession::OnPageButton2() {
    OnPageButton(2);
}
void ORegressionSession::OnPageButton3() {
    OnPageButton(3);
}
void ORegressionSession::OnPageButton4() {
    OnPageButton(4);
}

void ORegressionSession::OnPageButton(int button) {
    const PageButtonRow* row = FindPageButton(GetStep(), button);
    // The condition is tested again here because the session may have changed since the button was
    // last drawn.
    if (!row || !row->enabled(*this))
        return;
    // The result is not looked at: a cancelled or failed action can still have changed the
    // session, for example by dropping the library, so the page is refreshed either way.
    row->run(*this);
    RefreshWizard();
}

void ORegressionSession::RefreshWizard() {
    if (OWizardDialog* wizard = GetWizard()) {
        wizard->FillPage();
        wizard->UpdateButtons();
    }
}

BOOL ORegressionSession::IsEquationEdited() const {
    // An edit belongs to one section and name. After another equation is chosen, the edit kept in
    // m_edit no longer matches and does not enable Save.
    return !m_edit.saved && m_edit.section == m_strSection && m_edit.name == m_strEquation;
}

// --- The library list.

void ORegressionSession::FillLibraryList(CWnd* combo) {
    if (!combo)
        return;
    FitLibrarySources sources;
    sources.recent = m_pRecent.get();
    sources.standardPath = DefaultLibraryPath();
    sources.open = OpenNotebooks();
    // A library the session owns is passed by path and title alone; the document pointer is given
    // only for one it does not own.
    sources.pCurrentDoc = m_pOwnedLibrary ? nullptr : m_pLibraryDoc;
    sources.currentPath = m_strLibraryPath;
    if (m_pLibraryDoc)
        sources.currentTitle = m_pLibraryDoc->GetTitle();
    sources.currentFolder = CurrentFolder();
    // The combo is filled from this vector in the same order, and ApplyLibraryChoice uses the
    // combo's index to look up the vector. The two must be rebuilt together and the combo must not
    // sort.
    m_libraryChoices = BuildFitLibraryList(sources);

    combo->SendMessage(CB_RESETCONTENT);
    for (const FitLibraryChoice& choice : m_libraryChoices) {
        const auto index =
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text.GetString()));
        if (index >= 0)
            combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(choice.flag));
    }
    // The session's library, when it has one, is the first entry.
    const bool current = m_pLibraryDoc != nullptr && !m_libraryChoices.empty();
    // An index of -1 clears the selection.
    combo->SendMessage(CB_SETCURSEL, current ? 0 : static_cast<WPARAM>(-1));
}

BOOL ORegressionSession::ApplyLibraryChoice(CWnd* combo) {
    if (!combo)
        return FALSE;
    const auto index = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    if (index < 0 || index >= static_cast<int>(m_libraryChoices.size()))
        return FALSE;
    const FitLibraryChoice choice = m_libraryChoices[static_cast<std::size_t>(index)];
    // The same library is recognised by its document or, failing that, by its file. Returning
    // early keeps the chosen equation, which the path below would clear.
    const bool same = m_pLibraryDoc && ((choice.pDoc && choice.pDoc == m_pLibraryDoc) ||
                                        SameLibraryFile(choice.path, m_strLibraryPath));
    if (same)
        return TRUE;
    BOOL used = FALSE;
    // The notebook may have been closed since the list was filled. It is adopted only if it still
    // has a window; otherwise the entry is read by its path.
    if (choice.pDoc && IsOpenInProgram(choice.pDoc)) {
        AdoptLibrary(choice.pDoc);
        used = CheckLibraryEquations();
        if (!used)
            ResetLibrary();
    } else {
        used = UseLibrary(choice.path);
    }
    if (!used) {
        // The former library was let go before the new one was tried, so no entry is left chosen
        // rather than going back to the old one.
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
        return FALSE;
    }
    // The chosen section and name belonged to the former library.
    SetEquation(CString(), CString());
    // The list follows: the library now open stands first, chosen.
    FillLibraryList(combo);
    return TRUE;
}

// Reads the library and then requires that at least one equation opens. The steps below show their
// own messages, so callers only need the result, and on failure the former library is gone too.
BOOL ORegressionSession::UseLibrary(const CString& path) {
    if (!ReadLibrary(path))
        return FALSE;
    if (!CheckLibraryEquations()) {
        ResetLibrary();
        return FALSE;
    }
    return TRUE;
}

// Tries the sources in order: a notebook the user has open, a fit-text file, then a notebook file
// through OpenLibrary. The open notebook comes first so that its file is not read a second time.
BOOL ORegressionSession::ReadLibrary(const CString& path) {
    // The old library goes before the new one is read. path must not refer to m_strLibraryPath
    // itself, which this empties; OpenLibraryWindow passes a copy for that reason.
    ResetLibrary();
    if (path.IsEmpty())
        return FALSE;
    try {
        if (ONotebookDoc* open = OpenNotebookAt(path)) {
            AdoptLibrary(open);
            m_strLibraryPath = open->GetPathName();
        } else if (IsFitFile(path)) {
            // The deleter is CloseFitFileLibrary, so the early return below closes and deletes the
            // half-made document.
            std::unique_ptr<ONotebookDoc, void (*)(ONotebookDoc*)> library(new FitFileLibrary,
                                                                           CloseFitFileLibrary);
            if (!library->OnNewDocument() || !library->ImportFitFile(path)) {
                Tell(IDS_FIT_LIBRARY_UNOPENED, path);
                return FALSE;
            }
            // Ownership moves to the session only after the import succeeded. m_pLibraryDoc then
            // points at the owned document and must not outlive it.
            m_pOwnedLibrary = std::move(library);
            m_pLibraryDoc = m_pOwnedLibrary.get();
            m_strLibraryPath = path;
            ListEquations();
        } else if (const DWORD attributes = GetFileAttributes(path);
                   attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            // Nothing at the path, or a folder: told here, before OpenLibrary is tried.
            Tell(IDS_FIT_LIBRARY_UNOPENED, path);
            return FALSE;
        } else if (!OpenLibrary(path)) {
            // The notebook has told why it could not read the file.
            return FALSE;
        }
    } catch (std::bad_alloc&) {
        // Dropping the partly read library first gives its memory back before the message box
        // needs some.
        ResetLibrary();
        AfxMessageBox(IDS_FIT_NO_MEMORY);
        return FALSE;
    } catch (CMemoryException* e) {
        // This exception is thrown by pointer and has to release itself; it is handled like
        // std::bad_alloc otherwise.
        e->Delete();
        ResetLibrary();
        AfxMessageBox(IDS_FIT_NO_MEMORY);
        return FALSE;
    }
    if (m_pRecent)
        m_pRecent->Add(m_strLibraryPath);
    return TRUE;
}

// Takes the document without owning it: m_pOwnedLibrary is not set, so the user's notebook is not
// closed with the session. A null document leaves an empty path.
void ORegressionSession::AdoptLibrary(ONotebookDoc* pDoc) {
    CloseLibrary();
    m_pLibraryDoc = pDoc;
    m_strLibraryPath = pDoc ? pDoc->GetPathName() : CString();
    // A notebook that has no file yet cannot be opened again by path, so it is not added to the
    // recent libraries.
    if (m_pRecent && !m_strLibraryPath.IsEmpty())
        m_pRecent->Add(m_strLibraryPath);
    ListEquations();
}

BOOL ORegressionSession::CheckLibraryEquations() {
    if (m_equations.empty()) {
        AfxMessageBox(IDS_FIT_NO_EQUATIONS);
        return FALSE;
    }
    // The check reads the equations as the session would; the choice stays as it was.
    const CString section = m_strSection;
    // GetEquationText reads the equation named by m_strSection and m_strEquation, so the loop has
    // to set these members for each candidate. Both old values are kept to be put back.
    const CString equation = m_strEquation;
    BOOL opens = FALSE;
    bool memory = true;
    try {
        for (const FitLibraryEquation& candidate : m_equations) {
            m_strSection = candidate.section;
            m_strEquation = candidate.name;
            std::string text;
            if (GetEquationText(text)) {
                // One readable equation is enough: if the first of three fails and the second
                // opens, the third is not read.
                opens = TRUE;
                break;
            }
        }
    } catch (std::bad_alloc&) {
        memory = false;
    } catch (CMemoryException* e) {
        e->Delete();
        memory = false;
    }
    // Placed after the handlers, so the user's choice is also restored when memory ran out during
    // the check.
    m_strSection = section;
    m_strEquation = equation;
    // Running out of memory is told instead of the message that no equation opens, because the
    // remaining equations were not tried.
    if (!memory)
        AfxMessageBox(IDS_FIT_NO_MEMORY);
    else if (!opens)
        AfxMessageBox(IDS_FIT_NO_EQUATION_OPENS);
    return opens;
}

void ORegressionSession::ResetLibrary() {
    CloseLibrary();
    m_strLibraryPath.Empty();
    SetEquation(CString(), CString());
}

BOOL ORegressionSession::BrowseLibrary() {
    const CString library = CString::Loaded(IDS_FIT_FILTER_LIBRARY);
    const CString extension = CString::Loaded(IDS_FIT_EXTENSION_LIBRARY);
    const CString all = CString::Loaded(IDS_FIT_PATTERN_ALL);
    ui::FileRequest request;
    request.owner = GetWizard() ? GetWizard()->GetSafeHwnd() : nullptr;
    request.open = true;
    // The filter is a run of description and pattern pairs separated by "|" and ended by "||". The
    // string for all files serves as both its description and its pattern.
    request.filter =
        library.str() + "|*." + extension.str() + "|" + CString::Loaded(IDS_FIT_FILTER_NOTEBOOK).str() + "|" +
        CString::Loaded(IDS_FIT_PATTERN_NOTEBOOK).str() + "|" +
        CString::Loaded(IDS_FIT_FILTER_FIT_FILE).str() + "|" +
        CString::Loaded(IDS_FIT_PATTERN_FIT_FILE).str() + "|" + all.str() + "|" + all.str() + "||";
    request.defaultExtension = extension.str();
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    const ui::FileAnswer answer = ui::AskFile(request);
    // Cancelling leaves the present library as it was; only a chosen file goes on to UseLibrary,
    // which replaces it.
    if (!answer.ok || answer.paths.empty())
        return FALSE;
    if (!UseLibrary(answer.path().c_str()))
        return FALSE;
    SetEquation(CString(), CString());
    return TRUE;
}

BOOL ORegressionSession::OpenLibraryWindow() {
    ONotebookApp* app = GetNotebookApp();
    // A copy, because reading the library again empties m_strLibraryPath before the path is used.
    const CString path = m_strLibraryPath;
    if (!app || path.IsEmpty())
        return FALSE;
    const CString section = m_strSection;
    const CString equation = m_strEquation;
    // The file is held once: the session's own reading lets it go before the window opens it.
    CloseLibrary();
    // The call returns the opened document. The cast gives null both when nothing was opened and
    // when the document is not a notebook.
    auto* opened = dynamic_cast<ONotebookDoc*>(app->ReportOpenFailure(path));
    if (!opened) {
        // The session goes on with the library as it read it before.
        if (!ReadLibrary(path))
            ResetLibrary();
        else
            SetEquation(section, equation);
        return FALSE;
    }
    // From here the session borrows the document in the window instead of holding its own. The
    // equation chosen before stays only if the window's notebook still lists it under the same
    // section and name.
    AdoptLibrary(opened);
    for (const FitLibraryEquation& listed : m_equations) {
        if (listed.section == section && listed.name == equation)
            return TRUE;
    }
    SetEquation(CString(), CString());
    return TRUE;
}

// --- The equation's picture.

BOOL ORegressionSession::GetEquationPicture(CDIB& picture, int /*pick*/) {
    std::string text;
    if (!GetEquationText(text))
        return FALSE;
    return DrawEquationPicture(text, picture) ? TRUE : FALSE;
}

// --- Saving and editing the equation.

ONotebookEntry* ORegressionSession::FindEquationEntry(const CString& section, const CString& name) const {
    // Looks up by name and then checks the kind and the section. An empty section accepts the
    // entry wherever it stands; an entry without an owner matches only an empty section.
    if (!m_pLibraryDoc)
        return nullptr;
    ONotebookEntry* entry = m_pLibraryDoc->FindEntry(name);
    if (!entry || entry->GetKind() != kEntryRegression)
        return nullptr;
    const ONotebookEntry* owner = entry->GetOwner();
    const CString ownerName = owner ? owner->GetName() : CString();
    return section.IsEmpty() || ownerName == section ? entry : nullptr;
}

bool ORegressionSession::IsSessionFitItem(const CString& name) const {
    // The document is compared as well as the name, so an equation of the same name in another
    // library is not taken for the item the wizard was opened on.
    return m_pFitItem && m_pFitItem->GetDocument() == m_pLibraryDoc && m_pFitItem->GetName() == name;
}

BOOL ORegressionSession::TextToSave(std::string& text) {
    if (!m_pLibraryDoc || m_strEquation.IsEmpty())
        return FALSE;
    // Emptied first, so that a failed read leaves no earlier text to be saved.
    text.clear();
    BOOL got = FALSE;
    if (GetStep() == kFitResultsStep) {
        auto textToKeep = curvefit::Entry<curvefit::Ordinal::TextToKeep>();
        // On the results step the text comes from the session's fit handle, not from the library;
        // a negative result means failure. The other steps save the equation's text as it stands.
        got = textToKeep && m_outcome.usable && textToKeep(m_nFitHandle, &text, 1) >= 0;
    } else {
        got = GetEquationText(text);
    }
    if (!got || text.empty()) {
        AfxMessageBox(IDS_NO_FIT_TEXT);
        return FALSE;
    }
    return TRUE;
}

BOOL ORegressionSession::SaveLibraryFile() {
    // Kept to compare with the path after saving, since the save may ask the user for a new name.
    const CString path = m_pLibraryDoc->GetPathName();
    if (path.IsEmpty()) {
        // A notebook of the program without a file: it keeps the change until the user saves it.
        m_pLibraryDoc->MarkNotebookModified();
        return TRUE;
    }
    // As File/Save does: a library read from a file that is no notebook asks where to save.
    if (!m_pLibraryDoc->SaveNotebook())
        return FALSE;
    // Saved under the name the user gave: that notebook is the library from now on, and the
    // next session opens it rather than the data file it was read from.
    const CString saved = m_pLibraryDoc->GetPathName();
    if (saved != path) {
        m_strLibraryPath = saved;
        if (m_pRecent)
            m_pRecent->Add(saved);
    }
    return TRUE;
}

// The caller must have a library open. The order matters: the file is checked, the item found or
// added, its text set and, unless it is the wizard's own item, written to its storage; only then
// is the file saved. A file save before that would miss the new text.
BOOL ORegressionSession::WriteEquation(const CString& section, const CString& name, const std::string& text,
                                       BOOL bNew) {
    const CString path = m_pLibraryDoc->GetPathName();
    if (IsReadOnlyFile(path)) {
        Tell(IDS_FIT_LIBRARY_READ_ONLY, path);
        return FALSE;
    }
    // A library held for reading may be written only while no other program has it open.
    if (!m_pLibraryDoc->MakeWritable()) {
        Tell(IDS_FIT_LIBRARY_IN_USE, path);
        return FALSE;
    }
    OFitDocItem* item = nullptr;
    if (bNew) {
        // Both the result and the returned item are checked, since the text is set through the
        // item.
        if (!m_pLibraryDoc->AddFitItem(name, section, TRUE, &item, TRUE, FALSE) || !item) {
            AfxMessageBox(IDS_FIT_EQUATION_UNWRITTEN);
            return FALSE;
        }
    } else if (IsSessionFitItem(name)) {
        // This item is loaded already, so it is changed directly and not opened a second time.
        item = m_pFitItem;
    } else {
        ONotebookEntry* entry = FindEquationEntry(section, name);
        ONotebookItem* opened = nullptr;
        // Three failures share one message: no such equation, an entry that will not open, and an
        // item that is not a fit.
        if (!entry || !m_pLibraryDoc->OpenEntry(entry, &opened, FALSE) ||
            !(item = dynamic_cast<OFitDocItem*>(opened))) {
            AfxMessageBox(IDS_FIT_EQUATION_UNWRITTEN);
            return FALSE;
        }
    }
    item->SetFitText(text);
    if (ONotebookEntry* entry = m_pLibraryDoc->FindEntry(item->GetName()))
        m_pLibraryDoc->SetEntryModified(entry, TRUE, FALSE);
    // The item the wizard was opened on stays loaded for the session; any other is written
    // into its storage and let go.
    if (item != m_pFitItem)
        item->Delete(TRUE);
    return SaveLibraryFile();
}

BOOL ORegressionSession::SaveEquation() {
    std::string text;
    if (!TextToSave(text))
        return FALSE;
    if (!WriteEquation(m_strSection, m_strEquation, text, FALSE))
        return FALSE;
    // With the saved mark TRUE, IsEquationEdited turns false and Save is disabled on the equation
    // steps until the next edit.
    m_edit = EquationEdit{m_strSection, m_strEquation, text, TRUE};
    m_equationText.clear();
    return TRUE;
}

BOOL ORegressionSession::SaveEquationAs() {
    std::string text;
    // Fetched before asking for a name, so the user is not asked when there is nothing to save.
    if (!TextToSave(text))
        return FALSE;
    CAddEquationDialog ask(m_strEquation, CString(), GetWizard());
    if (ask.DoModal() != IDOK)
        return FALSE;
    return StoreUnderName(ask.m_strName, text);
}

// Stores a new equation in the user section, or replaces one of the same name where it stands. If
// "Line" already exists in the section "Polynomial", section becomes "Polynomial" and bNew FALSE
// after the user agrees.
BOOL ORegressionSession::StoreUnderName(const CString& name, const std::string& text) {
    CString section = CString::Loaded(IDS_FIT_USER_SECTION);
    BOOL bNew = TRUE;
    if (ONotebookEntry* existing = m_pLibraryDoc->FindEntry(name)) {
        CString question;
        AfxFormatString1(question, IDS_FIT_NAME_IN_USE, name);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        // An entry of another kind, such as a section, cannot be overwritten with an equation,
        // even if the user agreed.
        if (existing->GetKind() != kEntryRegression) {
            AfxMessageBox(IDS_FIT_SECTION_CONFLICT);
            return FALSE;
        }
        const ONotebookEntry* owner = existing->GetOwner();
        // WriteEquation finds an existing equation by section and name, so the user section would
        // not match one that stands elsewhere.
        section = owner ? owner->GetName() : CString();
        bNew = FALSE;
    }
    if (!WriteEquation(section, name, text, bNew))
        return FALSE;
    ListEquations();
    // The saved entry is looked up again so that the session chooses it under the section it
    // really stands in.
    if (ONotebookEntry* saved = m_pLibraryDoc->FindEntry(name)) {
        const ONotebookEntry* owner = saved->GetOwner();
        SetEquation(owner ? owner->GetName() : CString(), name);
    }
    m_edit = EquationEdit{m_strSection, m_strEquation, text, TRUE};
    m_equationText.clear();
    return TRUE;
}

// Works on a fit handle of its own, so cancelling leaves the session's handle as it was. text and
// name go in as the starting values and are replaced only on success.
BOOL ORegressionSession::RunRegressionDialog(std::string& text, CString& name, BOOL bOptions) {
    DialogFit fit;
    auto setText = curvefit::Entry<curvefit::Ordinal::SetFitText>();
    auto textToKeep = curvefit::Entry<curvefit::Ordinal::TextToKeep>();
    if (!fit.IsOpen() || !setText || !textToKeep)
        return FALSE;
    // Empty text means a new equation, and the dialog starts from the freshly opened handle.
    if (!text.empty() && setText(fit.Handle(), text.c_str()) != curvefit::kDone)
        return FALSE;
    CRegressionDialog dialog(name, CString(), fit.Handle(), FALSE, GetWizard());
    if (bOptions) {
        // Only the options are the user's here.
        dialog.SetEquationsReadOnly(TRUE);
        dialog.SetConstraintsReadOnly(TRUE);
        dialog.SetVariablesReadOnly(TRUE);
    }
    if (dialog.DoModal() != IDOK)
        return FALSE;
    std::string changed;
    // The dialog leaves its changes in the handle, so the text is read back from there. Empty text
    // is the sign of failure.
    textToKeep(fit.Handle(), &changed, 1);
    if (changed.empty()) {
        AfxMessageBox(IDS_NO_FIT_TEXT);
        return FALSE;
    }
    text = std::move(changed);
    name = dialog.GetEquationName();
    return TRUE;
}

BOOL ORegressionSession::EditEquation(BOOL bOptions) {
    std::string text;
    if (!GetEquationText(text))
        return FALSE;
    // Kept for comparison: pressing OK without a change is treated like cancelling, so the fit and
    // variables are not thrown away.
    const std::string before = text;
    CString name = m_strEquation;
    if (!RunRegressionDialog(text, name, bOptions) || text == before)
        return FALSE;
    // The edit is filed under the equation chosen in the session, whatever name the dialog gave
    // back. The library is not touched; the text waits in m_edit, marked unsaved, until
    // SaveEquation writes it.
    m_edit = EquationEdit{m_strSection, m_strEquation, text, FALSE};
    // The variables and any fit are those of the changed text.
    m_equationText.clear();
    m_variables.clear();
    m_outcome = WizardFitOutcome();
    return TRUE;
}

BOOL ORegressionSession::NewEquation() {
    // StoreUnderName uses the library without testing it, so it must be there before the dialog
    // opens.
    if (!m_pLibraryDoc)
        return FALSE;
    std::string text;
    CString name;
    if (!RunRegressionDialog(text, name, FALSE))
        return FALSE;
    // An equation left without a name is dropped, as there is nothing to file it under.
    return !name.IsEmpty() && StoreUnderName(name, text);
}
