/*
 * Keeps one sheet's columns between calls, rebuilding them when the linked sheet or change count
 * differs; a rebuild invalidates references handed out earlier.
 */
#include "engines/pagewin/window/page_columns.h"

#include "engines/pagewin/model/sheet_links.h"

namespace pagewin {

SheetColumns& PageColumns::Of(const PageEngine& engine, Handle page) {
    const WORD sheet = LinkedSheetOf(engine.Store(), page);
    const unsigned changes = engine.DataChangesOf(page);
    if (!columns_ || columns_->Sheet() != sheet || changes_ != changes) {
        columns_.emplace(sheet);
        changes_ = changes;
    }
    return *columns_;
}

} // namespace pagewin
