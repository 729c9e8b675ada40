// The notebook browser: the tree built from the entries (nesting, order, images, the changed
// mark), one rebuild after a directory is read, the selection handed to the notebook with the
// summary of the selected entry, labels after a rename, the look of open and closed entries,
// opening entries through the notebook, and the form's layout and commands.

#include "notebook_session.h"
#include "notebook_test_util.h"
#include "view_in_frame.h"

#include "notebook/cvd_notebook_view.h"
#include "notebook/item_view.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace nbtest;
using ::testing::ElementsAre;

namespace {

// A notebook that records which entries the browser asks it to open. With loadWorksheets, a
// worksheet that is not loaded is loaded as a test item and shown, as a worksheet item shows
// itself when it is made.
class RecordingNotebook : public TestNotebook {
public:
    BOOL OpenEntry(ONotebookEntry* pEntry, ONotebookItem** ppItem, BOOL bShow) override {
        opened.push_back(pEntry->GetName().str());
        if (loadWorksheets && pEntry->GetKind() == kEntryWorksheet &&
            !FindNotebookItem(pEntry->GetName(), ppItem)) {
            auto* item = new TestItem(this, kEntryWorksheet);
            if (!item->LoadFrom(pEntry))
                return FALSE;
            ShowItem(pEntry, TRUE);
            if (ppItem)
                *ppItem = item;
            return TRUE;
        }
        return TestNotebook::OpenEntry(pEntry, ppItem, bShow);
    }
    // Pages need the application's page template, which these tests do not start: a page
    // entry's item cannot be made here.
    BOOL AddItemOfKind(int nKind, LPCSTR lpszName, void* pUnused, ONotebookItem** ppItem,
                       BOOL bFlag) override {
        if (nKind == kEntryGraphPage) {
            if (ppItem)
                *ppItem = nullptr;
            return FALSE;
        }
        return TestNotebook::AddItemOfKind(nKind, lpszName, pUnused, ppItem, bFlag);
    }
    std::vector<std::string> opened;
    bool loadWorksheets = false;
};

// The product browser counting its tree builds.
class CountingBrowser : public OCVDNotebookView {
public:
    void BuildTree(CObList* pEntries) override {
        ++builds;
        OCVDNotebookView::BuildTree(pEntries);
    }
    int builds = 0;
};

// Image-list indices of the slots: the list holds the open images of kinds 1-8 (slots 1-8),
// then their closed images (slots 11-18), in slot order.
constexpr int kWorksheetOpen = 0;
constexpr int kSectionOpen = 2;
constexpr int kNotebookOpen = 6;
constexpr int kWorksheetClosed = 8;
constexpr int kPageClosed = 9;
constexpr int kSectionClosed = 10;
constexpr int kReportClosed = 12;
constexpr int kRegressionClosed = 13;
constexpr int kNotebookClosed = 14;

class Browser : public NotebookSession<RecordingNotebook> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NotebookSession::SetUp());
        root = doc->GetRootEntry();
    }
    void TearDown() override {
        if (frame && ::IsWindow(frameWindow))
            frame->DestroyWindow();
        testing::pump();
        doc.reset();
        NotebookSession::TearDown();
    }

    ONotebookEntry* Place(int kind, const char* name, ONotebookEntry* owner) {
        return nbtest::PlaceEntry(doc.get(), kind, name, owner);
    }
    // Gives an item entry its sub-storage, as every written item has one.
    ONotebookEntry* Stored(ONotebookEntry* entry) {
        IStorage* storage = doc->CreateItemStorage(entry->GetStorageName());
        EXPECT_NE(storage, nullptr);
        if (storage)
            storage->Release();
        return entry;
    }
    TestItem* Load(ONotebookEntry* entry) {
        auto* item = new TestItem(doc.get(), entry->GetKind());
        item->CreateIn(entry);
        return item;
    }

    // The browser in a frame, as the notebook template makes it, after its initial update.
    void Open() {
        view = new CountingBrowser;
        ASSERT_NO_FATAL_FAILURE(ShowViewInFrame(doc.get(), view, &frame));
        frameWindow = frame->GetSafeHwnd();
        tree = view->GetTreeWindow();
        ASSERT_NE(tree, nullptr);
    }

    HTREEITEM Next(UINT relation, HTREEITEM node = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessage(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(node)));
    }
    struct Node {
        std::string label;
        int image;
        int selectedImage;
        ONotebookEntry* entry;
        bool expanded;
    };
    Node Read(HTREEITEM node) {
        char text[260] = {};
        TVITEM item;
        item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
        item.hItem = node;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        item.stateMask = TVIS_EXPANDED;
        EXPECT_TRUE(::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
        return {text, item.iImage, item.iSelectedImage, reinterpret_cast<ONotebookEntry*>(item.lParam),
                (item.state & TVIS_EXPANDED) != 0};
    }
    // The tree as lines: depth marks, label, image.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        Walk(Next(TVGN_ROOT), 0, lines);
        return lines;
    }
    void Walk(HTREEITEM node, int depth, std::vector<std::string>& lines) {
        for (; node; node = Next(TVGN_NEXT, node)) {
            const Node read = Read(node);
            EXPECT_EQ(read.image, read.selectedImage);
            lines.push_back(std::string(static_cast<std::size_t>(depth), '>') + read.label + " " +
                            std::to_string(read.image));
            Walk(Next(TVGN_CHILD, node), depth + 1, lines);
        }
    }
    void Select(ONotebookEntry* entry) { view->SelectEntry(entry); }
    void Notify(UINT code) {
        NMHDR header;
        header.hwndFrom = tree;
        header.idFrom = IDC_BROWSER_TREE;
        header.code = code;
        ::SendMessage(view->GetSafeHwnd(), WM_NOTIFY, IDC_BROWSER_TREE, reinterpret_cast<LPARAM>(&header));
    }
    void Click(int id) {
        ::SendMessage(view->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(view->GetSafeHwnd(), id)));
    }
    CString Summary() {
        char text[1024] = {};
        ::GetDlgItemText(view->GetSafeHwnd(), IDC_BROWSER_SUMMARY_TEXT, text, sizeof text);
        return text;
    }

    ONotebookEntry* root = nullptr;
    CFrameWnd* frame = nullptr;
    HWND frameWindow = nullptr;
    CountingBrowser* view = nullptr;
    HWND tree = nullptr;
};

} // namespace

