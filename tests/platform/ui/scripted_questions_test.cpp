// Modal questions through the session's scripted provider: what is recorded, how answers are
// given inside a real modal loop, and how a script that does not fit fails the test.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/ui/provider.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;
using testing::Question;
using testing::QuestionKind;
using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class ScriptedQuestions : public testing::Session {};

constexpr UINT kPoke = WM_USER + 7;
constexpr DWORD kTop = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

TEST_F(ScriptedQuestions, MessageBoxIsRecordedAndAnsweredAtTheFirstIdleOfItsLoop) {
    RecordingWnd frame(Options().Style(kTop));
    RecordingWnd view(Options().Style(WS_CHILD | WS_VISIBLE).Parent(frame.hwnd()));
    SetFocus(view.hwnd());
    PostMessage(frame.hwnd(), kPoke, 0, 0);

    std::size_t idleReports = 0, pokes = 0;
    bool frameEnabled = true;
    // The callback runs while the box's loop is open. It copies the counts and the owner's state
    // at that moment, because after MessageBox returns the frame is enabled again.
    ui.expectMessageBox("Save changes?", [&](const ui::MessageBoxRequest& request) {
        idleReports = frame.count(WM_ENTERIDLE);
        pokes = frame.count(kPoke);
        frameEnabled = IsWindowEnabled(frame.hwnd()) != FALSE;
        return IDNO;
    });
    // A child window as owner: its top-level window is the one disabled.
    EXPECT_EQ(MessageBox(view.hwnd(), "Save changes?", "Notebook", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);

    EXPECT_EQ(pokes, 1u) << "a message posted before the box is handled inside its loop";
    EXPECT_EQ(idleReports, 1u) << "the answer comes after the owner heard of idle time";
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame.hwnd()));
    EXPECT_EQ(GetFocus(), view.hwnd()) << "the focus comes back to where it was";
    // The frame's log holds other messages too, so it is searched for the idle reports, which must
    // name a dialog box as their source.
    for (const testing::LoggedMessage& entry : frame.log()) {
        if (entry.message == WM_ENTERIDLE) {
            EXPECT_EQ(entry.wParam, MSGF_DIALOGBOX);
            EXPECT_EQ(entry.lParam, 0);
        }
    }

    ASSERT_EQ(ui.questions().size(), 1u);
    const Question& q = ui.questions()[0];
    EXPECT_EQ(q.kind, QuestionKind::MessageBox);
    // The question keeps the owner as it was passed, the child window, although its top-level
    // frame is the one disabled.
    EXPECT_EQ(q.owner, view.hwnd());
    EXPECT_EQ(q.text, "Save changes?");
    EXPECT_EQ(q.caption, "Notebook");
    EXPECT_EQ(q.style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_FALSE(q.ownerEnabled);
    EXPECT_EQ(q.answer, IDNO);
}

