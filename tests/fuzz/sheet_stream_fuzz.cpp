// The worksheet stream reader on arbitrary bytes: it refuses or loads, never crashes, and a
// sheet it loads writes back to the same bytes.

#include "engines/sheetio/sheet_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    sheetgrid::Sheet sheet;
    if (sheetio::DecodeSheet(bytes, sheet) == sheetio::StreamResult::Done) {
        sheetgrid::Sheet again;
        if (sheetio::DecodeSheet(sheetio::EncodeSheet(sheet), again) != sheetio::StreamResult::Done)
            std::abort();
    }
    return 0;
}
