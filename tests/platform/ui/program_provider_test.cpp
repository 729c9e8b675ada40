// The program's provider: real Qt dialogs inside a loop frame. A person is played by the
// owner's WM_ENTERIDLE handler, which finds the dialog Qt shows and works it.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/ui/provider.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

constexpr DWORD kTop = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

class ProgramProvider : public testing::Session {
protected:
    // The base set-up runs first and this provider then replaces the one in place. TearDown undoes
    // the two steps in the opposite order, so the base class finds its own provider again.
    void SetUp() override {
        Session::SetUp();
        previous_ = ui::SetProvider(&ui::ProgramProvider());
    }
    void TearDown() override {
        ui::SetProvider(previous_);
        Session::TearDown();
    }

    // The owner plays the user at the first idle time of the question's loop.
    void PlayUser(RecordingWnd& owner, std::function<void()> play) {
        // The handler runs after PlayUser has returned, so it holds a copy of play. What play
        // itself captures by reference must live until the question is answered.
        owner.setHandler([this, play](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // The loop may report idle time more than once. The flag is set before play runs, so
            // an idle report that arrives during play does not start it again.
            if (message == WM_ENTERIDLE && !played_) {
                idleReason_ = wParam;
                played_ = true;
                play();
            }
            // No value means the message is not answered here, so the frame's usual handling goes
            // on.
            return std::nullopt;
        });
    }

    template <typename Dialog>
    static Dialog* Shown() {
        // The cast gives null when no modal widget is active or when it is of another type, so
        // callers check the pointer before they use it.
        return qobject_cast<Dialog*>(QApplication::activeModalWidget());
    }

    ui::Provider* previous_ = nullptr;
    bool played_ = false;
    // MSGF_DIALOGBOX is 0, so a start at zero would hide that no idle report came. 99 is neither
    // that nor MSGF_MENU.
    WPARAM idleReason_ = 99;
};

TEST_F(ProgramProvider, MessageBoxShowsTheTextsIconAndButtonsInsideABoxLoop) {
    RecordingWnd frame(Options().Style(kTop));
    // It starts as true and is set while the box is up, so false at the end shows that the owner
    // was really disabled during the question.
    bool ownerEnabled = true;
    PlayUser(frame, [&] {
        QMessageBox* box = Shown<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Graph Page"));
        EXPECT_EQ(box->text(), QStringLiteral("<<No Resource 0x0,0x72>>")) << "plain text, not markup";
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->buttons().size(), 3);
        // The buttons are named after their answer numbers: "7" is IDNO and "2" is IDCANCEL.
        // MB_DEFBUTTON2 picks the second of Yes, No and Cancel, which is No.
        EXPECT_EQ(box->defaultButton(), box->findChild<QPushButton*>(QStringLiteral("7")));
        EXPECT_EQ(box->escapeButton(), box->findChild<QPushButton*>(QStringLiteral("2")));
        ownerEnabled = IsWindowEnabled(frame.hwnd()) != FALSE;
        // The click ends the box's loop, and the button's number becomes the result of MessageBox:
        // 7, which is IDNO.
        box->findChild<QPushButton*>(QStringLiteral("7"))->click();
    });
    EXPECT_EQ(MessageBox(frame.hwnd(), "<<No Resource 0x0,0x72>>", "Graph Page",
                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
    EXPECT_TRUE(played_);
    EXPECT_EQ(idleReason_, MSGF_DIALOGBOX);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame.hwnd()));
    // Events still queued from closing the box are handled before Qt is asked for an active modal
    // widget.
    testing::pump();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
}

