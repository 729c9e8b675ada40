#pragma once
// The options of one graphics export, kept in the setup block the module hands the program:
// the output format, the colours and resolution of the pixels, the background and the JPEG
// quality.

#include "filters/graphic_export_api.h"

#include <cstdint>

namespace grafexp {

struct ExportSetup {
    DWORD format = 0; // 0: by the destination's extension
    DWORD colour = graphicexport::kColourTrue;
    DWORD dotsPerInchX = 300;
    DWORD dotsPerInchY = 300;
    DWORD sizing = graphicexport::kSizeFromPicture;
    DWORD background = graphicexport::kBackgroundWhite;
    DWORD jpegQuality = 90;
    // The user cancelled the module's dialog: the export writes nothing.
    DWORD cancelled = 0;
};

// The resolutions a picture may be written at, in dots per inch.
inline constexpr DWORD kMinDotsPerInch = 1;
inline constexpr DWORD kMaxDotsPerInch = 2000;

// Sets one option from its value (size bytes); false, and nothing changed, for an option the
// module does not know, a value of the wrong size or one out of range.
bool ApplyOption(ExportSetup& setup, int option, int size, const void* value);

} // namespace grafexp
