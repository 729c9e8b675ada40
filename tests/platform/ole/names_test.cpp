// Element names: conversion between UTF-8 and UTF-16, the checks on names given by
// callers, and the format's upper-casing and order.

#include "platform/ole/cfb_names.h"
#include "platform/ole/guid.h"
#include "platform/ole/task_memory.h"
#include "types/utf8.h"

#include <gtest/gtest.h>

using namespace ole::detail;

TEST(Names, Utf8Conversion) {
    std::u16string out;
    // One character for each UTF-8 length from one to four bytes. The last lies above U+FFFF and
    // becomes a surrogate pair, so the ten bytes here give five UTF-16 units.
    EXPECT_TRUE(Utf8ToUtf16("a\xC3\xA9\xE6\x95\xB0\xF0\x9F\x93\x88", &out));
    EXPECT_EQ(out, u"aé数📈");
    // In order: a two-byte sequence cut short, two overlong forms, an encoded surrogate (U+D800),
    // a value past U+10FFFF, a lone continuation byte, a byte UTF-8 never uses, and a three-byte
    // sequence cut short.
    for (const char* bad :
         {"\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF", "\xE6\x95"})
        EXPECT_FALSE(Utf8ToUtf16(bad, &out)) << bad;
    EXPECT_EQ(Utf16ToUtf8(u"aé数📈"), "a\xC3\xA9\xE6\x95\xB0\xF0\x9F\x93\x88");
    // An unpaired surrogate has no UTF-8 form. This direction puts U+FFFD (EF BF BD) in its place
    // instead of failing, and the units on either side survive.
    const std::u16string lone = {u'x', static_cast<char16_t>(0xD800), u'y'};
    EXPECT_EQ(Utf16ToUtf8(lone), "x\xEF\xBF\xBDy");
}

TEST(Names, UpperCaseByTheSimpleMapping) {
    // One unit must map to exactly one unit: ß stays as it is because its full upper case is two
    // letters, and half of a surrogate pair maps to itself. ÿ and the micro sign show that the
    // result can leave Latin-1.
    const std::pair<char16_t, char16_t> cases[] = {
        {u'a', u'A'},
        {u'z', u'Z'},
        {u'A', u'A'},
        {u'1', u'1'},
        {u'ä', u'Ä'},
        {u'ÿ', u'Ÿ'},
        {u'ß', u'ß'},
        {u'ω', u'Ω'},
        {u'ı', u'I'},
        {u'ж', u'Ж'},
        {u'\u1F80', u'\u1F88'},
        {u'\xB5', u'\u039C'},
        {static_cast<char16_t>(0xD83D), static_cast<char16_t>(0xD83D)},
    };
    for (const auto& [lower, upper] : cases)
        EXPECT_EQ(UpcaseUnit(lower), upper) << static_cast<int>(lower);
}

TEST(Names, CallerNamesAreChecked) {
    Name name;
    EXPECT_EQ(MakeName(nullptr, &name), STG_E_INVALIDPOINTER);
    EXPECT_EQ(MakeName("", &name), STG_E_INVALIDNAME);
    // The limit is 31 UTF-16 units, because the format's 32-unit name field also holds a
    // terminator.
    EXPECT_EQ(MakeName(std::string(32, 'x').c_str(), &name), STG_E_INVALIDNAME);
    // The octal escape ends after three digits. Written as \x01, it would take the following C as
    // another hex digit. The control character is accepted and passes into the key unchanged.
    ASSERT_EQ(MakeName("\001CompObj", &name), S_OK);
    EXPECT_EQ(std::u16string(name.utf16.view()), u"\u0001CompObj");
    EXPECT_EQ(std::u16string(name.key.view()), u"\u0001COMPOBJ");
    ASSERT_EQ(MakeName("Données", &name), S_OK);
    EXPECT_EQ(std::u16string(name.key.view()), u"DONNÉES");
    EXPECT_EQ(std::string(name.utf8.view()), "Données");
    // The longest names, in characters of three bytes of UTF-8 each, and with unpaired
    // surrogates from a file, each of which reads as U+FFFD.
    std::string longest;
    // The limit counts UTF-16 units, not bytes: 31 of these characters take 93 bytes of UTF-8 and
    // must still fit.
    for (int i = 0; i < 31; ++i)
        longest += "\xE6\x95\xB0";
    ASSERT_EQ(MakeName(longest.c_str(), &name), S_OK);
    EXPECT_EQ(std::string(name.utf8.view()), longest);
    EXPECT_EQ(name.key.size(), 31u);
    EXPECT_EQ(MakeName((longest + "x").c_str(), &name), STG_E_INVALIDNAME);
    // Names from a file are not refused for bad surrogates as bad UTF-8 from a caller would be;
    // these 31 units again need 93 bytes.
    name = NameFromFile(std::u16string(31, static_cast<char16_t>(0xDC00)));
    std::string replaced;
    for (int i = 0; i < 31; ++i)
        replaced += "\xEF\xBF\xBD";
    EXPECT_EQ(std::string(name.utf8.view()), replaced);
}

