/*
 * Exercises the profile functions, which read and write INI files, by comparing their results with
 * files of known bytes. Most tests write a file whole, call the functions, and then check the
 * returned text and length or read the file back to see what else changed. Lookups, listings and
 * integers cover the reading side; the later tests cover edits, refused writes, damaged input,
 * changes made from outside, symbolic links and WIN.INI. Names are compared without regard to case
 * throughout, while the file keeps its own spelling.
 */
#include "platform/win/profile.h"

#include "platform/win/config.h"
#include "services_fixture.h"

#include <climits>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class ProfileFile : public ServicesTest {
protected:
    // The default "?" occurs as a value in none of the test files, so getting it back means the
    // key was not found, while an empty string means a key with an empty value. Values over 255
    // bytes are cut, so tests of longer ones bring their own buffer.
    std::string Get(const char* section, const char* key, const char* def = "?",
                    const char* file = "TEST.INI") {
        char buffer[256];
        GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file);
        return buffer;
    }

    // A double-zero-terminated list as a vector.
    static std::vector<std::string> List(const char* buffer) {
        // Each name ends with a zero and an empty name ends the list: "a", zero, "b", zero, zero
        // gives a and b. A buffer that starts with a zero gives an empty vector. The loop relies
        // on that closing zero to stop.
        std::vector<std::string> names;
        for (const char* p = buffer; *p != '\0'; p += std::strlen(p) + 1) {
            names.emplace_back(p);
        }
        return names;
    }

    // A null key asks for the names of the keys in a section. With a null section as well, the
    // same call lists the sections of the file.
    std::vector<std::string> Keys(const char* section, const char* file = "TEST.INI") {
        char buffer[2048];
        GetPrivateProfileString(section, nullptr, "", buffer, sizeof buffer, file);
        return List(buffer);
    }
};

using Names = std::vector<std::string>;

TEST_F(ProfileFile, LookupIsCaseBlindAndFirstMatchWins) {
    WriteFile("TEST.INI", "top=outside any section\n"
                          "[Libraries]\n"
                          "  Sheet Grid = sheetgrid.dll , 4.02  \n"
                          "sheet grid=second\n"
                          "Quoted=\"  kept blanks \"\n"
                          "Single='x'\n"
                          "Half=\"open\n"
                          "; Commented=yes\n"
                          "[libraries]\n"
                          "Other=in the second section\n"
                          "[Stra\xC3\x9F"
                          "e]\n"
                          "\xC3\x84pfel=1\n");
    // Two lines match when case is ignored, and the upper one wins. Blanks around the name and the
    // value are dropped, but the one before the comma belongs to the value and stays.
    EXPECT_EQ(Get("LIBRARIES", "sheet grid"), "sheetgrid.dll , 4.02");
    // A pair of quotes around the value is removed and protects the blanks inside. The same goes
    // for single quotes, while a quote without its partner, as in Half, is kept as text.
    EXPECT_EQ(Get("Libraries", "quoted"), "  kept blanks ");
    EXPECT_EQ(Get("Libraries", "Single"), "x");
    EXPECT_EQ(Get("Libraries", "Half"), "\"open");
    EXPECT_EQ(Get("Libraries", "Commented"), "?");
    EXPECT_EQ(Get("Libraries", "Other"), "?"); // the first section of a name is the one read
    // A line above the first heading belongs to no section and cannot be found through one.
    EXPECT_EQ(Get("Libraries", "top"), "?");
    EXPECT_EQ(Get("STRASSE", "x"), "?"); // folding is simple: sharp s stays itself
    // The literal is split after \x9F because the e that follows would otherwise be read as one
    // more hex digit. The key shows that folding goes beyond ASCII: C3 84 and C3 A4 are the two
    // cases of the same letter.
    EXPECT_EQ(Get("stra\xC3\x9F"
                  "e",
                  "\xC3\xA4PFEL"),
              "1");
}

