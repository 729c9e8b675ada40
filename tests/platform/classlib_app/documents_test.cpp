// Documents in the application: templates that cannot make their classes, opening a path
// that is open already, the recent-file list, closing the main frame, dropped files.
#include "test_app.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/host.h"
#include "platform/win/mdi.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace app_test {
namespace {

using ::testing::HasSubstr;

// Drives document handling through the running application: a test puts files in the temporary
// folder, opens them through the application, a template, a menu command or a drop, then compares
// the documents, child windows, menu and profile that result. Answers to message boxes and file
// choices are queued in `ui` before the call that asks, in the order the questions come. Each test
// calls Start() itself, since options and profile entries that start-up reads must be set first.
// testing::pump() runs pending work before the state is examined.
class Documents : public AppTest {
protected:
    // A document file as the test document writes it.
    std::string WriteDocument(const std::string& name, const char* text) {
        const std::string path = TempPath(name);
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString(text);
        // The archive buffers what it is given, so it is closed first to flush into the file while
        // that is still open.
        ar.Close();
        file.Close();
        return path;
    }
    int ChildCount() const {
        // Walks the siblings under the MDI client window, so it counts child frames whatever
        // documents they show; an empty client gives 0.
        int count = 0;
        for (HWND child = GetWindow(mainFrame()->m_hWndMDIClient, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    }
    std::string Profile(const char* section, const char* key) {
        return app().GetProfileString(section, key).str();
    }
};

TEST_F(Documents, ATemplateWhoseViewIsNotLinkedFailsWith61700AndLeavesNothing) {
    // Must come before Start(), which reads the option while the application sets itself up.
    options().brokenTemplate = true;
    ASSERT_TRUE(Start());
    POSITION pos = app().GetFirstDocTemplatePosition();
    // GetNextDocTemplate returns the template at the position and advances it. The first, working
    // template is skipped here; the next call yields the broken one.
    app().GetNextDocTemplate(pos);
    CDocTemplate* broken = app().GetNextDocTemplate(pos);
    ASSERT_NE(broken, nullptr);
    ui.expectMessageBox("Failed to create empty document.", IDOK);
    EXPECT_EQ(broken->OpenDocumentFile(nullptr), nullptr);
    testing::pump();
    EXPECT_EQ(broken->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(mainFrame()->MDIGetActive(), nullptr);
    // With no child frame left the menu bar is the main frame's own; a template's shared menu here
    // would mean that the failed child had already switched it.
    EXPECT_EQ(GetMenu(mainFrame()->m_hWnd), mainFrame()->m_hMenuDefault);
}

TEST_F(Documents, ADocumentOrFrameClassThatCannotBeMadeFailsTheSameWay) {
    ASSERT_TRUE(Start());
    struct Case {
        CRuntimeClass* doc;
        CRuntimeClass* frame;
    };
    // The first case has no usable document class. In the second the document class is sound and
    // the frame class is not, so the empty document list below also covers a document made before
    // its frame failed.
    const Case cases[] = {
        {RUNTIME_CLASS_NAMED(CNoSuchDocument), RUNTIME_CLASS(CTestChild)},
        {RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS_NAMED(CNoSuchFrame)},
    };
    for (const Case& c : cases) {
        // Allocated with new and handed to the application's template list, which still holds it
        // after the loop; a local object would leave a dangling pointer there.
        auto* pTemplate = new CMultiDocTemplate(kBrokenTemplate, c.doc, c.frame, RUNTIME_CLASS(CTestView));
        app().AddDocTemplate(pTemplate);
        ui.expectMessageBox("Failed to create empty document.", IDOK);
        EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr), nullptr);
        EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
        EXPECT_EQ(ChildCount(), 0);
    }
}

TEST_F(Documents, OpeningAnOpenPathAnswersTheOpenDocument) {
    ASSERT_TRUE(Start());
    const std::string path = WriteDocument("one.tst", "first");
    CDocument* doc = app().OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(static_cast<CTestDoc*>(doc)->m_text, "first");
    EXPECT_EQ(doc->GetTitle(), "one.tst");
    EXPECT_FALSE(doc->IsModified());
    // A new empty document takes the activation, so the later check that the first document is
    // active again proves that opening its path brought it forward.
    app().m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(mainFrame()->GetActiveDocument(), doc);

    // The same file under another spelling of its path.
    const std::string other = folder + "/./sub/../one.tst";
    // In the other spelling "." drops out and "sub" is cancelled by "..", which leaves one.tst in
    // the same folder. Comparing the two paths as plain text would miss the match.
    CDocument* match = nullptr;
    EXPECT_EQ(app().m_pTemplate->MatchDocType(other.c_str(), match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, doc);
    EXPECT_EQ(app().OpenDocumentFile(other.c_str()), doc);
    // The two are one.tst and the empty document; a third would be a duplicate window for the same
    // file.
    EXPECT_EQ(ChildCount(), 2);
    EXPECT_EQ(mainFrame()->GetActiveDocument(), doc) << "its frame comes to the front";
    // This test writes neither file, so the answers rest on the names: "two.TST" has the
    // template's extension whatever its case, "two.txt" has another and rates as a foreign
    // attempt.
    EXPECT_EQ(app().m_pTemplate->MatchDocType(TempPath("two.TST").c_str(), match),
              CDocTemplate::yesAttemptNative);
    EXPECT_EQ(app().m_pTemplate->MatchDocType(TempPath("two.txt").c_str(), match),
              CDocTemplate::yesAttemptForeign);
}

TEST_F(Documents, AFileThatCannotBeReadOpensNothing) {
    ASSERT_TRUE(Start());
    ui.expectMessageBox(HasSubstr("Cannot find this file."), IDOK);
    EXPECT_EQ(app().OpenDocumentFile(TempPath("missing.tst").c_str()), nullptr);
    const std::string path = TempPath("bad.tst");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the open. The file exists, so the failure comes from reading its contents and has a
    // different message from the missing file above.
    std::ofstream(path) << "\xFF\xFF\xFF"; // a length the file does not hold
    ui.expectMessageBox("Unexpected file format.", IDOK);
    EXPECT_EQ(app().OpenDocumentFile(path.c_str()), nullptr);
    testing::pump();
    EXPECT_EQ(app().GetOpenDocumentCount(), 0);
    EXPECT_EQ(ChildCount(), 0);
}

TEST_F(Documents, TheRecentFileListKeepsFourNewestFirstAndIsSavedAtExit) {
    ASSERT_TRUE(Start());
    ASSERT_NE(app().m_pRecentFileList, nullptr);
    std::vector<std::string> paths;
    // Five files go into a list of four. Opened from a to e, they leave e, d, c, b, and a.tst
    // drops out.
    for (const char* name : {"a.tst", "b.tst", "c.tst", "d.tst", "e.tst"}) {
        paths.push_back(WriteDocument(name, name));
        ASSERT_NE(app().OpenDocumentFile(paths.back().c_str()), nullptr);
    }
    // A reference to the live list, so the checks after AddToRecentFileList see the new order
    // without fetching it again.
    const CRecentFileList& list = *app().m_pRecentFileList;
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], paths[4].c_str());
    EXPECT_EQ(list[3], paths[1].c_str()) << "the oldest went";
    // Opening one again moves it to the top.
    app().AddToRecentFileList(paths[2].c_str());
    // c.tst moves from index 2 to 0, e and d each go down one, and b stays at index 3; the size
    // does not grow.
    EXPECT_EQ(list[0], paths[2].c_str());
    EXPECT_EQ(list[1], paths[4].c_str());
    EXPECT_EQ(list[2], paths[3].c_str());

