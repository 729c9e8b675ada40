#pragma once
// The sheet columns a page window draws from, kept from one repaint to the next: read again
// when the engine counts a change of the page's data (a notice that its sheet changed, the end
// of an import) or when the page's link names another sheet.

#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/render/sheet_columns.h"

#include <optional>

namespace pagewin {

class PageColumns {
public:
    SheetColumns& Of(const PageEngine& engine, Handle page);

private:
    std::optional<SheetColumns> columns_;
    unsigned changes_ = 0;
};

} // namespace pagewin
