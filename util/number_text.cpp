/*
 * Turns doubles into fixed, scientific or automatic text and holds helpers for comparing, snapping
 * and parsing numbers. Each format call first lets FormatSpecialValue take the values it handles;
 * the rest goes to a core as absolute value and decimal exponent. The core scales the value to a
 * whole number with one digit more than is shown, rounds that digit off as text and puts sign,
 * separator and exponent around the result. The trimmed and automatic forms run these cores on a
 * local buffer. Separators come from a per-thread copy of the locale settings, renewed when the
 * locale generation changes.
 */
#include "util/number_text.h"

#include "types/utf8.h"

#include "platform/win/file_text.h"
#include "platform/win/locale.h"
#include "platform/win/text_encoding.h"
#include "util/ieee_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kSeparatorBuffer = 8;
constexpr int kMinPower = -330;
constexpr int kMaxPower = 330;

// Correctly rounded powers of ten, 1e-330 (zero) to 1e330 (infinity).
const std::array<double, kMaxPower - kMinPower + 1>& Powers() {
    // Each entry goes through strtod because repeated multiplication by ten would gather rounding
    // errors. The table is built once, on first use, and shared by all threads.
    static const auto table = [] {
        std::array<double, kMaxPower - kMinPower + 1> t{};
        char text[16];
        for (int e = kMinPower; e <= kMaxPower; ++e) {
            std::snprintf(text, sizeof text, "1e%d", e);
            t[static_cast<std::size_t>(e - kMinPower)] = std::strtod(text, nullptr);
        }
        return t;
    }();
    return table;
}

double Pow10(int e) {
    e = std::clamp(e, kMinPower, kMaxPower);
    return Powers()[static_cast<std::size_t>(e - kMinPower)];
}

// x times 10^k; negative powers divide by the positive power, large ones go in steps.
double Scale(double x, int k) {
    if (k >= 0) {
        // Above 1e308 a power of ten is infinity, so it is applied in parts: 1e-310 with k = 312
        // becomes 1e-10 and then 100.
        while (k > 300) {
            x *= 1e300;
            k -= 300;
        }
        return x * Pow10(k);
    }
    k = -k;
    while (k > 300) {
        x /= 1e300;
        k -= 300;
    }
    return x / Pow10(k);
}

// floor(log10(x)) for a finite x > 0, exact also next to powers of ten where log10 rounds.
int DecimalExponent(double x) {
    // log10 may round a value just below 1000 up to 3; the comparison with 1e3 then brings e back
    // to 2.
    int e = static_cast<int>(std::floor(std::log10(x)));
    if (x < Pow10(e)) {
        --e;
    } else if (x >= Pow10(e + 1)) {
        ++e;
    }
    return e;
}

int ExponentChars(int e) {
    int digits = 1;
    for (int a = std::abs(e); a >= 10; a /= 10) {
        ++digits;
    }
    return 1 + digits;
}

// The separator and leading-zero switch as last read, per thread.
struct NumberSettings {
    unsigned long generation = 0;
    char decimal[kSeparatorBuffer] = ".";
    std::size_t decimalLength = 1;
    bool leadingZero = true;
    char list[kSeparatorBuffer] = ".";
    std::size_t listLength = 1;
};

// Text that does not start with a number gives the fallback: "yes" with fallback 1 gives 1, where
// strtol alone would answer 0 and switch the leading zero off.
int LeadingInteger(const std::string& text, int fallback) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
    if (*digits < '0' || *digits > '9') {
        return fallback;
    }
    return static_cast<int>(std::strtol(p, nullptr, 10));
}

// The reference is to this thread's own copy, which a later call on the same thread rewrites after
// a locale change. An empty "sDecimal" is replaced, an empty "sList" is not.
const NumberSettings& Settings() {
    thread_local NumberSettings s;
    const unsigned long generation = win::LocaleGeneration();
    if (s.generation != generation) {
        std::string decimal = win::IntlValue("sDecimal", ".");
        if (decimal.empty()) {
            decimal = "."; // a number without its separator would read as another number
        }
        s.decimalLength = win::CopyTextCut(decimal, s.decimal, sizeof s.decimal);
        s.leadingZero = LeadingInteger(win::IntlValue("iLzero", "1"), 1) != 0;
        s.listLength = win::CopyTextCut(win::IntlValue("sList", "."), s.list, sizeof s.list);
        s.generation = win::LocaleGeneration();
    }
    return s;
}

