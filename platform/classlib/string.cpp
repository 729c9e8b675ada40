/*
 * Implements a changeable text class on top of one std::string. Positions and lengths count bytes,
 * while changing case, comparing without case and reversing work on characters through Qt or the
 * UTF-8 decoder when the bytes are valid UTF-8, and fall back to single bytes when they are not.
 * Extracting methods return new strings; the others edit in place. Out-of-range positions are
 * mostly clamped or reported by a result, not treated as errors. Text written straight into the
 * storage needs GetBuffer or GetBufferSetLength first and ReleaseBuffer afterwards, because in
 * between the string is longer than its text.
 */
#include "platform/classlib/string.h"

#include "platform/classlib/globals.h"
#include "platform/win/resources.h"
#include "types/utf8.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";

// std::string::compare promises only the sign of its result; callers here get exactly -1, 0 or 1.
int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Independent of the locale; bytes from 0x80 up pass unchanged, so text in an unknown encoding is
// not damaged.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string FromQString(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

// Copies exactly nLength bytes, so the source needs no terminator and zero bytes inside are kept.
// A null pointer or a length of 0 or less gives an empty string.
CString::CString(const char* text, int nLength) {
    if (text && nLength > 0)
        str_.assign(text, static_cast<std::size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0)
        str_.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString& CString::operator=(const char* text) {
    str_ = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch) {
    str_.assign(1, ch);
    return *this;
}

// The position just past the end also gives '\0', so a loop may read up to the terminator.
char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return str_[static_cast<std::size_t>(nIndex)];
}

