// The notebook's child frames in the started application: title and menu of a child frame,
// its close box, help, and the notebook frame's size.
#include "frame_scenario.h"

#include "app/main_frame.h"
#include "app/mdi_frame_brat.h"
#include "app/mdi_frame_browser.h"
#include "app/notebook_app.h"
#include "platform/classlib/document.h"
#include "platform/classlib/view.h"
#include "platform/win/help.h"
#include "platform/win/resources.h"
#include "util/process_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A frame resource of the test: a string, and neither menu nor accelerators.
constexpr UINT kTestFrame = 40500;

// Has no behaviour of its own; it must only be dynamically creatable, since a document template
// makes its document, frame and view from their runtime classes.
class CFramesTestDoc : public CDocument {
    DECLARE_DYNCREATE(CFramesTestDoc)
};
IMPLEMENT_DYNCREATE(CFramesTestDoc, CDocument)

class CFramesTestView : public CView {
    DECLARE_DYNCREATE(CFramesTestView)
public:
    // CView leaves OnDraw pure virtual, so the view could not be created without this override.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CFramesTestView, CView)

class ChildFrames : public testing::FrameScenario {
protected:
    void SetUp() override {
        testing::FrameScenario::SetUp();
        // The string holds the parts of a document template string, split at \n: the first is the
        // frame title, the second the document name. It is in place before any template with
        // kTestFrame is built.
        win::AddResourceScript("cvd32", "mdi_frames_test.rc",
                               "STRINGTABLE\nBEGIN\n    40500 \"Test Frame\\nTest document\"\nEND\n");
        StartProgram();
        // The tests name their child frame "frame", which hides the fixture's member of that name;
        // this copy keeps the main frame within reach.
        mainFrame = frame;
    }
    // Closes the document while docTemplate still exists, as members are destroyed only after
    // TearDown. A test whose document has already closed must set doc to null first.
    void TearDown() override {
        if (doc)
            doc->OnCloseDocument();
        testing::pump();
        testing::FrameScenario::TearDown();
    }

    // A document of a template of the test, in a frame of that class.
    template <class Frame>
    Frame* OpenFrame(CRuntimeClass* frameClass) {
        // The template is kept in the fixture, not in the application's list, and has to outlive
        // the document made from it. A second call would replace it, so a test calls OpenFrame
        // once.
        docTemplate = std::make_unique<CMultiDocTemplate>(kTestFrame, RUNTIME_CLASS(CFramesTestDoc),
                                                          frameClass, RUNTIME_CLASS(CFramesTestView));
        doc = docTemplate->OpenDocumentFile(nullptr);
        testing::pump();
        if (!doc)
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        // Null when the document has no view or its frame is not of the class asked for, so
        // callers assert the result before using it.
        return pos ? dynamic_cast<Frame*>(doc->GetNextView(pos)->GetParentFrame()) : nullptr;
    }

    CMDIFrameWnd* mainFrame = nullptr;
    std::unique_ptr<CMultiDocTemplate> docTemplate;
    // Not owned: the document deletes itself when it is closed, and a null here tells TearDown
    // that there is nothing left to close.
    CDocument* doc = nullptr;
};

TEST_F(ChildFrames, AChildFrameWithoutATemplateMenuShowsTheSharedMenu) {
    OMDIFrameBrat* frame = OpenFrame<OMDIFrameBrat>(RUNTIME_CLASS(OMDIFrameBrat));
    ASSERT_NE(frame, nullptr);
    // The test's resource has no menu, so the template brings none. This is the precondition for
    // the frame falling back on the application's shared menu.
    ASSERT_EQ(docTemplate->m_hMenuShared, nullptr);
    const HMENU shared = GetNotebookApp()->GetSharedMenu();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(frame->m_hMenuShared, shared);
    EXPECT_EQ(GetMenu(mainFrame->m_hWnd), shared) << "the active child's menu is on the bar";

    // The title is the first part of the resource's string and does not name the document.
    EXPECT_EQ(TextOf(frame), "Test Frame");
    // Without FWS_ADDTOTITLE the class library does not work the document's name into the title,
    // so it stays "Test Frame".
    EXPECT_EQ(frame->GetStyle() & FWS_ADDTOTITLE, 0u);
    EXPECT_EQ(frame->m_nIDHelp, kTestFrame);
}

TEST_F(ChildFrames, TheCloseBoxIssuesFileClose) {
    OMDIFrameBrat* frame = OpenFrame<OMDIFrameBrat>(RUNTIME_CLASS(OMDIFrameBrat));
    ASSERT_NE(frame, nullptr);
    const HWND handle = frame->m_hWnd;
    SendMessage(handle, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(handle)) << "the frame is not destroyed directly";
    MSG msg;
    // The close box has only posted a command to the main frame so far. PM_NOREMOVE leaves it in
    // the queue, since the pump below must still deliver it for the document to close.
    ASSERT_TRUE(PeekMessage(&msg, mainFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, ID_FILE_CLOSE);
    EXPECT_EQ(msg.lParam, 0);

    // File Close reaches the document, which closes with its frame.
    testing::pump();
    EXPECT_FALSE(IsWindow(handle));
    // A null first position means that the template has no open document any more.
    EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr);
    // The document is gone; TearDown would otherwise call OnCloseDocument on a deleted object.
    doc = nullptr;
}

TEST_F(ChildFrames, HelpInAChildFrameFollowsAPendingMessageBox) {
    OMDIFrameBrat* frame = OpenFrame<OMDIFrameBrat>(RUNTIME_CLASS(OMDIFrameBrat));
    ASSERT_NE(frame, nullptr);
    win::ClearHelpRequests();
    SetHelpContextProperty(4321);
    EXPECT_EQ(SendMessage(frame->m_hWnd, WM_COMMANDHELP, 0, 0), 1);
    // Cleared so that the second request below goes the ordinary way and is answered with the
    // frame's own id instead of 4321.
    SetHelpContextProperty(0);
    ASSERT_EQ(win::HelpRequests().size(), 1u);
    EXPECT_EQ(win::HelpRequests()[0].command, HELP_CONTEXT);
    EXPECT_EQ(win::HelpRequests()[0].data, 4321u);

    // Without one, the class library's help for the frame.
    EXPECT_EQ(SendMessage(frame->m_hWnd, WM_COMMANDHELP, 0, 0), 1);
    ASSERT_EQ(win::HelpRequests().size(), 2u);
    EXPECT_EQ(win::HelpRequests()[1].data, HID_BASE_RESOURCE + kTestFrame);
}

TEST_F(ChildFrames, TheNotebookFrameOpensAtAndKeepsItsLeastSize) {
    OMDIFrameBrowser* frame = OpenFrame<OMDIFrameBrowser>(RUNTIME_CLASS(OMDIFrameBrowser));
    ASSERT_NE(frame, nullptr);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 340);
    EXPECT_EQ(rect.Height(), 340);

