#pragma once
// How the scenarios reach the parts of the running program's notebooks: the notebooks open,
// a notebook's tree window (to select, delete and undo entries) and its worksheets.

#include "app/notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/doctempl.h"

namespace testing {

// The notebook's tree view; none when it has none.
inline ONBKBrowser* BrowserOf(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
        if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
            return browser;
    return nullptr;
}

// The notebooks' document template, and how many notebooks it has open.
inline CDocTemplate* Notebooks() {
    return GetNotebookApp()->GetNotebookTemplate();
}
inline int NotebookCount() {
    int count = 0;
    for (POSITION pos = Notebooks()->GetFirstDocPosition(); pos; Notebooks()->GetNextDoc(pos))
        ++count;
    return count;
}

// How many worksheet items of the notebook are open.
inline int WorksheetCount(ONotebookDoc* notebook) {
    int count = 0;
    POSITION pos = notebook->GetStartPosition();
    while (notebook->GetNextDWDocItem(pos))
        ++count;
    return count;
}

} // namespace testing
