// The program's provider: Qt dialogs, each shown application-modal and waited for in a loop
// frame of platform/win, so the owner hears of idle time while the user thinks.
#include "platform/ui/provider.h"

#include "platform/win/host.h"
#include "platform/win/loop.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ui {
namespace {

// Builds a Qt dialog or menu from each request, waits for the user and turns the result back into
// the plain answer types. The dialog questions share one path: NoApplication gives up early
// without a QApplication, ParentWidget picks the parent, and Run or Accepted shows the dialog and
// blocks in a win::ModalLoop. The menu runs a loop of its own, because a QMenu has no finished
// signal. A dialog can be deleted along with its parent during the wait, so dialogs and menus are
// held in a QPointer, read only after a successful wait and deleted at the end.
QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A question belongs to its owner's top-level window: that window hears of idle time while
// the question waits.
HWND TopLevelOf(HWND owner) {
    // Climbs while the window is a child and stops at the first that is not. A null owner, or a
    // child whose parent is null, gives null.
    while (owner && (static_cast<DWORD>(GetWindowLongPtr(owner, GWL_STYLE)) & WS_CHILD))
        owner = GetParent(owner);
    return owner;
}

// The Qt parent of a question: the owner's top-level widget, so the question stays above it
// and goes when it goes.
QWidget* ParentWidget(HWND owner) {
    // A null owner or a window without a widget gives no parent, and the question then stands as a
    // window of its own.
    QWidget* widget = owner ? win::WindowWidget(TopLevelOf(owner)) : nullptr;
    return widget ? widget->window() : nullptr;
}

QColor ToQt(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A COLORREF has no place for alpha, so the alpha of the Qt colour is dropped.
COLORREF FromQt(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

// F1 inside a question asks the application for help.
class HelpKey : public QObject {
public:
    // The filter is a child of the dialog it watches and is deleted with it.
    HelpKey(QObject* parent, HWND owner) : QObject(parent), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // With a handler set the key is swallowed here. Without one the event goes on as if there
        // were no filter.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            if (HelpRequestHandler handler = CurrentHelpRequestHandler()) {
                handler(owner_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND owner_;
};

// Shows a dialog application-modal and waits in a loop frame until it is done. False when
// the wait ended otherwise: by WM_QUIT, or with the dialog deleted along with its owner.
bool Run(QDialog* dialog, HWND owner) {
    // Turns null if the dialog is deleted during the wait, which the checks after the loop rely
    // on.
    QPointer<QDialog> guard(dialog);
    bool finished = false;
    // The loop frame belongs to the top-level window, not to the control that may have asked.
    win::ModalLoop loop(win::LoopKind::Box, TopLevelOf(owner));
    {
        // The connections end with this object, before the loop frame they point at.
        QObject context;
        // Closing the dialog in any way, accepted or rejected, ends the wait here. The result code
        // is ignored, since Accepted reads it from the dialog afterwards.
        QObject::connect(dialog, &QDialog::finished, &context, [&](int) {
            finished = true;
            loop.End(0);
        });
        // A dialog destroyed before it finished still has to end the wait, or the loop would have
        // nothing left to end it. The finished flag stays false, so Run answers false.
        QObject::connect(dialog, &QObject::destroyed, &context, [&loop] { loop.End(0); });
        dialog->installEventFilter(new HelpKey(dialog, owner));
        dialog->setWindowModality(Qt::ApplicationModal);
        // Showing returns at once; the waiting is done by the loop below.
        dialog->show();
        loop.Run();
    }
    // After WM_QUIT the dialog may still be on the screen, so it is hidden here whatever ended the
    // wait.
    if (guard)
        guard->hide();
    // All three must hold: the dialog finished, it still exists, and no quit was seen. Callers may
    // use the dialog's state only after true.
    return finished && guard && !loop.EndedByQuit();
}

// Run, and the user accepted the dialog.
bool Accepted(QDialog* dialog, HWND owner) {
    // The order matters: result() is read only after Run has answered true, when the dialog is
    // known to exist.
    return Run(dialog, owner) && dialog->result() == QDialog::Accepted;
}

bool NoApplication(const char* what) {
    // Qt widgets cannot be made without an application object, so each question asks this first
    // and returns its unanswered value when it gets true.
    if (QApplication::instance())
        return false;
    std::fprintf(stderr, "%s cannot be shown: the program has no user interface\n", what);
    return true;
}

QMessageBox::StandardButton StandardButtonOf(int id) {
    // Takes the ids that MessageBoxButtons hands out. IDNO is the one left for the default branch.
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon IconOf(UINT style) {
    // The icon is one value held in these bits, not a set of flags, so the masked value is
    // compared as a whole.
    switch (style & 0x70) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// "*.*" means every file on the system the patterns were written for; Qt's "*" does.
QString QtPattern(const std::string& pattern) {
    return pattern == "*.*" ? QStringLiteral("*") : Text(pattern);
}

void SetCustomColors(const CustomColors& colors) {
    // Qt keeps one set of custom colours for the whole process, so they are loaded before a colour
    // dialog is made and read back afterwards. The loop stops at the shorter of the two sets.
    for (int i = 0; i < static_cast<int>(colors.size()) && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToQt(colors[static_cast<std::size_t>(i)]));
}

CustomColors GetCustomColors() {
    // Starts from zeros, so entries beyond those Qt keeps come back as black.
    CustomColors colors{};
    for (int i = 0; i < static_cast<int>(colors.size()) && i < QColorDialog::customCount(); ++i)
        colors[static_cast<std::size_t>(i)] = FromQt(QColorDialog::customColor(i));
    return colors;
}

QFont ToQt(const FontSpec& wanted) {
    // An empty face or a zero height leaves Qt's default for that property. The sign of the height
    // is ignored: -16 and 16 both give 16 * 72 / 96 = 12 points.
    QFont font;
    if (!wanted.face.empty())
        font.setFamily(Text(wanted.face));
    // The dialog offers point sizes: the height in pixels at 96 dots per inch, as points.
    if (wanted.height != 0)
        font.setPointSizeF((wanted.height < 0 ? -wanted.height : wanted.height) * 72.0 / 96.0);
    // A weight of 0 means none was asked for and becomes 400. Other values are held to 1 through
    // 1000, so 1200 becomes 1000.
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp<LONG>(wanted.weight ? wanted.weight : 400, 1, 1000)));
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeOut);
    return font;
}

FontSpec FromQt(const QFont& font, COLORREF color) {
    FontSpec result;
    result.face = font.family().toStdString();
    // A font set by point size reports a pixel size of -1, and its points are then converted back
    // with rounding: 12 points give -16, and 10 points (13.33 pixels) give -13. The height is
    // stored negative in both cases.
    if (font.pixelSize() > 0)
        result.height = -font.pixelSize();
    else
        result.height = -static_cast<LONG>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    result.weight = static_cast<LONG>(font.weight());
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    // A QFont carries no colour, so the caller's is passed through.
    result.color = color;
    return result;
}

// Fills the menu in item order and calls itself for submenus. The chosen variable is captured by
// reference and must outlive the context, whose end cuts the connections.
void AddItems(QMenu* menu, const std::vector<MenuItem>& items, UINT& chosen, QObject* context) {
    for (const MenuItem& item : items) {
        if (item.flags & win::kMenuSeparator) {
            menu->addSeparator();
            continue;
        }
        const bool enabled = !(item.flags & (win::kMenuGrayed | win::kMenuDisabled));
        // A submenu is never a choice itself, so no id is connected to it. Disabling it also keeps
        // the user from reaching the items inside.
        if (item.flags & win::kMenuPopup) {
            QMenu* submenu = menu->addMenu(Text(item.text));
            submenu->setEnabled(enabled);
            AddItems(submenu, item.submenu, chosen, context);
            continue;
        }
        QAction* action = menu->addAction(Text(item.text));
        action->setData(item.id);
        action->setEnabled(enabled);
        if (item.flags & win::kMenuChecked) {
            // Qt draws a check mark only on a checkable action, so both calls are needed.
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The id is copied into the handler, which therefore does not depend on the item list.
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, context, [&chosen, id] { chosen = id; });
    }
}

class QtProvider final : public Provider {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        if (NoApplication("A message box"))
            return 0;
        // The buttons are added in this order, and the default button is an index into the same
        // list.
        const std::vector<int> buttons = MessageBoxButtons(request.style);
        QPointer<QMessageBox> box = new QMessageBox(ParentWidget(request.owner));
        // Without this Qt could take text that looks like markup for rich text and change what the
        // user sees.
        box->setTextFormat(Qt::PlainText);
        box->setIcon(IconOf(request.style));
        box->setWindowTitle(Text(request.caption));
        box->setText(Text(request.text));
        QPushButton* defaultButton = nullptr;
        // The default button's index sits in bits 8 and up: a masked value of 0x100 gives 1, the
        // second button.
        const std::size_t defaultIndex = (request.style & MB_DEFMASK) >> 8;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QPushButton* button = box->addButton(StandardButtonOf(buttons[i]));
            button->setObjectName(QString::number(buttons[i]));
            // Keeps the id on the button, so the click can be turned back into it below without
            // mapping Qt's button values.
            button->setProperty("buttonId", buttons[i]);
            if (i == defaultIndex)
                defaultButton = button;
        }
        // A default beyond the buttons falls back to the first one.
        box->setDefaultButton(
            defaultButton ? defaultButton
                          : qobject_cast<QPushButton*>(box->button(StandardButtonOf(buttons.front()))));
        // Escape and the window's close button press the cancelling button, for example No in a
        // Yes/No box.
        box->setEscapeButton(box->button(StandardButtonOf(MessageBoxCancelAnswer(request.style))));
        // This answer stands when the wait ends without a click, as after WM_QUIT or when the box
        // goes with its owner.
        int answer = MessageBoxCancelAnswer(request.style);
        if (Run(box.data(), request.owner) && box->clickedButton())
            answer = box->clickedButton()->property("buttonId").toInt();
        // The pointer is null if the box was already deleted, and deleting null does nothing.
        delete box.data();
        return answer;
    }

    FileAnswer AskFile(const FileRequest& request) override {
        FileAnswer answer;
        if (NoApplication("A file dialog"))
            return answer;
        const QString title = request.title.empty()
                                  ? (request.open ? QStringLiteral("Open") : QStringLiteral("Save As"))
                                  : Text(request.title);
        QPointer<QFileDialog> dialog =
            new QFileDialog(ParentWidget(request.owner), title, Text(request.initialFolder));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        // The file mode chosen next depends on the direction and flags. Saving accepts a new name,
        // opening with OFN_ALLOWMULTISELECT takes several existing files, and opening without
        // either flag also accepts a name that does not exist.
        dialog->setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (!request.open)
            dialog->setFileMode(QFileDialog::AnyFile);
        else if (request.flags & OFN_ALLOWMULTISELECT)
            dialog->setFileMode(QFileDialog::ExistingFiles);
        else if (request.flags & OFN_FILEMUSTEXIST)
            dialog->setFileMode(QFileDialog::ExistingFile);
        else
            dialog->setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting by default, so the option is turned on when
        // OFN_OVERWRITEPROMPT is absent.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
        // The two lists run parallel to the parsed filters, so one index serves all three.
        // "Text|*.txt;*.log" gives the description "Text" and the filter "Text (*.txt *.log)".
        QStringList filters, descriptions;
        for (const FileFilter& filter : ParseFileFilter(request.filter)) {
            descriptions << Text(filter.description);
            QStringList patterns;
            for (const std::string& pattern : filter.patterns)
                patterns << QtPattern(pattern);
            filters << Text(filter.description) + QStringLiteral(" (") + patterns.join(' ') +
                           QStringLiteral(")");
        }
        if (!filters.isEmpty()) {
            // The request counts filters from 1 and Qt's list from 0. An index outside the list,
            // including 0, selects the first filter.
            dialog->setNameFilters(filters);
            dialog->selectNameFilter(
                filters.value(static_cast<int>(request.filterIndex) - 1, filters.front()));
        }
        if (!request.defaultExtension.empty())
            dialog->setDefaultSuffix(Text(request.defaultExtension));
        if (!request.acceptText.empty())
            dialog->setLabelText(QFileDialog::Accept, Text(request.acceptText));
        // Runs before the requested file name is selected, so that name replaces the pattern put
        // in the name field here.
        if (request.extensionFromFilter && !filters.isEmpty()) {
            const std::vector<FileFilter> entries = ParseFileFilter(request.filter);
            // Each filter's first pattern, and the extension it gives, as the user picks it.
            const auto follow = [dialog, entries, filters, descriptions](const QString& chosen) {
                // The name may come with or without its patterns, so the full filters are searched
                // first and then the bare descriptions.
                qsizetype at = filters.indexOf(chosen);
                if (at < 0)
                    at = descriptions.indexOf(chosen);
                if (!dialog || at < 0)
                    return;
                // There is always a first pattern, because ParseFileFilter drops entries without
                // one.
                const std::string& pattern = entries[static_cast<std::size_t>(at)].patterns.front();
                // Replaces the suffix set from the request: "*.txt" gives "txt", while "*.*" gives
                // an empty one.
                dialog->setDefaultSuffix(Text(FilterPatternExtension(pattern)));
                dialog->selectFile(Text(pattern));
            };
            // Applies the initial filter once by hand; the connection covers later changes.
            follow(dialog->selectedNameFilter());
            QObject::connect(dialog.data(), &QFileDialog::filterSelected, dialog.data(), follow);
        }
        if (!request.fileName.empty())
            dialog->selectFile(Text(request.fileName));
        if (Accepted(dialog.data(), request.owner)) {
            answer.ok = true;
            for (const QString& file : dialog->selectedFiles())
                answer.paths.push_back(file.toStdString());
            // The dialog names the filter chosen without its patterns.
            const QString chosen = dialog->selectedNameFilter();
            // The answer counts from 1, and the loop ends at the first match, so of two filters
            // with the same description the earlier wins. With no match the index is left for the
            // public AskFile to replace.
            for (qsizetype i = 0; i < filters.size() && answer.filterIndex == 0; ++i) {
                if (filters[i] == chosen || descriptions[i] == chosen)
                    answer.filterIndex = static_cast<DWORD>(i + 1);
            }
            // An accepted dialog without a path counts as no answer.
            answer.ok = !answer.paths.empty();
        }
        delete dialog.data();
        return answer;
    }

    ColorAnswer AskColor(const ColorRequest& request) override {
        ColorAnswer answer;
        // Set before the first return, so the caller's custom colours survive when no dialog can
        // be shown.
        answer.customColors = request.customColors;
        if (NoApplication("A colour dialog"))
            return answer;
        SetCustomColors(request.customColors);
        QPointer<QColorDialog> dialog = new QColorDialog(ToQt(request.color), ParentWidget(request.owner));
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        if (Accepted(dialog.data(), request.owner)) {
            answer.ok = true;
            answer.color = FromQt(dialog->selectedColor());
        }
        // Read back after a cancel too, so custom colours the user defined are kept even when no
        // colour was chosen.
        answer.customColors = GetCustomColors();
        delete dialog.data();
        return answer;
    }

    FontAnswer AskFont(const FontRequest& request) override {
        // Starts with the requested font, which is what a cancelled question returns.
        FontAnswer answer{false, request.font};
        if (NoApplication("A font dialog"))
            return answer;
        QPointer<QFontDialog> dialog = new QFontDialog(ToQt(request.font), ParentWidget(request.owner));
        dialog->setOption(QFontDialog::DontUseNativeDialog);
        if (Accepted(dialog.data(), request.owner)) {
            answer.ok = true;
            answer.font = FromQt(dialog->selectedFont(), request.font.color);
        }
        delete dialog.data();
        return answer;
    }

    PrintAnswer AskPrint(const PrintRequest& request) override {
        PrintAnswer answer;
        if (NoApplication("A print dialog"))
            return answer;
        // The dialog works on this printer through a plain pointer, so the printer has to outlive
        // it. The dialog is deleted below, before the printer goes out of scope.
        auto printer = std::make_unique<QPrinter>();
        if (!request.printerName.empty())
            printer->setPrinterName(Text(request.printerName));
        // A request for 0 copies is shown as 1.
        printer->setCopyCount(std::max<int>(request.copies, 1));
        printer->setCollateCopies((request.flags & PD_COLLATE) != 0);
        printer->setFromTo(request.fromPage, request.toPage);
        if (request.flags & PD_SELECTION)
            printer->setPrintRange(QPrinter::Selection);
        else if (request.flags & PD_PAGENUMS)
            printer->setPrintRange(QPrinter::PageRange);
        else
            printer->setPrintRange(QPrinter::AllPages);
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), ParentWidget(request.owner));
        // The upper page is raised to the lower one when it is smaller, so 5 and 2 become 5 and 5.
        dialog->setMinMax(request.minPage, std::max(request.minPage, request.maxPage));
        // The PD_NO and PD_HIDE flags of the request take choices away, so each remaining option
        // is added only when its flag is absent.
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
        if (!(request.flags & PD_NOSELECTION))
            options |= QAbstractPrintDialog::PrintSelection;
        if (!(request.flags & PD_NOPAGENUMS))
            options |= QAbstractPrintDialog::PrintPageRange;
        if (!(request.flags & PD_HIDEPRINTTOFILE))
            options |= QAbstractPrintDialog::PrintToFile;
        dialog->setOptions(options);
        if (Accepted(dialog.data(), request.owner)) {
            answer.ok = true;
            // The dialog writes the user's choices into the printer, so the answer is read from
            // there.
            switch (printer->printRange()) {
            case QPrinter::Selection:
                answer.flags = PD_SELECTION;
                break;
            case QPrinter::PageRange:
                answer.flags = PD_PAGENUMS;
                break;
            default:
                answer.flags = PD_ALLPAGES;
                break;
            }
            if (printer->collateCopies())
                answer.flags |= PD_COLLATE;
            // Qt's page numbers are ints and the answer's are WORDs, so they are held to 0 through
            // 65535 before the cast.
            answer.fromPage = static_cast<WORD>(std::clamp(printer->fromPage(), 0, 0xFFFF));
            answer.toPage = static_cast<WORD>(std::clamp(printer->toPage(), 0, 0xFFFF));
            // Page 0 means that no range was set in the dialog, and the requested pages are
            // returned instead.
            if (answer.fromPage == 0) {
                answer.fromPage = request.fromPage;
                answer.toPage = request.toPage;
            }
            answer.copies = static_cast<WORD>(std::clamp(printer->copyCount(), 1, 0xFFFF));
            answer.printerName = printer->printerName().toStdString();
            // A name here is what later makes the public AskPrint set PD_PRINTTOFILE.
            answer.outputFile = printer->outputFileName().toStdString();
        }
        delete dialog.data();
        return answer;
    }

    UINT ChooseMenuItem(const MenuRequest& request) override {
        if (NoApplication("A menu"))
            return 0;
        // Declared outside the block because the actions write to it by reference and it is read
        // after the loop has gone.
        UINT chosen = 0;
        QPointer<QMenu> menu = new QMenu(ParentWidget(request.owner));
        {
            win::ModalLoop loop(win::LoopKind::Menu, request.owner);
            QObject context;
            AddItems(menu, request.items, chosen, &context);
            // A choice hides the menu before its action triggers: end the wait once both are done.
            QObject::connect(menu, &QMenu::aboutToHide, &context, [&] {
                // The call is queued on the context, so it runs after the current event has been
                // handled and is dropped if the context ends first.
                QMetaObject::invokeMethod(
                    &context, [&] { loop.End(0); }, Qt::QueuedConnection);
            });
            QObject::connect(menu, &QObject::destroyed, &context, [&loop] { loop.End(0); });
            // Returns at once; the loop below does the waiting.
            menu->popup(QPoint(request.point.x, request.point.y));
            loop.Run();
            // A choice made as the program quits is discarded.
            if (loop.EndedByQuit())
                chosen = 0;
        }
        // The block has ended the context by now, so the destroyed signal raised here no longer
        // reaches the loop.
        delete menu.data();
        return chosen;
    }

    void DialogShown(const DialogAnnouncement&) override {}
};

} // namespace

Provider& ProgramProvider() {
    // Made on first use and kept until the program ends, so the reference stays valid for callers
    // that hold it.
    static QtProvider provider;
    return provider;
}

} // namespace ui