TEST_F(ScriptedQuestions, NullCaptionAndTextAndAnAlreadyDisabledOwner) {
    RecordingWnd frame(Options().Style(kTop));
    // The loop may enable again only what it disabled itself. This frame was disabled beforehand,
    // so it has to come out of the question unchanged.
    EnableWindow(frame.hwnd(), FALSE);
    // A null text is matched as an empty one, and a null caption is recorded as "Error".
    ui.expectMessageBox("", IDOK);
    EXPECT_EQ(MessageBox(frame.hwnd(), nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(ui.questions().back().caption, "Error");
    EXPECT_FALSE(IsWindowEnabled(frame.hwnd())) << "a window disabled before stays disabled";
    EnableWindow(frame.hwnd(), TRUE);

    // No owner at all.
    ui.expectMessageBox(HasSubstr("went"), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "It went wrong", "Corvida", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(ui.questions().back().owner, nullptr);
}

TEST_F(ScriptedQuestions, StaleOwnerAsksNothing) {
    HWND gone = nullptr;
    {
        // The window is destroyed at the end of this block, which leaves a handle that no longer
        // names a window.
        RecordingWnd window;
        gone = window.hwnd();
    }
    // The answer 0 is no button's number. The question is dropped before it reaches the script, so
    // no expectation is needed and none is recorded.
    EXPECT_EQ(MessageBox(gone, "text", "caption", MB_OK), 0);
    ui::FileRequest request;
    request.owner = gone;
    EXPECT_FALSE(ui::AskFile(request).ok);
    EXPECT_TRUE(ui.questions().empty());
}

// A question asked while another is being answered is answered in its own nested loop.
TEST_F(ScriptedQuestions, QuestionsNestInsideAnswers) {
    RecordingWnd frame(Options().Style(kTop));
    int inner = 0;
    ui.expectMessageBox("Outer", [&](const ui::MessageBoxRequest&) {
        // One loop is open here, that of the outer box; the inner one starts with the next call
        // and is over when it returns.
        EXPECT_EQ(win::OpenLoopCount(), 1);
        inner = MessageBox(frame.hwnd(), "Inner", nullptr, MB_RETRYCANCEL);
        return IDOK;
    });
    ui.expectMessageBox("Inner", IDRETRY);
    EXPECT_EQ(MessageBox(frame.hwnd(), "Outer", nullptr, MB_OKCANCEL), IDOK);
    EXPECT_EQ(inner, IDRETRY);
    // Questions are recorded in the order they were asked, so the outer one comes first although
    // the inner one is answered before it.
    ASSERT_EQ(ui.questions().size(), 2u);
    EXPECT_EQ(ui.questions()[0].text, "Outer");
    EXPECT_EQ(ui.questions()[1].text, "Inner");
    // The inner box finds the frame already disabled and leaves it so; the outer box enables it
    // when its own loop ends.
    EXPECT_TRUE(IsWindowEnabled(frame.hwnd()));
    EXPECT_EQ(win::OpenLoopCount(), 0);
}

TEST_F(ScriptedQuestions, UnexpectedQuestionsFailAndAreCancelled) {
    int answer = 0;
    // The macro runs the statement and passes when it causes exactly one non-fatal failure that
    // contains the text. The call still returns, so its answer can be checked: an unexpected box
    // gets the cancel answer of its style, here IDCANCEL, and IDNO for the Yes/No box below.
    EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Surprise", "Corvida", MB_YESNOCANCEL),
                            "unexpected message box \"Surprise\"");
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Surprise", "Corvida", MB_YESNO),
                            "expected no more");
    EXPECT_EQ(answer, IDNO);

    // A question of another kind, or another text, leaves the expectation for its own question.
    ui.expectFile("/tmp/x.onb");
    EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Surprise", nullptr, MB_OK),
                            "the test expected a file dialog");
    EXPECT_EQ(answer, IDOK);
    // The file expectation was not used up by the message box. It is dropped here, or it would
    // still be first in line for the next question.
    ui.reset();
    ui.expectMessageBox("Delete the entry?", IDYES);
    EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Delete the notebook?", nullptr, MB_YESNO),
                            "Delete the entry?");
    EXPECT_EQ(answer, IDNO);
    // The box with the wrong text was cancelled without using the expectation, so the right
    // question can still take it on the next line.
    EXPECT_EQ(ui.pending(), 1u);
    EXPECT_EQ(MessageBox(nullptr, "Delete the entry?", nullptr, MB_YESNO), IDYES);

    // An answer the box has no button for.
    ui.expectMessageBox("Done.", IDYES);
    EXPECT_NONFATAL_FAILURE(answer = MessageBox(nullptr, "Done.", nullptr, MB_OK), "is not a button");
    // The scripted IDYES is discarded, and the cancel answer of an OK box is IDOK.
    EXPECT_EQ(answer, IDOK);
}

TEST_F(ScriptedQuestions, UnusedExpectationsFailTheTest) {
    ui.expectMenuChoice(5);
    // The check reports what is left and also clears it, so the count is 0 afterwards and the same
    // expectation is not reported twice.
    EXPECT_NONFATAL_FAILURE(ui.verifyAllUsed(), "a pop-up menu answered 5, which was never asked");
    EXPECT_EQ(ui.pending(), 0u);
}