void Fill(char* out, int outSize) {
    if (out == nullptr || outSize <= 0) {
        return;
    }
    std::memset(out, '#', static_cast<std::size_t>(outSize) - 1);
    out[outSize - 1] = '\0';
}

// Copies a text that fits whole; a text that does not fit fills the output with "#".
bool Emit(const char* text, std::size_t length, char* out, int outSize) {
    if (out == nullptr || outSize <= 0 || length + 1 > static_cast<std::size_t>(outSize)) {
        Fill(out, outSize);
        return false;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
    return true;
}

// A guard "0" followed by the decimal digits of a whole scaled value, zero-terminated.
std::size_t GuardedDigits(double scaled, char* buffer, std::size_t size) {
    // The guard takes a carry out of the first digit: 9996 is written "09996", and rounding off
    // its last digit gives "1000" without losing the 1. The value must be below 2^64; the cores
    // scale to at most 17 digits, which fits.
    buffer[0] = '0';
    const auto whole = static_cast<std::uint64_t>(scaled);
    const auto result = std::to_chars(buffer + 1, buffer + size - 1, whole);
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - buffer);
}

// Collects a result before its length is checked against the output. Additions past 96 bytes are
// dropped silently; the notations stay below that with at most 16 digits or places and short
// separators.
class Text {
public:
    void Add(char c) {
        if (length_ < sizeof text_) {
            text_[length_++] = c;
        }
    }
    void Add(const char* s, std::size_t n) {
        n = std::min(n, sizeof text_ - length_);
        std::memcpy(text_ + length_, s, n);
        length_ += n;
    }
    const char* Data() const { return text_; }
    std::size_t Length() const { return length_; }

private:
    char text_[96];
    std::size_t length_ = 0;
};

void AddSign(Text& text, bool negative, UINT flags) {
    if (negative) {
        text.Add('-');
    } else if (flags & kNumberShowPlus) {
        text.Add('+');
    }
}

// The 4 covers sign, separator, exponent letter and terminator. An outSize of 12 with e = -5
// leaves 12 - 2 - 4 = 6 digits, as in "-1.23456e-5".
int ScientificRoom(int outSize, int e) {
    return outSize >= 23 ? 16 : outSize - ExponentChars(e) - 4;
}

} // namespace

