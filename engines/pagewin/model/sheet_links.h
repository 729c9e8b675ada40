#pragma once
// Pages linked to sheets of the worksheet engine: found through each page's linked-data
// record, marked for redrawing when the sheet changes, and cut off from a sheet that goes.

#include "engines/pagewin/model/page_engine.h"
#include "platform/win/wintypes.h"

#include <vector>

namespace pagewin {

// The page's linked-data record, or 0.
Handle LinkRecordOf(const ObjectStore& store, Handle page);
// The sheet the page draws from, or 0.
WORD LinkedSheetOf(const ObjectStore& store, Handle page);
// The pages whose linked-data record draws from the sheet, oldest first; none for sheet 0.
std::vector<Handle> PagesLinkedTo(const ObjectStore& store, WORD sheet);
// Marks the pages linked to the sheet for redrawing with their columns read again; answers
// how many.
int RedrawLinkedPages(PageEngine& engine, WORD sheet);
// Ends the links to the sheet (each record's kLinkSheet becomes 0, the sheet the data came
// from stays) and marks the pages for redrawing; answers how many.
int UnlinkSheet(PageEngine& engine, WORD sheet);

} // namespace pagewin