TEST_F(Browser, TheTreeNestsSectionsInListOrderWithImagesByStateAndTheChangedMark) {
    ONotebookEntry* first = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", first);
    Place(kEntryGraphPage, "Graph Page 1", first);
    ONotebookEntry* second = doc->AddSection(nullptr);
    ONotebookEntry* report = Place(kEntryReport, "Report 1", second);
    Place(kEntryGraphPage, "Graph Page 2", root);
    data->SetFlag(kEntryShown, TRUE);
    first->SetFlag(kEntryExpanded, TRUE);
    report->SetFlag(kEntryChanged, TRUE);
    Open();

    EXPECT_EQ(ImageList_GetImageCount(view->GetImageList()), 16);
    EXPECT_THAT(Lines(), ElementsAre("Notebook " + std::to_string(kNotebookClosed),
                                     ">Section 1 " + std::to_string(kSectionOpen),
                                     ">>Data 1 " + std::to_string(kWorksheetOpen),
                                     ">>Graph Page 1 " + std::to_string(kPageClosed),
                                     ">Section 2 " + std::to_string(kSectionClosed),
                                     ">>Report 1* " + std::to_string(kReportClosed),
                                     ">Graph Page 2 " + std::to_string(kPageClosed)));
    EXPECT_EQ(Read(Next(TVGN_ROOT)).entry, root);
    EXPECT_TRUE(Read(view->FindNode(first)).expanded);
    EXPECT_FALSE(Read(view->FindNode(second)).expanded);
    // The root is selected after the initial update; the notebook entry cannot be deleted.
    EXPECT_EQ(view->GetSelected(), root);
    EXPECT_EQ(view->GetSelectionEntry(), root);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_OPEN)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_DELETE)));
    // Labels are never edited in place.
    NMTVDISPINFO edit;
    edit.hdr.hwndFrom = tree;
    edit.hdr.idFrom = IDC_BROWSER_TREE;
    edit.hdr.code = TVN_BEGINLABELEDIT;
    EXPECT_EQ(
        ::SendMessage(view->GetSafeHwnd(), WM_NOTIFY, IDC_BROWSER_TREE, reinterpret_cast<LPARAM>(&edit)), 1);
}