TEST_F(ProfileFile, DefaultsAndResults) {
    WriteFile("TEST.INI", "[S]\nkey=value\nempty=\n");
    char buffer[16];
    // The result counts the bytes copied without the closing zero, so "value" gives 5.
    EXPECT_EQ(GetPrivateProfileString("S", "key", "d", buffer, sizeof buffer, "TEST.INI"), 5u);
    // The key exists, so its empty value is returned and the default is not used.
    EXPECT_EQ(GetPrivateProfileString("S", "empty", "d", buffer, sizeof buffer, "TEST.INI"), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetPrivateProfileString("S", "missing", "def   ", buffer, sizeof buffer, "TEST.INI"), 3u);
    EXPECT_STREQ(buffer, "def"); // trailing blanks of a default go
    // A null default counts as an empty string.
    EXPECT_EQ(GetPrivateProfileString("S", "missing", nullptr, buffer, sizeof buffer, "TEST.INI"), 0u);
    EXPECT_STREQ(buffer, "");
    // A missing file behaves like a missing key: the default is returned.
    EXPECT_EQ(GetPrivateProfileString("Nowhere", "key", "d", buffer, sizeof buffer, "ABSENT.INI"), 1u);
    EXPECT_STREQ(buffer, "d");
    // With no room at all, or no buffer, nothing can be stored, not even a closing zero, and the
    // result is 0.
    EXPECT_EQ(GetPrivateProfileString("S", "key", "d", buffer, 0, "TEST.INI"), 0u);
    EXPECT_EQ(GetPrivateProfileString("S", "key", "d", nullptr, 10, "TEST.INI"), 0u);

    // Values are cut to the buffer on a character boundary.
    WriteFile("TEST.INI", "[S]\nkey=abcdefgh\nwide=\xC3\xA4\xC3\xA4\xC3\xA4\n");
    EXPECT_EQ(GetPrivateProfileString("S", "key", "", buffer, 5, "TEST.INI"), 4u);
    EXPECT_STREQ(buffer, "abcd");
    // Six bytes leave five for text. Each letter takes two, so two letters fit in four bytes, and
    // the fifth stays unused because half a letter would be invalid UTF-8.
    EXPECT_EQ(GetPrivateProfileString("S", "wide", "", buffer, 6, "TEST.INI"), 4u);
    EXPECT_STREQ(buffer, "\xC3\xA4\xC3\xA4");
}

TEST_F(ProfileFile, EnumeratingKeysAndSections) {
    WriteFile("TEST.INI", "[Open Filters]\n"
                          "Notebook=,*.onb\n"
                          "Lotus=impfilter,*.wk1\n"
                          "Bare line without equals\n"
                          "notebook=duplicate\n"
                          "\n"
                          "[Empty]\n"
                          "[Third]\n"
                          "a=1\n");
    // The last line repeats Notebook in another case and is left out of the key list. A line
    // without an equals sign counts as a key whose value is empty.
    EXPECT_EQ(Keys("open filters"), (Names{"Notebook", "Lotus", "Bare line without equals"}));
    EXPECT_EQ(Get("Open Filters", "Bare line without equals"), "");
    EXPECT_EQ(Keys("Empty"), Names{});
    // Sections without entries are listed too.
    EXPECT_EQ(Keys(nullptr), (Names{"Open Filters", "Empty", "Third"}));

    // An absent section gives an empty list: two zeros and the result 0.
    char buffer[8];
    // Filled with a visible character so that both zeros must really have been written by the
    // call.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileString("Absent", nullptr, "ignored", buffer, sizeof buffer, "TEST.INI"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '\0');

    // A list that does not fit holds the whole names that fit; the result is size - 2.
    char small[16];
    // Notebook takes 9 bytes with its zero and Lotus 6, together 15, and the closing zero fills
    // the buffer exactly. The third name is left out whole, and the result is 16 - 2 = 14.
    EXPECT_EQ(GetPrivateProfileString("Open Filters", nullptr, "", small, sizeof small, "TEST.INI"), 14u);
    EXPECT_EQ(List(small), (Names{"Notebook", "Lotus"}));
    // Notebook and its zero would fill all 9 bytes and leave none for the closing zero, so the
    // list is empty. The result is still 9 - 2 = 7, so a caller learns of the cut from the result
    // and not from the list.
    EXPECT_EQ(GetPrivateProfileString("Open Filters", nullptr, "", small, 9, "TEST.INI"), 7u);
    EXPECT_EQ(List(small), Names{});
    char list[32];
    // A complete list counts the zero after each name but not the closing one: "a" and its zero
    // make 2.
    EXPECT_EQ(GetPrivateProfileString("Third", nullptr, "", list, sizeof list, "TEST.INI"), 2u);
    EXPECT_EQ(std::memcmp(list, "a\0\0", 3), 0);

    char section[64];
    // The three entries take 16, 22 and 25 bytes with their zeros, together 63, and the closing
    // zero makes 64. The fourth entry no longer fits, so the result is 64 - 2 = 62.
    EXPECT_EQ(GetPrivateProfileSection("Open Filters", section, sizeof section, "TEST.INI"), 62u);
    EXPECT_EQ(List(section), (Names{"Notebook=,*.onb", "Lotus=impfilter,*.wk1", "Bare line without equals"}));
    char whole[256];
    // Reading a whole section keeps repeated names, unlike the list of keys above.
    GetPrivateProfileSectionA("OPEN FILTERS", whole, sizeof whole, "TEST.INI");
    EXPECT_EQ(List(whole), (Names{"Notebook=,*.onb", "Lotus=impfilter,*.wk1", "Bare line without equals",
                                  "notebook=duplicate"}));
    EXPECT_EQ(GetPrivateProfileSection("Absent", whole, sizeof whole, "TEST.INI"), 0u);
    EXPECT_EQ(whole[0], '\0');
}

