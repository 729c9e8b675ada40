/*
 * Answers the page engine's calls from tables a test fills. The registered entries are free
 * functions without an instance argument, so they find the recorder through one file-level
 * pointer, which the constructor sets before registering and the destructor clears after
 * unregistering. Each entry first appends its line to the recorder's log and then looks up its
 * answer, so a call that is answered with an error is logged too.
 */
#include "recording_page_engine.h"
#include "engines/pagewin/pagewin_api.h"

#include <cstdio>
#include <string>

namespace page_test {
namespace {

// Null outside a recorder's lifetime. The entries use it unchecked, so only one recorder may live
// at a time: a second would take over the calls, and its end would leave null here.
RecordingPageEngine* current = nullptr;

// Sixteen characters hold "0x", the eight digits of a 32-bit code and the terminator. Digits are
// lower case and not padded: 0x24B gives "0x24b".
std::string Hex(UINT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", code);
    return text;
}

// Codes whose value travels as a pointer: their reads are logged with "*" for the index.
bool PassesPointer(UINT code) {
    // An address differs from run to run, so logging it would make expected lines impossible to
    // write down. The cases must match those of ValueText.
    switch (code) {
    case pagewin::kAxisFrom:
    case pagewin::kAxisTo:
    case pagewin::kAxisStep:
    case pagewin::kGraphName:
    case pagewin::kPlotName:
    case pagewin::kAxisTitle:
    case pagewin::kTextString:
    case pagewin::kRectangle:
        return true;
    default:
        return false;
    }
}

// A written value as the log shows it: numbers in decimal, and what pointers point to for
// the codes that pass a double, a text or a rectangle.
std::string ValueText(UINT code, LPARAM value) {
    // A pointer code that is missing here falls to the default and logs its address as a number. A
    // plain number listed here would be dereferenced.
    switch (code) {
    case pagewin::kAxisFrom:
    case pagewin::kAxisTo:
    case pagewin::kAxisStep: {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros, so 100.0 is logged as "100"
        // and 1234567.0 as "1.23457e+06".
        std::snprintf(text, sizeof text, "%g", *reinterpret_cast<const double*>(value));
        return text;
    }
    case pagewin::kGraphName:
    case pagewin::kPlotName:
    case pagewin::kAxisTitle:
    case pagewin::kTextString:
        return std::string("\"") + reinterpret_cast<const char*>(value) + "\"";
    case pagewin::kRectangle: {
        const auto* r = reinterpret_cast<const pagewin::Rectangle*>(value);
        char text[64];
        std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r->left, r->top, r->right, r->bottom);
        return text;
    }
    default:
        return std::to_string(value);
    }
}

pagewin::Handle Create(pagewin::Handle page, int kind) {
    current->calls.push_back("create " + std::to_string(page) + " " + std::to_string(kind));
    // Counts up after use: the first object gets 100, the next 101. The kind is stored so that
    // Kind can answer for the new handle.
    const pagewin::Handle handle = current->nextHandle++;
    current->kinds[handle] = kind;
    return handle;
}

DWORD Delete(pagewin::Handle object) {
    current->calls.push_back("delete " + std::to_string(object));
    // The entry in kinds stays, so Kind still answers the old kind after a deletion.
    return current->deleteResult;
}

int Kind(pagewin::Handle object) {
    current->calls.push_back("kind " + std::to_string(object));
    const auto found = current->kinds.find(object);
    return found == current->kinds.end() ? 0 : found->second;
}

DWORD Set(pagewin::Handle object, UINT code, LPARAM value) {
    current->calls.push_back("set " + std::to_string(object) + " " + Hex(code) + " " +
                             ValueText(code, value));
    // The result depends on object and code, not on the value. The value is not kept either: a
    // later Get answers from reads alone.
    const auto found = current->writeResults.find({object, code});
    return found == current->writeResults.end() ? pagewin::kResultOk : found->second;
}

LPARAM Get(pagewin::Handle object, UINT code, LPARAM index) {
    current->calls.push_back("get " + std::to_string(object) + " " + Hex(code) + " " +
                             (PassesPointer(code) ? std::string("*") : std::to_string(index)));
    // For a pointer code the index in the key is the caller's buffer address, and the buffer is
    // left unwritten.
    const auto found = current->reads.find({object, code, index});
    return found == current->reads.end() ? 0 : found->second;
}

} // namespace

RecordingPageEngine::RecordingPageEngine() {
    current = this;
    registration_ = std::make_unique<win::ModuleRegistration>(
        win::ModuleDefinition{pagewin::kModuleName,
                              "",
                              {engines::Export<pagewin::Ordinal::CreateObject>(&Create),
                               engines::Export<pagewin::Ordinal::DeleteObject>(&Delete),
                               engines::Export<pagewin::Ordinal::GetKind>(&Kind),
                               engines::Export<pagewin::Ordinal::SetAttribute>(&Set),
                               engines::Export<pagewin::Ordinal::GetAttribute>(&Get)}});
}

RecordingPageEngine::~RecordingPageEngine() {
    // Unregistering comes first, while the entries can still reach this recorder through the
    // pointer.
    registration_.reset();
    current = nullptr;
}

std::vector<std::string> RecordingPageEngine::Take() {
    std::vector<std::string> taken;
    // The swap leaves the log empty, so the next Take returns only the calls made after this one.
    taken.swap(calls);
    return taken;
}

} // namespace page_test
