// Reading tables of text data.

#include "filters/impfilter/text_table.h"

#include "platform/win/text_encoding.h"
#include "types/civil_date.h"
#include "types/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <optional>

namespace impfilter {
namespace {

// The guesses look at no more than this many records. HoldsSampleRecords asks for one more, which
// proves that the last of them is whole.
constexpr std::size_t kSampleRecords = 40;
// How often a reader with progress publishes where it is and looks for a cancel request.
constexpr std::size_t kRecordsPerReport = 1024;
constexpr std::uint8_t kShowDate = 1;
constexpr std::uint8_t kShowTime = 2;
constexpr std::uint8_t kShowDateTime = 3;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Narrows the view without copying, so the result lives only as long as the characters behind s.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Only a is folded, and only its ASCII letters, so b must be given in lower case: "NaN" matches
// "nan", but nothing matches "NAN".
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

// Counts the bytes a scan looks at and asks its stop every kScanStepBytes of them; the stop is
// held by reference, so it outlives the watch.
class ScanWatch {
public:
    // An empty stop becomes null, and Look then only counts.
    explicit ScanWatch(const ScanStop& stop) : stop_(stop ? &stop : nullptr) {}

    // Notes bytes looked at; true once the scan is to stop.
    bool Look(std::size_t bytes) {
        // The bytes add up over all passes that share the watch, so this is an amount of work and
        // not a position in the text.
        examined_ += bytes;
        if (stopped_ || !stop_ || examined_ < nextAsk_)
            return stopped_;
        // The next question is set from the current count: one look at three steps' worth of bytes
        // asks once, and the next question comes a step later. Once the stop has said yes it is
        // not asked again.
        nextAsk_ = examined_ + kScanStepBytes;
        stopped_ = (*stop_)(examined_);
        return stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    const ScanStop* stop_;
    std::size_t examined_ = 0;
    std::size_t nextAsk_ = kScanStepBytes;
    bool stopped_ = false;
};

// Splits the text into records of fields. A quoted field keeps separators and line breaks;
// a doubled quote inside it is one quote. Blank lines are skipped. With a watch, the reader
// notes what it looks at and ends (no more records) once the watch stops it.
class RecordReader {
public:
    RecordReader(std::string_view text, char separator, ScanWatch* watch = nullptr)
        : text_(text), separator_(separator), watch_(watch) {
        // The table is indexed by the unsigned byte, so the bytes of UTF-8 characters, which are
        // negative as a signed char, stay within its 256 entries. Line breaks end a field for each
        // separator; for a blank, a tab does too.
        for (unsigned char c : {'\n', '\r'})
            endsField_[c] = true;
        if (separator == ' ')
            endsField_[static_cast<unsigned char>(' ')] = endsField_[static_cast<unsigned char>('\t')] = true;
        else
            endsField_[static_cast<unsigned char>(separator)] = true;
    }

    // Where the next record starts.
    std::size_t Position() const { return pos_; }
    // Whether a quote ran to the end of the text, and over how many line breaks.
    bool UnclosedQuote() const { return unclosed_; }
    std::size_t UnclosedQuoteLines() const { return unclosedLines_; }

    // The fields are views into the text or into unquoted_, which the next call clears. A caller
    // that keeps a field beyond that must copy it, as GuessLayout does for its sample. When the
    // watch stops in the middle of a record, the answer is false although fields may hold some of
    // it.
    bool Next(std::vector<std::string_view>& fields) {
        fields.clear();
        if (!unquoted_.empty())
            unquoted_.clear();
        while (pos_ < text_.size()) {
            const std::size_t start = pos_;
            // Empty lines are skipped for each separator, but a line of blanks only when blanks
            // separate. In comma data a line of two spaces is a record with one empty field.
            if (AtLineEnd()) {
                SkipLineEnd();
            } else if (separator_ == ' ' && IsBlankLine()) {
                SkipToLineEnd();
            } else {
                ReadRecord(fields);
                return !Stopped();
            }
            if (Noted(pos_ - start))
                return false;
        }
        return false;
    }

private:
    bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

    // "\r\n" counts as one line end; a lone '\r' or '\n' is one as well.
    void SkipLineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }

    bool IsBlankLine() const {
        std::size_t p = pos_;
        while (p < text_.size() && IsBlank(text_[p]))
            ++p;
        return p == text_.size() || text_[p] == '\n' || text_[p] == '\r';
    }

    void SkipToLineEnd() {
        while (pos_ < text_.size() && !AtLineEnd())
            ++pos_;
    }