// Cannot lengthen the string: a position outside it is ignored.
void CString::SetAt(int nIndex, char ch) {
    if (nIndex >= 0 && nIndex < GetLength())
        str_[static_cast<std::size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& text) {
    str_ += text.str_;
    return *this;
}

CString& CString::operator+=(const char* text) {
    if (text)
        str_ += text;
    return *this;
}

CString& CString::operator+=(char ch) {
    str_ += ch;
    return *this;
}

int CString::Compare(const char* text) const {
    return Sign(str_.compare(text ? text : ""));
}

// Both texts must be valid UTF-8 for the Unicode comparison; otherwise only A-Z are folded. In
// that fallback a prefix sorts first, so "ab" against "ABC" gives -1.
int CString::CompareNoCase(const char* text) const {
    const std::string_view other = text ? text : "";
    if (IsValidUtf8(str_) && IsValidUtf8(other))
        return Sign(QString::compare(ToQString(str_), ToQString(other), Qt::CaseInsensitive));
    const std::size_t n = std::min(str_.size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that bytes from 0x80 up sort after ASCII even where char is
        // signed.
        const unsigned char a = static_cast<unsigned char>(AsciiLower(str_[i]));
        const unsigned char b = static_cast<unsigned char>(AsciiLower(other[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return str_.size() < other.size() ? -1 : str_.size() > other.size() ? 1 : 0;
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

// The start is clamped first, so the upper bound for the count is not negative. On "hello", Mid(3,
// 10) gives "lo" and Mid(-2, 3) gives "hel": a negative start does not shorten the count.
CString CString::Mid(int nFirst, int nCount) const {
    const int length = GetLength();
    nFirst = std::clamp(nFirst, 0, length);
    nCount = std::clamp(nCount, 0, length - nFirst);
    return CString(str_.substr(static_cast<std::size_t>(nFirst), static_cast<std::size_t>(nCount)));
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

// When every character is in the set, the search gives npos and substr returns the whole text.
// "12ab" with the set "0123456789" gives "12".
CString CString::SpanIncluding(const char* lpszCharSet) const {
    const std::size_t n = str_.find_first_not_of(lpszCharSet ? lpszCharSet : "");
    return CString(str_.substr(0, n));
}

CString CString::SpanExcluding(const char* lpszCharSet) const {
    const std::size_t n = str_.find_first_of(lpszCharSet ? lpszCharSet : "");
    return CString(str_.substr(0, n));
}

// The Unicode mapping can change the number of bytes, so the text is replaced as a whole. Invalid
// UTF-8 stays away from QString, which would put replacement characters in place of the bad bytes.
void CString::MakeUpper() {
    if (IsValidUtf8(str_))
        str_ = FromQString(ToQString(str_).toUpper());
    else
        std::transform(str_.begin(), str_.end(), str_.begin(), AsciiUpper);
}

void CString::MakeLower() {
    if (IsValidUtf8(str_))
        str_ = FromQString(ToQString(str_).toLower());
    else
        std::transform(str_.begin(), str_.end(), str_.begin(), AsciiLower);
}

void CString::MakeReverse() {
    if (!IsValidUtf8(str_)) {
        std::reverse(str_.begin(), str_.end());
        return;
    }
    // Reverse the characters, not their bytes.
    std::string out(str_.size(), '\0');
    // Each character is copied whole to the mirrored place. In "aé", three bytes, "a" goes to
    // offset 3 - 0 - 1 = 2 and "é" to 3 - 1 - 2 = 0.
    for (std::size_t at = 0; at < str_.size();) {
        const std::size_t length = DecodeUtf8(str_, at).length;
        str_.copy(out.data() + str_.size() - at - length, length, at);
        at += length;
    }
    str_ = std::move(out);
}

void CString::TrimLeft() {
    TrimLeft(kWhiteSpace);
}

void CString::TrimLeft(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimLeft(set);
}

// No hit means every character is a target, so all is erased. A null or empty set trims nothing.
void CString::TrimLeft(const char* lpszTargets) {
    const std::size_t n = str_.find_first_not_of(lpszTargets ? lpszTargets : "");
    str_.erase(0, n == std::string::npos ? str_.size() : n);
}

void CString::TrimRight() {
    TrimRight(kWhiteSpace);
}

void CString::TrimRight(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    TrimRight(set);
}

// Erases from just after the last character to keep: for "ab" and two spaces n is 1 and the cut is
// at 2.
void CString::TrimRight(const char* lpszTargets) {
    const std::size_t n = str_.find_last_not_of(lpszTargets ? lpszTargets : "");
    str_.erase(n == std::string::npos ? 0 : n + 1);
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    for (char& c : str_)
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    return count;
}

// Replaced text is not searched again: "a" to "aa" in "aba" gives "aabaa" and a count of 2. The
// string stays untouched until the result is complete, so either argument may point into it.
int CString::Replace(const char* lpszOld, const char* lpszNew) {
    const std::string_view from = lpszOld ? lpszOld : "";
    const std::string_view to = lpszNew ? lpszNew : "";
    // An empty pattern would match at the same position forever.
    if (from.empty())
        return 0;
    int count = 0;
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = str_.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(str_, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++count;
    }
    if (count) {
        out.append(str_, pos);
        str_ = std::move(out);
    }
    return count;
}

// std::remove only moves the kept characters forward; erase then drops the leftover tail.
int CString::Remove(char ch) {
    const auto before = str_.size();
    str_.erase(std::remove(str_.begin(), str_.end(), ch), str_.end());
    return static_cast<int>(before - str_.size());
}

// A position past the end appends, a negative one inserts at the front; the result is the new
// length.
int CString::Insert(int nIndex, char ch) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    str_.insert(static_cast<std::size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* text) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (text)
        str_.insert(static_cast<std::size_t>(nIndex), text);
    return GetLength();
}

// A count beyond the end removes the rest: Delete(3, 100) on "hello" leaves "hel" and returns 3.
int CString::Delete(int nIndex, int nCount) {
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex < GetLength() && nCount > 0)
        str_.erase(static_cast<std::size_t>(nIndex),
                   static_cast<std::size_t>(std::min(nCount, GetLength() - nIndex)));
    return GetLength();
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    const std::size_t hit = str_.find(ch, static_cast<std::size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* lpszSub, int nStart) const {
    if (!lpszSub)
        return -1;
    if (nStart < 0)
        nStart = 0;
    // Unlike the search for a single character, a start equal to the length is allowed, so an
    // empty text is found there: 5 in "hello".
    if (nStart > GetLength())
        return -1;
    const std::size_t hit = str_.find(lpszSub, static_cast<std::size_t>(nStart));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const {
    const std::size_t hit = str_.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const char* lpszCharSet) const {
    const std::size_t hit = str_.find_first_of(lpszCharSet ? lpszCharSet : "");
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

void CString::Format(const char* lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

// Formats into a small buffer first and uses the length reported to size a larger one if needed.
// The string changes only after formatting, so an argument may point to its own text. A null
// format or a formatting error leaves it empty.
void CString::FormatV(const char* lpszFormat, va_list argList) {
    if (!lpszFormat) {
        str_.clear();
        return;
    }
    char small[256];
    va_list copy;
    // The first pass uses up its argument list, so it gets a copy and argList stays fresh for the
    // second.
    va_copy(copy, argList);
    const int needed = std::vsnprintf(small, sizeof small, lpszFormat, copy);
    va_end(copy);
    if (needed < 0) {
        str_.clear();
        return;
    }
    // The length excludes the terminator: 255 characters still fit in the 256 bytes, 256 do not.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        str_.assign(small, static_cast<std::size_t>(needed));
        return;
    }
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), lpszFormat, argList);
    out.resize(static_cast<std::size_t>(needed));
    str_ = std::move(out);
}

CString CString::Loaded(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// The second lookup is skipped when both handles are the same module. A missing id clears the old
// text, so no stale string remains.
BOOL CString::LoadString(UINT nID) {
    // The resource module first, then the program, which holds the class library's texts.
    auto text = win::FindStringResource(AfxGetResourceHandle(), nID);
    if (!text && AfxGetResourceHandle() != AfxGetInstanceHandle())
        text = win::FindStringResource(AfxGetInstanceHandle(), nID);
    if (!text) {
        str_.clear();
        return FALSE;
    }
    str_.assign(text->data(), text->size());
    return TRUE;
}

// Until ReleaseBuffer the string includes the spare bytes: "abc" with GetBuffer(10) has size 11,
// zeros after the text. The pointer holds only until the string is next changed.
char* CString::GetBuffer(int nMinBufLength) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(nMinBufLength, GetLength()));
    // One byte more than asked, so that a terminator written at the end stays inside.
    str_.resize(wanted + 1, '\0');
    return str_.data();
}

char* CString::GetBufferSetLength(int nNewLength) {
    nNewLength = std::max(nNewLength, 0);
    str_.resize(static_cast<std::size_t>(nNewLength) + 1, '\0');
    // Needed when shrinking: "hello" cut to 2 is resized to 3 bytes, the third still an "l".
    str_[static_cast<std::size_t>(nNewLength)] = '\0';
    return str_.data();
}

// A negative length means up to the terminator, with the search bounded by the storage. Other
// lengths are cut to the storage, so this call cannot lengthen the string.
void CString::ReleaseBuffer(int nNewLength) {
    std::size_t length;
    if (nNewLength < 0)
        length = ::strnlen(str_.data(), str_.size());
    else
        length = std::min(static_cast<std::size_t>(nNewLength), str_.size());
    str_.resize(length);
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.str() + b.str());
}
// A null pointer adds nothing; the form with the pointer on the left does the same.
CString operator+(const CString& a, const char* b) {
    return CString(a.str() + (b ? b : ""));
}
CString operator+(const char* a, const CString& b) {
    return CString((a ? a : "") + b.str());
}
CString operator+(const CString& a, char b) {
    return CString(a.str() + b);
}
CString operator+(char a, const CString& b) {
    return CString(a + b.str());
}

namespace {
// Serves the operators that take a plain pointer, so null equals an empty string in all of them.
int Cmp(const CString& a, const char* b) {
    return a.Compare(b);
}
} // namespace

// Compares all bytes, including any zeros inside; the pointer forms see the other text only up to
// its terminator.
bool operator==(const CString& a, const CString& b) {
    return a.str() == b.str();
}
bool operator==(const CString& a, const char* b) {
    return Cmp(a, b) == 0;
}
bool operator==(const char* a, const CString& b) {
    return Cmp(b, a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const char* b) {
    return !(a == b);
}
bool operator!=(const char* a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.str() < b.str();
}
bool operator<(const CString& a, const char* b) {
    return Cmp(a, b) < 0;
}
// With the pointer on the left the operands are swapped, so the test is turned round: "a" < "b"
// asks whether Cmp("b", "a"), which is 1, is above 0.
bool operator<(const char* a, const CString& b) {
    return Cmp(b, a) > 0;
}
bool operator>(const CString& a, const CString& b) {
    return b < a;
}
bool operator>(const CString& a, const char* b) {
    return Cmp(a, b) > 0;
}
bool operator>(const char* a, const CString& b) {
    return Cmp(b, a) < 0;
}
bool operator<=(const CString& a, const CString& b) {
    return !(b < a);
}
bool operator<=(const CString& a, const char* b) {
    return Cmp(a, b) <= 0;
}
bool operator<=(const char* a, const CString& b) {
    return Cmp(b, a) >= 0;
}
bool operator>=(const CString& a, const CString& b) {
    return !(a < b);
}
bool operator>=(const CString& a, const char* b) {
    return Cmp(a, b) >= 0;
}
bool operator>=(const char* a, const CString& b) {
    return Cmp(b, a) <= 0;
}
