#pragma once
// The test provider of platform/ui: every modal question a test makes the program ask is
// recorded and answered from the test's script.
//
//     ui.expectMessageBox("Do you want to create a graph?", IDYES);
//     ui.expectFile("/tmp/data/a.onb");
//     ui.expectDialog(269, [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
//
// Expectations are used in order. Each answer is given inside a real modal loop at its first
// idle time (a loop frame of the question's kind, after WM_ENTERIDLE to the owner), so idle
// reports, posted messages and re-entrancy happen as they do for a user. A question that does
// not match the next expectation fails the test and is cancelled; the expectation stays for
// the question it was meant for. A dialog script that returns while its dialog is still open
// fails the test and the dialog is cancelled. The session fails a test that leaves an
// expectation unused.

#include "platform/ui/provider.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace testing {

enum class QuestionKind { MessageBox, File, Color, Font, Print, MenuChoice, Dialog };

const char* QuestionKindName(QuestionKind kind);

// A question as the program asked it.
struct Question {
    QuestionKind kind = QuestionKind::MessageBox;
    HWND owner = nullptr;
    std::string text;    // a message box's text; a file dialog's starting name
    std::string caption; // a message box's caption; a file dialog's title
    UINT style = 0;      // a message box's style; a dialog's template id; the flags of the others
    // Whether the owner's top-level window took input while the question waited.
    bool ownerEnabled = false;
    // The button or the menu id; for the other questions 1 when answered (a dialog: ended by
    // its script), 0 when cancelled.
    int answer = 0;
    std::variant<ui::MessageBoxRequest, ui::FileRequest, ui::ColorRequest, ui::FontRequest, ui::PrintRequest,
                 ui::MenuRequest, ui::DialogAnnouncement>
        request;
};

// What the user picks in a print dialog.
struct PrintChoice {
    std::string outputFile;        // a PDF file; empty: the printer asked for
    WORD copies = 0;               // 0: as asked
    WORD fromPage = 0, toPage = 0; // both set: these pages; else all pages
};

class ScriptedUi final : public ui::Provider {
public:
    using BoxAnswer = std::function<int(const ui::MessageBoxRequest& request)>;
    using DialogScript = std::function<void(HWND dialog)>;

    ScriptedUi();
    ~ScriptedUi() override;

    // A message box whose text matches answers `answer` (which must be one of its buttons).
    void expectMessageBox(Matcher<const std::string&> text, int answer);
    // ... or what the function answers; it runs while the box is up.
    void expectMessageBox(Matcher<const std::string&> text, BoxAnswer answer);
    // A file dialog answers the path(s); filter index 0 keeps the one the dialog started with.
    void expectFile(std::string path, DWORD filterIndex = 0);
    void expectFiles(std::vector<std::string> paths, DWORD filterIndex = 0);
    void expectColor(COLORREF color);
    void expectFont(ui::FontSpec font);
    void expectPrint(PrintChoice choice = {});
    // A pop-up menu answers the item `id` (which must be choosable); 0 closes it.
    void expectMenuChoice(UINT id);
    // A class-library modal dialog of that template runs the script, which must end it.
    void expectDialog(UINT templateId, DialogScript script);
    // Inside a dialog's script: runs the dialog's loop until the dialog has ended, for a dialog
    // that ends on its own time after the script's answer (a Cancel that waits for work on
    // another thread to stop).
    void pumpUntilDialogEnds();
    // The next question, which must be of this kind, is cancelled: a message box gets its
    // cancel answer, a dialog IDCANCEL, a menu no choice.
    void expectCancel(QuestionKind kind);

    const std::vector<Question>& questions() const { return questions_; }
    // Expectations not used yet.
    std::size_t pending() const { return expected_.size(); }
    // Fails the test once for every expectation left unused, then forgets them.
    void verifyAllUsed();
    // Forgets expectations and recorded questions.
    void reset();

    int MessageBox(const ui::MessageBoxRequest& request) override;
    ui::FileAnswer AskFile(const ui::FileRequest& request) override;
    ui::ColorAnswer AskColor(const ui::ColorRequest& request) override;
    ui::FontAnswer AskFont(const ui::FontRequest& request) override;
    ui::PrintAnswer AskPrint(const ui::PrintRequest& request) override;
    UINT ChooseMenuItem(const ui::MenuRequest& request) override;
    void DialogShown(const ui::DialogAnnouncement& announcement) override;

private:
    struct Expectation {
        QuestionKind kind = QuestionKind::MessageBox;
        bool cancel = false;
        std::optional<Matcher<const std::string&>> text;
        BoxAnswer boxAnswer;
        std::vector<std::string> paths;
        DWORD filterIndex = 0;
        COLORREF color = 0;
        ui::FontSpec font;
        PrintChoice print;
        UINT id = 0; // a menu item or a dialog template
        DialogScript script;

        std::string Describe() const;
    };

    std::size_t Record(Question question);
    // Records the question, takes the expectation for it and, inside a loop of the question's
    // kind, lets `give` answer from that expectation; a question no expectation answers
    // (unexpected, or expected cancelled) keeps `answer`.
    template <typename Answer, typename Give>
    Answer Ask(Question question, Answer answer, Give give);
    // The next expectation when it is for this question; else the test fails.
    std::optional<Expectation> Take(std::size_t index, QuestionKind kind, const std::string& description);
    // Waits in a loop frame of the question's kind and runs `answer` at its first idle time.
    void AnswerInLoop(std::size_t index, const std::function<void()>& answer);

    std::deque<Expectation> expected_;
    std::vector<Question> questions_;
    // The loop of the dialog whose script runs now.
    win::ModalLoop* scriptLoop_ = nullptr;
};

// The provider the session installs.
ScriptedUi& scriptedUi();

} // namespace testing
