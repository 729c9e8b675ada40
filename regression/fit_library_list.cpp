/*
 * Builds the choices of a library page in three passes over one vector: the session's library, the
 * recent files, then the open notebooks. The later passes ask Listed before they append, so an
 * entry from an earlier pass wins and keeps its flag. Paths are compared through SameLibraryFile
 * and notebooks also by document pointer. The passes share standardShown, which textOf sets when
 * it gives a path the standard library's name.
 */
#include "regression/fit_library_list.h"

#include "regression/regression_ids.h"

#include "platform/classlib/winapp.h"
#include "platform/ole/file_root.h"

// An empty path matches nothing, not even another empty one, so two untitled notebooks are never
// taken for the same file.
bool SameLibraryFile(const CString& a, const CString& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    const std::string canonical = ole::CanonicalPath(a.str());
    // Without a canonical form for the first path, the raw strings are compared instead.
    return canonical.empty() ? a == b : canonical == ole::CanonicalPath(b.str());
}

namespace {

// A null pDoc switches the pointer test off and leaves only the path to decide.
bool Listed(const std::vector<FitLibraryChoice>& list, const CString& path, const ONotebookDoc* pDoc) {
    for (const FitLibraryChoice& choice : list) {
        if ((pDoc && choice.pDoc == pDoc) || SameLibraryFile(choice.path, path))
            return true;
    }
    return false;
}

// The notebook open in the program at the path, or null.
ONotebookDoc* OpenAt(const FitLibrarySources& sources, const CString& path) {
    for (const OpenFitNotebook& notebook : sources.open) {
        if (SameLibraryFile(notebook.path, path))
            return notebook.pDoc;
    }
    return nullptr;
}

} // namespace

std::vector<FitLibraryChoice> BuildFitLibraryList(const FitLibrarySources& sources) {
    std::vector<FitLibraryChoice> list;
    const CString standardName = CString::Loaded(IDS_FIT_STANDARD_LIBRARY);
    bool standardShown = false;
    const auto textOf = [&](const CString& path, const CString& fallback) {
        if (SameLibraryFile(path, sources.standardPath)) {
            standardShown = true;
            return standardName;
        }
        return fallback;
    };

    // The session's library stands first.
    if (sources.pCurrentDoc || !sources.currentPath.IsEmpty()) {
        FitLibraryChoice current;
        current.path = sources.currentPath;
        // A session library known only by path still gets its document if that file is open.
        current.pDoc = sources.pCurrentDoc ? sources.pCurrentDoc : OpenAt(sources, sources.currentPath);
        current.flag = current.path.IsEmpty() ? 0 : 1;
        current.text = textOf(current.path, current.path.IsEmpty() ? sources.currentTitle : current.path);
        list.push_back(current);
    }

    for (int i = 0; sources.recent && i < sources.recent->GetSize(); ++i) {
        const CString& path = (*sources.recent)[i];
        if (path.IsEmpty() || Listed(list, path, nullptr))
            continue;
        if (SameLibraryFile(path, sources.standardPath) && standardShown)
            continue;
        CString display;
        // A recent entry that yields no display name is left out.
        if (!sources.recent->GetDisplayName(display, i, sources.currentFolder,
                                            sources.currentFolder.GetLength()))
            continue;
        FitLibraryChoice choice;
        choice.path = path;
        choice.pDoc = OpenAt(sources, path);
        choice.flag = 1;
        choice.text = textOf(path, display);
        list.push_back(choice);
    }

    for (const OpenFitNotebook& notebook : sources.open) {
        // Untitled notebooks have no path to compare, so the document pointer alone keeps them
        // from being listed twice.
        if (!notebook.pDoc || Listed(list, notebook.path, notebook.pDoc))
            continue;
        FitLibraryChoice choice;
        choice.path = notebook.path;
        choice.pDoc = notebook.pDoc;
        choice.flag = 0;
        choice.text = notebook.path.IsEmpty() ? notebook.title : textOf(notebook.path, notebook.path);
        list.push_back(choice);
    }
    return list;
}
