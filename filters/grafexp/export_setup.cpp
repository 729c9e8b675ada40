/*
 * Checks and stores the options of an export one at a time. ApplyOption copies the caller's bytes
 * into a word and passes it to the setter that the table pairs with the option number. A setter
 * tests the value before it stores it, so a refused one leaves the setup as it was. The JPEG
 * quality is handled apart, since its value is a pair of words.
 */
#include "filters/grafexp/export_setup.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace grafexp {
namespace {

using namespace graphicexport;

constexpr DWORD kColours[] = {kColourMonochrome, kColourGrayScale, kColourHiColor, kColour16,
                              kColour256,        kColourTrue,      kColourJpeg};

bool SetColour(ExportSetup& s, DWORD v) {
    if (std::find(std::begin(kColours), std::end(kColours), v) == std::end(kColours))
        return false;
    s.colour = v;
    return true;
}
bool SetFormat(ExportSetup& s, DWORD v) {
    if (v != 0 && v != kFormatEps)
        return false;
    s.format = v;
    return true;
}
bool ValidResolution(DWORD v) {
    return v >= kMinDotsPerInch && v <= kMaxDotsPerInch;
}
bool SetResolutionX(ExportSetup& s, DWORD v) {
    // The comma expression stores the value and yields true, and it runs only after the range
    // test: 2000 is stored, 2001 leaves the field alone.
    return ValidResolution(v) && (s.dotsPerInchX = v, true);
}
bool SetResolutionY(ExportSetup& s, DWORD v) {
    return ValidResolution(v) && (s.dotsPerInchY = v, true);
}
bool SetSizing(ExportSetup& s, DWORD v) {
    return v == kSizeFromPicture && (s.sizing = v, true);
}
bool SetBackground(ExportSetup& s, DWORD v) {
    return (v == kBackgroundClear || v == kBackgroundWhite) && (s.background = v, true);
}

struct WordOption {
    int option;
    bool (*set)(ExportSetup&, DWORD);
};
constexpr WordOption kWordOptions[] = {
    {kOptionFormat, &SetFormat},           {kOptionColour, &SetColour}, {kOptionResolutionX, &SetResolutionX},
    {kOptionResolutionY, &SetResolutionY}, {kOptionSizing, &SetSizing}, {kOptionBackground, &SetBackground},
};

} // namespace

bool ApplyOption(ExportSetup& setup, int option, int size, const void* value) {
    if (!value)
        return false;
    if (option == kOptionJpegQuality) {
        if (size != 8)
            return false;
        std::uint32_t pair[2];
        std::memcpy(pair, value, sizeof pair);
        // The first word must be 1; the second is the quality, where 0 is refused because
        // WriteWithQt would take it as no quality given.
        if (pair[0] != 1 || pair[1] < 1 || pair[1] > 100)
            return false;
        setup.jpegQuality = pair[1];
        return true;
    }
    if (size != 4)
        return false;
    DWORD word = 0;
    std::memcpy(&word, value, sizeof word);
    for (const WordOption& entry : kWordOptions)
        if (entry.option == option)
            return entry.set(setup, word);
    return false;
}

} // namespace grafexp
