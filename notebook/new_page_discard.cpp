#include "notebook/new_page_discard.h"

#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"

void DiscardNewPage(ONotebookDoc& notebook, ONotebookItem* page) {
    if (!page)
        return;
    // The entry is found by the item's name while the item is still there to give it.
    ONotebookEntry* entry = notebook.FindEntry(page->GetName());
    page->Delete(FALSE);
    if (!entry)
        return;
    const CString storageName = entry->GetStorageName();
    notebook.RemoveEntry(entry);
    delete entry;
    if (IStorage* root = notebook.GetRootStorage())
        root->DestroyElement(storageName);
    if (ONBKBrowser* tree = notebook.GetBrowserView())
        tree->BuildTree(notebook.GetEntryList());
}