    // Reads fields until the line or the text ends, leaving pos_ at the start of the next line.
    // Blanks before a field are skipped so that a quote behind them still opens a quoted field;
    // with another separator than a blank, a tab is not skipped, since it may be that separator.
    void ReadRecord(std::vector<std::string_view>& fields) {
        const bool blanks = separator_ == ' ';
        for (;;) {
            if (blanks)
                while (pos_ < text_.size() && IsBlank(text_[pos_]))
                    ++pos_;
            else
                while (pos_ < text_.size() && text_[pos_] == ' ')
                    ++pos_;
            const std::size_t start = pos_;
            fields.push_back(pos_ < text_.size() && text_[pos_] == '"' ? QuotedField() : PlainField());
            // The one more stands for the separator, so a long run of empty fields such as ",,,,"
            // moves the watch on too.
            if (Noted(pos_ - start + 1))
                return;
            if (pos_ >= text_.size() || AtLineEnd()) {
                if (pos_ < text_.size())
                    SkipLineEnd();
                if (blanks && !fields.empty() && fields.back().empty())
                    fields.pop_back();
                return;
            }
            // At a separator (or, for blank-separated data, at the blanks after a field).
            if (blanks) {
                while (pos_ < text_.size() && IsBlank(text_[pos_]))
                    ++pos_;
                // Blanks at the end of a line open no further field: "1 2  " has two.
                if (pos_ >= text_.size() || AtLineEnd()) {
                    if (pos_ < text_.size())
                        SkipLineEnd();
                    return;
                }
            } else {
                // Past a separator the loop always reads another field, even at the end of the
                // line, so "1,2," has three fields and the last is empty.
                ++pos_;
            }
        }
    }

    // Notes bytes looked at with the watch; true (the reader at the text's end) once it stops.
    bool Noted(std::size_t bytes) {
        if (!watch_ || !watch_->Look(bytes))
            return false;
        // With the position at the end, the loops in Next and ReadRecord find nothing more to
        // read, and later calls end at once.
        pos_ = text_.size();
        return true;
    }
    bool Stopped() const { return watch_ && watch_->Stopped(); }

    bool EndsField(char c) const { return endsField_[static_cast<unsigned char>(c)]; }

    // Only a quote at the start of a field is special; one further in, as in 5" pipe, stays as a
    // character.
    std::string_view PlainField() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !EndsField(text_[pos_]))
            ++pos_;
        return Trim(text_.substr(start, pos_ - start));
    }

