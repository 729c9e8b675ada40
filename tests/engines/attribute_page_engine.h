#pragma once
// A page engine that only keeps attributes: while it lives it is registered under the page
// engine's name, answers reads from what was written (or set up by the test), and keeps real
// numbers, texts and rectangles by value, as the page engine's codes pass them by pointer.
// A page window (a window answering the page message) goes with it.

#include "engines/pagewin/attributes_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/win/modules.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engines_test {

class AttributePageEngine {
public:
    explicit AttributePageEngine(pagewin::Handle page);
    ~AttributePageEngine();
    AttributePageEngine(const AttributePageEngine&) = delete;
    AttributePageEngine& operator=(const AttributePageEngine&) = delete;

    HWND PageWindow() const { return window_->hwnd(); }

    using Key = std::pair<pagewin::Handle, UINT>;
    std::map<Key, LPARAM> numbers;
    std::map<Key, double> reals;
    std::map<Key, std::string> texts;
    std::map<Key, pagewin::Rectangle> rectangles;
    std::map<pagewin::Handle, int> kinds;
    // Writes of these (object, code) are refused with kErrorBadValue.
    std::set<Key> refused;
    int writes = 0;

private:
    pagewin::Handle page_;
    std::unique_ptr<win::ModuleRegistration> registration_;
    std::unique_ptr<testing::RecordingWnd> window_;
};

} // namespace engines_test