TEST_F(ScriptedQuestions, ButtonsAndCancelAnswersOfEachStyle) {
    struct Case {
        UINT style;
        std::vector<int> buttons;
        int cancel;
    };
    // Only the button type in the style counts here; icon and default-button bits change nothing.
    // A type that is not known, such as 0xF, gets a single OK button. Without a Cancel button the
    // answer is Abort, No or OK, depending on the type.
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
        {0x0000000F, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::MessageBoxButtons(c.style), c.buttons) << std::hex << c.style;
        EXPECT_EQ(ui::MessageBoxCancelAnswer(c.style), c.cancel) << std::hex << c.style;
    }
    // No answer is named: the cancel answer follows from the style of the box that is asked, here
    // IDABORT.
    ui.expectCancel(QuestionKind::MessageBox);
    EXPECT_EQ(MessageBox(nullptr, "Stop?", nullptr, MB_ABORTRETRYIGNORE), IDABORT);
}

TEST(FileFilters, WindowsFilterTextsBecomeEntries) {
    const auto filters =
        ui::ParseFileFilter("Corvida Notebook (*.onb)|*.onb|Text|*.txt; *.csv |Broken||Ignored|*.x||");
    // The text is read in pairs. Blanks around the patterns "*.txt" and "*.csv" are cut. "Broken"
    // is followed by an empty pattern, which ends the list, so "Ignored" is not read and two
    // entries remain.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Corvida Notebook (*.onb)");
    EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.onb"});
    EXPECT_EQ(filters[1].description, "Text");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.txt", "*.csv"}));
    EXPECT_TRUE(ui::ParseFileFilter("").empty());
    EXPECT_TRUE(ui::ParseFileFilter("Only a description").empty());
    EXPECT_EQ(ui::ParseFileFilter("All|*.*").size(), 1u) << "the closing bars may be missing";
    EXPECT_TRUE(ui::ParseFileFilter("All||*.*").empty()) << "a description without patterns is dropped";

    EXPECT_EQ(ui::FileExtension("/data/run.onb"), "onb");
    // A dot in a folder name does not count: the last part of the path is looked at, and "run" has
    // none.
    EXPECT_EQ(ui::FileExtension("/data.d/run"), "");
    // A backslash separates folders too, and the text after the last dot is taken, so "tar.gz"
    // gives "gz".
    EXPECT_EQ(ui::FileExtension("C:\\data\\run.tar.gz"), "gz");
    // A name that begins with its one dot has no extension.
    EXPECT_EQ(ui::FileExtension("/home/.profile"), "");
}

class ScriptedFiles : public testing::Session {
protected:
    // The two files exist so that answers can satisfy OFN_FILEMUSTEXIST. mkdtemp fills in the name
    // in place, so the pattern is a local array and the folder differs from test to test.
    void SetUp() override {
        Session::SetUp();
        char pattern[] = "/tmp/corvida-ui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::ofstream(folder_ / "one.onb") << "x";
        std::ofstream(folder_ / "two.onb") << "x";
    }
    // The folder goes with everything in it, including files a test might add.
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Session::TearDown();
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    std::filesystem::path folder_;
};

// Three filters, numbered from 1: an answer may name 1 to 3, or 0 to leave the dialog's filter as
// it is.
constexpr const char* kFilter = "Corvida Notebook|*.onb|Template Notebook|*.ont|All Files|*.*||";

TEST_F(ScriptedFiles, OpenDialogAnswersThePathAndTheFilterChosen) {
    RecordingWnd frame(Options().Style(kTop));
    ui::FileRequest request;
    request.owner = frame.hwnd();
    request.filter = kFilter;
    request.filterIndex = 2;
    request.defaultExtension = "onb";
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    // The request starts at filter 2 and the answer picks 3, so the index that comes back must be
    // the user's.
    ui.expectFile(Path("one.onb"), 3);
    ui::FileAnswer answer = ui::AskFile(request);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.path(), Path("one.onb"));
    EXPECT_EQ(answer.filterIndex, 3u);
    EXPECT_EQ(answer.extension, "onb");
    const Question& q = ui.questions().back();
    EXPECT_EQ(q.kind, QuestionKind::File);
    // The style of a file question is its flags: 0x1000 for OFN_FILEMUSTEXIST, 0x4 for
    // OFN_HIDEREADONLY and 0x2 for OFN_OVERWRITEPROMPT make 0x1006.
    EXPECT_EQ(q.style, 0x1006u);
    EXPECT_FALSE(q.ownerEnabled);
    // The request is kept in a variant, so std::get must name the type that fits the kind of
    // question; another type throws.
    EXPECT_EQ(std::get<ui::FileRequest>(q.request).filter, kFilter);
    EXPECT_TRUE(IsWindowEnabled(frame.hwnd()));

    // Filter index 0 keeps the one the dialog started with; a name typed without extension
    // finds the file with the default one.
    ui.expectFile(Path("two"));
    answer = ui::AskFile(request);
    EXPECT_EQ(answer.path(), Path("two.onb"));
    EXPECT_EQ(answer.filterIndex, 2u);

    ui.expectCancel(QuestionKind::File);
    answer = ui::AskFile(request);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.paths.empty());
    // A cancelled dialog gives no paths but still reports the filter it started with.
    EXPECT_EQ(answer.filterIndex, 2u);
}