TEST(Names, OrderShorterFirstThenUpperCase) {
    const KeyLess less;
    // Length is compared before content, so two units come before three although 'z' is greater
    // than 'a'.
    EXPECT_TRUE(less(MakeKey(u"zz"), MakeKey(u"aaa")));
    // 'A' (0x41) comes before 'B' (0x42); comparing the raw 'a' (0x61) would reverse the answer.
    EXPECT_TRUE(less(MakeKey(u"a"), MakeKey(u"B")));
    // Neither key is less than the other, which makes names that differ only in case the same name
    // to an ordered lookup.
    EXPECT_FALSE(less(MakeKey(u"b"), MakeKey(u"B")));
    EXPECT_FALSE(less(MakeKey(u"B"), MakeKey(u"b")));
    // Upper-cased code units compare by value: '_' (0x5F) lies after the letters.
    EXPECT_TRUE(less(MakeKey(u"a"), MakeKey(u"_")));
    // Long names differ anywhere; the first differing unit decides, by its whole value.
    const std::pair<std::u16string, std::u16string> ordered[] = {
        {u"ITEM 1000", u"ITEM 1001"},
        {u"ITEM 1001", u"ITEM 1010"},
        {u"ABCDEFGH", u"ABCDEFGI"},
        {u"ABCD\u00FF", u"ABCD\u0100"},
        {u"\u00FFBCD", u"\u0100BCD"},
        {u"AB\u01FFZ", u"AB\u0200A"},
        {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01235"},
    };
    // These strings go to the comparison without MakeKey, so their units are compared as written.
    // Upper-casing would turn U+00FF into U+0178 and reverse its order against U+0100. Those pairs
    // also catch a comparison by little-endian bytes, where FF 00 would sort after 00 01.
    for (const auto& [low, high] : ordered) {
        EXPECT_TRUE(less(low, high)) << Utf16ToUtf8(low);
        EXPECT_FALSE(less(high, low)) << Utf16ToUtf8(low);
        EXPECT_FALSE(less(low, low)) << Utf16ToUtf8(low);
    }
}

TEST(Guids, TextForm) {
    const GUID g{0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(ole::GuidToString(g), "{0123ABCD-4567-89EF-0123-456789ABCDEF}");
    EXPECT_EQ(ole::GuidFromString("{0123abcd-4567-89ef-0123-456789abcdef}"), g);
    CLSID parsed;
    ASSERT_EQ(CLSIDFromString("{0123ABCD-4567-89EF-0123-456789ABCDEF}", &parsed), S_OK);
    EXPECT_TRUE(IsEqualCLSID(parsed, g));
    // Besides the empty text, each entry breaks one rule: braces are required, digits must be
    // hexadecimal, hyphens must stand in their places, and nothing may follow the closing brace.
    for (const char* bad :
         {"", "0123ABCD-4567-89EF-0123-456789ABCDEF", "{0123ABCD-4567-89EF-0123-456789ABCDEG}",
          "{0123ABCD_4567-89EF-0123-456789ABCDEF}", "{0123ABCD-4567-89EF-0123-456789ABCDEF}x"})
        EXPECT_EQ(CLSIDFromString(bad, &parsed), CO_E_CLASSSTRING) << bad;
    LPOLESTR text = nullptr;
    ASSERT_EQ(StringFromCLSID(g, &text), S_OK);
    EXPECT_STREQ(text, "{0123ABCD-4567-89EF-0123-456789ABCDEF}");
    // StringFromCLSID allocates the text with the task allocator, and the caller has to free it.
    CoTaskMemFree(text);
    // The text has 38 characters and a terminator. The result counts the terminator, and a buffer
    // one short gives 0.
    char buffer[39];
    EXPECT_EQ(StringFromGUID2(g, buffer, 39), 39);
    EXPECT_EQ(StringFromGUID2(g, buffer, 38), 0);
    EXPECT_NE(g, CLSID_NULL);
}
