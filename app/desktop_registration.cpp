// The program's registration with the Linux desktop, beside its registry entries: a desktop
// entry for CVD32, the MIME types of its files (notebooks, notebook templates, regression
// libraries and graph page files) and its icon. Written by "/REGSERVER" and every interactive
// start, removed by "/UNREGSERVER".
#include "app/cvd_notebook_app.h"
#include "engines/pagewin/messages_api.h"
#include "filters/page_file_api.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ole_server.h"
#include "platform/ui/message_box.h"
#include "platform/win/desktop_files.h"
#include "platform/win/embedded.h"

#include <string>

namespace {

// "Unable to add Corvida to the desktop.  %1 cannot be written."
constexpr UINT kIdsDesktopRegistrationFailed = 12030;
// "Unable to remove Corvida from the desktop.  %1 cannot be removed."
constexpr UINT kIdsDesktopUnregistrationFailed = 12031;

// Where the registry tree keeps what registration brought into the data folder.
constexpr char kRecordKey[] = "CVD4.DesktopFiles";

constexpr char kNotebookType[] = "application/x-corvida-notebook";
constexpr char kCompoundFileType[] = "application/x-ole-storage";

// A notebook, a regression library and a page file are compound files: the signature opens
// them, and the names of the root's streams, in the file's directory, tell them apart. The
// directory follows the file's allocation table, which the program writes first, so in a
// file of up to some megabytes the names lie within the first 64 KiB.
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr char kDirectoryRange[] = "512:65536";

// A stream's name as the directory holds it: UTF-16, little-endian.
std::string DirectoryName(std::string_view name) {
    std::string bytes;
    for (const char c : name) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

win::MimeMagic CompoundFileHolding(std::vector<win::MimeMagic> anyOf) {
    return {std::string(kCompoundFileSignature), "0", std::move(anyOf)};
}

win::MimeMagic NameInDirectory(std::string_view name, std::vector<win::MimeMagic> anyOf = {}) {
    return {DirectoryName(name), kDirectoryRange, std::move(anyOf)};
}

std::vector<win::MimeTypeInfo> FileTypes() {
    // A notebook has its directory stream, or, written by an earlier version, the notebook
    // information stream under its bare name (which the current name ends with). Both content
    // tests rank below 80, which some readers try before the name: a template's or a regression
    // library's name must win over the notebook's content.
    win::MimeTypeInfo notebook{
        kNotebookType,
        "Corvida 4.0 Notebook",
        {"*.onb"},
        kCompoundFileType,
        60,
        {CompoundFileHolding({NameInDirectory("ONBDirectory"), NameInDirectory("NotebookInfo")})}};
    // The page file holds a worksheet stream and a page storage with the page's stream.
    win::MimeTypeInfo page{"application/x-corvida-page",
                           "Corvida Graph Page",
                           {"*.cvp"},
                           kCompoundFileType,
                           55,
                           {CompoundFileHolding({NameInDirectory(
                               pagefile::kWorksheetStream, {NameInDirectory(pagewin::kContentsStream)})})}};
    // Templates and regression libraries are notebooks, told apart by their names only.
    win::MimeTypeInfo fitLibrary{"application/x-corvida-regression-library",
                                 "Corvida Regression Library",
                                 {"*.ofl"},
                                 kNotebookType,
                                 50,
                                 {}};
    win::MimeTypeInfo notebookTemplate{
        "application/x-corvida-notebook-template", "Corvida Template File", {"*.ont"}, kNotebookType, 50, {}};
    return {notebook, notebookTemplate, fitLibrary, page};
}

win::DesktopRegistration DesktopRegistration(const std::string& program) {
    return {"corvida",
            "Corvida",
            "Scientific Graphing",
            "Graphs, curve fits and statistics from worksheets of data, kept in notebooks",
            program,
            "Science;Math;DataVisualization;",
            FileTypes(),
            win::FindEmbeddedFile("resources/images/cvd32.svg"),
            kRecordKey};
}

} // namespace

BOOL OCVDNotebookApp::UpdateDesktopRegistration(BOOL bUnregister, BOOL bReportFailure) {
    CString program;
    AfxGetModuleShortFileName(m_hInstance, program);
    const win::DesktopRegistration registration = DesktopRegistration(program.str());
    std::string failedPath;
    const bool done = bUnregister ? win::UnregisterDesktopFiles(registration, &failedPath)
                                  : win::RegisterDesktopFiles(registration, &failedPath);
    if (!done && bReportFailure) {
        CString message;
        AfxFormatString1(message,
                         bUnregister ? kIdsDesktopUnregistrationFailed : kIdsDesktopRegistrationFailed,
                         failedPath.c_str());
        AfxMessageBox(message, MB_OK);
    }
    return done;
}
