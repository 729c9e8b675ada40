/*
 * Plays the user: questions from the program are matched against a queue that the expect functions
 * fill, and answered from it. Ask drives every kind but dialogs: it records the question, takes
 * the front expectation, waits in a modal loop and lets a lambda for that kind check and fill in
 * the answer. DialogShown opens no loop of its own and runs the script directly on the announced
 * dialog. Recorded questions are addressed by index, because answering one may record more. An
 * answer that fails its checks fails the test and leaves the cancel answer in place, so the
 * program can go on.
 */
#include "platform/classlib/testing/scripted_ui.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/loop.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace testing {

// Worded to follow "the test expected": a file expectation for /tmp/a.onb gives: a file dialog
// answered "/tmp/a.onb". Only the first of several paths is named.
std::string ScriptedUi::Expectation::Describe() const {
    std::ostringstream out;
    out << (cancel ? "a cancelled " : "a ") << QuestionKindName(kind);
    switch (kind) {
    case QuestionKind::MessageBox:
        if (text) {
            out << " whose text ";
            text->DescribeTo(&out);
        }
        break;
    case QuestionKind::File:
        if (!paths.empty())
            out << " answered \"" << paths.front() << "\"";
        break;
    case QuestionKind::MenuChoice:
        out << " answered " << id;
        break;
    case QuestionKind::Dialog:
        out << " of template " << id;
        break;
    default:
        break;
    }
    return out.str();
}

namespace {

// Climbs only while the window has WS_CHILD. For a top-level window GetParent may return the
// owner, so without the style test the climb would run past the window that is wanted. Null gives
// null.
HWND TopLevelOf(HWND hWnd) {
    while (hWnd && (static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)) & WS_CHILD))
        hWnd = GetParent(hWnd);
    return hWnd;
}

std::string Describe(const Question& question) {
    std::ostringstream out;
    out << QuestionKindName(question.kind);
    switch (question.kind) {
    case QuestionKind::MessageBox:
        out << " \"" << question.text << "\" (caption \"" << question.caption << "\", style 0x" << std::hex
            << question.style << ")";
        break;
    case QuestionKind::File:
        out << " \"" << question.caption << "\" starting at \"" << question.text << "\"";
        break;
    case QuestionKind::Dialog:
        out << " of template " << question.style;
        break;
    default:
        break;
    }
    return out.str();
}