namespace {

// RoundOffLastDigit on a digit text of known length n > 0.
void RoundOff(char* digits, std::size_t n) {
    // When all remaining digits are 9 the carry runs past the start and is lost, "996" becoming
    // "00"; callers that need it put a guard "0" in front.
    const char last = digits[n - 1];
    digits[n - 1] = '\0';
    if (last < '5') {
        return;
    }
    for (std::size_t i = n - 1; i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
}

} // namespace

void RoundOffLastDigit(char* digits) {
    if (digits != nullptr && digits[0] != '\0') {
        RoundOff(digits, std::strlen(digits));
    }
}

namespace {

// The notations after the special values are handled: x = |value|, e its decimal exponent.
int FixedCore(double value, double x, int e, char* out, int outSize, int decimals, UINT flags,
              const NumberSettings& settings) {
    bool negative = value < 0;
    decimals = std::clamp(decimals, 0, 16);
    // Sign, separator and terminator take 3 bytes, the rest is for digits. With outSize 10 the
    // room is 7, so 12345.678 with 3 places needs 8 and is refused.
    const int room = outSize < 19 ? outSize - 3 : 16;
    if (e + 1 + decimals > room) {
        Fill(out, outSize);
        return kNumberDoesNotFit;
    }
    // Too small means that even the digit used for rounding is zero: with 2 places 0.0004 (e = -4)
    // is, while 0.005 (e = -3) still rounds to 0.01.
    const bool tooSmall = -decimals - 1 > e;
    if (tooSmall) {
        if (!(flags & kNumberZeroWhenSmall)) {
            Fill(out, outSize);
            return kNumberTooSmall;
        }
        x = 0;
        negative = false;
    }

    char buffer[48];
    // 12.3456 with 2 places scales to 12345.6, is cut to "012345" and rounds to "01235"; without
    // the guard "1235" is left, shown as 12.35.
    std::size_t n = GuardedDigits(Scale(x, decimals + 1), buffer, sizeof buffer);
    RoundOff(buffer, n);
    --n;
    const char* digits = buffer;
    if (n > 1 && digits[0] == '0') {
        // The guard took no carry.
        ++digits;
        --n;
    }
    // A carry can lengthen the number after the first test: 999.99 with 1 place counts 4 digits
    // there but becomes "10000", shown as 1000.0.
    if (static_cast<int>(n) > room) {
        Fill(out, outSize);
        return kNumberDoesNotFit;
    }
    const auto places = static_cast<std::size_t>(decimals);
    // Zeros missing between the separator and the digits: 0.05 with 2 places leaves only the digit
    // "5", so one zero is put in and no integer digit remains.
    const std::size_t zeros = n < places ? places - n : 0;
    const std::size_t integerDigits = n + zeros - places;

    Text text;
    AddSign(text, negative, flags);
    if (integerDigits == 0) {
        if (settings.leadingZero) {
            text.Add('0');
        }
    } else {
        text.Add(digits, integerDigits);
    }
    if (places > 0) {
        text.Add(settings.decimal, settings.decimalLength);
        for (std::size_t i = 0; i < zeros; ++i) {
            text.Add('0');
        }
        text.Add(digits + integerDigits, n - integerDigits);
    }
    if (!Emit(text.Data(), text.Length(), out, outSize)) {
        return kNumberDoesNotFit;
    }
    if (tooSmall) {
        return kNumberTooSmall;
    }
    return e < -2 ? kNumberSmallExponent : kNumberFormatted;
}

int ScientificCore(double value, double x, int e, char* out, int outSize, int digits, UINT flags,
                   const NumberSettings& settings) {
    const bool engineering = (flags & kNumberEngineering) != 0;
    digits = std::max(digits, engineering ? 4 : 1);
    if (digits > ScientificRoom(outSize, e)) {
        Fill(out, outSize);
        return kNumberDoesNotFit;
    }

    char mantissa[48];
    if (x == 0) {
        std::memset(mantissa, '0', static_cast<std::size_t>(digits));
    } else {
        // One digit more than shown is kept for rounding: with 3 digits, 9996 (e = 3) stays 9996,
        // rounds to "1000" and ends as 1.00e+4.
        double scaled = Scale(x, digits - e);
        // The digits must stand before the point: one digit too many or too few moves e.
        if (scaled >= Pow10(digits + 1)) {
            ++e;
            scaled /= 10;
        } else if (scaled < Pow10(digits)) {
            --e;
            scaled *= 10;
        }
        char buffer[48];
        RoundOff(buffer, GuardedDigits(scaled, buffer, sizeof buffer));
        if (buffer[0] != '0') {
            // The carry made a new leading digit: 9.99 became 10.0.
            ++e;
            std::memcpy(mantissa, buffer, static_cast<std::size_t>(digits));
        } else {
            std::memcpy(mantissa, buffer + 1, static_cast<std::size_t>(digits));
        }
    }
    // The + 3 is needed because % keeps the sign of e: e = -4 gives shift 2 and exponent -6, so
    // 0.000123 with 4 digits reads 123.0e-6. This must follow the rounding, whose carry can still
    // move e.
    const int shift = engineering ? ((e % 3) + 3) % 3 : 0;
    const int lead = shift + 1;

    Text text;
    AddSign(text, value < 0, flags);
    text.Add(mantissa, static_cast<std::size_t>(std::min(lead, digits)));
    if (digits > lead) {
        text.Add(settings.decimal, settings.decimalLength);
        text.Add(mantissa + lead, static_cast<std::size_t>(digits - lead));
    }
    if (x != 0) {
        text.Add((flags & kNumberCapitalE) ? 'E' : 'e');
        text.Add(e >= 0 ? '+' : '-');
        char exponent[16];
        const auto result = std::to_chars(exponent, exponent + sizeof exponent, std::abs(e - shift));
        text.Add(exponent, static_cast<std::size_t>(result.ptr - exponent));
    }
    if (!Emit(text.Data(), text.Length(), out, outSize)) {
        return kNumberDoesNotFit;
    }
    return kNumberFormatted;
}

// Removes trailing zeros after the separator in text[begin, end) (the separator too when
// nothing follows it, leaving "0" when nothing precedes it); returns the new end.
std::size_t TrimZeros(char* text, std::size_t end, const NumberSettings& settings) {
    const std::string_view all(text, end);
    const std::size_t at = all.find(std::string_view(settings.decimal, settings.decimalLength));
    if (at == std::string_view::npos) {
        return end;
    }
    const std::size_t digitsStart = at + settings.decimalLength;
    while (end > digitsStart && text[end - 1] == '0') {
        --end;
    }
    if (end == digitsStart) {
        end = at;
    }
    // With the leading zero switched off, ".00" would leave nothing and "-.00" only the sign; the
    // "0" goes where the separator stood.
    const std::size_t signLength = end > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (end == signLength) {
        text[end++] = '0';
    }
    return end;
}

int TrimmedCore(double value, double x, int e, char* out, int outSize, int digits, UINT flags,
                const NumberSettings& settings) {
    char text[72];
    const int size = std::min(outSize, 64);
    const int result = ScientificCore(value, x, e, text, size, digits, flags, settings);
    if (result != kNumberFormatted) {
        Fill(out, outSize);
        return result;
    }
    const std::size_t length = std::strlen(text);
    std::size_t exponentAt = length;
    // The exponent is split off so that the zeros in front of it can be trimmed: "1.500e+10"
    // becomes "1.5" and "e+10", joined again below. Zero has no exponent to split off.
    if (x != 0) {
        const char letter = (flags & kNumberCapitalE) ? 'E' : 'e';
        while (exponentAt > 0 && text[exponentAt - 1] != letter) {
            --exponentAt;
        }
        exponentAt = exponentAt > 0 ? exponentAt - 1 : length;
    }
    char exponent[16];
    const std::size_t exponentLength = length - exponentAt;
    std::memcpy(exponent, text + exponentAt, exponentLength);
    std::size_t end = TrimZeros(text, exponentAt, settings);
    std::memcpy(text + end, exponent, exponentLength);
    end += exponentLength;
    if (!Emit(text, end, out, outSize)) {
        return kNumberDoesNotFit;
    }
    return result;
}

// The scientific fallback of the automatic form: as many of the asked digits as the output holds.
void AutoScientific(double value, double x, int e, char* out, int outSize, int digits, UINT flags,
                    const NumberSettings& settings) {
    // At least 1 digit is asked for; where even that does not fit, TrimmedCore fills the output
    // with "#".
    const int fitting = std::max(1, std::min(digits, ScientificRoom(outSize, e)));
    TrimmedCore(value, x, e, out, outSize, fitting, flags, settings);
}

// A value in one of the forms; special values are written as they are.
int InForm(int (*core)(double, double, int, char*, int, int, UINT, const NumberSettings&), double value,
           char* out, int outSize, int places, UINT flags) {
    if (FormatSpecialValue(value, out, outSize))
        return kNumberSpecial;
    const double x = std::fabs(value);
    return core(value, x, x == 0 ? 0 : DecimalExponent(x), out, outSize, places, flags, Settings());
}

} // namespace

int FormatNumberFixedEx(double value, char* out, int outSize, int decimals, UINT flags) {
    return InForm(&FixedCore, value, out, outSize, decimals, flags);
}

int FormatNumberScientificEx(double value, char* out, int outSize, int digits, UINT flags) {
    return InForm(&ScientificCore, value, out, outSize, digits, flags);
}

int FormatScientificTrimmed(double value, char* out, int outSize, int digits, UINT flags) {
    return InForm(&TrimmedCore, value, out, outSize, digits, flags);
}

int FormatNumberAutoEx(double value, char* out, int outSize, int digits, UINT flags) {
    if (FormatSpecialValue(value, out, outSize)) {
        return kNumberSpecial;
    }
    const NumberSettings& settings = Settings();
    const double x = std::fabs(value);
    const int e = x == 0 ? 0 : DecimalExponent(x);
    int d = digits;
    // For large values the integer digits are taken out of digits instead of coming on top:
    // 1234567.25 with 10 digits gets 3 places. 123456789012 with 6 digits would get -6 and goes
    // straight to the scientific form.
    if (x != 0 && e > 0 && d + e + 1 >= 16) {
        d -= e + 1;
        if (d < 0) {
            AutoScientific(value, x, e, out, outSize, digits, flags, settings);
            return kNumberDoesNotFit;
        }
    }
    char text[72];
    const int result = FixedCore(value, x, e, text, std::min(outSize, 64), d, flags, settings);
    // The result code describes the fixed attempt, not the final text: 0.00123 with 5 digits
    // answers kNumberSmallExponent while out holds "1.23e-3".
    if (result != kNumberFormatted) {
        AutoScientific(value, x, e, out, outSize, digits, flags, settings);
        return result;
    }
    const std::size_t end = TrimZeros(text, std::strlen(text), settings);
    text[end] = '\0';
    // 1234567.25 with 3 places takes 10 characters, more than 3 + 4, and becomes 1.23456725e+6,
    // with the result still kNumberFormatted. Code points are counted so that the byte length of a
    // separator does not tip the choice.
    if (CountUtf8CodePoints(text) > static_cast<std::size_t>(d) + 4) {
        AutoScientific(value, x, e, out, outSize, digits, flags, settings);
    } else {
        Emit(text, end, out, outSize);
    }
    return result;
}

int FormatNumberFixed(double value, char* out, int outSize, int decimals) {
    return FormatNumberFixedEx(value, out, outSize, decimals, kNumberZeroWhenSmall);
}

int FormatNumberScientific(double value, char* out, int outSize, int digits) {
    return FormatNumberScientificEx(value, out, outSize, digits, kNumberZeroWhenSmall);
}

int FormatNumberAuto(double value, char* out, int outSize, int digits) {
    return FormatNumberAutoEx(value, out, outSize, digits, kNumberZeroWhenSmall);
}

BOOL NearlyEqual(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    int ea = 0, eb = 0, ed = 0;
    if (a != 0) {
        std::frexp(a, &ea);
    }
    if (b != 0) {
        std::frexp(b, &eb);
    }
    // One step is allowed because close values can lie on both sides of a power of two, as 0.99999
    // and 1 do. Zero counts as exponent 0, so 1e-6 is not nearly equal to 0.
    if (std::abs(ea - eb) > 1) {
        return FALSE;
    }
    const double difference = a - b;
    if (difference == 0) {
        return TRUE;
    }
    std::frexp(difference, &ed);
    // Against b = 1, a = 1.00001 has ea = 1 and a difference with exponent -16, within the limit
    // of -15; 1.0001 gives -13 and is not nearly equal.
    return ed <= ea - 16;
}

int SnapToNearInteger(double* x) {
    if (x == nullptr || !std::isfinite(*x)) {
        return 0;
    }
    const double below = std::floor(*x);
    if (NearlyEqual(*x, below)) {
        *x = below;
        return 1;
    }
    // 2.99999 is too far from its floor 2 and is caught here as 3.
    if (NearlyEqual(*x, below + 1)) {
        *x = below + 1;
        return 1;
    }
    return 0;
}

int ParseDecimalInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // The cap at 2147483648 keeps long input from overflowing, yet leaves one more than
        // INT_MAX so that "-2147483648" comes out exact; the final clamp brings the positive case
        // back to INT_MAX.
        value = std::min<long long>(value * 10 + (*p - '0'), 1LL + INT_MAX);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

char GetDecimalSeparator(char* out, int outSize) {
    const NumberSettings& s = Settings();
    if (out != nullptr && outSize > 0) {
        win::CopyTextCut(std::string_view(s.decimal, s.decimalLength), out,
                         static_cast<std::size_t>(outSize));
    }
    return s.decimalLength == 1 ? s.decimal[0] : '\0';
}

char GetListSeparator(char* out, int outSize) {
    const NumberSettings& s = Settings();
    if (out != nullptr && outSize > 0) {
        win::CopyTextCut(std::string_view(s.list, s.listLength), out, static_cast<std::size_t>(outSize));
    }
    return s.listLength == 1 ? s.list[0] : '\0';
}