TEST_F(ProgramProvider, ClosedBoxGivesTheCancelAnswerAndDefaultCaption) {
    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        QMessageBox* box = Shown<QMessageBox>();
        ASSERT_NE(box, nullptr);
        // MessageBox is called with a null caption, for which "Error" is shown.
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->reject(); // Escape
    });
    EXPECT_EQ(MessageBox(frame.hwnd(), "Careful", nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
}

// The help handler captures nothing and reports through this variable, which the test clears
// before use.
HWND helpOwner = nullptr;

TEST_F(ProgramProvider, F1InABoxAsksTheApplicationForHelp) {
    RecordingWnd frame(Options().Style(kTop));
    helpOwner = nullptr;
    const ui::HelpRequestHandler previous = ui::SetHelpRequestHandler([](HWND owner) { helpOwner = owner; });
    PlayUser(frame, [&] {
        QMessageBox* box = Shown<QMessageBox>();
        ASSERT_NE(box, nullptr);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the effect can be checked on the next
        // line.
        QApplication::sendEvent(box->defaultButton(), &f1);
        EXPECT_EQ(helpOwner, frame.hwnd());
        EXPECT_TRUE(box->isVisible()) << "help leaves the box up";
        // The box has to be answered after the help request, or MessageBox would not return.
        // Without an MB_DEFBUTTON flag the default is the first button, Yes.
        box->defaultButton()->click();
    });
    EXPECT_EQ(MessageBox(frame.hwnd(), "Create a graph?", "Graph Page", MB_YESNO), IDYES);
    ui::SetHelpRequestHandler(previous);
}

// The posted quit of the program ends the box with its cancel answer.
TEST_F(ProgramProvider, PostedMessagesAndQuitReachTheBoxLoop) {
    RecordingWnd frame(Options().Style(kTop));
    // The handler leaves the box alone: the quit message by itself has to end the loop. A Yes/No
    // box has no Cancel button, so its cancel answer is No.
    PlayUser(frame, [&] { PostQuitMessage(3); });
    EXPECT_EQ(MessageBox(frame.hwnd(), "Still there?", nullptr, MB_YESNO), IDNO);
    MSG msg;
    // The box's loop ended on the quit, yet the message can still be fetched here; an outer loop
    // would otherwise keep running after the program was told to end.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT) << "the quit waits for the loop outside";
    testing::pump();
}

TEST_F(ProgramProvider, FileDialogMapsFiltersAndAnswersTheChosenFile) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/corvida-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    // The dialog takes existing files, so the file must be there before it opens. The temporary
    // stream closes it at the end of this statement.
    std::ofstream(folder / "data.onb") << "x";

    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        QFileDialog* dialog = Shown<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open"));
        // The Windows pattern *.* becomes a plain * for Qt, where *.* would leave out names
        // without a dot.
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{QStringLiteral("Corvida Notebook (*.onb)"), QStringLiteral("All Files (*)")}));
        // Filter numbers start at 1, so the requested index 2 is the second entry.
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("All Files")) << "shown without patterns";
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("onb"));
        // Changing from the second filter to the first shows that the answer gives the user's
        // choice, 1, and not the requested index.
        dialog->selectNameFilter(QStringLiteral("Corvida Notebook (*.onb)"));
        dialog->selectFile(QString::fromStdString((folder / "data.onb").string()));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    ui::FileRequest request;
    request.owner = frame.hwnd();
    // Descriptions and patterns alternate between the bars, and two bars close the list.
    request.filter = "Corvida Notebook|*.onb|All Files|*.*||";
    request.filterIndex = 2;
    request.defaultExtension = "onb";
    request.initialFolder = folder.string();
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    const ui::FileAnswer answer = ui::AskFile(request);
    EXPECT_TRUE(played_);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.path(), (folder / "data.onb").string());
    EXPECT_EQ(answer.filterIndex, 1u);
    EXPECT_EQ(answer.extension, "onb");
    std::filesystem::remove_all(folder);
}

TEST_F(ProgramProvider, FileDialogWithItsOwnButtonTextFollowsTheChosenFilter) {
    char pattern[] = "/tmp/corvida-ui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;

    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        QFileDialog* dialog = Shown<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export File"));
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("&Export"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt")) << "the first filter's";
        // These are the object names Qt's own file dialog gives its widgets; a native dialog would
        // have no such children. The pointers are checked before use.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(name, nullptr);
        // The user picks the second type: its pattern fills the name box, its extension is the
        // default one, cut to three characters.
        // A choice in the list reports both its index and its text.
        types->setCurrentIndex(1);
        // Setting the index from code does not send the signals of a user's choice, so both are
        // sent by hand.
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("htm"));
        EXPECT_EQ(name->text(), QStringLiteral("*.html"));
        // The name is typed without an extension, so the suffix of the chosen type is added: table
        // becomes table.htm.
        name->setText(QString::fromStdString((folder / "table").string()));
        static_cast<QDialog*>(dialog)->accept();
    });
    ui::FileRequest request;
    request.owner = frame.hwnd();
    // This makes it a save dialog, so the chosen file need not exist; the folder is empty here.
    request.open = false;
    request.title = "Export File";
    request.acceptText = "&Export";
    request.filter = "Text|*.txt|Web Page|*.html||";
    request.extensionFromFilter = true;
    request.initialFolder = folder.string();
    const ui::FileAnswer answer = ui::AskFile(request);
    EXPECT_TRUE(played_);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.filterIndex, 2u);
    EXPECT_EQ(answer.path(), (folder / "table.htm").string());
    std::filesystem::remove_all(folder);
}

