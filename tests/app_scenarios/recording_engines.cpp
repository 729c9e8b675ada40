#include "recording_engines.h"

#include <array>
#include <cstring>
#include <map>

namespace app_test {
namespace {

struct EngineRow {
    const char* name;
    WORD initialise; // 0: the engine has no initialisation start-up calls
    WORD terminate;
};
// The engines start-up knows, with the ordinals of their initialisation and termination.
constexpr std::array<EngineRow, 5> kEngines{{
    {"SHEETGRID", 3, 4},
    {"COLMETRICS", 3, 4},
    {"PAGEWIN", 8, 9},
    {"GRAPHOBJ", 0, 0},
    {"GRAFPROP", 10, 11},
}};

// Runs parallel to kEngines: index 2 is PAGEWIN in both.
std::array<EngineChoice, kEngines.size()>& choices() {
    static std::array<EngineChoice, kEngines.size()> table{};
    return table;
}

// The row is a template argument because the signature has no room for it; every row thus gets its
// own function address to export.
template <std::size_t I>
BOOL Initialise(HINSTANCE) {
    // Journalled before the answer, so a refused initialisation shows up too.
    engineJournal().push_back(std::string(kEngines[I].name) + " init");
    return choices()[I].initialises ? TRUE : FALSE;
}

template <std::size_t I>
BOOL Terminate(HINSTANCE) {
    engineJournal().push_back(std::string(kEngines[I].name) + " end");
    return TRUE;
}

template <std::size_t I>
DWORD IdentifyVersion(LPSTR buffer, DWORD) {
    engineJournal().push_back(std::string(kEngines[I].name) + " version");
    const EngineChoice& choice = choices()[I];
    // Kept in a named local so that the pointer from c_str() stays valid during the call.
    const std::string description = std::string("recording ") + kEngines[I].name;
    return win::AnswerDLLVersion({choice.major, choice.minor, description.c_str()}, buffer);
}

template <std::size_t I>
win::ModuleDefinition Definition() {
    win::ModuleDefinition definition{
        kEngines[I].name, "", {win::Export("IdentifyDLLVersion", &IdentifyVersion<I>)}};
    // GRAPHOBJ, with 0 here, exports its version function alone.
    if (kEngines[I].initialise) {
        definition.entries.push_back(win::Export(kEngines[I].initialise, &Initialise<I>));
        definition.entries.push_back(win::Export(kEngines[I].terminate, &Terminate<I>));
    }
    return definition;
}

template <std::size_t... I>
std::array<win::ModuleDefinition, sizeof...(I)> Definitions(std::index_sequence<I...>) {
    return {Definition<I>()...};
}

} // namespace

std::vector<std::string>& engineJournal() {
    static std::vector<std::string> journal;
    return journal;
}

RecordingEngines::RecordingEngines(const std::vector<EngineChoice>& chosen) {
    engineJournal().clear();
    for (std::size_t i = 0; i < kEngines.size(); ++i) {
        // The table is static, so defaults are restored first, lest an earlier object's choices
        // linger. If chosen names an engine twice, the last entry wins; an unknown name is
        // ignored.
        choices()[i] = EngineChoice{kEngines[i].name};
        for (const EngineChoice& choice : chosen)
            if (std::strcmp(choice.name, kEngines[i].name) == 0)
                choices()[i] = choice;
    }
    for (win::ModuleDefinition& definition : Definitions(std::make_index_sequence<kEngines.size()>()))
        registrations_.push_back(std::make_unique<win::ModuleRegistration>(std::move(definition)));
}

RecordingEngines::~RecordingEngines() = default;

std::vector<std::string> RecordingEngines::callsOf(const std::string& name) {
    std::vector<std::string> calls;
    // A prefix match: "GRAF" finds "GRAFPROP init", and an empty name returns the whole journal.
    for (const std::string& call : engineJournal())
        if (call.rfind(name, 0) == 0)
            calls.push_back(call);
    return calls;
}

} // namespace app_test