TEST_F(ScriptedFiles, WhatTheDialogWouldRefuseFailsTheTest) {
    ui::FileRequest request;
    request.filter = kFilter;
    request.flags = OFN_FILEMUSTEXIST;
    // An answer that is refused uses up its expectation. The next one is therefore tried alone,
    // with the request as changed in between.
    ui.expectFile(Path("missing.onb"));
    ui::FileAnswer answer;
    EXPECT_NONFATAL_FAILURE(answer = ui::AskFile(request), "takes existing files only");
    EXPECT_FALSE(answer.ok);

    // A save dialog may name a new file, so the folder is now what has to exist.
    request.open = false;
    request.flags = OFN_PATHMUSTEXIST;
    ui.expectFile(Path("no-folder/new.onb"));
    EXPECT_NONFATAL_FAILURE(answer = ui::AskFile(request), "existing folders only");
    EXPECT_FALSE(answer.ok);

    // The request lacks OFN_ALLOWMULTISELECT, so two files are one too many.
    ui.expectFiles({Path("one.onb"), Path("two.onb")});
    EXPECT_NONFATAL_FAILURE(answer = ui::AskFile(request), "takes one file, not 2");

    ui.expectFile(Path("new.onb"), 4);
    EXPECT_NONFATAL_FAILURE(answer = ui::AskFile(request), "has 3 filters, not 4");
}

TEST_F(ScriptedFiles, SaveAddsTheDefaultExtensionAndOpenMayTakeSeveralFiles) {
    ui::FileRequest save;
    save.open = false;
    save.defaultExtension = "onb";
    ui.expectFile(Path("report"));
    EXPECT_EQ(ui::AskFile(save).path(), Path("report.onb"));
    // A name typed with an extension keeps it: the default is added to "report" but not to
    // "report.txt".
    ui.expectFile(Path("report.txt"));
    EXPECT_EQ(ui::AskFile(save).extension, "txt");

    ui::FileRequest open;
    open.flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    ui.expectFiles({Path("one.onb"), Path("two.onb")});
    const ui::FileAnswer answer = ui::AskFile(open);
    EXPECT_EQ(answer.paths, (std::vector<std::string>{Path("one.onb"), Path("two.onb")}));
    EXPECT_EQ(answer.filterIndex, 0u) << "no filters";
}

TEST(FileFilters, APatternGivesUpToThreeCharactersOfExtension) {
    // The pattern must begin with "*." and have plain characters after it; a wildcard there, as in
    // "*.x?z", gives nothing. Of several patterns the first counts, and "html" is cut to "htm".
    const std::pair<const char*, const char*> cases[] = {
        {"*.csv", "csv"}, {"*.html", "htm"}, {"*.c", "c"}, {"*.txt;*.prn", "txt"}, {"*.*", ""}, {"*.x?z", ""},
        {"data.csv", ""}, {"*.", ""},        {"", ""},     {"*csv", ""},
    };
    for (const auto& [pattern, extension] : cases)
        EXPECT_EQ(ui::FilterPatternExtension(pattern), extension) << pattern;
}

TEST_F(ScriptedFiles, TheDefaultExtensionMayFollowTheChosenFilter) {
    struct Case {
        DWORD filterIndex;
        const char* typed;
        const char* path;
    } cases[] = {
        {0, "table", "table.txt"}, // the filter shown first
        {2, "table", "table.htm"}, // cut to three characters
        {3, "table", "table"},     // all files: no extension to add
        {2, "table.dat", "table.dat"},
    };
    for (const Case& c : cases) {
        ui::FileRequest save;
        save.open = false;
        save.filter = "Text|*.txt|Web Page|*.html|All Files|*.*||";
        // This extension must not turn up in a result. With extensionFromFilter the chosen filter
        // decides alone, so "table" under All Files stays "table" and does not become "table.onb".
        save.defaultExtension = "onb";
        save.extensionFromFilter = true;
        ui.expectFile(Path(c.typed), c.filterIndex);
        EXPECT_EQ(ui::AskFile(save).path(), Path(c.path)) << c.filterIndex << " " << c.typed;
    }
}

