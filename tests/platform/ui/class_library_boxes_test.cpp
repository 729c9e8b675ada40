// The class library's message boxes reach the platform's MessageBox unless the application
// takes them over.
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

namespace {

using testing::RecordingWnd;

class ClassLibraryBoxes : public testing::Session {};

TEST_F(ClassLibraryBoxes, AfxMessageBoxAsksThroughThePlatform) {
    RecordingWnd frame(RecordingWnd::Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // AfxMessageBox is given no owner. The focus makes this frame the active window, and that is
    // the owner the recorded question must show.
    SetFocus(frame.hwnd());
    ui.expectMessageBox("Keep going?", IDNO);
    EXPECT_EQ(AfxMessageBox("Keep going?", MB_YESNO | MB_ICONQUESTION), IDNO);
    const testing::Question& q = ui.questions().back();
    EXPECT_EQ(q.caption, "Corvida");
    EXPECT_EQ(q.style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(q.owner, frame.hwnd()) << "the active window";
    EXPECT_FALSE(q.ownerEnabled);

    // This form takes a string id: the text expected here is the one the id stands for.
    ui.expectMessageBox("Failed to create empty document.", IDOK);
    EXPECT_EQ(AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC), IDOK);
}

TEST_F(ClassLibraryBoxes, ExceptionsReportThroughTheBox) {
    // The message is made from the cause and the file name; the -1 gives no system error.
    CFileException missing(CFileException::fileNotFound, -1, "/data/run.onb");
    ui.expectMessageBox("/data/run.onb was not found.", IDOK);
    EXPECT_EQ(missing.ReportError(MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(ui.questions().back().style, MB_OK | MB_ICONEXCLAMATION);

    CUserException silent;
    // The exception carries no text of its own, so ReportError falls back to a fixed sentence.
    ui.expectMessageBox("No error message is available.", IDOK);
    silent.ReportError();
}

int handled = 0;
// Returning the help id as the answer lets the test see which id arrived: 42 when it is passed,
// the prompt's own id when none is.
int Handler(const char*, UINT nType, UINT nIDHelp) {
    ++handled;
    return static_cast<int>(nIDHelp);
}

TEST_F(ClassLibraryBoxes, AnInstalledHandlerTakesOver) {
    handled = 0;
    const AfxMessageBoxHandler previous = AfxSetMessageBoxHandler(&Handler);
    EXPECT_EQ(AfxMessageBox("x", MB_OK, 42), 42);
    EXPECT_EQ(AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC), static_cast<int>(AFX_IDP_FAILED_TO_CREATE_DOC))
        << "the prompt's id is the help context";
    EXPECT_EQ(handled, 2);
    EXPECT_TRUE(ui.questions().empty());
    // Installing a handler returns the one it replaces, so this restores the former handler and
    // checks the swap in one step.
    EXPECT_EQ(AfxSetMessageBoxHandler(previous), &Handler);
}

} // namespace