    // Below the limit in both directions: 200 by 100 has to come out as 340 by 340. The later 500
    // by 400 is taken unchanged, so 340 is a lower bound and not a fixed size.
    frame->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    testing::pump();
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 340);
    EXPECT_EQ(rect.Height(), 340);
    frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    testing::pump();
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 500);
    EXPECT_EQ(rect.Height(), 400);

    // Starts zeroed, so the two 340s can only have been filled in while the message was handled.
    MINMAXINFO info{};
    SendMessage(frame->m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 340);
    EXPECT_EQ(info.ptMinTrackSize.y, 340);
}

TEST_F(ChildFrames, TheNotebookFrameIsTitledWithItsDocument) {
    OMDIFrameBrowser* frame = OpenFrame<OMDIFrameBrowser>(RUNTIME_CLASS(OMDIFrameBrowser));
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetStyle() & FWS_ADDTOTITLE, 0u);
    doc->SetTitle("Book1.onb");
    testing::pump();
    // Here the title is the document's name alone; the "Test Frame" of the resource string does
    // not appear in it.
    EXPECT_EQ(TextOf(frame), "Book1.onb");
}

} // namespace

// Child frames opened one after another are placed by the client where there is room; each is
// moved back wholly into the client's view where that room runs past its edge.
TEST_F(ChildFrames, NewChildFramesOpenWhollyInsideTheClient) {
    CRect client;
    ::GetClientRect(mainFrame->m_hWndMDIClient, &client);
    ASSERT_FALSE(client.IsRectEmpty());
    // These documents stay out of the fixture's doc and docTemplate, so the test closes them
    // itself.
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates;
    std::vector<CDocument*> docs;
    for (int i = 0; i < 4; ++i) {
        templates.push_back(std::make_unique<CMultiDocTemplate>(kTestFrame, RUNTIME_CLASS(CFramesTestDoc),
                                                                RUNTIME_CLASS(OMDIFrameBrat),
                                                                RUNTIME_CLASS(CFramesTestView)));
        CDocument* opened = templates.back()->OpenDocumentFile(nullptr);
        ASSERT_NE(opened, nullptr);
        docs.push_back(opened);
        testing::pump();
        POSITION pos = opened->GetFirstViewPosition();
        CFrameWnd* child = opened->GetNextView(pos)->GetParentFrame();
        CRect rect;
        child->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates while the client rectangle starts at 0,0 of
        // the MDI client, so both corners are converted before the edges are compared.
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        for (POINT& corner : corners)
            ::ScreenToClient(mainFrame->m_hWndMDIClient, &corner);
        rect.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_GE(rect.left, client.left);
        EXPECT_GE(rect.top, client.top);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
    }
    // Closes the documents before the local templates they came from are destroyed at the end of
    // the test.
    for (CDocument* opened : docs)
        opened->OnCloseDocument();
    testing::pump();
}
