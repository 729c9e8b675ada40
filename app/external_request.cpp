// The sibling statistics program's request to make a graph page from a page of a notebook:
// the notebook is found among the open ones or opened on request, a notebook is made active
// when none is, and a new page of it takes the look of the asked page.

#include "app/main_frame.h"

#include "app/notebook_app.h"
#include "notebook/cvd_notebook_doc.h"

#include "platform/classlib/doctempl.h"

#include <filesystem>

namespace {

constexpr std::string_view kPageMark = "-N";
constexpr int kRequestTextSize = 255; // with its terminator

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The request divided at the mark that starts at `mark`; none without a path before it.
std::optional<ExternalGraphRequest> DividedAt(std::string_view text, std::size_t mark) {
    std::string_view path = text.substr(0, mark);
    while (!path.empty() && IsBlank(path.back()))
        path.remove_suffix(1);
    std::string_view page = text.substr(mark + kPageMark.size());
    while (!page.empty() && IsBlank(page.front()))
        page.remove_prefix(1);
    if (path.empty())
        return std::nullopt;
    return ExternalGraphRequest{std::string(path), std::string(page)};
}

} // namespace

std::optional<ExternalGraphRequest>
ParseExternalGraphRequest(std::string_view text, const std::function<bool(const std::string&)>& isFile) {
    const std::size_t first = text.find(kPageMark);
    if (first == std::string_view::npos)
        return std::nullopt;
    for (std::size_t mark = first; mark != std::string_view::npos; mark = text.find(kPageMark, mark + 1)) {
        std::optional<ExternalGraphRequest> request = DividedAt(text, mark);
        if (request && isFile(request->path))
            return request;
    }
    return DividedAt(text, first);
}

LRESULT OMainFrame::OnExternalGraphRequest(ATOM atom) {
    char text[kRequestTextSize] = {};
    const UINT length = ::GlobalGetAtomName(atom, text, kRequestTextSize);
    ::GlobalDeleteAtom(atom);
    const std::optional<ExternalGraphRequest> request =
        length ? ParseExternalGraphRequest(std::string_view(text, length),
                                           [](const std::string& path) {
                                               std::error_code ignored;
                                               return std::filesystem::is_regular_file(path, ignored);
                                           })
               : std::nullopt;
    ONotebookApp* app = GetNotebookApp();
    CDocTemplate* notebooks = app ? app->GetNotebookTemplate() : nullptr;
    if (!request || !notebooks)
        return 0;

    // The last open notebook opened from that file, else the file opened on request.
    ONotebookDoc* source = nullptr;
    for (POSITION pos = notebooks->GetFirstDocPosition(); pos;) {
        auto* notebook = dynamic_cast<ONotebookDoc*>(notebooks->GetNextDoc(pos));
        if (notebook && !notebook->GetDocumentPath().IsEmpty() &&
            AfxComparePath(notebook->GetDocumentPath(), request->path.c_str()))
            source = notebook;
    }
    if (!source) {
        source = OCVDNotebookDoc::OpenInBackground(notebooks, request->path.c_str());
        if (!source)
            return 0;
        app->SetRequestNotebook(source);
    }
    if (!app->GetActiveNotebook())
        app->OnNewCommand();
    ONotebookDoc* active = app->GetActiveNotebook();
    if (!active)
        return 0;
    // A new page of the active notebook laid out from the source's page.
    active->NewGraphPage(request->page.c_str(), source);
    return 0;
}
