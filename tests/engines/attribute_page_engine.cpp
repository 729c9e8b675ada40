/*
 * Implements three free functions that are registered as a module's exports and work on the maps
 * of one engine object. Exports carry no object argument, so they reach it through a file-wide
 * pointer that the constructor sets and the destructor clears. Only one engine can therefore be
 * live at a time. The attribute code picks which map a write or read uses.
 */
#include "attribute_page_engine.h"

#include "page_window_stand_in.h"

#include "engines/pagewin/pagewin_api.h"
#include "platform/win/last_error.h"

#include <cstring>

namespace engines_test {
namespace {

AttributePageEngine* current = nullptr;

bool IsReal(UINT code) {
    return code == pagewin::kAxisFrom || code == pagewin::kAxisTo || code == pagewin::kAxisStep;
}
bool IsText(UINT code) {
    return code == pagewin::kGraphName || code == pagewin::kPlotName || code == pagewin::kAxisTitle ||
           code == pagewin::kTextString || code == pagewin::kTextFace;
}

DWORD Set(pagewin::Handle object, UINT code, LPARAM value) {
    const AttributePageEngine::Key key{object, code};
    // A refused write leaves both the stored value and the write count as they were.
    if (current->refused.count(key))
        return pagewin::kErrorBadValue;
    ++current->writes;
    if (IsReal(code))
        current->reals[key] = *reinterpret_cast<const double*>(value);
    else if (IsText(code))
        current->texts[key] = reinterpret_cast<const char*>(value);
    else if (code == pagewin::kRectangle)
        current->rectangles[key] = *reinterpret_cast<const pagewin::Rectangle*>(value);
    else
        current->numbers[key] = value;
    return pagewin::kResultOk;
}

LPARAM Get(pagewin::Handle object, UINT code, LPARAM index) {
    // Zero is also a valid value, so the last error is reset for callers that tell success by it.
    SetLastError(pagewin::kResultOk);
    const AttributePageEngine::Key key{object, code};
    if (IsReal(code)) {
        *reinterpret_cast<double*>(index) = current->reals[key];
        return 0;
    }
    if (IsText(code)) {
        const std::string& text = current->texts[key];
        // The terminator is copied but not counted: "abc" puts 4 bytes in the buffer and returns
        // 3.
        std::memcpy(reinterpret_cast<char*>(index), text.c_str(), text.size() + 1);
        return static_cast<LPARAM>(text.size());
    }
    if (code == pagewin::kRectangle) {
        *reinterpret_cast<pagewin::Rectangle*>(index) = current->rectangles[key];
        return 0;
    }
    // Looked up with find, so reading an unset number gives 0 without adding an entry.
    const auto found = current->numbers.find(key);
    return found == current->numbers.end() ? 0 : found->second;
}

int Kind(pagewin::Handle object) {
    const auto found = current->kinds.find(object);
    return found == current->kinds.end() ? 0 : found->second;
}

} // namespace

AttributePageEngine::AttributePageEngine(pagewin::Handle page) : page_(page) {
    // Set before registering, because the exports use the pointer without a null check.
    current = this;
    kinds[page] = static_cast<int>(pagewin::Kind::Page);
    registration_ = std::make_unique<win::ModuleRegistration>(
        win::ModuleDefinition{pagewin::kModuleName,
                              "",
                              {engines::Export<pagewin::Ordinal::SetAttribute>(&Set),
                               engines::Export<pagewin::Ordinal::GetAttribute>(&Get),
                               engines::Export<pagewin::Ordinal::GetKind>(&Kind)}});
    window_ = MakePageWindow(page_);
}

AttributePageEngine::~AttributePageEngine() {
    // Teardown reverses construction, keeping the pointer valid until the exports are
    // unregistered.
    window_.reset();
    registration_.reset();
    current = nullptr;
}

} // namespace engines_test