TEST_F(Browser, NewEntriesRebuildTheTreeAndADirectoryReadRebuildsItOnce) {
    TempDir dir;
    const std::string path = dir.File("A.ONB");
    {
        TestNotebook saved;
        ASSERT_TRUE(saved.OnNewDocument());
        ONotebookEntry* section = saved.AddSection(nullptr);
        saved.NewEntry(kEntryGraphPage, "Graph Page 1", &saved, section)->Place();
        saved.NewEntry(kEntryReport, "Report 1", &saved, section)->Place();
        saved.AddSection("Results");
        ASSERT_TRUE(saved.DoSave(path.c_str(), TRUE));
        saved.OnCloseDocument();
    }
    Open();
    EXPECT_EQ(view->builds, 1);
    view->builds = 0;
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(view->builds, 1);
    EXPECT_THAT(Lines(), ElementsAre("Notebook " + std::to_string(kNotebookClosed),
                                     ">Section 1 " + std::to_string(kSectionClosed),
                                     ">>Graph Page 1 " + std::to_string(kPageClosed),
                                     ">>Report 1 " + std::to_string(kReportClosed),
                                     ">Results " + std::to_string(kSectionClosed)));

    // Every entry placed later shows at once.
    doc->AddSection("Extra");
    EXPECT_EQ(view->builds, 2);
    EXPECT_EQ(Lines().back(), ">Extra " + std::to_string(kSectionClosed));
}

TEST_F(Browser, SelectionGoesToTheNotebookAndShowsTheSummary) {
    ONotebookEntry* first = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", first);
    ONotebookEntry* page = Stored(Place(kEntryGraphPage, "Graph Page 1", first));
    ONotebookEntry* second = doc->AddSection(nullptr);
    ONotebookEntry* otherData = Stored(Place(kEntryWorksheet, "Data 2", second));
    TestItem* worksheet = Load(data);
    data->GetSummary()->m_strAuthor = "Ada";
    data->GetSummary()->m_strCreated = "Mon Jan  1 10:00:00 2024";
    data->GetSummary()->m_strDescription = "Raw counts";
    worksheet->SaveIfNeeded();
    Open();

    // A section whose worksheet is loaded: the worksheet becomes the current item.
    Select(first);
    EXPECT_EQ(view->GetSelectionEntry(), first);
    EXPECT_EQ(doc->GetCurrentEntry(), first);
    EXPECT_EQ(doc->GetCurrentDataItem(), worksheet);
    EXPECT_EQ(doc->GetActiveItem(), worksheet);
    EXPECT_EQ(Summary(), " ");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(view->GetSafeHwnd(), IDC_BROWSER_DELETE)));

    // A section with nothing loaded: no data source.
    Select(second);
    EXPECT_EQ(doc->GetCurrentEntry(), second);
    EXPECT_EQ(doc->GetCurrentDataItem(), nullptr);

    // An item that is not loaded: its section's search, here nothing loaded either.
    Select(otherData);
    EXPECT_EQ(doc->GetCurrentEntry(), otherData);
    EXPECT_EQ(doc->GetCurrentDataItem(), nullptr);

    // A page whose own item is not loaded: the loaded worksheet of its section.
    Select(page);
    EXPECT_EQ(doc->GetCurrentDataItem(), worksheet);

    // The summary of an item, read from its storage.
    Select(data);
    EXPECT_EQ(doc->GetCurrentEntry(), data);
    EXPECT_EQ(Summary(), "Author:\r\nAda\r\n\r\nCreated:\r\nMon Jan  1 10:00:00 2024\r\n\r\n"
                         "Modified:\r\n" +
                             FixedTimeText() + "\r\n\r\nDescription:\r\nRaw counts");

    // The notebook's current item selects its entry in the browser.
    Select(root);
    doc->SetCurrentItem(worksheet, TRUE);
    EXPECT_EQ(view->GetSelected(), data);
    EXPECT_EQ(view->GetSelectionEntry(), data);
}