    std::string_view QuotedField() {
        ++pos_; // the opening quote
        const std::size_t start = pos_;
        // Finds the first quote after the opening one. If another follows it directly, it is a
        // doubled quote and the field has to be built in unquoted_, because its text differs from
        // the file's.
        const std::size_t close = text_.find('"', pos_);
        // The common case: no doubled quote inside, so the field is a view of the text.
        if (close != std::string_view::npos && (close + 1 >= text_.size() || text_[close + 1] != '"')) {
            pos_ = close + 1;
            SkipToFieldEnd();
            // Blanks inside the quotes are kept, unlike those around a plain field.
            return text_.substr(start, close - start);
        }
        std::string& out = unquoted_.emplace_back();
        // Starts over from the opening quote. For "a ""b""" it appends a and the blank, turns each
        // pair into one quote and ends at the single last one, giving a "b".
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != '"') {
                out += c;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                out += '"';
                ++pos_;
            } else {
                SkipToFieldEnd();
                return out;
            }
        }
        // The text ended inside the quotes, so the field holds all that was left.
        NoteUnclosed(start);
        return out;
    }

    void NoteUnclosed(std::size_t start) {
        if (unclosed_)
            return;
        unclosed_ = true;
        // The lines that followed the quote's own, each of which would have been a record.
        std::string_view rest = text_.substr(start);
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r'))
            rest.remove_suffix(1);
        // Line ends at the very end are taken off first, as no record would follow them. A quote
        // opened before a, with b and c on the next two lines, leaves two breaks and so counts
        // two.
        unclosedLines_ = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n'));
    }

    // Text between a closing quote and the next separator is dropped.
    void SkipToFieldEnd() {
        // In "ab"xy,3 the xy is passed over and the field is ab.
        while (pos_ < text_.size() && !EndsField(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    char separator_;
    ScanWatch* watch_;
    std::deque<std::string> unquoted_; // a deque never moves its strings
    std::array<bool, 256> endsField_{};
    bool unclosed_ = false;
    std::size_t unclosedLines_ = 0;
};

// Separators counted outside quotes on one line; the position after the line (the text's end
// once the watch stops the count).
std::size_t CountOnLine(std::string_view text, std::size_t pos, char separator, std::size_t& count,
                        ScanWatch& watch) {
    // A line can run on for megabytes, above all after an open quote, so the watch is told every
    // 4096 bytes and not only at the line's end.
    constexpr std::size_t kLookBytes = 4096;
    bool quoted = false;
    count = 0;
    // Starting inside a run keeps blanks before the first field from counting as a separator.
    bool inBlankRun = true;
    for (std::size_t sinceLook = 0; pos < text.size(); ++pos) {
        if (++sinceLook == kLookBytes) {
            sinceLook = 0;
            if (watch.Look(kLookBytes))
                return text.size();
        }
        const char c = text[pos];
        // A doubled quote switches twice and so leaves the state as it was. This matches how
        // RecordReader keeps separators and line breaks inside quotes.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && separator == ' ') {
            if (IsBlank(c)) {
                if (!inBlankRun)
                    ++count;
                inBlankRun = true;
            } else {
                inBlankRun = false;
            }
        } else if (!quoted && c == separator) {
            ++count;
        }
    }
    // "1  2 3 " counts one for each run of blanks, 3 in all, and the run at the end is taken off
    // again, which leaves the 2 between its fields.
    if (separator == ' ' && inBlankRun && count)
        --count; // blanks at the end of the line
    // Takes in all line ends that follow, so empty lines after this one are never counted as
    // lines.
    while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    return pos;
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// No sign is accepted, and nine digits at most, so the result always fits and from_chars cannot
// overflow.
bool ParseInt(std::string_view s, long long& out) {
    if (!IsDigits(s) || s.size() > 9)
        return false;
    out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

// h:mm[:ss[.fff]] with an optional AM or PM: the fraction of a day.
std::optional<double> ParseTime(std::string_view s) {
    // For "1:30 PM" the mark is cut off, the fields are 1 and 30, the hour becomes 13, and 48600
    // of 86400 seconds give 0.5625.
    s = Trim(s);
    bool pm = false, am = false;
    if (s.size() > 2) {
        const std::string_view tail = s.substr(s.size() - 2);
        pm = EqualsNoCase(tail, "pm");
        am = EqualsNoCase(tail, "am");
        if (pm || am)
            s = Trim(s.substr(0, s.size() - 2));
    }
    std::array<long long, 3> hms{0, 0, 0};
    double fraction = 0;
    std::size_t field = 0;
    while (true) {
        const std::size_t colon = s.find(':');
        std::string_view part = s.substr(0, colon);
        // Only the last part may hold a fraction, and the check below allows it for the seconds
        // alone: "10:20:30.5" is a time, "10:20.5" is not.
        if (field == 2 || colon == std::string_view::npos) {
            const std::size_t dot = part.find('.');
            if (dot != std::string_view::npos) {
                const std::string_view digits = part.substr(dot + 1);
                if (field != 2 || !IsDigits(digits) || digits.size() > 9)
                    return std::nullopt;
                long long f = 0;
                ParseInt(digits, f);
                double scale = 1;
                // The scale comes from the number of digits, so zeros at the front count: .025 is
                // 25 / 1000.
                for (std::size_t i = 0; i < digits.size(); ++i)
                    scale *= 10;
                fraction = static_cast<double>(f) / scale;
                part = part.substr(0, dot);
            }
        }
        if (part.size() > 2 || !ParseInt(part, hms[field]))
            return std::nullopt;
        ++field;
        if (colon == std::string_view::npos)
            break;
        // A colon after the third part is refused before a fourth could be written past the end of
        // hms.
        if (field == 3)
            return std::nullopt;
        s = s.substr(colon + 1);
    }
    // Hours alone are no time; minutes are required, and missing seconds stay 0.
    if (field < 2 || hms[1] > 59 || hms[2] > 59)
        return std::nullopt;
    if (am || pm) {
        if (hms[0] < 1 || hms[0] > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM is hour 0 and 12 PM is hour 12.
        hms[0] = hms[0] % 12 + (pm ? 12 : 0);
    } else if (hms[0] > 23) {
        return std::nullopt;
    }
    return (static_cast<double>(hms[0] * 3600 + hms[1] * 60 + hms[2]) + fraction) / 86400.0;
}

// yyyy-mm-dd, yyyy/mm/dd, m/d/yyyy or d.m.yyyy: the day number.
std::optional<double> ParseDate(std::string_view s) {
    // The first mark found has to separate all three parts: "2024-03/05" splits at the dash into
    // two parts and is refused.
    char mark = 0;
    for (char c : s)
        if (c == '-' || c == '/' || c == '.') {
            mark = c;
            break;
        }
    if (!mark)
        return std::nullopt;
    std::array<std::string_view, 3> parts;
    std::size_t n = 0;
    for (std::size_t start = 0; n < 3;) {
        const std::size_t end = s.find(mark, start);
        parts[n++] = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        if (n == 3)
            return std::nullopt; // a fourth part
    }
    if (n != 3)
        return std::nullopt;
    std::array<long long, 3> v{};
    for (std::size_t i = 0; i < 3; ++i)
        if (!ParseInt(parts[i], v[i]))
            return std::nullopt;
    long long year = 0, month = 0, day = 0;
    // The length of the first part decides the order. Four digits mean that the year leads, and
    // then points are not accepted as marks.
    if (parts[0].size() == 4) {
        if (mark == '.')
            return std::nullopt;
        year = v[0], month = v[1], day = v[2];
    } else if (mark != '-' && (parts[2].size() == 4 || parts[2].size() == 2)) {
        year = v[2];
        // A short year below 30 falls into this century: 29 is 2029 and 30 is 1930.
        if (parts[2].size() == 2)
            year += year < 30 ? 2000 : 1900;
        // The mark settles the order of the other two: 3/4/2024 is March 4, while 3.4.2024 is
        // April 3.
        if (mark == '/')
            month = v[0], day = v[1];
        else
            day = v[0], month = v[1];
    } else {
        return std::nullopt;
    }
    // Only the length of the parts was looked at so far; a month of 13 or a day of 31 in April is
    // turned away here.
    if (!IsValidCivilDate(year, month, day))
        return std::nullopt;
    return static_cast<double>(DayNumberOf(year, static_cast<int>(month), static_cast<int>(day)));
}

// The number a field spells, or why it is none: errc::result_out_of_range for a number beyond
// the range of a double, errc::invalid_argument for anything else.
std::errc ReadNumber(std::string_view s, bool decimalComma, double& out) {
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // The bound of 64 keeps the copy below within its buffer; longer fields count as no number.
    if (s.empty() || s.size() > 64)
        return std::errc::invalid_argument;
    char buffer[65];
    // With a decimal comma present, a point is refused and not taken as a thousands mark, so
    // "1.234,5" is no number. A field without a comma may still use a point.
    if (decimalComma && s.find(',') != std::string_view::npos) {
        if (s.find('.') != std::string_view::npos)
            return std::errc::invalid_argument;
        std::memcpy(buffer, s.data(), s.size());
        std::replace(buffer, buffer + s.size(), ',', '.');
        s = std::string_view(buffer, s.size());
    }
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Checked before the error, since from_chars stops behind the characters that fit even when
    // the value does not: "1e999" is out of range, "1e999x" is no number at all.
    if (end != s.data() + s.size())
        return std::errc::invalid_argument;
    return error;
}

bool ParseNumber(std::string_view s, bool decimalComma, double& out) {
    return ReadNumber(s, decimalComma, out) == std::errc();
}

// A field that spells a number too large or too small for a double.
bool IsOutOfRangeNumber(std::string_view field, bool decimalComma) {
    // Run on cells that were already taken as text; the look at the first character spares most
    // words the parsing.
    field = Trim(field);
    const char first = field.empty() ? '\0' : field.front();
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.' || first == ','))
        return false;
    double unused = 0;
    return ReadNumber(field, decimalComma, unused) == std::errc::result_out_of_range;
}

bool IsMissingMark(std::string_view s) {
    static constexpr std::string_view kMarks[] = {"--", "nan", "na", "n/a", "#n/a"};
    return std::any_of(std::begin(kMarks), std::end(kMarks),
                       [&](std::string_view m) { return EqualsNoCase(s, m); });
}

bool IsTextValue(const CellValue& value) {
    return value.IsText();
}

} // namespace

// Tries a number, a missing mark, a date or time, and at last text, and takes the first that fits.
// The value must come in empty, because an empty field leaves it untouched. Blanks are not trimmed
// here, so a quoted field that starts with one is stored as text.
void FieldInto(CellValue& value, std::string_view field, bool decimalComma) {
    if (field.empty())
        return;
    // The letter i lets "inf" and "infinity" reach from_chars, which reads both. A word starting
    // with n never does, so "nan" is left to the missing marks.
    const char first = field.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.' || first == ',' ||
        first == 'i' || first == 'I') {
        double number = 0;
        if (ParseNumber(field, decimalComma, number)) {
            value.SetDouble(number);
            return;
        }
    }
    // Comes after the number so that "-5" is one; "--" fails as a number and is then found here.
    if (IsMissingMark(field)) {
        value.SetMissing();
        return;
    }
    if (first >= '0' && first <= '9') {
        // A date, a date and a time (after a blank or a 'T'), or a time.
        std::size_t split = field.find_first_of(" T");
        const std::string_view datePart = field.substr(0, split);
        if (const auto day = ParseDate(datePart)) {
            if (split == std::string_view::npos) {
                value.SetDouble(*day);
                value.SetDateMarks(CellValue::kDateTime, kShowDate);
                return;
            }
            // A valid date with something after it that is no time falls through to text, so the
            // rest is not lost.
            if (const auto time = ParseTime(field.substr(split + 1))) {
                value.SetDouble(*day + *time);
                value.SetDateMarks(CellValue::kDateTime, kShowDateTime);
                return;
            }
        } else if (const auto time = ParseTime(field)) {
            // The whole field is tried, not datePart: in "1:30 PM" the blank belongs to the time.
            // In "10:30:15.5" ParseDate takes the point as its mark, finds two parts and refuses,
            // which leads here.
            value.SetDouble(*time);
            value.SetDateMarks(CellValue::kDateTime, kShowTime);
            return;
        }
    }
    // The copy supplies the terminating NUL that a view into the text does not have.
    value.SetText(std::string(field).c_str());
}

// The form used for sampling: it trims first, so a quoted field with blanks around a number is
// judged here as a number.
CellValue FieldValue(std::string_view field, bool decimalComma) {
    CellValue value;
    FieldInto(value, Trim(field), decimalComma);
    return value;
}

namespace {

// UTF-8 marks the second and later bytes of a character with the top bits 10.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether the bytes are valid UTF-8, looked at in steps with the watch (false once it stops).
// Each step ends before a character's first byte, so the steps are valid exactly when the
// whole is: a step that cannot end so (four continuation bytes in a row) is invalid anyway.
bool IsValidUtf8Watched(std::string_view bytes, ScanWatch& watch) {
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = std::min(bytes.size(), at + kScanStepBytes);
        // If the step would end one byte into a character, bytes[end] is its second byte; end
        // moves back by one, and the character opens the next step whole. Keeping end above at + 1
        // makes sure that each step advances.
        for (int back = 0; back < 3 && end < bytes.size() && end > at + 1 && IsContinuationByte(bytes[end]);
             ++back)
            --end;
        // False stands for invalid bytes as well as for a stop, so DecodeText asks the watch which
        // it was.
        if (!IsValidUtf8(bytes.substr(at, end - at)) || watch.Look(end - at))
            return false;
        at = end;
    }
    return true;
}

// Takes the bytes without their byte order mark. An odd byte at the end is dropped, and a stop
// gives an empty text.
std::string DecodeUtf16(std::string_view bytes, bool little, ScanWatch& watch) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (i && i % kScanStepBytes == 0 && watch.Look(kScanStepBytes))
            return {};
        // The bytes 41 00 in little-endian order give lo 0x41 and hi 0, the letter A; in
        // big-endian order the same letter is 00 41.
        const auto lo = static_cast<unsigned char>(bytes[i + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (little ? 1 : 0)]);
        units += static_cast<char16_t>(lo | hi << 8);
    }
    return Utf16ToUtf8(units);
}