    // The File menu lists them where the "Recent File" item was.
    const std::vector<testing::MenuItemState> file = testing::openMenu(mainFrame(), "File");
    std::vector<UINT> ids;
    for (const testing::MenuItemState& item : file)
        ids.push_back(item.id);
    // Zeros are separators. The four entries have the consecutive ids 57616 to 57619 and sit at
    // indexes 5 to 8, which is why file[5] is the newest and file[8] the oldest.
    EXPECT_EQ(ids, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_PRINT, 0, 57616,
                                      57617, 57618, 57619, 0, ID_APP_EXIT}));
    EXPECT_TRUE(file[5].enabled);
    EXPECT_THAT(file[5].text, ::testing::StartsWith("&1 "));
    EXPECT_THAT(file[5].text, ::testing::EndsWith("c.tst"));
    EXPECT_THAT(file[8].text, ::testing::EndsWith("b.tst"));

    // Its second entry opens (or finds) that document.
    ASSERT_TRUE(testing::runCommand(mainFrame(), 57617));
    EXPECT_EQ(mainFrame()->GetActiveDocument()->GetPathName(), paths[4].c_str());

    // Written to the application's profile when the application ends.
    EXPECT_EQ(Profile("Recent File List", "File1"), "");
    // With the flag clear this document raises no save question during close(), for which no
    // answer is queued.
    for (CDocument* doc : {mainFrame()->GetActiveDocument()})
        doc->SetModifiedFlag(FALSE);
    session->close();
    // The order is still c, e, d, b although command 57617 has just chosen e.tst: finding a
    // document that is already open does not move its entry.
    EXPECT_EQ(Profile("Recent File List", "File1"), paths[2]);
    EXPECT_EQ(Profile("Recent File List", "File2"), paths[4]);
    EXPECT_EQ(Profile("Recent File List", "File3"), paths[3]);
    EXPECT_EQ(Profile("Recent File List", "File4"), paths[1]);
    EXPECT_EQ(Profile("Recent File List", "File5"), "");
}

