// The page's unit and resize rules: a new window takes the defaults the user stored, the
// messages change them on one page, and the page keeps them as its own attributes so that
// they are saved and loaded with it.

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/win/profile.h"

namespace pagewin {
namespace {

bool KnownUnit(LPARAM unit) {
    return unit >= static_cast<LPARAM>(Unit::Inches) && unit <= static_cast<LPARAM>(Unit::Points);
}

// A page never holds an unknown unit: sizes shown in it would all read 0.
std::uint32_t SoundUnit(LPARAM unit) {
    return static_cast<std::uint32_t>(KnownUnit(unit) ? unit : static_cast<LPARAM>(Unit::Inches));
}

LPARAM StoredDefault(const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileInt(kDefaultsSection, key, fallback, kDefaultsFile));
}

} // namespace

void PageWindow::TakeStoredDefaults() {
    ObjectStore& store = PageEngine::Instance().Store();
    store.SetAttribute(page_, kPageUnit, SoundUnit(StoredDefault(kDefaultUnitKey, 0)));
    store.SetAttribute(page_, kPageResizeWithGraph, std::uint32_t{StoredDefault(kResizeElementsKey, 1) != 0});
    store.SetAttribute(page_, kPageKeepAspect, std::uint32_t{StoredDefault(kResizeAspectKey, 1) != 0});
}

Unit PageWindow::PageUnit() const {
    return static_cast<Unit>(SoundUnit(PageEngine::Instance().Store().IntegerOf(page_, kPageUnit)));
}

bool PageWindow::ResizesWithGraph() const {
    return PageEngine::Instance().Store().IntegerOf(page_, kPageResizeWithGraph) != 0;
}

bool PageWindow::KeepsAspect() const {
    return PageEngine::Instance().Store().IntegerOf(page_, kPageKeepAspect) != 0;
}

LRESULT PageWindow::SetUnit(WPARAM unit, LPARAM) {
    PageEngine::Instance().Store().SetAttribute(page_, kPageUnit, SoundUnit(static_cast<LPARAM>(unit)));
    Repaint();
    return static_cast<LRESULT>(PageUnit());
}

LRESULT PageWindow::SetResizeWithGraph(WPARAM, LPARAM flag) {
    const bool previous = ResizesWithGraph();
    PageEngine::Instance().Store().SetAttribute(page_, kPageResizeWithGraph, std::uint32_t{flag != 0});
    return previous;
}

LRESULT PageWindow::SetKeepAspect(WPARAM, LPARAM flag) {
    const bool previous = KeepsAspect();
    PageEngine::Instance().Store().SetAttribute(page_, kPageKeepAspect, std::uint32_t{flag != 0});
    return previous;
}

} // namespace pagewin