TEST_F(ProgramProvider, ColourAndFontDialogs) {
    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        QColorDialog* dialog = Shown<QColorDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
        // Qt keeps the custom colours for the whole program, not per dialog. The request's slots
        // are put there before the dialog opens, and slot 2, changed below, is read back into the
        // answer.
        EXPECT_EQ(QColorDialog::customColor(1), QColor(0, 0, 255));
        dialog->setCurrentColor(QColor(200, 100, 50));
        QColorDialog::setCustomColor(2, QColor(1, 1, 1));
        dialog->accept();
    });
    ui::ColorRequest color;
    color.owner = frame.hwnd();
    color.color = RGB(10, 20, 30);
    // The flag makes the dialog start at the colour given in the request.
    color.flags = CC_RGBINIT;
    color.customColors[1] = RGB(0, 0, 255);
    const ui::ColorAnswer colorAnswer = ui::AskColor(color);
    EXPECT_TRUE(colorAnswer.ok);
    EXPECT_EQ(colorAnswer.color, RGB(200, 100, 50));
    EXPECT_EQ(colorAnswer.customColors[2], RGB(1, 1, 1));

    // Without this reset the new handler would take its turn as already played, and nobody would
    // close the font dialog.
    played_ = false;
    PlayUser(frame, [&] {
        QFontDialog* dialog = Shown<QFontDialog>();
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        // A negative height is the character height in pixels: 16 * 72 / 96 = 12 points.
        EXPECT_EQ(font.pointSize(), 12) << "16 pixels at 96 dots per inch";
        font.setItalic(true);
        font.setPointSize(9);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    ui::FontRequest font;
    font.owner = frame.hwnd();
    font.font.height = -16;
    font.font.weight = 700;
    font.flags = CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    const ui::FontAnswer fontAnswer = ui::AskFont(font);
    EXPECT_TRUE(played_);
    EXPECT_TRUE(fontAnswer.ok);
    EXPECT_TRUE(fontAnswer.font.italic);
    // The way back is 9 * 96 / 72 = 12 pixels, again with the minus sign of a character height.
    EXPECT_EQ(fontAnswer.font.height, -12) << "9 points at 96 dots per inch";
}

TEST_F(ProgramProvider, PrintDialogAnswersWhereAndWhatToPrint) {
    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // PD_NOSELECTION takes this choice away, while printing to a file is offered because no
        // flag forbids it.
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 4);
        static_cast<QDialog*>(dialog)->accept();
    });
    ui::PrintRequest request;
    request.owner = frame.hwnd();
    request.flags = PD_NOSELECTION | PD_USEDEVMODECOPIES;
    request.maxPage = 4;
    request.toPage = 4;
    const ui::PrintAnswer answer = ui::AskPrint(request);
    EXPECT_TRUE(played_);
    EXPECT_TRUE(answer.ok);
    // Collating and printing to a file depend on the printers of the machine, so those two bits
    // are masked out before the rest is compared.
    EXPECT_EQ(answer.flags & ~(PD_COLLATE | PD_PRINTTOFILE), PD_NOSELECTION | PD_USEDEVMODECOPIES);
    EXPECT_EQ(answer.copies, 1);
    // This fails when both are empty; either one alone is enough.
    EXPECT_FALSE(answer.printerName.empty() && answer.outputFile.empty()) << "a printer or a file";
}

TEST_F(ProgramProvider, PopupMenuReportsIdleAsAMenuAndAnswersTheTriggeredItem) {
    RecordingWnd frame(Options().Style(kTop));
    PlayUser(frame, [&] {
        // A menu is a popup and not a modal widget for Qt, so Shown would not find it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_FALSE(actions[2]->isEnabled());
        EXPECT_EQ(actions[0]->text(), QStringLiteral("What's This?"));
        // Triggering an action from code does not close the menu. close ends the loop, and the
        // item triggered before it remains the answer.
        actions[0]->trigger();
        menu->close();
    });
    // An item has an id, a text, flags and the items of its submenu. The separator has id 0, which
    // is also the answer for no choice.
    const std::vector<ui::MenuItem> items{{1033, "What's This?", 0, {}},
                                          {0, "", win::kMenuSeparator, {}},
                                          {1032, "Custom Color...", win::kMenuGrayed, {}}};
    EXPECT_EQ(ui::ChooseMenuItem(frame.hwnd(), items, POINT{20, 20}), 1033u);
    EXPECT_EQ(idleReason_, MSGF_MENU);

    // The handler plays once per reset, so the second menu needs the flag cleared.
    played_ = false;
    PlayUser(frame, [&] { QApplication::activePopupWidget()->close(); });
    EXPECT_EQ(ui::ChooseMenuItem(frame.hwnd(), items, POINT{20, 20}), 0u) << "closed without a choice";
}

} // namespace
