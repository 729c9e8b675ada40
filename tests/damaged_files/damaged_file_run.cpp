/*
 * Drives the running notebook application through opening, saving, importing and making a sample,
 * and reduces what happened to a RunResult that Describe turns into text. OpenAndSave and
 * FinishStartedNotebook differ in how they come by the notebook; both hand it to Finish, which
 * opens the entries, records an outcome for each, saves and closes. Messages reach the result
 * through an AnsweringUi, which must be installed before the step whose messages are to count.
 * OpenAndSave, Finish and ImportIntoReport turn an exception into the escaped flag; OpenWithItems
 * and MakeEveryKindNotebook let it through to their caller.
 */
#include "damaged_file_run.h"

#include "app/notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_item.h"
#include "page/page_client_item.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "regression/fit_doc_item.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/report_pad_doc.h"
#include "test_workbooks/test_workbook.h"
#include "types/cell_value.h"
#include "worksheet/dw_doc_item.h"

#include <QTextDocument>

#include <algorithm>
#include <exception>
#include <sstream>

namespace damaged {
namespace {

const char kFitText[] = "[Variables]\r\nx = col(1)\r\ny = col(2)\r\n[Parameters]\r\na = 1\r\nb = 0\r\n"
                        "[Equations]\r\nf = a*x + b\r\nfit f to y\r\n";

// The report of the notebook that is open, if any.
OPadDocItem* FirstReport(ONotebookDoc* notebook) {
    // GetNextItem moves the position on, so the loop needs no step of its own; items of other
    // kinds fail the cast and are passed over.
    for (POSITION at = notebook->GetStartPosition(); at;)
        if (auto* report = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(at)))
            return report;
    return nullptr;
}

// An Excel worksheet entry whose storage holds what a spreadsheet program leaves: the version
// record and a workbook of one sheet of numbers and texts.
bool AddExcelEntry(ONotebookDoc* notebook) {
    std::vector<test_workbooks::Cell> cells = {{0, 0, std::string("time")}, {0, 1, std::string("height")}};
    // Row 0 holds the two headings, so the numbers start at row 1: row 2 gets 1.0 and 5.0, row 12
    // gets 6.0 and 180.0.
    for (int row = 1; row <= 12; ++row) {
        cells.push_back({row, 0, row * 0.5});
        cells.push_back({row, 1, row * row * 1.25});
    }
    if (!notebook->AddExcelEntry("Book 1", "Book1ONB"))
        return false;
    // The storage name must be the one given to AddExcelEntry above, since it ties the entry to
    // its contents.
    IStorage* storage = notebook->CreateItemStorage("Book1ONB");
    if (!storage)
        return false;
    OItemVersion version = OItemVersion::Current();
    notebook->SaveStream(storage, kStreamVersion, nullptr, &version);
    const std::string workbook = test_workbooks::WorkbookStream({{"Run", cells}});
    // The commit is tried only after the stream was written; the storage is released below
    // whichever of the two failed.
    const bool written =
        test_workbooks::WriteWorkbookStream(storage, workbook, test_workbooks::Format::Excel97) == S_OK &&
        storage->Commit(0) == S_OK;
    storage->Release();
    notebook->SetModifiedFlag(TRUE);
    return written;
}

// Gathers the pointers first, so that callers can open items without walking the notebook's own
// list meanwhile. The entries still belong to the notebook and must not be used after it closes.
std::vector<ONotebookEntry*> ItemEntries(ONotebookDoc* notebook) {
    std::vector<ONotebookEntry*> entries;
    CObList* list = notebook->GetEntryList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(list->GetNext(pos));
        if (entry->IsItem())
            entries.push_back(entry);
    }
    return entries;
}

// A found entry alone is not enough: the item pointer must also be set, which is how an opened
// item is told from a refused one.
bool IsLoaded(ONotebookDoc* notebook, const CString& name) {
    ONotebookItem* item = nullptr;
    return notebook->FindNotebookItem(name, &item) && item;
}

// The worksheet a page draws from: its section's.
ONotebookEntry* DataOf(ONotebookDoc* notebook, ONotebookEntry* entry) {
    // Null for every other kind, and callers also allow for a page that has no worksheet in its
    // section.
    return entry->GetKind() == kEntryGraphPage ? notebook->FindEntryInSection(entry, kEntryAnyWorksheet)
                                               : nullptr;
}

// Each item opened once as the notebook's tree opens it (an equation without a window); a
// page whose worksheet was refused is not tried again.
void OpenEveryItem(ONotebookDoc* notebook) {
    for (ONotebookEntry* entry : ItemEntries(notebook)) {
        ONotebookEntry* data = DataOf(notebook, entry);
        // Skips what the open has already loaded, and a page whose worksheet is not loaded at this
        // moment. A page with no worksheet at all is still tried.
        if (IsLoaded(notebook, entry->GetName()) || (data && !IsLoaded(notebook, data->GetName())))
            continue;
        ONotebookItem* item = nullptr;
        // The result is not looked at here; Finish asks IsLoaded afterwards, so items loaded by
        // the open and by this call are judged alike.
        notebook->OpenEntry(entry, &item, entry->IsNotFitItem());
        testing::pump();
    }
}

