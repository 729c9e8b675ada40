// The transform evaluator's module: its entries and its row in the module table.

#include "engines/xformeval/numeric/evaluator.h"
#include "engines/xformeval/transform_api.h"
#include "engines/xformeval/xformeval_api.h"

#include "platform/win/modules.h"

namespace xformeval {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "xformeval version 4.01"};

double TextToNumber(LPCSTR text) {
    if (!text)
        return Missing();
    try {
        // Parsing and evaluation share the try, so an ExpressionError from either becomes the
        // missing value and does not leave the entry.
        const VectorValue value = Evaluator().Evaluate(*ParseExpression(text));
        // The size is checked before values[0] is read: a text such as "2*pi" has one element and
        // answers it, while a result of no element or of several answers the missing value.
        return value.Size() == 1 ? value.values[0] : Missing();
    } catch (const ExpressionError&) {
        return Missing();
    }
}

std::vector<win::ModuleEntry> Entries() {
    std::vector<win::ModuleEntry> entries{win::VersionEntry<kVersion>(),
                                          engines::Export<Ordinal::TextToNumber>(&TextToNumber)};
    for (win::ModuleEntry& entry : TransformEntries())
        entries.push_back(std::move(entry));
    return entries;
}

const win::ModuleRegistration registration({kModuleName, "", Entries()});

} // namespace
} // namespace xformeval
