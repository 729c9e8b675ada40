#pragma once
// The graph pages a data item feeds (a worksheet, or an Excel worksheet): a page draws from the
// item's sheet of the worksheet engine through its linked-data record in the page engine, and
// the item keeps the page in a list of its own.

#include "engines/pagewin/attributes_api.h"
#include "page/page_object.h"

#include "platform/classlib/collections.h"
#include "platform/classlib/string.h"

class OPageClientItem;

// The page item's page object and its linked-data record, wrapped without owning them.
struct OPageLink {
    explicit OPageLink(OPageClientItem& pageItem);
    BOOL RecordIsValid() const;

    OPageObject page;
    OPageObject record;
};

// Points the page's linked-data record at the sheet and tells the page window and the page's
// view the grid window that shows it. FALSE, and nothing changed, when the page's record cannot
// be reached or refuses the sheet.
BOOL LinkPageToSheet(OPageClientItem& page, WORD sheet, HWND gridWindow);
// The page stops reading its sheet: it keeps what it drew.
void UnlinkPageFromSheet(OPageClientItem& page);
// Titles each page's frame "page - source".
void RetitlePages(const CObList& pages, const CString& sourceName);
// Closes each page of the list (its Delete with bSave), taking it out of the list as it goes:
// kItemDeleteRefused at the first page that refuses (it and those after it stay), else
// kItemDeleted.
int DeletePages(CObList& pages, BOOL bSave);