bool Exists(const std::filesystem::path& path) {
    // With an error code the check does not throw for a path that cannot be examined; such a path
    // counts as missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Ends a class-library dialog as its Cancel button would, and its loop if it does not listen.
void CancelDialog(const ui::DialogAnnouncement& announcement) {
    if (IsWindow(announcement.dialog))
        SendMessage(announcement.dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    // The command may have ended the loop already, with a result of the dialog's own; only a loop
    // still open is given IDCANCEL.
    if (announcement.loop && !announcement.loop->Ended())
        announcement.loop->End(IDCANCEL);
}

} // namespace

const char* QuestionKindName(QuestionKind kind) {
    switch (kind) {
    case QuestionKind::MessageBox:
        return "message box";
    case QuestionKind::File:
        return "file dialog";
    case QuestionKind::Color:
        return "colour dialog";
    case QuestionKind::Font:
        return "font dialog";
    case QuestionKind::Print:
        return "print dialog";
    case QuestionKind::MenuChoice:
        return "pop-up menu";
    case QuestionKind::Dialog:
        return "dialog";
    }
    // Reached only by a value outside the enumerators.
    return "question";
}

ScriptedUi::ScriptedUi() = default;
ScriptedUi::~ScriptedUi() = default;

void ScriptedUi::expectMessageBox(Matcher<const std::string&> text, int answer) {
    // A fixed answer becomes a function that ignores its request, so MessageBox has one form of
    // answer to deal with.
    expectMessageBox(std::move(text), [answer](const ui::MessageBoxRequest&) { return answer; });
}

void ScriptedUi::expectMessageBox(Matcher<const std::string&> text, BoxAnswer answer) {
    Expectation e;
    e.kind = QuestionKind::MessageBox;
    e.text = std::move(text);
    e.boxAnswer = std::move(answer);
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectFile(std::string path, DWORD filterIndex) {
    expectFiles({std::move(path)}, filterIndex);
}

void ScriptedUi::expectFiles(std::vector<std::string> paths, DWORD filterIndex) {
    Expectation e;
    e.kind = QuestionKind::File;
    e.paths = std::move(paths);
    e.filterIndex = filterIndex;
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectColor(COLORREF color) {
    Expectation e;
    e.kind = QuestionKind::Color;
    e.color = color;
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectFont(ui::FontSpec font) {
    Expectation e;
    e.kind = QuestionKind::Font;
    e.font = std::move(font);
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectPrint(PrintChoice choice) {
    Expectation e;
    e.kind = QuestionKind::Print;
    e.print = std::move(choice);
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectMenuChoice(UINT id) {
    Expectation e;
    e.kind = QuestionKind::MenuChoice;
    e.id = id;
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectDialog(UINT templateId, DialogScript script) {
    Expectation e;
    e.kind = QuestionKind::Dialog;
    e.id = templateId;
    e.script = std::move(script);
    expected_.push_back(std::move(e));
}

void ScriptedUi::expectCancel(QuestionKind kind) {
    Expectation e;
    // Only the kind is filled in. Take skips the text and template checks for a cancelled
    // expectation, so it matches the next question of this kind whatever it says.
    e.kind = kind;
    e.cancel = true;
    expected_.push_back(std::move(e));
}

void ScriptedUi::verifyAllUsed() {
    for (const Expectation& e : expected_)
        ADD_FAILURE() << "the test expected " << e.Describe() << ", which was never asked";
    // Cleared after reporting, so a second call does not report the same expectations again.
    expected_.clear();
}

void ScriptedUi::reset() {
    expected_.clear();
    questions_.clear();
}

std::size_t ScriptedUi::Record(Question question) {
    questions_.push_back(std::move(question));
    // An index stays valid when a later question makes the vector reallocate; a reference or
    // pointer would not.
    return questions_.size() - 1;
}

// Looks at the front expectation only and removes it only on a match. With a file and then a
// message box expected, a message box asked first fails the test and leaves both in place, so a
// file dialog asked next still finds its answer.
std::optional<ScriptedUi::Expectation> ScriptedUi::Take(std::size_t index, QuestionKind kind,
                                                        const std::string& description) {
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << description << ": the test expected no more questions";
        return std::nullopt;
    }
    Expectation& next = expected_.front();
    if (next.kind != kind) {
        ADD_FAILURE() << "unexpected " << description << ": the test expected " << next.Describe();
        return std::nullopt;
    }
    if (kind == QuestionKind::MessageBox && !next.cancel && next.text) {
        if (!next.text->Matches(questions_[index].text)) {
            ADD_FAILURE() << "unexpected " << description << ": the test expected " << next.Describe();
            return std::nullopt;
        }
    }
    // A dialog's question keeps its template id in style, which is why the two differently named
    // fields are compared.
    if (kind == QuestionKind::Dialog && !next.cancel && next.id != questions_[index].style) {
        ADD_FAILURE() << "unexpected " << description << ": the test expected " << next.Describe();
        return std::nullopt;
    }
    // Moved out first, because next refers to the element pop_front destroys. It leaves the queue
    // before the answer is given, so a question asked while answering meets the expectation after
    // it.
    Expectation taken = std::move(next);
    expected_.pop_front();
    return taken;
}

void ScriptedUi::AnswerInLoop(std::size_t index, const std::function<void()>& answer) {
    // Used only until the loop runs. Messages handled in the loop may record further questions and
    // move this one, so the code from there on goes through the index again.
    const Question& question = questions_[index];
    // A box belongs to its owner's top-level window, which hears of idle time; a menu tells
    // the window it was tracked for.
    const HWND top = TopLevelOf(question.owner);
    const bool menu = question.kind == QuestionKind::MenuChoice;
    win::ModalLoop loop(menu ? win::LoopKind::Menu : win::LoopKind::Box, menu ? question.owner : top);
    bool answered = false;
    // Set up before Run, which returns only when the loop has ended. The loop's result of 0
    // carries nothing; the answer travels through what the callback captured.
    loop.AtFirstIdle([&] {
        // Read while the loop is running and before the answer is given, so it shows the owner as
        // it was during the wait. Without an owner it is false.
        questions_[index].ownerEnabled = top && IsWindowEnabled(top);
        answer();
        answered = true;
        loop.End(0);
    });
    loop.Run();
    // Something other than the callback ended the loop, so the caller keeps its cancel answer. A
    // quit is accepted as a reason and does not fail the test.
    if (!answered && !loop.EndedByQuit())
        ADD_FAILURE() << "the " << QuestionKindName(questions_[index].kind)
                      << " ended before it was answered";
}

namespace {

// The question a request asks.
template <typename Request>
Question Asked(QuestionKind kind, const Request& request, std::string text = {}, std::string caption = {},
               UINT style = 0) {
    Question q;
    q.kind = kind;
    q.owner = request.owner;
    q.text = std::move(text);
    q.caption = std::move(caption);
    q.style = style;
    q.request = request;
    return q;
}

// What a question records of its answer: a box's button, a menu's id, else whether it was
// answered.
int AnswerCode(int button) {
    return button;
}
int AnswerCode(UINT id) {
    return static_cast<int>(id);
}
// Takes the answer structs, which have an ok member. For int and UINT the plain overloads above
// match exactly and win over the template.
template <typename Answer>
int AnswerCode(const Answer& answer) {
    return answer.ok ? 1 : 0;
}

} // namespace

// The answer passed in is the cancel answer, and give overwrites it only when its checks pass. The
// loop runs even when no expectation matched, so the program goes through the same modal wait
// either way.
template <typename Answer, typename Give>
Answer ScriptedUi::Ask(Question question, Answer answer, Give give) {
    const QuestionKind kind = question.kind;
    // Built before Record moves the question away; kind is copied above for the same reason.
    const std::string description = Describe(question);
    const std::size_t index = Record(std::move(question));
    std::optional<Expectation> e = Take(index, kind, description);
    AnswerInLoop(index, [&] {
        if (e && !e->cancel)
            give(*e, answer, description);
    });
    questions_[index].answer = AnswerCode(answer);
    return answer;
}

int ScriptedUi::MessageBox(const ui::MessageBoxRequest& request) {
    return Ask(Asked(QuestionKind::MessageBox, request, request.text, request.caption, request.style),
               ui::MessageBoxCancelAnswer(request.style),
               [&](const Expectation& e, int& answer, const std::string& description) {
                   // Runs inside the loop, so the function may act on the program while the box is
                   // up. expectCancel leaves boxAnswer empty, but Ask does not call this lambda
                   // for a cancelled expectation.
                   const int chosen = e.boxAnswer(request);
                   const std::vector<int> buttons = ui::MessageBoxButtons(request.style);
                   // If the buttons are IDYES and IDNO, a scripted IDOK fails the test and the box
                   // returns its cancel answer.
                   if (std::find(buttons.begin(), buttons.end(), chosen) == buttons.end()) {
                       ADD_FAILURE() << "the answer " << chosen << " is not a button of " << description;
                       return;
                   }
                   answer = chosen;
               });
}

ui::FileAnswer ScriptedUi::AskFile(const ui::FileRequest& request) {
    return Ask(Asked(QuestionKind::File, request, request.fileName, request.title, request.flags),
               ui::FileAnswer{},
               [&](const Expectation& e, ui::FileAnswer& answer, const std::string& description) {
                   // The dialog would not take what a user could not choose in it.
                   if (e.paths.empty() ||
                       (e.paths.size() > 1 && !(request.open && (request.flags & OFN_ALLOWMULTISELECT)))) {
                       ADD_FAILURE() << "the " << description << " takes one file, not " << e.paths.size();
                       return;
                   }
                   for (const std::string& path : e.paths) {
                       const std::filesystem::path file(path);
                       // A name typed without an extension may name the file with the default one.
                       const bool found =
                           Exists(file) || (!request.defaultExtension.empty() && !file.has_extension() &&
                                            Exists(path + "." + request.defaultExtension));
                       if (request.open && (request.flags & OFN_FILEMUSTEXIST) && !found) {
                           ADD_FAILURE() << "the " << description << " takes existing files only, not \""
                                         << path << "\"";
                           return;
                       }
                       // A bare file name has no parent path and passes; unlike the check above,
                       // this one holds for saving as well as opening.
                       if ((request.flags & OFN_PATHMUSTEXIST) && file.has_parent_path() &&
                           !Exists(file.parent_path())) {
                           ADD_FAILURE() << "the " << description
                                         << " takes files of existing folders only, not \"" << path << "\"";
                           return;
                       }
                   }
                   const std::size_t filters = ui::ParseFileFilter(request.filter).size();
                   // Filters count from 1, and 0 means no choice by the script: with two filters
                   // 0, 1 and 2 pass and 3 is refused.
                   if (e.filterIndex > filters) {
                       ADD_FAILURE() << "the " << description << " has " << filters << " filters, not "
                                     << e.filterIndex;
                       return;
                   }
                   // Nothing is written until every path and the filter index have passed, so a
                   // refused script cannot leave a half-filled answer.
                   answer.ok = true;
                   // Paths go back as scripted. If /tmp/a was accepted because /tmp/a.onb exists,
                   // the program still receives /tmp/a and has to add the extension itself.
                   answer.paths = e.paths;
                   answer.filterIndex = e.filterIndex ? e.filterIndex : request.filterIndex;
               });
}

ui::ColorAnswer ScriptedUi::AskColor(const ui::ColorRequest& request) {
    ui::ColorAnswer cancelled;
    // The lambda sets only ok and the colour, so the program's custom colours come back unchanged
    // whether the dialog is answered or cancelled.
    cancelled.customColors = request.customColors;
    return Ask(Asked(QuestionKind::Color, request, {}, {}, request.flags), cancelled,
               [](const Expectation& e, ui::ColorAnswer& answer, const std::string&) {
                   answer.ok = true;
                   answer.color = e.color;
               });
}

ui::FontAnswer ScriptedUi::AskFont(const ui::FontRequest& request) {
    return Ask(Asked(QuestionKind::Font, request, request.font.face, {}, request.flags),
               ui::FontAnswer{false, request.font},
               [](const Expectation& e, ui::FontAnswer& answer, const std::string&) {
                   answer.ok = true;
                   answer.font = e.font;
               });
}

ui::PrintAnswer ScriptedUi::AskPrint(const ui::PrintRequest& request) {
    return Ask(Asked(QuestionKind::Print, request, request.printerName, {}, request.flags), ui::PrintAnswer{},
               [&](const Expectation& e, ui::PrintAnswer& answer, const std::string&) {
                   const PrintChoice& choice = e.print;
                   // Both ends are needed: 2 to 5 selects a range, while 2 with an end of 0 means
                   // all pages.
                   const bool pages = choice.fromPage != 0 && choice.toPage != 0;
                   if (pages && (request.flags & PD_NOPAGENUMS)) {
                       ADD_FAILURE() << "the print dialog offers no page range";
                       return;
                   }
                   answer.ok = true;
                   // Collation is kept from the request, as the script has no say in it. Pages 2
                   // to 5 into a file, with PD_COLLATE requested, give PD_PAGENUMS, PD_COLLATE and
                   // PD_PRINTTOFILE together.
                   answer.flags = (pages ? PD_PAGENUMS : PD_ALLPAGES) | (request.flags & PD_COLLATE) |
                                  (choice.outputFile.empty() ? 0 : PD_PRINTTOFILE);
                   answer.fromPage = pages ? choice.fromPage : request.fromPage;
                   answer.toPage = pages ? choice.toPage : request.toPage;
                   answer.copies = choice.copies ? choice.copies : request.copies;
                   answer.printerName = request.printerName;
                   answer.outputFile = choice.outputFile;
               });
}

UINT ScriptedUi::ChooseMenuItem(const ui::MenuRequest& request) {
    return Ask(Asked(QuestionKind::MenuChoice, request), UINT{0},
               [&](const Expectation& e, UINT& chosen, const std::string&) {
                   // Leaves chosen at 0, the same result as a cancelled menu, without a failure
                   // for an item that does not exist.
                   if (e.id == 0)
                       return;
                   if (!ui::IsChoosableMenuItem(request.items, e.id)) {
                       ADD_FAILURE() << "the pop-up menu has no item " << e.id << " the user could choose";
                       return;
                   }
                   chosen = e.id;
               });
}

void ScriptedUi::pumpUntilDialogEnds() {
    // scriptLoop_ is set only while DialogShown runs a script; at other times there is no dialog
    // to wait for.
    if (!scriptLoop_) {
        ADD_FAILURE() << "pumpUntilDialogEnds outside a dialog's script";
        return;
    }
    // One pump returns as soon as the queue is quiet, which may be before work on another thread
    // has finished, so pumping repeats until the loop reports its end. The script must first have
    // done what makes the dialog end.
    while (!scriptLoop_->Ended())
        pump();
}

void ScriptedUi::DialogShown(const ui::DialogAnnouncement& announcement) {
    Question q;
    q.kind = QuestionKind::Dialog;
    q.owner = announcement.owner;
    q.style = announcement.templateId;
    q.request = announcement;
    const HWND top = TopLevelOf(announcement.owner);
    // Taken before the script runs, since the script may end the dialog and change the owner's
    // state.
    q.ownerEnabled = top && IsWindowEnabled(top);
    const std::size_t index = Record(std::move(q));
    const std::string description = Describe(questions_[index]);
    std::optional<Expectation> e = Take(index, QuestionKind::Dialog, description);
    if (e && !e->cancel && e->script) {
        // A script may open another dialog, which enters this method again. Saving and restoring
        // the pointer lets the outer script go on pumping its own loop afterwards.
        win::ModalLoop* const outer = scriptLoop_;
        scriptLoop_ = announcement.loop;
        e->script(announcement.dialog);
        scriptLoop_ = outer;
        if (announcement.loop && announcement.loop->Ended()) {
            // Found again by index, since the script may have caused more questions to be
            // recorded. On the other paths the answer stays 0.
            questions_[index].answer = 1;
            return;
        }
        ADD_FAILURE() << "the script of the " << description << " returned with the dialog still open";
    }
    // Reached by an unexpected dialog, an expected cancel, an empty script, and a script that
    // returned without an ended loop; the dialog must not stay open waiting for input.
    CancelDialog(announcement);
}

ScriptedUi& scriptedUi() {
    // Made at the first call and shared by all callers, so the fixture's expectations are the ones
    // the installed provider answers from.
    static ScriptedUi provider;
    return provider;
}

} // namespace testing