// Accepts a null notebook: the result then has opened false and no items, but still carries the
// messages shown so far.
RunResult Finish(ONotebookDoc* notebook, const std::string& saveAs, const AnsweringUi& answers) {
    RunResult result;
    result.opened = notebook != nullptr;
    // Must be read before the items are opened. With one message at the open and two later, this
    // is 1 while messages ends with three.
    result.messagesAtOpen = answers.messages().size();
    if (notebook) {
        try {
            OpenEveryItem(notebook);
            // A second pass, made once every item has had its try. Names are copied into the
            // outcomes because the entries are not available after the close below.
            for (ONotebookEntry* entry : ItemEntries(notebook)) {
                ItemOutcome outcome;
                outcome.name = entry->GetName().str();
                outcome.storage = entry->GetStorageName().str();
                outcome.kind = entry->GetKind();
                outcome.loaded = IsLoaded(notebook, entry->GetName());
                if (ONotebookEntry* data = DataOf(notebook, entry))
                    outcome.data = data->GetName().str();
                result.items.push_back(std::move(outcome));
            }
            if (!saveAs.empty()) {
                result.saved = notebook->DoSave(saveAs.c_str(), TRUE) != FALSE;
                testing::pump();
            }
        } catch (CException* e) {
            // A CException is caught by pointer and has to be freed with Delete. Outcomes recorded
            // before the throw stay in the result.
            e->Delete();
            result.escaped = true;
        } catch (const std::exception&) {
            result.escaped = true;
        }
        // Reached after an exception too. Clearing the flag first keeps the close from asking
        // whether to save changes.
        notebook->SetModifiedFlag(FALSE);
        notebook->OnCloseDocument();
        testing::pump();
    }
    // Copied after the close, so messages from the items, the save and the close are all included.
    result.messages = answers.messages();
    // The empty test matters because find("") succeeds at position 0 in any text, so an entry
    // without a worksheet name would count as named by every message.
    const auto named = [&](const std::string& name) {
        return !name.empty() &&
               std::any_of(result.messages.begin(), result.messages.end(),
                           [&](const std::string& m) { return m.find(name) != std::string::npos; });
    };
    // A message about the worksheet counts for a page only if the page was refused; a loaded page
    // must be named itself.
    for (ItemOutcome& item : result.items)
        item.named = named(item.name) || (!item.loaded && named(item.data));
    return result;
}

} // namespace

AnsweringUi::AnsweringUi() : previous_(ui::SetProvider(this)) {}

// Puts back the provider that was there before, so nested instances must end in the reverse order
// of their creation.
AnsweringUi::~AnsweringUi() {
    ui::SetProvider(previous_);
}

int AnsweringUi::MessageBox(const ui::MessageBoxRequest& request) {
    messages_.push_back(request.text);
    const std::vector<int> buttons = ui::MessageBoxButtons(request.style);
    // The order of this list is the preference: OK/Cancel gives IDOK, Yes/No/Cancel gives IDNO,
    // and Retry/Cancel has neither and falls to the cancel answer.
    for (int wanted : {IDOK, IDNO})
        if (std::find(buttons.begin(), buttons.end(), wanted) != buttons.end())
            return wanted;
    return ui::MessageBoxCancelAnswer(request.style);
}

ui::FileAnswer AnsweringUi::AskFile(const ui::FileRequest&) {
    return {};
}

ui::ColorAnswer AnsweringUi::AskColor(const ui::ColorRequest&) {
    return {};
}

ui::FontAnswer AnsweringUi::AskFont(const ui::FontRequest&) {
    return {};
}

ui::PrintAnswer AnsweringUi::AskPrint(const ui::PrintRequest&) {
    return {};
}

UINT AnsweringUi::ChooseMenuItem(const ui::MenuRequest&) {
    return 0;
}

// Sends the command that a Cancel button sends. The dialog is not added to messages_, which holds
// message box texts only.
void AnsweringUi::DialogShown(const ui::DialogAnnouncement& announcement) {
    ::SendMessage(announcement.dialog, WM_COMMAND, IDCANCEL, 0);
}

RunResult OpenAndSave(const std::string& input, const std::string& saveAs) {
    // Installed before the open so that the open's own messages are recorded.
    AnsweringUi answers;
    ONotebookDoc* notebook = nullptr;
    bool escaped = false;
    try {
        notebook = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(input.c_str()));
        testing::pump();
    } catch (CException* e) {
        e->Delete();
        escaped = true;
    } catch (const std::exception&) {
        escaped = true;
    }
    RunResult result = Finish(notebook, saveAs, answers);
    // Finish starts a fresh result, so an exception from the open has to be merged in; the
    // notebook is then null and opened is false.
    result.escaped = result.escaped || escaped;
    return result;
}

// Installs no AnsweringUi: the caller provides the answers, and also closes the notebook.
ONotebookDoc* OpenWithItems(const std::string& input) {
    auto* notebook = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(input.c_str()));
    testing::pump();
    if (notebook)
        OpenEveryItem(notebook);
    return notebook;
}