TEST_F(ScriptedQuestions, ColourFontAndPrintQuestions) {
    ui::ColorRequest color;
    color.color = RGB(1, 2, 3);
    color.customColors[0] = RGB(9, 9, 9);
    ui.expectColor(RGB(200, 100, 50));
    ui::ColorAnswer colorAnswer = ui::AskColor(color);
    EXPECT_TRUE(colorAnswer.ok);
    EXPECT_EQ(colorAnswer.color, RGB(200, 100, 50));
    EXPECT_EQ(colorAnswer.customColors[0], RGB(9, 9, 9));
    // The recorded request is the one the dialog is shown with, after the flags were applied, so
    // the RGB(1, 2, 3) set above appears there as 0.
    EXPECT_EQ(std::get<ui::ColorRequest>(ui.questions().back().request).color, 0u)
        << "without CC_RGBINIT the dialog starts at black";
    color.flags = CC_RGBINIT;
    ui.expectCancel(QuestionKind::Color);
    colorAnswer = ui::AskColor(color);
    EXPECT_FALSE(colorAnswer.ok);
    // A cancelled question answers with the colour the dialog started at, so the caller's colour
    // is kept.
    EXPECT_EQ(colorAnswer.color, RGB(1, 2, 3));
    EXPECT_EQ(std::get<ui::ColorRequest>(ui.questions().back().request).color, RGB(1, 2, 3));

    // The short form starts at the colour it is given and keeps it when cancelled.
    COLORREF chosen = RGB(4, 5, 6);
    ui.expectCancel(QuestionKind::Color);
    // The colour is passed by reference and changed only when the dialog is accepted; the return
    // value tells which happened.
    EXPECT_FALSE(ui::ChangeColor(nullptr, chosen));
    EXPECT_EQ(std::get<ui::ColorRequest>(ui.questions().back().request).color, RGB(4, 5, 6));
    EXPECT_EQ(chosen, RGB(4, 5, 6));
    ui.expectColor(RGB(7, 8, 9));
    EXPECT_TRUE(ui::ChangeColor(nullptr, chosen));
    EXPECT_EQ(chosen, RGB(7, 8, 9));

    ui::FontRequest font;
    // The values are face, height, weight, italic, underline, strike-out and colour. The scripted
    // answer below differs in each of them, so the checks can tell which ones were taken over.
    font.font = {"Arial", -13, 400, false, true, false, RGB(0, 0, 255)};
    font.flags = CF_INITTOLOGFONTSTRUCT;
    ui.expectFont({"Courier", -16, 700, true, false, true, RGB(255, 0, 0)});
    // Face, height, weight and italic come from the answer, while the effects come from the
    // request: underline stays on and the colour stays blue.
    ui::FontAnswer fontAnswer = ui::AskFont(font);
    EXPECT_TRUE(fontAnswer.ok);
    EXPECT_EQ(fontAnswer.font.face, "Courier");
    EXPECT_EQ(fontAnswer.font.height, -16);
    EXPECT_EQ(fontAnswer.font.weight, 700);
    EXPECT_TRUE(fontAnswer.font.italic);
    EXPECT_TRUE(fontAnswer.font.underline) << "without CF_EFFECTS underline, strike-out and colour stay";
    EXPECT_FALSE(fontAnswer.font.strikeOut);
    EXPECT_EQ(fontAnswer.font.color, RGB(0, 0, 255));
    EXPECT_EQ(ui.questions().back().text, "Arial");
    // With this flag the dialog offers the effects too, so the same scripted answer now switches
    // underline off and strike-out on and sets the colour to red.
    font.flags |= CF_EFFECTS;
    ui.expectFont({"Courier", -16, 700, true, false, true, RGB(255, 0, 0)});
    fontAnswer = ui::AskFont(font);
    EXPECT_FALSE(fontAnswer.font.underline);
    EXPECT_TRUE(fontAnswer.font.strikeOut);
    EXPECT_EQ(fontAnswer.font.color, RGB(255, 0, 0));

    ui::PrintRequest print;
    print.flags = PD_USEDEVMODECOPIES | PD_NOSELECTION;
    print.minPage = 1;
    print.maxPage = 5;
    print.fromPage = 1;
    print.toPage = 5;
    // The answer gives the output file, the copies and the first and last page. A file name adds
    // PD_PRINTTOFILE, and a page range adds PD_PAGENUMS.
    ui.expectPrint({"/tmp/out.pdf", 2, 2, 9});
    ui::PrintAnswer printAnswer = ui::AskPrint(print);
    EXPECT_TRUE(printAnswer.ok);
    EXPECT_EQ(printAnswer.flags, PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_PAGENUMS | PD_PRINTTOFILE);
    EXPECT_EQ(printAnswer.fromPage, 2);
    // The script asks for pages 2 to 9, and the request's maxPage of 5 limits the end.
    EXPECT_EQ(printAnswer.toPage, 5) << "pages past the last one are not printed";
    EXPECT_EQ(printAnswer.copies, 2);
    EXPECT_EQ(printAnswer.outputFile, "/tmp/out.pdf");
    // The recorded style is the flags of the request, without the two bits added to the answer.
    EXPECT_EQ(ui.questions().back().style, PD_USEDEVMODECOPIES | PD_NOSELECTION);

    print.flags |= PD_NOPAGENUMS;
    // The answer still names pages 2 to 3, which a dialog with PD_NOPAGENUMS could not have given,
    // so it is refused and the question fails.
    ui.expectPrint({"", 0, 2, 3});
    EXPECT_NONFATAL_FAILURE(printAnswer = ui::AskPrint(print), "offers no page range");
    EXPECT_FALSE(printAnswer.ok);
}

