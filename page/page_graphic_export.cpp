/*
 * Turns a page's picture into a file, by a dialog or by a graphics module. On the module route the
 * picture and its size pass through the members: MakeExportMetafile fills them,
 * ExportThroughFilterDialogs reads them and DeleteExportMetafile frees the picture. The resolution
 * travels through the profile instead, so ExportGraphic changes the stored setting before the
 * picture is taken and writes one back afterwards.
 */
#include "page/page_graphic_export.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/graphic_export.h"
#include "notebook/graphic_module_export.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ui/message_box.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"
#include "util/profile_file.h"
#include "util/wait_cursor.h"

#include <algorithm>

namespace {

constexpr char kPageSection[] = "PageW";
constexpr int kDefaultMetaResolution = 300;
// The resolution the page renders the module's picture at.
constexpr int kModuleDialogsResolution = 180;
constexpr char kSelectedOnlyQuestion[] = "Export only selected page objects?";

} // namespace

OPageGraphicExport::OPageGraphicExport(HWND hPageWindow, HWND hViewWindow)
    : m_hPageWindow(hPageWindow), m_hViewWindow(hViewWindow) {}

OPageGraphicExport::~OPageGraphicExport() {
    DeleteExportMetafile();
}

// Clearing the handle makes repeated calls harmless: it runs before a new picture, after an export
// and from the destructor.
void OPageGraphicExport::DeleteExportMetafile() {
    if (m_hExportMetafile)
        DeleteMetaFile(m_hExportMetafile);
    m_hExportMetafile = nullptr;
}

int OPageGraphicExport::SetPageMetafileResolution(int nResolution) {
    if (nResolution == 0) {
        ProfileSetInt(kPageSection, "MetaBitmap", 0, 1);
    } else {
        ProfileSetInt(kPageSection, "hmetares", nResolution, 1);
        ProfileSetInt(kPageSection, "MetaBitmap", 1, 1);
    }
    return 1;
}

int OPageGraphicExport::MakeExportMetafile() {
    // The old picture goes first, so Cancel below leaves none behind.
    DeleteExportMetafile();
    bool selectedOnly = false;
    // A No answer takes the whole page, as does a page with nothing to copy, which asks no
    // question.
    if (SendMessage(m_hPageWindow, pagewin::message::kGetPageAttribute, pagewin::kPageCanCopy, 0)) {
        const int answer = AfxMessageBox(kSelectedOnlyQuestion, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return 0;
        selectedOnly = answer == IDYES;
    }
    TakePagePicture(m_hPageWindow, selectedOnly, m_hExportMetafile, m_nExportWidth, m_nExportHeight);
    return m_hExportMetafile ? 1 : 0;
}

void OPageGraphicExport::ExportThroughFilterDialogs(LPCSTR lpszPath, LPCSTR lpszModule) {
    GraphicModuleExport job;
    job.module = lpszModule ? lpszModule : "";
    job.path = lpszPath ? lpszPath : "";
    job.metafile = m_hExportMetafile;
    // The job's sizes are unsigned: a width of -1 would otherwise become 4294967295.
    job.width = static_cast<DWORD>(std::max<LONG>(m_nExportWidth, 0));
    job.height = static_cast<DWORD>(std::max<LONG>(m_nExportHeight, 0));
    RunGraphicModuleDialogs(job, AfxGetInstanceHandle(), m_hViewWindow);
}

int OPageGraphicExport::ExportGraphic(LPCSTR lpszPath, LPCSTR lpszModule, LPCSTR lpszKind) {
    if (!m_hViewWindow || !IsWindow(m_hViewWindow) || !m_hPageWindow || !IsWindow(m_hPageWindow))
        return 0;
    const std::string support = GraphicExportSupport();
    if (support != kModuleDialogsSupport) {
        PushWaitCursor();
        CGraphicFormatDialog dialog(AfxGetMainWnd(), lpszKind, lpszPath, lpszModule, support == kLeadSupport,
                                    CWnd::FromHandle(m_hViewWindow), m_hPageWindow);
        const INT_PTR answer = dialog.DoModal();
        // The dialog ends the wait cursor once it is up; one that never came up leaves it here.
        if (answer == -1)
            PopWaitCursor();
        return answer == IDOK ? 1 : 0;
    }
    PushWaitCursor();
    int done = 0;
    {
        OstrelProfile profile;
        // Read before the next call overwrites it. With 600 stored, the profile goes from 600 to
        // 180 for the picture and back to 600; with no entry, 300 is written at the end.
        const int resolution =
            static_cast<int>(ProfileGetInt(kPageSection, "hmetares", kDefaultMetaResolution));
        SetPageMetafileResolution(kModuleDialogsResolution);
        if (MakeExportMetafile()) {
            ExportThroughFilterDialogs(lpszPath, lpszModule);
            // Means that the picture was handed to the module; its dialogs report no result back
            // here.
            done = 1;
        }
        // The page renders as before, whichever way the export went.
        SetPageMetafileResolution(resolution);
        DeleteExportMetafile();
    }
    PopWaitCursor();
    return done;
}
