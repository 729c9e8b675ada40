// Number, date and time text against the standard library's conversions on the same values:
// a million numbers formatted and parsed, a million dates formatted and parsed.

#include "platform/win/locale.h"
#include "platform/win/wallclock.h"
#include "util/date_time_text.h"
#include "util/day_number.h"
#include "util/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Times the program's text conversions and, for numbers, std::to_chars and std::from_chars on the
// same inputs. The inputs are function-local tables filled on first use from fixed seeds and then
// shared, so paired benchmarks see identical values. Each benchmark fetches its table before its
// loop, which keeps the filling out of the time. g_environment sets up the configuration folder,
// locale and clock before main, and so before any conversion runs.
constexpr std::size_t kCount = 1'000'000;

// A configuration folder of its own, U.S. conventions and a fixed clock for the whole run.
struct Environment {
    Environment() {
        char pattern[] = "/tmp/corvida-bench-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real path. On failure
        // folder stays empty, CORVIDA_CONFIG keeps the value it had, and the destructor has
        // nothing to remove.
        if (::mkdtemp(pattern) != nullptr) {
            folder = pattern;
            ::setenv("CORVIDA_CONFIG", folder.c_str(), 1);
        }
        win::SetLocaleOverride(win::LocaleSettings());
        SYSTEMTIME now;
        now.wYear = 2001;
        now.wMonth = 6;
        now.wDay = 15;
        win::SetFixedWallClock(now);
    }
    ~Environment() {
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        if (!folder.empty()) {
            std::filesystem::remove_all(folder, ignored);
        }
    }
    std::string folder;
};
const Environment g_environment;

// Values over many magnitudes, both signs.
const std::vector<double>& Numbers() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-4, 8);
        std::vector<double> v(kCount);
        for (double& x : v) {
            // A mantissa of 2.5 with exponent 3 and an odd last draw gives -2500. Magnitudes run
            // from 0.0001 to just under 10^9, so the formatters meet both small fractions and
            // nine-digit whole parts.
            x = mantissa(random) * std::pow(10.0, exponent(random)) * ((random() & 1) ? -1 : 1);
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& IntegerTexts() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 random(7);
        // At most eight digits and a sign, so each value fits an int and neither parser meets
        // overflow.
        std::uniform_int_distribution<int> value(-99999999, 99999999);
        std::vector<std::string> v(kCount);
        for (std::string& t : v) {
            t = std::to_string(value(random));
        }
        return v;
    }();
    return texts;
}

// Dates with times between 1900 and 2100.
const std::vector<double>& DayNumbers() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(3);
        // The span is 73 049 days: 200 years of 365 days plus 49 leap days, 1900 not being a leap
        // year. The fraction of each value carries the time of day.
        std::uniform_real_distribution<double> day(2415021.0, 2488070.0);
        std::vector<double> v(kCount);
        for (double& x : v) {
            x = day(random);
        }
        return v;
    }();
    return values;
}

const std::vector<std::string>& DateTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> v;
        v.reserve(kCount);
        char out[80];
        for (double x : DayNumbers()) {
            // Uses the same patterns as FormatDates, so ParseDates reads the very texts that
            // benchmark produces. The pattern ends at whole seconds, so a parsed value can differ
            // from its source by a fraction of a second.
            FormatDateTime(x, "M/d/yyyy", "h:mm:ss tt", out, sizeof out);
            v.emplace_back(out);
        }
        return v;
    }();
    return texts;
}

// The shared loop of the six number formatters. The callable is a template parameter, so the
// compiler can inline it and no indirect call is added to the time. DoNotOptimize makes the buffer
// count as used; without it the compiler could drop the formatting whose result nobody reads.
template <typename Format>
void FormatAll(benchmark::State& state, Format format) {
    const std::vector<double>& values = Numbers();
    char out[64];
    for (auto _ : state) {
        for (double x : values) {
            format(x, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void FixedNotation(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) { FormatNumberFixed(x, out, 32, 6); });
}
// to_chars writes no terminator, so the end is held at 63 of the 64 bytes and the zero added by
// hand. The longest texts need far less: -123456789.012345 takes 17 characters.
void ToCharsFixed(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) {
        *std::to_chars(out, out + 63, x, std::chars_format::fixed, 6).ptr = '\0';
    });
}
void ScientificNotation(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) { FormatNumberScientific(x, out, 32, 6); });
}
// The precision here counts digits after the point, so 5 gives six significant digits: -2500
// becomes -2.50000e+03.
void ToCharsScientific(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) {
        *std::to_chars(out, out + 63, x, std::chars_format::scientific, 5).ptr = '\0';
    });
}
void AutomaticNotation(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) { FormatNumberAuto(x, out, 32, 6); });
}
// Here 6 counts significant digits, and the size of the value picks the notation: 2500 stays 2500,
// while 2500000 becomes 2.5e+06. The exponents in Numbers() reach both cases.
void ToCharsGeneral(benchmark::State& state) {
    FormatAll(state, [](double x, char* out) {
        *std::to_chars(out, out + 63, x, std::chars_format::general, 6).ptr = '\0';
    });
}

void ParseIntegers(benchmark::State& state) {
    const std::vector<std::string>& texts = IntegerTexts();
    for (auto _ : state) {
        // The sum can approach 10^6 * 10^8 = 10^14, too large for 32 bits, so it needs the 64-bit
        // long of 64-bit Linux. It exists to keep the parsed values in use.
        long sum = 0;
        for (const std::string& t : texts) {
            sum += ParseDecimalInt(t.c_str());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
void FromCharsIntegers(benchmark::State& state) {
    const std::vector<std::string>& texts = IntegerTexts();
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& t : texts) {
            int value = 0;
            // from_chars takes the end of the text instead of looking for a terminator, and
            // accepts the leading minus sign that about half of the texts have.
            std::from_chars(t.data(), t.data() + t.size(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void FormatDates(benchmark::State& state) {
    const std::vector<double>& values = DayNumbers();
    char out[80];
    for (auto _ : state) {
        for (double x : values) {
            FormatDateTime(x, "M/d/yyyy", "h:mm:ss tt", out, sizeof out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void ParseDates(benchmark::State& state) {
    const std::vector<std::string>& texts = DateTexts();
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& t : texts) {
            // Starts at zero for each text, so a value from the text before cannot be carried into
            // the sum.
            double value = 0;
            ParseDateTime(t.c_str(), &value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

} // namespace

// Each iteration handles the whole million; times are per million.
BENCHMARK(FixedNotation)->Unit(benchmark::kMillisecond);
BENCHMARK(ToCharsFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(ScientificNotation)->Unit(benchmark::kMillisecond);
BENCHMARK(ToCharsScientific)->Unit(benchmark::kMillisecond);
BENCHMARK(AutomaticNotation)->Unit(benchmark::kMillisecond);
BENCHMARK(ToCharsGeneral)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(FromCharsIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatDates)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseDates)->Unit(benchmark::kMillisecond);