TEST_F(Browser, LabelsFollowRenamesAndTheChangedMarkAndImagesFollowTheWindows) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", section);
    Open();

    ASSERT_TRUE(doc->RenameEntry(data, "Raw"));
    EXPECT_EQ(Read(view->FindNode(data)).label, "Raw*");
    doc->SetEntryModified(data, FALSE, TRUE);
    EXPECT_EQ(Read(view->FindNode(data)).label, "Raw");
    // Without the browser flag the label stays.
    doc->SetEntryModified(data, TRUE, FALSE);
    EXPECT_EQ(Read(view->FindNode(data)).label, "Raw");
    doc->SetEntryModified(data, TRUE, TRUE);
    EXPECT_EQ(Read(view->FindNode(data)).label, "Raw*");

    doc->ShowItem(data, TRUE);
    EXPECT_EQ(Read(view->FindNode(data)).image, kWorksheetOpen);
    EXPECT_TRUE(data->GetFlags() & kEntryShown);
    doc->ShowItem(data, FALSE);
    EXPECT_EQ(Read(view->FindNode(data)).image, kWorksheetClosed);
    EXPECT_FALSE(data->GetFlags() & kEntryShown);

    doc->ShowItem(section, TRUE);
    EXPECT_TRUE(Read(view->FindNode(section)).expanded);
    EXPECT_EQ(Read(view->FindNode(section)).image, kSectionOpen);
    EXPECT_EQ(section->GetFlags() & (kEntryShown | kEntryExpanded), kEntryShown | kEntryExpanded);
    doc->ShowItem(section, FALSE);
    EXPECT_FALSE(Read(view->FindNode(section)).expanded);
    EXPECT_EQ(Read(view->FindNode(section)).image, kSectionClosed);
    EXPECT_EQ(section->GetFlags() & (kEntryShown | kEntryExpanded), 0);

    // The user expanding the notebook node sets its flag and its open image.
    ::SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(view->FindNode(root)));
    NMTREEVIEW expanded;
    expanded.hdr.hwndFrom = tree;
    expanded.hdr.idFrom = IDC_BROWSER_TREE;
    expanded.hdr.code = TVN_ITEMEXPANDED;
    expanded.action = TVE_EXPAND;
    expanded.itemNew.hItem = view->FindNode(root);
    expanded.itemNew.lParam = reinterpret_cast<LPARAM>(root);
    ::SendMessage(view->GetSafeHwnd(), WM_NOTIFY, IDC_BROWSER_TREE, reinterpret_cast<LPARAM>(&expanded));
    EXPECT_TRUE(root->GetFlags() & kEntryExpanded);
    EXPECT_EQ(Read(view->FindNode(root)).image, kNotebookOpen);
}