// Windows-1252 decodes byte by byte, so it goes in steps.
std::string DecodeCp1252(std::string_view bytes, ScanWatch& watch) {
    std::string text;
    // Characters beyond ASCII grow to two or three bytes in UTF-8; the extra eighth makes room for
    // some of them without growing the string.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t at = 0; at < bytes.size(); at += kScanStepBytes) {
        const std::string_view step = bytes.substr(at, kScanStepBytes);
        text += win::Cp1252ToUtf8(step);
        if (watch.Look(step.size()))
            return {};
    }
    return text;
}

} // namespace

// Answers UTF-8 whatever the file held. UTF-16 is recognized by its mark alone; bytes without one
// are kept when they are valid UTF-8 and otherwise read as Windows-1252. A stop gives an empty
// text, which only the caller's own stop can tell from an empty file.
std::string DecodeText(std::string bytes, const ScanStop& stop) {
    ScanWatch watch(stop);
    // Must not be used once erase has run, as it still has the old length.
    const std::string_view view(bytes);
    if (view.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.erase(0, 3);
    else if (view.substr(0, 2) == "\xFF\xFE" || view.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(view.substr(2), bytes[0] == '\xFF', watch);
    if (IsValidUtf8Watched(bytes, watch))
        return bytes;
    if (watch.Stopped())
        return {};
    return DecodeCp1252(bytes, watch);
}

namespace {

// Chooses the separator from counts on raw lines, then reads the same lines as records to find the
// decimal mark and the titles. When the watch stops, the layout comes back half decided, so
// callers have to ask the watch or pass it on to a reader that ends at once.
TextLayout GuessLayout(std::string_view text, ScanWatch& watch) {
    TextLayout layout;
    // Separator counts on the first non-blank lines, for each candidate.
    static constexpr char kCandidates[] = {'\t', ';', ',', ' '};
    // One list for each candidate, in the same order, with one count for each sampled line.
    std::array<std::vector<std::size_t>, 4> counts;
    std::size_t pos = 0;
    std::size_t lines = 0;
    while (pos < text.size() && lines < kSampleRecords) {
        std::size_t next = pos;
        bool blank = true;
        for (std::size_t i = 0; i < 4; ++i) {
            std::size_t count = 0;
            // Quotes and line ends are treated alike for each candidate, so all four calls give
            // the same next.
            next = CountOnLine(text, pos, kCandidates[i], count, watch);
            counts[i].push_back(count);
        }
        if (watch.Stopped())
            return layout;
        for (std::size_t p = pos; p < next && blank; ++p)
            blank = IsBlank(text[p]) || text[p] == '\n' || text[p] == '\r';
        // The counts of a blank line leave all four lists together; a 0 from such a line would
        // make the counts disagree.
        if (blank)
            for (auto& c : counts)
                c.pop_back();
        else
            ++lines;
        pos = next;
    }
    // Stays when no candidate fits, as in a file with a single column.
    layout.separator = ',';
    // The order of the candidates decides between several that fit. In lines like "1,5;2,5" the
    // semicolon appears once and the comma twice on each, and the semicolon wins because it is
    // tried first; the commas are then seen as decimal marks.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& c = counts[i];
        // A separator missing from the first line is ruled out, even if all later lines have it.
        if (c.empty() || c.front() == 0)
            continue;
        // Every sampled line (the title line may hold fewer) carries the same count.
        const std::size_t body = c.size() > 1 ? c[1] : c[0];
        // The second line sets the count the rest must match. Counts of 1, 2, 2 pass with a body
        // of 2; counts of 2, 2, 1 do not.
        if (body > 0 && std::all_of(c.begin() + (c.size() > 1 ? 1 : 0), c.end(),
                                    [&](std::size_t n) { return n == body; })) {
            layout.separator = kCandidates[i];
            break;
        }
    }

    // The decimal mark and the title line, from the first records as fields.
    RecordReader reader(text, layout.separator, &watch);
    // Filled with views that last only until the next record, which is why each record is copied
    // into sample.
    std::vector<std::string_view> fields;
    bool commaNumbers = false, pointNumbers = false;
    std::vector<std::vector<std::string>> sample;
    for (std::size_t n = 0; n < kSampleRecords && reader.Next(fields); ++n) {
        std::vector<std::string> record(fields.begin(), fields.end());
        for (std::string_view f : fields) {
            if (watch.Look(f.size() + 1))
                return layout;
            double v = 0;
            if (f.find(',') != std::string_view::npos && ParseNumber(f, true, v))
                commaNumbers = true;
            else if (f.find('.') != std::string_view::npos && ParseNumber(f, false, v))
                pointNumbers = true;
        }
        sample.push_back(std::move(record));
    }
    if (watch.Stopped())
        return layout;
    // A comma cannot separate fields and mark decimals at once. If numbers with points turn up
    // beside those with commas, the point is kept.
    layout.decimalComma = layout.separator != ',' && commaNumbers && !pointNumbers;
    if (sample.size() >= 2) {
        const auto& head = sample[0];
        bool headHasText = false, headTextOverData = false;
        for (std::size_t i = 0; i < head.size(); ++i) {
            if (watch.Look(head[i].size() + 1))
                return layout;
            // Only text in the first record can be a title; numbers, dates, missing marks and
            // empty fields are passed over.
            if (!IsTextValue(FieldValue(head[i], layout.decimalComma)))
                continue;
            headHasText = true;
            for (std::size_t r = 1; r < sample.size(); ++r)
                if (i < sample[r].size()) {
                    const CellValue below = FieldValue(sample[r][i], layout.decimalComma);
                    // A missing mark below counts as data, an empty field does not. With
                    // "time,note" over "1,abc", the 1 under time is enough, although note has only
                    // text below it.
                    if (!IsTextValue(below) && below.GetType() != CellValue::kTagEmpty) {
                        headTextOverData = true;
                        break;
                    }
                }
        }
        // Titles: text over data somewhere, and nothing in the first line that reads as data
        // while the column below it is data too.
        layout.titled = headHasText && headTextOverData;
    }
    return layout;
}

} // namespace

TextLayout GuessLayout(std::string_view text, const ScanStop& stop) {
    ScanWatch watch(stop);
    return GuessLayout(text, watch);
}

// The length of the first 41 lines, one more than the sample, or of the whole text when it has
// fewer. Only '\n' is looked for, and quotes are not considered.
std::size_t SampleBytes(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t lines = 0; lines <= kSampleRecords && end < text.size(); ++lines) {
        const std::size_t lineEnd = text.find('\n', end);
        end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    }
    return end;
}