TEST_F(ProfileFile, Integers) {
    WriteFile("TEST.INI", "[N]\n"
                          "plain=42\nblanks=  -17  \nplus=+8\nleading=12abc\nword=abc\nempty=\n"
                          "quoted=\"5\"\nhuge=99999999999\nnegative=-99999999999\n");
    // The number is read up to the first character that is not part of it, so 12abc gives 12, and
    // quotes are removed beforehand. Numbers out of range stop at INT_MAX or INT_MIN. A value
    // without any number gives the default 77, just as an absent key does.
    struct Case {
        const char* key;
        int value;
    } cases[] = {{"plain", 42}, {"blanks", -17}, {"plus", 8},       {"leading", 12},       {"word", 77},
                 {"empty", 77}, {"quoted", 5},   {"huge", INT_MAX}, {"negative", INT_MIN}, {"absent", 77}};
    for (const Case& c : cases) {
        // The function returns an unsigned value, so the cast is needed to compare negative
        // numbers.
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("N", c.key, 77, "TEST.INI")), c.value) << c.key;
    }
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Absent", "plain", -3, "TEST.INI")), -3);
}

TEST_F(ProfileFile, WritingKeepsEverythingElse) {
    WriteFile("TEST.INI", "; made by hand\r\n"
                          "[First]\r\n"
                          "a = 1 \r\n"
                          "; about b\r\n"
                          "b=2\r\n"
                          "\r\n"
                          "[Second]\r\n"
                          "c=3\r\n");
    // The names match without regard to case, and the file's spelling a is kept. Only this line is
    // rewritten, which drops the blanks around its equals sign.
    ASSERT_TRUE(WritePrivateProfileString("first", "A", "one", "TEST.INI"));
    // A new key goes behind the last entry of its section, ahead of the blank line that separates
    // it from the next one.
    ASSERT_TRUE(WritePrivateProfileString("First", "new", "appended", "TEST.INI"));
    // A new section goes to the end of the file behind a blank line. Added lines take over the
    // \r\n endings already in use.
    ASSERT_TRUE(WritePrivateProfileString("Third", "d", "4", "TEST.INI"));
    EXPECT_EQ(ReadFile("TEST.INI"), "; made by hand\r\n"
                                    "[First]\r\n"
                                    "a=one\r\n"
                                    "; about b\r\n"
                                    "b=2\r\n"
                                    "new=appended\r\n"
                                    "\r\n"
                                    "[Second]\r\n"
                                    "c=3\r\n"
                                    "\r\n"
                                    "[Third]\r\n"
                                    "d=4\r\n");
    EXPECT_EQ(Keys("First"), (Names{"a", "b", "new"}));

    // Null value deletes the key, null key the section; deleting the absent changes nothing.
    ASSERT_TRUE(WritePrivateProfileString("First", "B", nullptr, "TEST.INI"));
    // The heading, its entries and the blank line behind them go together, so one blank line still
    // separates First from Third. The comment about b stays although its key is gone.
    ASSERT_TRUE(WritePrivateProfileString("second", nullptr, nullptr, "TEST.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Absent", nullptr, nullptr, "TEST.INI"));
    ASSERT_TRUE(WritePrivateProfileString("First", "absent", nullptr, "TEST.INI"));
    EXPECT_EQ(ReadFile("TEST.INI"), "; made by hand\r\n"
                                    "[First]\r\n"
                                    "a=one\r\n"
                                    "; about b\r\n"
                                    "new=appended\r\n"
                                    "\r\n"
                                    "[Third]\r\n"
                                    "d=4\r\n");
    EXPECT_EQ(Get("First", "b"), "?");
    EXPECT_EQ(Keys(nullptr), (Names{"First", "Third"}));

    // A new file: sections separated by a blank line, no temporary files left behind.
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", "NEW.INI"));
    ASSERT_TRUE(WritePrivateProfileString("B", "k", "v", "NEW.INI"));
    // Added to the first section when a second already follows, so the line must be inserted in
    // the middle. A new file uses plain \n endings.
    ASSERT_TRUE(WritePrivateProfileString("A", "k2", "v2", "NEW.INI"));
    EXPECT_EQ(ReadFile("NEW.INI"), "[A]\nk=v\nk2=v2\n\n[B]\nk=v\n");
    EXPECT_EQ(Listing(), "NEW.INI;TEST.INI;");
}