// A notebook just opened shows again the item windows that were open at its last save, in
// list order; a regression item, and an item that cannot be opened, show closed.
TEST_F(Browser, AnOpenedNotebookReopensTheItemsThatWereOpenAtTheLastSave) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* data = Stored(Place(kEntryWorksheet, "Data 1", section));
    ONotebookEntry* page = Stored(Place(kEntryGraphPage, "Graph Page 1", section));
    ONotebookEntry* fit = Stored(Place(kEntryRegression, "Fit 1", section));
    ONotebookEntry* report = Stored(Place(kEntryReport, "Report 1", section));
    for (ONotebookEntry* entry : {data, fit, report})
        entry->SetFlag(kEntryShown, TRUE);
    doc->loadWorksheets = true;
    Open();

    doc->OnOpenComplete();
    EXPECT_THAT(doc->opened, ElementsAre("Data 1", "Report 1"));
    ONotebookItem* item = nullptr;
    EXPECT_TRUE(doc->FindNotebookItem("Data 1", &item));
    EXPECT_EQ(Read(view->FindNode(data)).image, kWorksheetOpen);
    EXPECT_TRUE(data->GetFlags() & kEntryShown);
    EXPECT_EQ(Read(view->FindNode(page)).image, kPageClosed);
    EXPECT_EQ(Read(view->FindNode(fit)).image, kRegressionClosed);
    EXPECT_EQ(Read(view->FindNode(report)).image, kReportClosed);
    for (ONotebookEntry* entry : {page, fit, report})
        EXPECT_FALSE(entry->GetFlags() & kEntryShown) << entry->GetName().str();
}

// Every save takes the changed marks off the tree's labels; a copy in the earlier format
// gives them back, to the labels as well.
TEST_F(Browser, ASaveTakesTheChangedMarksOffTheLabels) {
    TempDir dir;
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", section);
    Load(data);
    Open();
    doc->SetEntryModified(data, TRUE, TRUE);
    doc->SetEntryModified(section, TRUE, TRUE);
    EXPECT_EQ(Read(view->FindNode(data)).label, "Data 1*");
    EXPECT_EQ(Read(view->FindNode(section)).label, "Section 1*");

    ASSERT_TRUE(doc->DoSave(dir.File("A.ONB").c_str(), TRUE));
    EXPECT_EQ(Read(view->FindNode(data)).label, "Data 1");
    EXPECT_EQ(Read(view->FindNode(section)).label, "Section 1");

    doc->SetEntryModified(data, TRUE, TRUE);
    ASSERT_TRUE(doc->SaveAsVersion(dir.File("B.ONB").c_str(), doc->GetFormatEntry(0)));
    EXPECT_EQ(Read(view->FindNode(data)).label, "Data 1*");
    EXPECT_TRUE(data->GetFlags() & kEntryChanged);
    EXPECT_EQ(Read(view->FindNode(section)).label, "Section 1");
}

TEST_F(Browser, OpeningAsksTheNotebookForItemsButNotRegressionItems) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    ONotebookEntry* data = Place(kEntryWorksheet, "Data 1", section);
    ONotebookEntry* page = Stored(Place(kEntryGraphPage, "Graph Page 1", section));
    Stored(Place(kEntryRegression, "Fit 1", section));
    Stored(Place(kEntryReport, "Report 1", section));
    doc->AddSection(nullptr);
    TestItem* worksheet = Load(data);
    Open();

    // A double click on a section only expands or collapses it.
    Select(section);
    Notify(NM_DBLCLK);
    EXPECT_TRUE(doc->opened.empty());

    // The Open button on a section opens its items, in list order, except regression items.
    Click(IDC_BROWSER_OPEN);
    EXPECT_THAT(doc->opened, ElementsAre("Data 1", "Graph Page 1", "Data 1", "Report 1"));

    // A double click on an item opens it; the loaded item's view is then focused.
    doc->opened.clear();
    Select(page);
    Notify(NM_DBLCLK);
    EXPECT_THAT(doc->opened, ElementsAre("Graph Page 1", "Data 1"));

    // The entry command opens the selected entry.
    doc->opened.clear();
    Select(data);
    EXPECT_TRUE(testing::runCommand(frame, kOpenEntryCommand));
    EXPECT_THAT(doc->opened, ElementsAre("Data 1"));
    EXPECT_EQ(view->GetSelected(), data);
    (void)worksheet;
}