// False for a text that simply has few records; ReadTextSample therefore accepts a whole file
// before asking this.
bool HoldsSampleRecords(std::string_view text) {
    RecordReader reader(text, GuessLayout(text).separator);
    std::vector<std::string_view> fields;
    std::size_t records = 0;
    while (records <= kSampleRecords && reader.Next(fields))
        ++records;
    // A record after the sample shows that the sample's last record is whole.
    return records > kSampleRecords;
}

// One number among the sampled records is enough. A NUL rules the text out before anything is
// split, and a stop answers false.
bool LooksLikeTextData(std::string_view text, const ScanStop& stop) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    ScanWatch watch(stop);
    const TextLayout layout = GuessLayout(text, watch);
    RecordReader reader(text, layout.separator, &watch);
    std::vector<std::string_view> fields;
    for (std::size_t n = 0; n < kSampleRecords && reader.Next(fields); ++n)
        for (std::string_view f : fields) {
            if (watch.Look(f.size() + 1))
                return false;
            const CellValue value = FieldValue(f, layout.decimalComma);
            if (value.GetType() == CellValue::kTagDouble)
                return true;
        }
    return false;
}

// Reads record by record and hands the cells over by column every batchRows rows, so the whole
// table need not be held here. False means that the sink refused a batch or that the reading was
// cancelled; only the latter sets table.cancelled. The text has to outlive the call, since the
// fields are views into it.
bool ReadTextBatches(std::string_view text, const TextLayout& layout, const TextLimits& limits,
                     std::size_t batchRows, const TextBatchSink& sink, TextTable& table,
                     ReadProgress* progress) {
    table = TextTable();
    table.layout = layout;
    // A record of many megabytes is split with the cancel request looked at as it goes.
    ScanStop stop;
    if (progress)
        stop = [progress](std::size_t examined) {
            progress->Reached(examined);
            // The flag carries no other data with it, so relaxed order is enough. The watch points
            // to this function object, which is why it is declared before the watch.
            return progress->cancel.load(std::memory_order_relaxed);
        };
    ScanWatch watch(stop);
    RecordReader reader(text, layout.separator, &watch);
    std::vector<std::string_view> fields;
    // The title record is consumed here and is not counted as a row. The titles are copied,
    // because the next record invalidates the views.
    if (layout.titled && reader.Next(fields))
        for (std::size_t i = 0; i < fields.size() && i < limits.columns; ++i)
            table.titles.emplace_back(fields[i]);
    // A titled column has its run from the start, even if no record ever reaches it.
    std::vector<TextColumnRun> runs(table.titles.size());
    std::size_t row = 0;
    std::size_t sinceReport = 0;
    std::size_t batchFirst = 0;
    std::size_t inBatch = 0;
    std::vector<std::size_t> ends;
    const auto handOver = [&] {
        inBatch = 0;
        ends.clear();
        // The ends are noted before the sink runs, because the sink may move the cells out, as the
        // one in ReadTextTable does, and their number would be gone.
        for (const TextColumnRun& run : runs)
            ends.push_back(run.firstRow + run.cells.size());
        if (!sink(runs))
            return false;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Both start at the column's end. If a batch starts at row 5 and a column ended at row
            // 3, a field in row 7 moves firstRow to 5 and adds two empty cells before its own;
            // emptyFrom stays 3 and tells the sink that rows 3 and 4 are empty too.
            runs[i].emptyFrom = runs[i].firstRow = ends[i];
            runs[i].cells.clear();
        }
        // The row counter has already moved past the last row of the batch, so it names the first
        // row of the next one.
        batchFirst = row;
        return true;
    };
    const auto stopped = [&] {
        table.cancelled = true;
        table.records = row;
        return false;
    };
    while (reader.Next(fields)) {
        if (progress && ++sinceReport == kRecordsPerReport) {
            sinceReport = 0;
            progress->Reached(reader.Position());
            if (progress->cancel.load(std::memory_order_relaxed))
                return stopped();
        }
        if (row >= limits.rows) {
            // Records beyond the limit are still read to the end of the text, so that their number
            // can be reported.
            ++table.droppedRecords;
            continue;
        }
        // Keeps the largest excess of one record, not a sum: with a limit of 3, records of 5 and 4
        // fields give 2.
        if (fields.size() > limits.columns)
            table.droppedColumns = std::max(table.droppedColumns, fields.size() - limits.columns);
        const std::size_t used = std::min(fields.size(), limits.columns);
        if (runs.size() < used)
            runs.resize(used);
        for (std::size_t i = 0; i < used; ++i) {
            auto& run = runs[i];
            // A new run, or one whose storage the sink moved away, gets room for a full batch at
            // once.
            if (run.cells.capacity() == 0)
                run.cells.reserve(batchRows);
            // Rows this column skipped since its last field are empty cells, those of earlier
            // batches only counted.
            if (run.cells.empty())
                run.firstRow = std::max(run.firstRow, batchFirst);
            // Needs firstRow settled by the line above. Growing to the current row fills in the
            // rows that were too short to reach this column, and the new cell then lands in its
            // own row.
            run.cells.resize(row - run.firstRow);
            std::string_view field = fields[i];
            if (field.size() > kMaxCellTextBytes) {
                field = field.substr(0, Utf8PrefixLength(field, kMaxCellTextBytes));
                ++table.cutTexts;
            }
            CellValue& cell = run.cells.emplace_back();
            FieldInto(cell, field, layout.decimalComma);
            // A number too large or too small for a double was stored as text by FieldInto; it is
            // counted so that ClosingMessage can say so.
            if (cell.IsText() && IsOutOfRangeNumber(field, layout.decimalComma))
                ++table.outOfRangeNumbers;
        }
        ++row;
        // The row is counted before the batch goes out, because handOver takes the next batch's
        // start from it.
        if (++inBatch == batchRows && !handOver())
            return false;
    }
    // Next answers false at the end of the text and on a stop alike; only the watch tells them
    // apart. Without this check a cancelled reading would hand over its last rows as if it were
    // complete.
    if (watch.Stopped())
        return stopped();
    table.unclosedQuote = reader.UnclosedQuote();
    table.unclosedQuoteLines = reader.UnclosedQuoteLines();
    // Set before the last batch goes out and counts only the rows kept, without titles or dropped
    // records.
    table.records = row;
    if (inBatch > 0 && !handOver())
        return false;
    return true;
}

