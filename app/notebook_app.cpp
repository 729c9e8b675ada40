// The framework's application object: start-up and shutdown of the engine libraries and
// the program-wide settings.
#include "app/notebook_app.h"

#include "app/engine_versions.h"
#include "engines/colmetrics/colmetrics_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/doctempl.h"
#include "platform/win/locale.h"
#include "platform/win/menus.h"
#include "platform/win/winapi.h"
#include "regression/nonlinear_regression.h"
#include "util/error_report.h"
#include "util/float_exception.h"
#include "util/heap_memory.h"
#include "util/loaded_string.h"
#include "util/message_box.h"
#include "util/profile_file.h"
#include "util/working_directory.h"
#include "worksheet/transform_runner.h"

#include <cfenv>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(ONotebookApp, CWinApp)

namespace {

constexpr UINT kMonthNamesString = 10026;
constexpr UINT kDayNamesString = 10027;
constexpr UINT kNameStringBytes = 255;
// Pieces each table takes: the empty text before the first bar, the names, the line end.
constexpr std::size_t kMonthTableSize = 14;
constexpr std::size_t kDayTableSize = 8;

// A string's pieces between "|", empty ones kept, at most limit of them.
std::vector<std::string> SplitNames(const char* text, std::size_t limit) {
    std::vector<std::string> pieces;
    if (*text == '\0')
        return pieces;
    std::string current;
    for (const char* p = text;; ++p) {
        if (*p == '|' || *p == '\0') {
            if (pieces.size() < limit)
                pieces.push_back(current);
            current.clear();
            if (*p == '\0')
                break;
        } else {
            current += *p;
        }
    }
    return pieces;
}

// The month and day names of the program's string table, for the date texts. False when
// the memory for either string cannot be had.
bool LoadMonthDayNames(HINSTANCE instance) {
    char* months = LoadStringAlloc(instance, kMonthNamesString, kNameStringBytes);
    char* days = LoadStringAlloc(instance, kDayNamesString, kNameStringBytes);
    if (!months || !days) {
        FreeMemory(months);
        FreeMemory(days);
        return false;
    }
    // Entry 0 is the empty text before the first bar: the names start at 1 (January, Monday).
    const auto names = [](const std::vector<std::string>& pieces, std::size_t count) {
        std::vector<std::string> result;
        for (std::size_t i = 1; i <= count && i < pieces.size(); ++i)
            result.push_back(pieces[i]);
        return result;
    };
    win::SetMonthDayNames(names(SplitNames(months, kMonthTableSize), 12),
                          names(SplitNames(days, kDayTableSize), 7));
    FreeMemory(months);
    FreeMemory(days);
    return true;
}

// Starts one engine library; its flag is set first so that shutdown ends it even when its
// start failed half-way.
template <auto Initialise>
bool StartEngine(DWORD& flags, DWORD bit, HINSTANCE instance) {
    flags |= bit;
    auto* initialise = engines::Entry<Initialise>();
    if (!initialise || !initialise(instance)) {
        ErrorReport report(kErrorInternal, "NBAPP", __LINE__);
        return false;
    }
    return true;
}

template <auto Terminate>
void EndEngine(HINSTANCE instance) {
    if (auto* terminate = engines::Entry<Terminate>())
        terminate(instance);
}

} // namespace

BEGIN_MESSAGE_MAP(ONotebookApp, CWinApp)
    ON_UPDATE_COMMAND_UI(kFileNewCommand, OnUpdateNewCommand)
    ON_COMMAND_EX_RANGE(kFirstRecentFileCommand, kLastRecentFileCommand, OnOpenRecentFile)
END_MESSAGE_MAP()

ONotebookApp::ONotebookApp() : CWinApp(nullptr) {}

ONotebookApp::~ONotebookApp() = default;

ONotebookApp* GetNotebookApp() {
    return dynamic_cast<ONotebookApp*>(AfxGetApp());
}

BOOL ONotebookApp::InitInstance() {
    if (!StartEngine<sheetgrid::Ordinal::Initialise>(m_nLibraryFlags, kSheetgridStarted, m_hInstance))
        return FALSE;
    if (!StartEngine<colmetrics::Ordinal::Initialise>(m_nLibraryFlags, kColmetricsStarted, m_hInstance))
        return FALSE;
    if (!StartEngine<pagewin::Ordinal::Initialise>(m_nLibraryFlags, kPagewinStarted, m_hInstance))
        return FALSE;
    if (!CheckEngineLibraryVersions())
        return FALSE;

    std::feclearexcept(FE_ALL_EXCEPT);
    if (!InstallFloatSignalHandler())
        return FALSE;

    SetMessageBoxInstance(m_hInstance);
    SetWorkingDirectory(nullptr);
    SetProfileFile(m_pszProfileName);

    m_nCtl3d = static_cast<int>(GetProfileInt("Application", "Ctl3d", 1));
    if (m_nCtl3d != 0) {
        Enable3dControls();
    } else {
        HIGHCONTRAST contrast{};
        contrast.cbSize = sizeof(contrast);
        if (!SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) ||
            !(contrast.dwFlags & HCF_HIGHCONTRASTON))
            SetDialogBkColor(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
    }
    SetPromptLevel(static_cast<WORD>(GetProfileInt("Application", "PromptLevel", 100)));

    const HINSTANCE strings = AfxFindResourceHandle(MAKEINTRESOURCE(kMonthNamesString), RT_STRING);
    if (!LoadMonthDayNames(strings))
        return FALSE;
    if (!AfxOleInit()) {
        ErrorReport report(kErrorInternal, "NBAPP", __LINE__);
        return FALSE;
    }
    const LPCSTR menuName = MAKEINTRESOURCE(m_nSharedMenuId);
    m_hSharedMenu = LoadMenu(AfxFindResourceHandle(menuName, RT_MENU), menuName);
    return TRUE;
}

int ONotebookApp::ExitInstance() {
    if (m_nLibraryFlags & kPagewinStarted)
        EndEngine<pagewin::Ordinal::Terminate>(m_hInstance);
    if (m_nLibraryFlags & kColmetricsStarted)
        EndEngine<colmetrics::Ordinal::Terminate>(m_hInstance);
    // The regression object closes its fit before the worksheet engine ends.
    delete m_pRegression;
    m_pRegression = nullptr;
    delete m_pTransformRunner;
    m_pTransformRunner = nullptr;
    if (m_nLibraryFlags & kSheetgridStarted)
        EndEngine<sheetgrid::Ordinal::Terminate>(m_hInstance);
    if (m_hSharedMenu) {
        DestroyMenu(m_hSharedMenu);
        m_hSharedMenu = nullptr;
    }
    m_nLibraryFlags = 0;
    return CWinApp::ExitInstance();
}

int ONotebookApp::GetHelpContextId(int) {
    return -2;
}

void ONotebookApp::OnFileNew() {
    NewNotebook();
}

void ONotebookApp::OpenPageTemplate() {}

BOOL ONotebookApp::GetRetainNotebookAppearance() {
    return GetProfileInt("Application", "RetainNotebookAppearance", 1);
}