TEST_F(ScriptedQuestions, PopupMenuChoice) {
    RecordingWnd frame(Options().Style(kTop));
    const std::vector<ui::MenuItem> items{
        {1033, "What's This?", 0, {}},
        {0, "", win::kMenuSeparator, {}},
        {1032, "Custom Color...", win::kMenuGrayed, {}},
        {0, "More", win::kMenuPopup, {{2001, "&Inside\tCtrl+I", win::kMenuChecked, {}}}},
    };
    // It starts as false and is set at the idle report, so true shows that the owner was enabled
    // while the menu was open.
    bool enabledDuringMenu = false;
    std::size_t idle = 0;
    frame.setHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ENTERIDLE) {
            EXPECT_EQ(wParam, MSGF_MENU);
            enabledDuringMenu = IsWindowEnabled(frame.hwnd()) != FALSE;
            ++idle;
        }
        return std::nullopt;
    });
    // The item sits in the submenu "More", so the choice is looked up through the whole tree of
    // items.
    ui.expectMenuChoice(2001);
    EXPECT_EQ(ui::ChooseMenuItem(frame.hwnd(), items, POINT{40, 50}), 2001u);
    EXPECT_EQ(idle, 1u);
    EXPECT_TRUE(enabledDuringMenu) << "a menu does not disable its owner";
    const auto& request = std::get<ui::MenuRequest>(ui.questions().back().request);
    EXPECT_EQ(request.point.x, 40);
    EXPECT_EQ(request.items.size(), 4u);

    ui.expectMenuChoice(0);
    EXPECT_EQ(ui::ChooseMenuItem(frame.hwnd(), items, POINT{}), 0u);

    // The item exists but is grayed, so it cannot be chosen. chosen starts at 7 so that the 0
    // below must come from the call.
    ui.expectMenuChoice(1032);
    UINT chosen = 7;
    EXPECT_NONFATAL_FAILURE(chosen = ui::ChooseMenuItem(frame.hwnd(), items, POINT{}), "no item 1032");
    EXPECT_EQ(chosen, 0u);

    EXPECT_EQ(ui::ChooseMenuItem(frame.hwnd(), {}, POINT{}), 0u) << "an empty menu asks nothing";
    EXPECT_TRUE(ui::IsChoosableMenuItem(items, 1033));
    // Separators and submenu titles have id 0, and 0 is the answer for no choice, so it does not
    // count as an item.
    EXPECT_FALSE(ui::IsChoosableMenuItem(items, 0));
}

