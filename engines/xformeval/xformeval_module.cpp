// The transform evaluator's module: its entries and its row in the module table.

#include "engines/xformeval/xformeval_api.h"

#include "platform/win/modules.h"

namespace xformeval {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "xformeval version 4.01"};

double TextToNumber(LPCSTR text) {
    if (!text)
        return Missing();
    try {
        const VectorValue value = Evaluator().Evaluate(*ParseExpression(text));
        return value.Size() == 1 ? value.values[0] : Missing();
    } catch (const ExpressionError&) {
        return Missing();
    }
}

const win::ModuleRegistration
    registration({kModuleName,
                  "",
                  {win::VersionEntry<kVersion>(), engines::Export<Ordinal::TextToNumber>(&TextToNumber)}});

} // namespace
} // namespace xformeval
