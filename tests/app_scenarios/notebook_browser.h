#pragma once
// The notebook's tree window, as the scenarios reach it to select, delete and undo entries.

#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"

namespace testing {

// The notebook's tree view; none when it has none.
inline ONBKBrowser* BrowserOf(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
        if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
            return browser;
    return nullptr;
}

} // namespace testing