// A modal window of the test's own, in a dialog loop that announces it at its first idle
// time, as the class library's DoModal does.
class ModalWindow {
public:
    // The window's handler captures this, so the object has to stay where it was made for as long
    // as the window lives. With listensToCancel false, IDOK is the one command that ends the loop.
    ModalWindow(HWND owner, bool listensToCancel)
        : window_(Options()
                      .Style(WS_POPUP | WS_CAPTION | WS_VISIBLE)
                      .Parent(owner)
                      .OnMessage([this, listensToCancel](HWND, UINT message, WPARAM wParam,
                                                         LPARAM) -> std::optional<LRESULT> {
                          // loop_ is set only while DoModal runs, so a command that arrives at
                          // another time is left to the window's usual handling.
                          if (message == WM_COMMAND && loop_ && (LOWORD(wParam) == IDOK || listensToCancel)) {
                              loop_->End(LOWORD(wParam));
                              return 0;
                          }
                          return std::nullopt;
                      })),
          owner_(owner) {}

    int DoModal(UINT templateId) {
        win::ModalLoop loop(win::LoopKind::Dialog, owner_, window_.hwnd());
        // The loop is a local object. The pointer is set before Run, so that commands can reach
        // it, and cleared before the loop is destroyed.
        loop_ = &loop;
        // Announcing at the first idle time means that the script runs with the loop already open,
        // where a command sent by it can end the loop. The reference captures hold because the
        // callback runs inside Run.
        loop.AtFirstIdle([&] { ui::AnnounceDialog(templateId, window_.hwnd(), loop); });
        const int result = loop.Run();
        loop_ = nullptr;
        return result;
    }

    HWND hwnd() const { return window_.hwnd(); }

private:
    RecordingWnd window_;
    HWND owner_;
    win::ModalLoop* loop_ = nullptr;
};

TEST_F(ScriptedQuestions, DialogScriptsRunOnTheLiveDialog) {
    RecordingWnd frame(Options().Style(kTop));
    ModalWindow dialog(frame.hwnd(), true);
    HWND seen = nullptr;
    ui.expectDialog(269, [&](HWND hwnd) {
        seen = hwnd;
        // The owner has already had its idle report when the script is called.
        EXPECT_EQ(frame.count(WM_ENTERIDLE), 1u);
        // SendMessage calls the window's handler directly, so the loop has been told to end with
        // IDOK by the time the script returns.
        SendMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(269), IDOK);
    EXPECT_EQ(seen, dialog.hwnd());
    const Question& q = ui.questions().back();
    EXPECT_EQ(q.kind, QuestionKind::Dialog);
    // For a dialog question the style holds the template number, and the answer is the loop's
    // result, 1 for IDOK.
    EXPECT_EQ(q.style, 269u);
    EXPECT_EQ(q.owner, frame.hwnd());
    EXPECT_EQ(q.answer, 1);
}

TEST_F(ScriptedQuestions, DialogLeftOpenOrUnexpectedIsCancelled) {
    RecordingWnd frame(Options().Style(kTop));
    ModalWindow dialog(frame.hwnd(), true);
    // The script returns without sending a command. That is reported as a failure, and the dialog
    // is then cancelled so that DoModal can return.
    ui.expectDialog(269, [](HWND) {});
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(269), "returned with the dialog still open");
    EXPECT_EQ(result, IDCANCEL);

    // This window ignores the Cancel command. AnnounceDialog is also given the loop, so the loop
    // can be ended directly with IDCANCEL.
    ModalWindow deaf(frame.hwnd(), false);
    EXPECT_NONFATAL_FAILURE(result = deaf.DoModal(306), "unexpected dialog of template 306");
    EXPECT_EQ(result, IDCANCEL) << "a dialog that ignores Cancel has its loop ended";

    // The dialog of template 227 does not use up this expectation; the call for 269 further down
    // still finds it and runs its script.
    ui.expectDialog(269, [](HWND hwnd) { SendMessage(hwnd, WM_COMMAND, IDOK, 0); });
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(227), "expected a dialog of template 269");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.DoModal(269), IDOK);

    // A cancel expectation names just the kind of question, so it fits a dialog of template 230
    // without giving the number.
    ui.expectCancel(QuestionKind::Dialog);
    EXPECT_EQ(dialog.DoModal(230), IDCANCEL);
}

} // namespace
