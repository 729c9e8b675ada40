#pragma once
// CString: the class library's text value, UTF-8 bytes in a std::string. Positions and
// lengths count bytes, as they did for multi-byte text; a position past the end is clamped.

#include "platform/win/wintypes.h"

#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* text) : str_(text ? text : "") {} // NOLINT: converts like the original
    CString(const char* text, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(std::string_view text) : str_(text) {}                  // NOLINT
    CString(const std::string& text) : str_(text) {}                // NOLINT
    CString(std::string&& text) noexcept : str_(std::move(text)) {} // NOLINT
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(str_.size()); }
    BOOL IsEmpty() const { return str_.empty(); }
    void Empty() { str_.clear(); }

    // The byte at a position; 0 outside the text.
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    template <std::integral I>
    char operator[](I nIndex) const {
        return GetAt(static_cast<int>(nIndex));
    }

    operator const char*() const { return str_.c_str(); } // NOLINT
    const char* GetString() const { return str_.c_str(); }
    const std::string& str() const { return str_; }

    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    // Byte-wise comparison (<0, 0, >0), and case-blind comparison that folds case as Qt
    // does (ASCII folding for text that is not valid UTF-8).
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* lpszCharSet) const;
    CString SpanExcluding(const char* lpszCharSet) const;

    // Upper and lower case by Unicode rules (ASCII only for text that is not valid UTF-8).
    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Without an argument: white space (blank, tab, CR, LF, VT, FF).
    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimLeft(const char* lpszTargets);
    void TrimRight();
    void TrimRight(char chTarget);
    void TrimRight(const char* lpszTargets);

    // Each answers the number of replacements or removals, or the new length.
    int Replace(char chOld, char chNew);
    int Replace(const char* lpszOld, const char* lpszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* text);
    int Delete(int nIndex, int nCount = 1);

    // Byte positions; -1 when not found.
    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(const char* lpszSub) const { return Find(lpszSub, 0); }
    int Find(const char* lpszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* lpszCharSet) const;

    // printf formatting; any length.
    void Format(const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* lpszFormat, va_list argList);

    // The whole string of the current resource module (AfxGetResourceHandle), else of the
    // program's module; FALSE and empty when neither has it.
    BOOL LoadString(UINT nID);
    // The same string as a new text; empty when there is none.
    static CString Loaded(UINT nID);

    // A writable buffer of at least nMinBufLength bytes plus a terminator, holding the
    // text; ReleaseBuffer(-1) takes the text up to the first NUL, ReleaseBuffer(n) the
    // first n bytes.
    char* GetBuffer(int nMinBufLength);
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string str_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);
