// The worksheet commands that hand the worksheet to other programs and engines: Insert
// Graphic Cells through the graph property engine, and the sibling statistics program Tessara.

#include "worksheet/cvd_dw_client_item_view.h"

#include "app/server_lookups.h"
#include "engines/grafprop/grafprop_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"
#include "platform/win/profile.h"
#include "platform/win/programs.h"

#include <cctype>
#include <string>

namespace {

constexpr const char* kTessaraProgID = "Tessara.TNB.Notebook";
constexpr const char* kApplicationsIni = "OSTREL.INI";
constexpr const char* kApplicationsSection = "Applications";
constexpr const char* kTessaraProgram = "TSRA32.EXE";
constexpr const char* kThisProgram = "CVD32";
constexpr DWORD kFolderBuffer = 260;

// The path names this program: its file name is "CVD32" or "CVD32.EXE" (any letter case), or
// the path holds "CVD32.EXE".
bool NamesThisProgram(const CString& path) {
    std::string upper = path.str();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(std::string(kThisProgram) + ".EXE") != std::string::npos)
        return true;
    const std::size_t slash = upper.find_last_of("/\\");
    return upper.substr(slash == std::string::npos ? 0 : slash + 1) == kThisProgram;
}

// The registered program, else the folder "OSTREL.INI" names for it; "" when neither.
CString FindTessara() {
    CString path;
    if (FindServerExecutable(kTessaraProgID, path) && !path.IsEmpty())
        return path;
    char folder[kFolderBuffer] = {};
    GetPrivateProfileString(kApplicationsSection, kTessaraProgram, "", folder, kFolderBuffer,
                            kApplicationsIni);
    path = folder;
    if (path.IsEmpty())
        return path;
    const char last = path[path.GetLength() - 1];
    if (last != '\\' && last != '/')
        path += "/";
    path += kTessaraProgram;
    return path;
}

} // namespace

void OCVDDWClientItemView::InsertGraphicCells() {
    const HWND window = GetWorksheetWindow();
    const auto insert = grafprop::Entry<grafprop::Ordinal::InsertGraphicCells>();
    if (window && insert)
        insert(window, 0);
}

void OCVDDWClientItemView::OnRunTessara() {
    const CString path = FindTessara();
    if (path.IsEmpty() || NamesThisProgram(path)) {
        AfxMessageBox(IDS_TESSARA_NOT_REGISTERED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto sheet = static_cast<WORD>(LOWORD(SendWorksheetMessage(grid::kSheetHandle, 0)));
    if (!win::StartProgram(path.str(), {std::string(kLinkSuffix) + std::to_string(sheet)})) {
        // The resource's "%s" takes the path.
        std::string text = CString::Loaded(IDS_TESSARA_FAILED).str();
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, path.str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}
