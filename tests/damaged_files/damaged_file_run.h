#pragma once
// A file that may be damaged opened as a user opens it, for the damaged-file tests and the
// campaign over damaged files: the notebook opened, each of its items opened, every message
// recorded, and the notebook saved as a new file, so that what the program kept can be
// compared with what it read.

#include "platform/ui/provider.h"

#include <string>
#include <vector>

class ONotebookDoc;

namespace damaged {

// Answers every question as a user who wants nothing changed: OK where there is an OK, else
// No, else the box's cancel answer; file, colour, font and print questions and dialogs are
// cancelled. Records the text of every message box. Installed for its lifetime.
class AnsweringUi final : public ui::Provider {
public:
    AnsweringUi();
    ~AnsweringUi() override;
    AnsweringUi(const AnsweringUi&) = delete;
    AnsweringUi& operator=(const AnsweringUi&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

    int MessageBox(const ui::MessageBoxRequest& request) override;
    ui::FileAnswer AskFile(const ui::FileRequest& request) override;
    ui::ColorAnswer AskColor(const ui::ColorRequest& request) override;
    ui::FontAnswer AskFont(const ui::FontRequest& request) override;
    ui::PrintAnswer AskPrint(const ui::PrintRequest& request) override;
    UINT ChooseMenuItem(const ui::MenuRequest& request) override;
    void DialogShown(const ui::DialogAnnouncement& announcement) override;

private:
    ui::Provider* previous_ = nullptr;
    std::vector<std::string> messages_;
};

struct ItemOutcome {
    std::string name;
    std::string storage; // the entry's sub-storage in the file
    std::string data;    // a page's worksheet, which it opens first
    int kind = 0;
    bool loaded = false; // opened; otherwise refused
    bool named = false;  // a message named it (a refused page: or its refused worksheet)
};

struct RunResult {
    bool opened = false;  // the file became a notebook
    bool escaped = false; // an exception left the program's code: the program would have ended
    bool saved = false;
    std::vector<std::string> messages;
    std::size_t messagesAtOpen = 0; // of them, those the open itself showed
    std::vector<ItemOutcome> items;
    std::size_t reportText = 0; // a file imported into a report: the characters it gave
};

// The file opened by the application as File/Open opens it and each of its items opened as the
// notebook's tree opens them; the notebook is left open. Null when the file did not open.
ONotebookDoc* OpenWithItems(const std::string& input);

// File/Open's road: the file opened by the application, each item opened, the notebook saved
// as saveAs (when it is not empty) and closed.
RunResult OpenAndSave(const std::string& input, const std::string& saveAs);
// The same for the notebook the application opened from its command line at start-up (the
// active one).
RunResult FinishStartedNotebook(const std::string& saveAs, AnsweringUi& answers);

// A file read into a new report of the active notebook by File/Import's road.
RunResult ImportIntoReport(const std::string& input, AnsweringUi& answers);

// A notebook with an item of each kind the program makes: a worksheet of data, a graph page
// drawn from it, a report, an equation, and an Excel worksheet entry as a spreadsheet program
// leaves it. False when it could not be made and saved.
bool MakeEveryKindNotebook(const std::string& path);

// The lines a campaign run reports: "opened 0|1", "escaped 0|1", "saved 0|1", "message <text>",
// "text <characters>" and "item", the storage, the kind, "loaded" or "refused" and "named" or
// "unnamed" apart by tabs.
std::string Describe(const RunResult& result);

} // namespace damaged
