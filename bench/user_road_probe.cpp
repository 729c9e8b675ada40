// The program on the user's road from a data file to a picture, as the user road benchmark
// runs it in a process of its own: CVD32's own start-up, then, once its loop runs, File/Open of
// the CSV file named first on the command line (the text data type), every column selected in
// the worksheet, Graph/Create Graph with the wizard's own choices (Next on each step, Finish),
// and File/Export of the new page as a PNG file (named second) at the export's own resolution.
// The questions the road asks are answered as a user answers them. After each step the loop
// runs until it is idle (so the new page has been painted), and the step's wall-clock and
// processor seconds are written to the standard output as "<step> <wall> <cpu>"; "done" ends
// the list. The program then closes without saving.
#include "app/notebook_app.h"
#include "filters/grafexp/option_dialog.h"
#include "graph/column_picker.h"
#include "graph/graph_wizard.h"
#include "graph/wizard_dialog.h"
#include "notebook/graph_commands.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/picking_wizard.h"
#include "worksheet/dw_doc_item.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/provider.h"
#include "platform/win/session.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>
#include <sys/resource.h>

namespace {

constexpr UINT kFileExportCommand = 32774;
// File/Open's text data type, and File/Export's PNG type.
constexpr DWORD kTextDataType = 3;
constexpr DWORD kPngType = 1;

std::string csvPath;
std::string pngPath;

void Fail(const std::string& what) {
    std::fprintf(stderr, "user road: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

// The answers a user gives on this road.
class RoadAnswers final : public ui::Provider {
public:
    std::deque<ui::FileAnswer> files;

    int MessageBox(const ui::MessageBoxRequest& request) override {
        // Nothing is saved, and the whole page is exported.
        if (request.text.find("Save changes") != std::string::npos ||
            request.text.find("selected page objects") != std::string::npos)
            return IDNO;
        std::fprintf(stderr, "user road: closed the box \"%s\"\n", request.text.c_str());
        return ui::MessageBoxCancelAnswer(request.style);
    }
    ui::FileAnswer AskFile(const ui::FileRequest&) override {
        if (files.empty())
            Fail("a file was asked for that the road does not give");
        ui::FileAnswer answer = files.front();
        files.pop_front();
        return answer;
    }
    ui::ColorAnswer AskColor(const ui::ColorRequest&) override { return {}; }
    ui::FontAnswer AskFont(const ui::FontRequest&) override { return {}; }
    ui::PrintAnswer AskPrint(const ui::PrintRequest&) override { return {}; }
    UINT ChooseMenuItem(const ui::MenuRequest&) override { return 0; }
    void DialogShown(const ui::DialogAnnouncement& announcement) override {
        // The export's options are taken as they stand.
        if (announcement.templateId != grafexp::kOptionDialogId)
            std::fprintf(stderr, "user road: dialog %u closed with OK\n", announcement.templateId);
        ::SendMessage(announcement.dialog, WM_COMMAND, IDOK, 0);
    }
};

ui::FileAnswer Chosen(const std::string& path, DWORD type) {
    ui::FileAnswer answer;
    answer.ok = true;
    answer.paths = {path};
    answer.filterIndex = type;
    const std::size_t dot = path.rfind('.');
    answer.extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    return answer;
}

// Runs the loop until nothing is left to do, as it is when the program waits for the user.
void Settle() {
    win::MarkLoopBusy();
    for (;;) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (win::MessagesDeliverable() || win::ReportIdle())
            continue;
        return;
    }
}

double ProcessorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the step and what it leaves for the loop, and writes its times.
template <typename Step>
void Timed(const char* name, Step step) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ProcessorSeconds();
    step();
    Settle();
    std::printf("%s %.4f %.4f\n", name,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
                ProcessorSeconds() - cpu);
    std::fflush(stdout);
}

void Command(UINT id) {
    CWnd* frame = AfxGetMainWnd();
    if (!frame)
        Fail("no main frame");
    ::SendMessage(frame->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void Press(HWND dialog, int id) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The worksheet File/Open made, its window made the active one as a click into it does.
HWND ActiveWorksheetGrid() {
    ONotebookDoc* notebook = GetNotebookApp() ? GetNotebookApp()->GetActiveNotebook() : nullptr;
    if (!notebook)
        Fail("File/Open made no notebook");
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* item = notebook->GetNextDWDocItem(pos);
    OItemView* view = item ? item->GetView() : nullptr;
    if (!view || !item->GetWorksheetWindow() || !view->GetParentFrame())
        Fail("the notebook shows no worksheet");
    view->GetParentFrame()->ActivateFrame();
    return item->GetWorksheetWindow();
}

void Road() {
    static RoadAnswers answers;
    ui::SetProvider(&answers);
    Settle();

    answers.files.push_back(Chosen(csvPath, kTextDataType));
    Timed("open", [] { Command(ID_FILE_OPEN); });

    Timed("wizard", [] {
        // The user selects every column of the worksheet, then asks for a graph.
        const HWND grid = ActiveWorksheetGrid();
        const auto used =
            static_cast<DWORD>(::SendMessage(grid, grid::kRequestMessage, grid::kUsedExtents, 0));
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionStart, grid::PackCell(0, 0));
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionEnd,
                      grid::PackCell(LOWORD(used) - 1, HIWORD(used) - 1));
        Command(ID_GRAPH_CREATE);
        Settle();
        auto* wizard = dynamic_cast<OGraphWizard*>(GetPickingWizard());
        if (!wizard)
            Fail("Create Graph opened no wizard");
        // The wizard's own choices on each step up to the columns.
        for (int step = 0; step < 3 && GetActivePicker() && GetActivePicker()->GetStep() != kColumnStep;
             ++step) {
            Press(wizard->GetSafeHwnd(), IDC_WIZARD_NEXT);
            Settle();
        }
        if (!GetActivePicker() || GetActivePicker()->GetStep() != kColumnStep)
            Fail("the wizard did not reach its column step");
    });

    Timed("finish", [] {
        auto* wizard = dynamic_cast<OGraphWizard*>(GetPickingWizard());
        if (!wizard || !::IsWindowEnabled(::GetDlgItem(wizard->GetSafeHwnd(), IDOK)))
            Fail("the wizard cannot finish");
        Press(wizard->GetSafeHwnd(), IDOK);
    });
    if (GetPickingWizard())
        Fail("Finish left the wizard open");

    answers.files.push_back(Chosen(pngPath, kPngType));
    Timed("export", [] { Command(kFileExportCommand); });

    std::puts("done");
    std::fflush(stdout);
    ::PostMessage(AfxGetMainWnd()->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

// The road is taken once the loop runs; a road that never ends fails.
constexpr int kLongestRoadMs = 10 * 60 * 1000;

void StartRoadWhenRunning() {
    QTimer::singleShot(0, Road);
    QTimer::singleShot(kLongestRoadMs, [] { Fail("the road did not end"); });
}
Q_COREAPP_STARTUP_FUNCTION(StartRoadWhenRunning)

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s data.csv picture.png\n", argv[0]);
        return 2;
    }
    csvPath = argv[1];
    pngPath = argv[2];
    // The program starts as from the shell, with no document of its own.
    char name[] = "CVD32";
    char dde[] = "/dde";
    char* programArguments[] = {name, dde, nullptr};
    return ClassLibraryMain(2, programArguments);
}