TEST_F(Browser, CommandsOfLaterPartsShowDisabled) {
    Open();
    // With the notebook selected, nothing can be copied, pasted, cleared or undone.
    for (UINT id :
         {57634u, 57637u, 57632u, 57643u, 35011u, 32806u, 35015u, 32815u, 32775u, kWindowNewCommand})
        EXPECT_FALSE(testing::commandState(frame, id).enabled) << id;
    for (UINT id :
         {kOpenEntryCommand, kEditInfoCommand, kNewSectionCommand, kNewWorksheetCommand, kNewReportCommand,
          kNewRegressionCommand, kNewGraphPageCommand, kHelpContentsCommand, kHelpFinderCommand,
          kHelpSupportCommand, static_cast<UINT>(ID_FILE_PRINT), kFilePrintPromptCommand})
        EXPECT_TRUE(testing::commandState(frame, id).enabled) << id;
}

TEST_F(Browser, PrintingTheNotebookOrASectionAsksFirst) {
    ONotebookEntry* section = doc->AddSection(nullptr);
    Stored(Place(kEntryWorksheet, "Data 1", section));
    Stored(Place(kEntryRegression, "Fit 1", section));
    Open();
    Select(section);
    ui.expectMessageBox("Do you want to print all entries in this section?", IDNO);
    EXPECT_TRUE(testing::runCommand(frame, ID_FILE_PRINT));
    EXPECT_TRUE(doc->opened.empty());
    ui.expectMessageBox("Do you want to print all entries in this section?", IDYES);
    EXPECT_TRUE(testing::runCommand(frame, kFilePrintPromptCommand));
    EXPECT_THAT(doc->opened, ElementsAre("Data 1"));
    doc->opened.clear();
    Select(root);
    ui.expectMessageBox("Do you want to print all entries in the notebook?", IDYES);
    EXPECT_TRUE(testing::runCommand(frame, ID_FILE_PRINT));
    EXPECT_THAT(doc->opened, ElementsAre("Data 1"));
}

TEST_F(Browser, TheFormKeepsTheButtonsInABandAtTheRightEdge) {
    Open();
    ::MoveWindow(view->GetSafeHwnd(), 0, 0, 500, 400, TRUE);
    auto rectOf = [&](int id) {
        RECT rect;
        HWND control = ::GetDlgItem(view->GetSafeHwnd(), id);
        ::GetWindowRect(control, &rect);
        POINT corner{rect.left, rect.top};
        ::ScreenToClient(view->GetSafeHwnd(), &corner);
        return CRect(corner.x, corner.y, corner.x + rect.right - rect.left,
                     corner.y + rect.bottom - rect.top);
    };
    EXPECT_EQ(rectOf(IDC_BROWSER_TREE), CRect(0, 0, 364, 400));
    // Buttons 50 x 14 dialog units: 75 x 22 pixels, centred in the 136-pixel band.
    const int h = 22;
    for (int i = 0; i < 4; ++i) {
        const int id = std::array{IDC_BROWSER_OPEN, IDC_BROWSER_SUMMARY, IDC_BROWSER_DELETE,
                                  IDC_BROWSER_HELP}[static_cast<std::size_t>(i)];
        EXPECT_EQ(rectOf(id), CRect(364 + (136 - 75) / 2, h / 2 + (12 * h + 5) * i / 10,
                                    364 + (136 - 75) / 2 + 75, h / 2 + (12 * h + 5) * i / 10 + h))
            << id;
    }
    const int last = h / 2 + (12 * h + 5) * 3 / 10 + h;
    const int r = 400 - last;
    const int mx = 9;
    const int my = (r + 5) / 10;
    EXPECT_EQ(rectOf(IDC_BROWSER_SUMMARY_TEXT), CRect(364 + mx, my + last, 500 - mx, last + r - my));
    const int mx2 = (mx + 2) / 4;
    const int my2 = (my + 2) / 4;
    EXPECT_EQ(rectOf(IDC_BROWSER_SUMMARY_GROUP), CRect(364 + mx2, my2 + last, 500 - mx2, last + r - my2));
}
