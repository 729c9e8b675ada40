#pragma once
// Engine libraries that record what start-up and shutdown ask of them: each registers over
// the real engine of its name for the life of the object, answers its initialisation with
// the result the test chose and reports the version the test chose.

#include "platform/win/modules.h"

#include <memory>
#include <string>
#include <vector>

namespace app_test {

struct EngineChoice {
    const char* name;        // "SHEETGRID", "COLMETRICS", "PAGEWIN", "GRAPHOBJ", "GRAFPROP"
    bool initialises = true; // what its initialisation answers
    WORD major = 4;
    WORD minor = 9;
};

// What the engines were asked, in order: "SHEETGRID init", "PAGEWIN version", "GRAFPROP end"...
std::vector<std::string>& engineJournal();

class RecordingEngines {
public:
    // Every engine start-up calls gets a recording module; choices override the defaults.
    explicit RecordingEngines(const std::vector<EngineChoice>& choices = {});
    ~RecordingEngines();

    // The journal's entries that start with the engine's name.
    static std::vector<std::string> callsOf(const std::string& name);

private:
    std::vector<std::unique_ptr<win::ModuleRegistration>> registrations_;
};

} // namespace app_test