TEST_F(Documents, ARecentFileThatCannotBeOpenedLeavesTheList) {
    WriteDocument("gone.tst", "x");
    // The list is loaded from the profile at start-up, so both entries are written before Start().
    // File1 becomes entry 0 with command 57616, File2 entry 1.
    app().WriteProfileString("Recent File List", "File1", TempPath("gone.tst").c_str());
    app().WriteProfileString("Recent File List", "File2", TempPath("kept.tst").c_str());
    WriteDocument("kept.tst", "y");
    std::remove(TempPath("gone.tst").c_str());
    ASSERT_TRUE(Start());
    // Both entries are loaded although gone.tst has been deleted; a missing file is noticed when
    // its entry is chosen.
    ASSERT_EQ(app().m_pRecentFileList->GetCount(), 2);
    ui.expectMessageBox(HasSubstr("Cannot find this file."), IDOK);
    ASSERT_TRUE(testing::runCommand(mainFrame(), 57616));
    EXPECT_EQ(app().m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ((*app().m_pRecentFileList)[0], TempPath("kept.tst").c_str());
}

TEST_F(Documents, ClosingTheMainFrameAsksEachModifiedDocument) {
    ASSERT_TRUE(Start());
    CDocument* one = app().m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* two = app().m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* three = app().m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(one && two && three);
    // Documents one and three are modified and two is not, so a close asks twice and passes over
    // Doc2.
    one->SetModifiedFlag();
    three->SetModifiedFlag();
    testing::pump();

    // No for the first, Cancel for the third: nothing closes.
    ui.expectMessageBox("Save changes to Doc1?", IDNO);
    ui.expectMessageBox("Save changes to Doc3?", IDCANCEL);
    SendMessage(mainFrame()->m_hWnd, WM_CLOSE, 0, 0);
    testing::pump();
    ASSERT_NE(mainFrame(), nullptr);
    // Doc1 is still open after its No, so all the questions are settled before any document
    // closes.
    EXPECT_EQ(app().GetOpenDocumentCount(), 3);
    EXPECT_EQ(ui.questions().front().style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));

    // No, then Yes: the third is saved where the user says, then everything closes.
    const std::string path = TempPath("third.tst");
    static_cast<CTestDoc*>(three)->m_text = "saved text";
    // Doc1 is asked about again: the No of the cancelled close did not clear its modified flag.
    ui.expectMessageBox("Save changes to Doc1?", IDNO);
    ui.expectMessageBox("Save changes to Doc3?", IDYES);
    // Doc3 has no path yet, so Yes leads on to a file choice; that answer is queued after the two
    // message boxes.
    ui.expectFile(path);
    EXPECT_EQ(session->close(), 0);
    EXPECT_EQ(app().m_pMainWnd, nullptr);
    // One, after two attempts to close: the cancelled one did not get as far as ending the
    // application.
    EXPECT_EQ(app().m_exitInstances, 1);
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString text;
    ar >> text;
    EXPECT_EQ(text, "saved text");
    // The file choice is the last question recorded; std::get throws if that entry holds another
    // kind of request.
    const ui::FileRequest& request = std::get<ui::FileRequest>(ui.questions().back().request);
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.fileName, "Doc3.TST");
    EXPECT_EQ(request.title, "Save As");
}

TEST_F(Documents, DroppedFilesOpen) {
    ASSERT_TRUE(Start());
    const std::string path = WriteDocument("dropped.tst", "dropped");
    QWidget* widget = win::WindowWidget(mainFrame()->m_hWnd);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->acceptDrops());
    // The drag events keep a pointer to this object and do not copy it, so it must outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // Anything but local files is refused.
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    testing::pump();
    CDocument* doc = mainFrame()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(static_cast<CTestDoc*>(doc)->m_text, "dropped");
    EXPECT_TRUE(drop.isAccepted());
}

} // namespace
} // namespace app_test
