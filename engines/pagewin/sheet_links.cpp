// Pages linked to worksheet sheets.

#include "engines/pagewin/sheet_links.h"

#include <cstdint>
#include <variant>

namespace pagewin {
namespace {

// The integer value of an attribute, or 0 when the object lacks it.
std::uint32_t IntegerOf(const ObjectStore& store, Handle object, UINT code) {
    AttributeValue value;
    if (store.GetAttribute(object, code, value) != kResultOk)
        return 0;
    // An attribute that holds another type of value also gives 0.
    const auto* bits = std::get_if<std::uint32_t>(&value);
    return bits ? *bits : 0;
}

// The page's linked-data record, or 0.
Handle RecordOf(const ObjectStore& store, Handle page) {
    const Handle record = IntegerOf(store, page, kPageDataLink);
    // The kind is checked because the attribute's number alone does not prove that it names a
    // linked-data record.
    return store.KindOf(record) == Kind::LinkedData ? record : 0;
}

} // namespace

std::vector<Handle> PagesLinkedTo(const ObjectStore& store, WORD sheet) {
    std::vector<Handle> pages;
    // Zero marks a record without a sheet, as UnlinkSheet leaves it. Without this test, asking for
    // sheet 0 would return all pages whose record is unlinked.
    if (sheet == 0)
        return pages;
    for (const Handle page : store.ObjectsOf(Kind::Page)) {
        const Handle record = RecordOf(store, page);
        if (record && IntegerOf(store, record, kLinkSheet) == sheet)
            pages.push_back(page);
    }
    return pages;
}

int RedrawLinkedPages(PageEngine& engine, WORD sheet) {
    const std::vector<Handle> pages = PagesLinkedTo(engine.Store(), sheet);
    for (const Handle page : pages)
        engine.MarkForRedraw(page);
    return static_cast<int>(pages.size());
}

int UnlinkSheet(PageEngine& engine, WORD sheet) {
    // The pages are gathered before any link is cleared, so the loop does not disturb the search.
    // Each was listed because it has a record, so RecordOf finds it again here.
    const std::vector<Handle> pages = PagesLinkedTo(engine.Store(), sheet);
    for (const Handle page : pages) {
        engine.Store().SetAttribute(RecordOf(engine.Store(), page), kLinkSheet, std::uint32_t{0});
        engine.MarkForRedraw(page);
    }
    return static_cast<int>(pages.size());
}

} // namespace pagewin