// When the reading is cancelled, table.cancelled is set and rows not yet handed over are missing
// from the columns, so the caller has to look at the flag. Columns can differ in length: each ends
// at its last field.
TextTable ReadTextTable(std::string_view text, const TextLayout& layout, const TextLimits& limits,
                        ReadProgress* progress) {
    // One batch for the whole text: its runs become the table's columns.
    const std::size_t records = std::min<std::size_t>(
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, limits.rows);
    std::vector<std::vector<CellValue>> columns;
    TextTable table;
    ReadTextBatches(
        text, layout, limits, std::max<std::size_t>(records, 1),
        [&](std::vector<TextColumnRun>& runs) {
            // Line breaks inside quotes make the estimate too high, which does no harm. Lone '\r'
            // line ends make it too low, and the text then comes in several batches, which are
            // joined here.
            columns.resize(std::max(columns.size(), runs.size()));
            for (std::size_t i = 0; i < runs.size(); ++i) {
                // Fills in the empty rows between the column's last cell and this run. A run
                // without cells adds nothing, so a column does not grow past its last field.
                if (!runs[i].cells.empty())
                    columns[i].resize(runs[i].firstRow);
                // The first run gives its storage to the column as a whole; later runs are moved
                // cell by cell behind it.
                if (columns[i].empty())
                    columns[i] = std::move(runs[i].cells);
                else
                    columns[i].insert(columns[i].end(), std::make_move_iterator(runs[i].cells.begin()),
                                      std::make_move_iterator(runs[i].cells.end()));
            }
            return true;
        },
        table, progress);
    table.columns = std::move(columns);
    // Titles without data below them still get a column, an empty one, so each title has its
    // place.
    if (table.titles.size() > table.columns.size())
        table.columns.resize(table.titles.size());
    return table;
}

} // namespace impfilter
