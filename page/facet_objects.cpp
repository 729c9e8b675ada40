// The facet wrappers' operations that take more than one call.

#include "page/facet_objects.h"

namespace {

constexpr DWORD kAdornmentBits = 0xCF0;

} // namespace

DWORD OSymbolObject::Set0707(DWORD value) {
    SetDword(pagewin::kSymbolAdornment, kAdornmentBits | pagewin::kFlagClear);
    return SetDword(pagewin::kSymbolAdornment, (value & kAdornmentBits) | 0x200 | pagewin::kFlagSet);
}