TEST_F(ProfileFile, RefusedWritesChangeNothing) {
    WriteFile("TEST.INI", "[S]\nk=v\n");
    // Each refused text would read back as something else: an equals sign would end the key early,
    // a line break would start a new line, a closing bracket would cut the section name, and a key
    // starting with an opening bracket would look like a heading.
    EXPECT_FALSE(WritePrivateProfileString("S", "k=x", "v", "TEST.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "two\nlines", "TEST.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", "TEST.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S", "[k", "v", "TEST.INI"));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "TEST.INI"));
    // With all three names null there is nothing to write: the call succeeds and the file stays as
    // it is.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "TEST.INI"));
    EXPECT_EQ(ReadFile("TEST.INI"), "[S]\nk=v\n");

    // A file in a folder that does not exist cannot be written.
    const std::string missing = folder_ + "/no/such/folder/X.INI";
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", missing.c_str()));

    // A profile that cannot be read is never replaced.
    std::filesystem::create_directory(PathOf("BAD.INI"));
    EXPECT_EQ(Get("S", "k", "d", "BAD.INI"), "d");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "BAD.INI"));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("BAD.INI")));
}

TEST_F(ProfileFile, BrokenLinesReadSafely) {
    std::string longValue(100000, 'v');
    std::string bytes = "[Broken\n" // no closing bracket: the rest of the line names it
                        "k=in broken\n"
                        "[Bin]\n"
                        "zero=a@b\n" // a zero byte (put in below) is dropped
                        "bytes=\x01\x02\xFF\xFE\n"
                        "[Long]\n"
                        "long=" +
                        longValue +
                        "\n"
                        "[Latin]\n"
                        "name=caf\xE9 \x80 5\n" // Windows-1252: e acute, euro sign
                        "[Last]\n"
                        "noend=1"; // no line end at the end of the file
    // The length of the text up to "zero=a" is the index of the @ behind it, which becomes the
    // zero byte. It cannot be written in the literal itself, because building a string from a
    // literal stops at the first zero.
    bytes[std::string("[Broken\nk=in broken\n[Bin]\nzero=a").size()] = '\0';
    WriteFile("TEST.INI", bytes);
    EXPECT_EQ(Get("Broken", "k"), "in broken");
    EXPECT_EQ(Get("Bin", "zero"), "ab");
    // FF and FE are never valid in UTF-8, so they are read as Windows-1252 and come back as
    // two-byte letters. The control bytes 01 and 02 pass unchanged.
    EXPECT_EQ(Get("Bin", "bytes"), "\x01\x02\xC3\xBF\xC3\xBE");
    char buffer[300];
    // The buffer holds 299 of the 100000 characters and the closing zero.
    EXPECT_EQ(GetPrivateProfileString("Long", "long", "", buffer, sizeof buffer, "TEST.INI"), 299u);
    EXPECT_EQ(std::string(buffer), longValue.substr(0, 299));
    EXPECT_EQ(Get("Latin", "name"), "caf\xC3\xA9 \xE2\x82\xAC 5");
    EXPECT_EQ(Get("Last", "noend"), "1");

    // Writing elsewhere keeps those lines byte for byte.
    ASSERT_TRUE(WritePrivateProfileString("Last", "added", "2", "TEST.INI"));
    // The last line had no ending, so one is added before the new key; otherwise both would run
    // together as noend=1added=2. The zero byte and the Windows-1252 bytes stay in the file even
    // though reading drops or converts them.
    EXPECT_EQ(ReadFile("TEST.INI"), bytes + "\nadded=2\n");
}

