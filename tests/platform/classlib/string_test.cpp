/*
 * Exercises the string class on short literals: cutting, searching, formatting, case mapping,
 * editing in place, writing through the raw buffer and loading texts from resources. Expected
 * values are written out, so out-of-range indexes and counts are pinned to definite results
 * instead of being left open. The last test changes state shared by the whole process, the
 * resource handle and the registered scripts, and puts both back before it ends.
 */
#include "platform/classlib/string.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/win/modules.h"
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cstring>

// Starts and counts are clamped separately: Mid(-2, 3) moves the start to 0 but keeps the count of
// 3, giving "abc" and not "a".
TEST(CStringTest, PiecesClampToTheText) {
    const CString s("abcdef");
    const struct {
        CString got;
        const char* expected;
    } rows[] = {
        {s.Mid(2), "cdef"},
        {s.Mid(2, 3), "cde"},
        {s.Mid(4, 10), "ef"},
        {s.Mid(6), ""},
        {s.Mid(9), ""},
        {s.Mid(-2, 3), "abc"},
        {s.Mid(1, -1), ""},
        {s.Left(0), ""},
        {s.Left(10), "abcdef"},
        {s.Left(-1), ""},
        {s.Right(2), "ef"},
        {s.Right(9), "abcdef"},
        {s.SpanIncluding("cba"), "abc"},
        {s.SpanExcluding("dx"), "abc"},
        {s.SpanExcluding("xyz"), "abcdef"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.got, row.expected);
    // The index equal to the length is allowed and reads the terminator.
    EXPECT_EQ(s.GetAt(6), '\0');
    EXPECT_EQ(s[std::size_t{1}], 'b');
}

// The commas sit at 1, 3 and 4 and the length is 6, so a start of 5 finds none and a start of 60
// is answered with -1.
TEST(CStringTest, FindFromAnIndex) {
    const CString s("a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(',', 5), -1);
    EXPECT_EQ(s.Find(',', 60), -1);
    EXPECT_EQ(s.Find(",,"), 3);
    EXPECT_EQ(s.Find(",c", 4), 4);
    // An empty pattern matches at the start index itself, even at the end of the text.
    EXPECT_EQ(s.Find("", 6), 6);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind(','), 4);
    // The earliest hit in the text wins, not the first character of the set: 'b' at 2 comes before
    // 'c' at 5.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CStringTest, FormatAnyLength) {
    CString s;
    s.Format("%s=%d", "x", 42);
    EXPECT_EQ(s, "x=42");
    const std::string longText(5000, 'z');
    s.Format("[%s] %05.1f", longText.c_str(), 2.25);
    // Two brackets plus a space and five characters of number. 2.25 is exact in binary, so one
    // decimal is a tie that goes to the even digit, 2.2, padded to 002.2.
    EXPECT_EQ(s.GetLength(), 5000 + 2 + 6);
    EXPECT_EQ(s.Right(6), " 002.2");
    EXPECT_EQ(s.Left(2), "[z");
}

TEST(CStringTest, CaseBlindComparisonFoldsUnicode) {
    EXPECT_EQ(CString("\u00c4pfel").CompareNoCase("\u00e4PFEL"), 0);
    EXPECT_EQ(CString("caf\u00e9").CompareNoCase("CAF\u00c9"), 0);
    EXPECT_LT(CString("apple").CompareNoCase("BANANA"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_GT(CString("b").Compare("B"), 0);
    // Text that is not UTF-8 still compares, ASCII-blind.
    EXPECT_EQ(CString("AB\xe9").CompareNoCase("ab\xe9"), 0);
    // Upper-casing can change the number of characters: the sharp s becomes SS.
    CString upper("stra\u00dfe \u00e9t\u00e9");
    upper.MakeUpper();
    EXPECT_EQ(upper, "STRASSE \u00c9T\u00c9");
    CString lower("\u00c9COLE");
    lower.MakeLower();
    EXPECT_EQ(lower, "\u00e9cole");
    // Reversal goes by character; turning single bytes round would split the two-byte accented
    // letter.
    CString reversed("a\u00e9b");
    reversed.MakeReverse();
    EXPECT_EQ(reversed, "b\u00e9a");
}

TEST(CStringTest, Editing) {
    CString s("  \tvalue \r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, "value");
    s = "xxabcxx";
    s.TrimLeft('x');
    s.TrimRight("x");
    EXPECT_EQ(s, "abc");

    s = "a.b.c";
    EXPECT_EQ(s.Replace('.', '/'), 2);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(s.Replace("/", "::"), 2);
    EXPECT_EQ(s, "a::b::c");
    // An empty pattern replaces nothing and leaves the text alone.
    EXPECT_EQ(s.Replace("", "z"), 0);
    EXPECT_EQ(s.Remove(':'), 4);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.Insert(1, '-'), 4);
    // An index past the end appends; the result is the new length.
    EXPECT_EQ(s.Insert(99, "!"), 5);
    EXPECT_EQ(s, "a-bc!");
    EXPECT_EQ(s.Delete(1), 4);
    // The count is cut to what remains: "abc!" loses its last two characters.
    EXPECT_EQ(s.Delete(2, 50), 2);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(s.Delete(5), 2);

    CString joined = CString("x") + "y" + 'z' + CString("w");
    joined += "v";
    joined += '!';
    EXPECT_EQ(joined, "xyzwv!");
    EXPECT_TRUE("abc" < CString("abd"));
    EXPECT_TRUE(CString("b") > "a");
    EXPECT_NE(CString("a"), CString("b"));
}

TEST(CStringTest, BufferAccess) {
    CString s("ab");
    char* buffer = s.GetBuffer(10);
    std::strcpy(buffer, "0123456789");
    // Without an argument the length is taken from the terminator, so whoever writes the buffer
    // must leave one.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "0123456789");
    buffer = s.GetBuffer(0);
    buffer[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "012");
    buffer = s.GetBufferSetLength(5);
    std::memcpy(buffer, "abcde", 5);
    // An explicit length needs no terminator; the fifth byte is dropped.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, "abcd");
}

TEST(CStringTest, LoadStringFromTheResourceModule) {
    CString s("old");
    EXPECT_TRUE(s.LoadString(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(s, "Ready");
    // A failed load empties the string, so the old text doesn't survive.
    EXPECT_FALSE(s.LoadString(65001));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, LoadStringFromAnotherResourceModule) {
    win::AddResourceScript("strtest", "tests/strtest.rc",
                           "STRINGTABLE\nBEGIN\n 57345 \"Waiting\"\n 7 \"Seven\"\nEND\n");
    win::ModuleRegistration module({"STRTEST", "strtest", {}});
    AfxSetResourceHandle(module.handle());
    CString s;
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "Seven");
    EXPECT_TRUE(s.LoadString(AFX_IDS_IDLEMESSAGE)); // the resource module's own text comes first
    EXPECT_EQ(s, "Waiting");
    EXPECT_TRUE(s.LoadString(10000)); // missing there: the program's
    EXPECT_EQ(s, "No problem.");
    // With the handle cleared, text 7 can no longer be found; left set, it would outlast the
    // module's registration.
    AfxSetResourceHandle(nullptr);
    EXPECT_FALSE(s.LoadString(7));
    win::RemoveResourceScripts("strtest");
}