// The answers must have been installed before the application started, or messagesAtOpen misses
// what the start-up open showed.
RunResult FinishStartedNotebook(const std::string& saveAs, AnsweringUi& answers) {
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* notebook = app ? app->GetActiveNotebook() : nullptr;
    // A file the start could not open leaves the new notebook of a start without a file.
    if (notebook && notebook->GetPathName().IsEmpty())
        notebook = nullptr;
    return Finish(notebook, saveAs, answers);
}

RunResult ImportIntoReport(const std::string& input, AnsweringUi& answers) {
    RunResult result;
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    try {
        OPadDocItem* report = notebook && notebook->NewReport() ? FirstReport(notebook) : nullptr;
        if (report && report->GetReportDoc() && report->GetPadView()) {
            // The file is read by the new report's own document, so opened here means that the
            // report accepted it, not that a notebook opened.
            result.opened = report->GetReportDoc()->OnOpenDocument(input.c_str()) != FALSE;
            testing::pump();
            // Counted even if the read returned false, so text that got in before a failure shows.
            // Line breaks count: "ab\ncd" gives 5.
            result.reportText = report->GetPadView()->GetTextDocument()->toPlainText().size();
        }
    } catch (CException* e) {
        e->Delete();
        result.escaped = true;
    } catch (const std::exception&) {
        result.escaped = true;
    }
    result.messages = answers.messages();
    if (notebook) {
        notebook->SetModifiedFlag(FALSE);
        notebook->OnCloseDocument();
        testing::pump();
    }
    return result;
}

// Needs a running application whose active notebook already has a worksheet. Any failing step
// returns false and leaves the notebook open for the caller to close.
bool MakeEveryKindNotebook(const std::string& path) {
    AnsweringUi answers;
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    if (!notebook)
        return false;
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* sheet = notebook->GetNextDWDocItem(pos);
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    auto* title = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    if (!sheet || !write || !title)
        return false;
    // Row 3 gets 3.25, 6.25 and "note 3". The two number columns lie on the line y = 2x - 0.25,
    // and quarters are exact in binary, so no rounding enters the values.
    for (int column = 0; column < 3; ++column) {
        std::vector<CellValue> cells(40);
        for (int row = 0; row < 40; ++row) {
            if (column == 2)
                cells[row].SetText(("note " + std::to_string(row)).c_str());
            else
                cells[row].SetDouble(row * (column + 1) + 0.25);
        }
        write(sheet->GetWorksheetHandle(), cells.data(), column, 0, static_cast<int>(cells.size()));
        title(sheet->GetWorksheetHandle(), column, column == 0 ? "time" : column == 1 ? "signal" : "remark");
    }
    // The cells went in through the worksheet handle rather than the item, so the item is marked
    // as changed here.
    sheet->SetModified(TRUE);

    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    // Two values packed into one parameter: the plot kind from bit 16 up, the graph type below it.
    // A kind of 2 and a type of 3 would give 0x20003.
    const LPARAM graph =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    if (!page || page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageCreateGraph,
                                       graph) != static_cast<LRESULT>(pagewin::kResultOk))
        return false;

    if (!notebook->NewReport())
        return false;
    OPadDocItem* report = FirstReport(notebook);
    if (!report || !report->GetPadView())
        return false;
    report->GetPadView()->GetTextDocument()->setPlainText(
        "Run notes\nThe signal was read every second.\nThe last reading is the largest.");
    report->SetModified(TRUE);

    OFitDocItem* fit = nullptr;
    if (!notebook->AddFitItem("Straight Line", nullptr, TRUE, &fit, TRUE, FALSE) || !fit)
        return false;
    fit->SetFitText(kFitText);
    fit->Delete(TRUE);
    testing::pump();
    // The Excel entry's storage is made in the notebook's file.
    if (!notebook->DoSave(path.c_str(), TRUE) || !AddExcelEntry(notebook))
        return false;
    // The second save takes in the Excel entry, which was added after the first one.
    const bool saved = notebook->DoSave(path.c_str(), TRUE) != FALSE;
    testing::pump();
    // Any message shown since the start of this function makes the result false, even if the file
    // was saved.
    return saved && answers.messages().empty();
}

std::string Describe(const RunResult& result) {
    std::ostringstream out;
    out << "opened " << result.opened << "\nescaped " << result.escaped << "\nsaved " << result.saved
        << "\ntext " << result.reportText << "\n";
    for (const std::string& message : result.messages) {
        std::string line = message;
        // Each record must stay on one line, so a message "a\nb" is written as "message a b".
        std::replace(line.begin(), line.end(), '\n', ' ');
        out << "message " << line << "\n";
    }
    for (const ItemOutcome& item : result.items)
        out << "item\t" << item.storage << "\t" << item.kind << "\t" << (item.loaded ? "loaded" : "refused")
            << "\t" << (item.named ? "named" : "unnamed") << "\n";
    return out.str();
}

} // namespace damaged
