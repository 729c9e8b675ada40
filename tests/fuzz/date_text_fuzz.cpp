// Typed dates and times, pictures and number formats from any bytes: no crash, no write outside
// an output, and every result zero-terminated within its output.

#include "fuzz_config_folder.h"
#include "platform/win/locale.h"
#include "util/date_time_text.h"
#include "util/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Setup() {
    // The static's initialiser runs once per process, before the first input is used. The fixed
    // locale settings keep a result dependent on the input bytes and not on the machine.
    [[maybe_unused]] static const bool once = [] {
        fuzzing::ConfigFolder();
        win::SetLocaleOverride(win::LocaleSettings());
        return true;
    }();
}

void Check(bool ok) {
    // abort() also stops builds in which assert() is compiled out, and the fuzzer records the
    // input.
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    // The first 12 bytes are parameters: 8 for the number, then one each for size and places and
    // two for the flags. The rest is text.
    if (size < 12) {
        return 0;
    }
    double value = 0;
    // Any bit pattern may arise, NaN and infinities included.
    std::memcpy(&value, data, sizeof value);
    // Sizes run from 0 to 47 and places from -64 to 191, so useless values are tried too.
    const int outSize = data[8] % 48;
    const int places = static_cast<int>(data[9]) - 64;
    const UINT flags = static_cast<UINT>(data[10]) << 8 | (data[11] & 1);
    const std::string text(reinterpret_cast<const char*>(data + 12), size - 12);

    double parsed = 0;
    ParseDateTime(text.c_str(), &parsed);
    ParseTime(text.c_str(), &parsed);
    ParseDecimalInt(text.c_str());
    Check(std::strlen(FormatDate(value, text.c_str())) < 256);
    Check(std::strlen(FormatTime(parsed, text.c_str())) < 256);

    // Outputs live in a larger block whose guard bytes must stay untouched.
    char block[64 + 16];
    std::memset(block, 0x5A, sizeof block);
    char* out = block + 8;
    auto guarded = [&] {
        for (int i = 0; i < 8; ++i) {
            Check(block[i] == 0x5A);
        }
        // The rear guard starts right after the stated size. At the largest, 47, it still covers
        // 25 bytes; at 0 it begins at out itself, so a single written byte shows.
        for (int i = 8 + outSize; i < static_cast<int>(sizeof block); ++i) {
            Check(block[i] == 0x5A);
        }
        // An output of size 0 has no room for a terminator.
        if (outSize > 0) {
            Check(std::memchr(out, '\0', static_cast<std::size_t>(outSize)) != nullptr);
        }
    };
    FormatDateTime(value, text.c_str(), "H:mm:ss", out, outSize);
    guarded();
    FormatNumberFixedEx(value, out, outSize, places, flags);
    guarded();
    FormatNumberScientificEx(value, out, outSize, places, flags);
    guarded();
    FormatNumberAutoEx(value, out, outSize, places, flags);
    guarded();
    FormatScientificTrimmed(value, out, outSize, places, flags);
    guarded();
    return 0;
}