TEST_F(ProfileFile, EditsFromOutsideAreSeen) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "first", "TEST.INI"));
    EXPECT_EQ(Get("S", "k"), "first");
    WriteFile("TEST.INI", "[S]\nk=fifth\n"); // same size, same moment: the contents decide
    EXPECT_EQ(Get("S", "k"), "fifth");
    WriteFile("TEST.INI", "[S]\nk=third value\n");
    EXPECT_EQ(Get("S", "k"), "third value");
    // Once the file is gone, the value read before must not be served from memory.
    std::filesystem::remove(PathOf("TEST.INI"));
    EXPECT_EQ(Get("S", "k"), "?");
}

TEST_F(ProfileFile, ReplacedAtomicallyThroughSymbolicLinks) {
    std::filesystem::create_directory(PathOf("real"));
    WriteFile("real/target.ini", "[S]\nk=v\n");
    ::chmod(PathOf("real/target.ini").c_str(), 0640);
    std::filesystem::create_symlink(PathOf("real/target.ini"), PathOf("LINK.INI"));
    // The write must go through to the file the link points to. Replacing the link's own path
    // would leave a plain file there and the target unchanged.
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "changed", "LINK.INI"));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("LINK.INI")));
    EXPECT_EQ(ReadFile("real/target.ini"), "[S]\nk=changed\n");
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("real/target.ini").c_str(), &st), 0);
    // The permissions set above survive the replacement instead of falling back to those of a
    // newly created file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Listing(), "LINK.INI;real;");
}

TEST_F(ProfileFile, WinIniAndItsInternationalSection) {
    ASSERT_TRUE(WriteProfileString("embedding", "Ostrel.ONB.Page.2", "x"));
    char buffer[64];
    // Profile functions that take no file name work on WIN.INI. The dots in the key are ordinary
    // characters.
    EXPECT_EQ(GetProfileString("Embedding", "OSTREL.ONB.PAGE.2", "", buffer, sizeof buffer), 1u);
    ASSERT_TRUE(WriteProfileStringA("embedding", "Ostrel.ONB.Page.2", nullptr));
    EXPECT_EQ(GetProfileString("Embedding", "Ostrel.ONB.Page.2", "gone", buffer, sizeof buffer), 4u);
    // Nothing has filled [Intl] yet, so this read through the private function still gets its
    // default, -1, here compared as unsigned.
    EXPECT_EQ(GetPrivateProfileInt("Intl", "iLzero", -1, "WIN.INI"), static_cast<UINT>(-1));

    // The first read of [Intl] writes it from the locale, as the system kept it.
    win::LocaleSettings s;
    s.decimal = ",";
    s.list = ";";
    s.dateSeparator = ".";
    s.dateOrder = 1;
    s.shortDate = "dd.MM.yyyy";
    s.time24 = 1;
    s.am = "";
    s.pm = "";
    win::SetLocaleOverride(s);
    EXPECT_EQ(GetProfileInt("intl", "iDate", -1), 1u);
    // The override is dropped after the first read, so the comma found next must come from the
    // file and not from the current locale.
    win::ClearLocaleOverride();
    EXPECT_EQ(GetProfileString("Intl", "sDecimal", "", buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, ",");
    char section[512];
    GetProfileSection("Intl", section, sizeof section);
    std::vector<std::string> entries;
    for (const char* p = section; *p != '\0'; p += std::strlen(p) + 1) {
        entries.emplace_back(p);
    }
    // Empty settings are written too: s1159 and s2359, which take the empty am and pm texts,
    // appear with nothing behind the equals sign.
    EXPECT_EQ(entries, (Names{"sDecimal=,", "sList=;", "iLzero=1", "sDate=.", "iDate=1",
                              "sTime=:", "sShortDate=dd.MM.yyyy", "s1159=", "s2359=", "iTime=1"}));
    // An existing section is left alone.
    ASSERT_TRUE(WriteProfileString("Intl", "sDecimal", "."));
    // The section exists by now, so the call reports success and must not replace the edited
    // separator with the one from the locale.
    EXPECT_TRUE(win::EnsureIntlSettings());
    EXPECT_EQ(GetProfileString("Intl", "sDecimal", "", buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, ".");
}

} // namespace
