#pragma once
// A page engine that records what the page-object wrappers ask of it. While it lives it is
// registered under the page engine's name with the object entries (create, delete, kind, set
// and get), logs each call as text ("set 50 0x406 2.5", "get 50 0x24b 0", "create 7 3",
// "delete 100", "kind 50") and answers from the test's tables.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/modules.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace page_test {

class RecordingPageEngine {
public:
    RecordingPageEngine();
    ~RecordingPageEngine();
    RecordingPageEngine(const RecordingPageEngine&) = delete;
    RecordingPageEngine& operator=(const RecordingPageEngine&) = delete;

    // The calls so far, and forgetting them.
    std::vector<std::string> calls;
    std::vector<std::string> Take();

    // Answers: a read of (object, code, index); a write's result by (object, code); the kind
    // of an object; the result of a deletion. Anything not given answers 0. A new object's
    // handle counts up from nextHandle.
    std::map<std::tuple<pagewin::Handle, UINT, LPARAM>, LPARAM> reads;
    std::map<std::pair<pagewin::Handle, UINT>, DWORD> writeResults;
    std::map<pagewin::Handle, int> kinds;
    DWORD deleteResult = pagewin::kResultOk;
    pagewin::Handle nextHandle = 100;

private:
    std::unique_ptr<win::ModuleRegistration> registration_;
};

} // namespace page_test
