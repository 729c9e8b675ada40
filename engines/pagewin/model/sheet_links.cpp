// Pages linked to worksheet sheets.

#include "engines/pagewin/model/sheet_links.h"

#include <cstdint>

namespace pagewin {

// The stored handle is trusted only if it names a LinkedData object. A missing page or an unset
// link reads as 0, whose kind is None, so both end as 0.
Handle LinkRecordOf(const ObjectStore& store, Handle page) {
    const Handle record = store.IntegerOf(page, kPageDataLink);
    return store.KindOf(record) == Kind::LinkedData ? record : 0;
}

WORD LinkedSheetOf(const ObjectStore& store, Handle page) {
    const Handle record = LinkRecordOf(store, page);
    return record ? static_cast<WORD>(store.IntegerOf(record, kLinkSheet)) : 0;
}

std::vector<Handle> PagesLinkedTo(const ObjectStore& store, WORD sheet) {
    std::vector<Handle> pages;
    // Sheet 0 marks a record without a link, so searching for it would match every unlinked page
    // that has a record.
    if (sheet == 0)
        return pages;
    for (const Handle page : store.ObjectsOf(Kind::Page)) {
        const Handle record = LinkRecordOf(store, page);
        if (record && store.IntegerOf(record, kLinkSheet) == sheet)
            pages.push_back(page);
    }
    return pages;
}

int RedrawLinkedPages(PageEngine& engine, WORD sheet) {
    const std::vector<Handle> pages = PagesLinkedTo(engine.Store(), sheet);
    for (const Handle page : pages) {
        // Raising the count makes a window read its columns again; the redraw mark alone would
        // repaint from those it kept.
        engine.MarkDataChanged(page);
        engine.MarkForRedraw(page);
    }
    return static_cast<int>(pages.size());
}

int UnlinkSheet(PageEngine& engine, WORD sheet) {
    // The pages are listed before any record is changed, because a record set to 0 no longer
    // matches the sheet.
    const std::vector<Handle> pages = PagesLinkedTo(engine.Store(), sheet);
    for (const Handle page : pages) {
        engine.Store().SetAttribute(LinkRecordOf(engine.Store(), page), kLinkSheet, std::uint32_t{0});
        engine.MarkDataChanged(page);
        engine.MarkForRedraw(page);
    }
    return static_cast<int>(pages.size());
}

} // namespace pagewin
