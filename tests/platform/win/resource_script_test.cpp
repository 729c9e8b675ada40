/*
 * Checks how resource scripts are parsed into tables and how those tables are found again by
 * module. The first tests parse text directly and compare the resulting templates, or the file and
 * line named by an error. The later ones register scripts under a module's resource set and go
 * through the lookup and load functions, including scripts that are added after the tables were
 * first used.
 */
#include "platform/win/gdi.h"
#include "platform/win/resources.h"

#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Starts from empty tables, so a duplicate can only come from the text itself. The fixed name
// "test.rc" is what the error test expects in its messages, and a ResourceError passes through to
// the caller.
win::ResourceTables Parse(std::string_view text) {
    win::ResourceTables tables;
    win::ParseResourceScript(text, "test.rc", tables);
    return tables;
}

// A raw string, so sequences such as \t and \x41 reach the parser undecoded. Number 128 names both
// a menu and an accelerator table, as each type has its own numbering.
constexpr const char* kScript = R"(// A script with one of each.
STRINGTABLE
BEGIN
    1 "plain"
    2, "tab\there \"quoted\" back\\slash\r\n"
    3 "café " "joined" /* a comment */ "\x41"
    0xFFFF ""
END

128 MENU
{
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N", 57600
        MENUITEM SEPARATOR
        POPUP "&Recent", GRAYED
        BEGIN
            MENUITEM "One", 57616, CHECKED, GRAYED
        END
    END
    MENUITEM "&Help", 57670, HELP
}

128 ACCELERATORS
BEGIN
    "N", 57600, VIRTKEY, CONTROL
    "n", 57601, VIRTKEY, SHIFT, ALT, NOINVERT
    VK_F1, 57670, VIRTKEY
    VK_F12, 1, VIRTKEY
    "^Z", 57643
    "z", 2, ASCII
    "é", 3
END

306 DIALOGEX 10, -5, 300, 200
STYLE 0x80000000 | 0x00C00000 | 0x00080000
EXSTYLE 0x00000001
CAPTION "Corvida Diagnostics"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "Close", 1, "BUTTON", 0x50010001, 243, 7, 50, 14
    CONTROL "", -1, "EDIT", 0x50A00804, 7, 26, 286, 167, 0x200
END

307 DIALOG 0, 0, 10, 10
BEGIN
END
)";

} // namespace

TEST(ResourceScript, EveryBlockType) {
    const win::ResourceTables t = Parse(kScript);
    EXPECT_EQ(t.strings.at(1), "plain");
    EXPECT_EQ(t.strings.at(2), "tab\there \"quoted\" back\\slash\r\n");
    // Neighbouring strings join into one, even across a comment, and \x41 is "A".
    EXPECT_EQ(t.strings.at(3), "caf\u00e9 joinedA");
    // 0xFFFF is the highest number allowed. An empty string is still stored as an entry.
    EXPECT_EQ(t.strings.at(0xFFFF), "");

    const win::MenuTemplate& menu = t.menus.at(128);
    ASSERT_EQ(menu.items.size(), 2u);
    const auto& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, win::kMenuPopup);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, 57600u);
    EXPECT_EQ(file.items[1].flags, win::kMenuSeparator);
    // A popup can carry flags of its own, and flags listed one after another are combined.
    EXPECT_EQ(file.items[2].flags, win::kMenuPopup | win::kMenuGrayed);
    EXPECT_EQ(file.items[2].items.at(0).flags, win::kMenuChecked | win::kMenuGrayed);
    EXPECT_EQ(menu.items[1].flags, win::kMenuHelp);

    const auto& keys = t.accelerators.at(128).entries;
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0].flags, win::kAccelVirtKey | win::kAccelControl);
    EXPECT_EQ(keys[0].key, 'N');
    EXPECT_EQ(keys[0].command, 57600);
    EXPECT_EQ(keys[1].key, 'N'); // a virtual key is the upper-case letter
    EXPECT_EQ(keys[1].flags, win::kAccelVirtKey | win::kAccelShift | win::kAccelAlt | win::kAccelNoInvert);
    // VK_F1 is 0x70 and the function keys follow one another, so VK_F12 is 0x70 + 11 = 0x7B.
    EXPECT_EQ(keys[2].key, 0x70);
    EXPECT_EQ(keys[3].key, 0x7B);
    // "^Z" is the control character: 'Z' is 90, and 90 - 64 = 26.
    EXPECT_EQ(keys[4].key, 26);
    EXPECT_EQ(keys[4].flags, 0);
    // Without VIRTKEY the letter keeps its case.
    EXPECT_EQ(keys[5].key, 'z');
    // The key is the code of the character, 0xE9, not one of its two UTF-8 bytes.
    EXPECT_EQ(keys[6].key, 0xE9);

    const win::DialogTemplate& dialog = t.dialogs.at(306);
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.x, 10);
    EXPECT_EQ(dialog.y, -5);
    EXPECT_EQ(dialog.cx, 300);
    EXPECT_EQ(dialog.cy, 200);
    // The three parts of the STYLE line joined by "|".
    EXPECT_EQ(dialog.style, 0x80C80000u);
    EXPECT_EQ(dialog.exStyle, 1u);
    EXPECT_EQ(dialog.caption, "Corvida Diagnostics");
    EXPECT_EQ(dialog.fontSize, 8);
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[0].text, "Close");
    EXPECT_EQ(dialog.controls[0].id, 1);
    EXPECT_EQ(dialog.controls[0].className, "BUTTON");
    EXPECT_EQ(dialog.controls[0].style, 0x50010001u);
    EXPECT_EQ(dialog.controls[0].x, 243);
    EXPECT_EQ(dialog.controls[0].cy, 14);
    EXPECT_EQ(dialog.controls[1].id, -1);
    // The value after the four coordinates is the optional extended style.
    EXPECT_EQ(dialog.controls[1].exStyle, 0x200u);
    EXPECT_FALSE(t.dialogs.at(307).extended);
    EXPECT_TRUE(t.dialogs.at(307).controls.empty());
}

// Each row: a script, the line the error is reported on, a piece of its message.
TEST(ResourceScript, ErrorsNameFileAndLine) {
    const struct {
        const char* script;
        int line;
        const char* message;
    } rows[] = {
        {"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", 3, "unterminated string"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\\qb\"\nEND\n", 3, "unknown escape"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n\n  1 \"b\"\nEND\n", 5, "defined twice"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", 4, "missing END"},
        {"STRINGTABLE\nBEGIN\n  70000 \"a\"\nEND\n", 3, "out of range"},
        {"STRINGTABLE\nBEGIN\n  1 \"\\xFF\"\nEND\n", 3, "UTF-8"},
        {"STRINGTABLE\nBEGIN\n  1 \"\xC3\"\nEND\n", 3, "UTF-8"},
        {"STRINGTABLE\nBEGIN\n  1 \"\\x00\"\nEND\n", 3, "not allowed"},
        {"\n\n128 TOOLBAR\n", 3, "expected MENU"},
        {"1 ACCELERATORS\nBEGIN\n VK_F1, 5\nEND\n", 3, "needs VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n VK_F99, 5, VIRTKEY\nEND\n", 3, "unknown key name"},
        {"1 ACCELERATORS\nBEGIN\n \"ab\", 5\nEND\n", 3, "one character"},
        {"1 MENU\nBEGIN\n MENUITEM \"x\" 5\nEND\n", 3, "expected ','"},
        {"1 MENU\nBEGIN\n MENUITEM \"x\", 5, BOLD\nEND\n", 3, "menu flag"},
        // Reported where the unexpected token stands.
        {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", 2, "expected ','"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n CONTROL \"a\", 1, \"BUTTON\", 0, 1, 2, 3\nEND\n", 4, "expected ','"},
        {"/* never closed\n\n", 1, "unterminated comment"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\" $\nEND\n", 3, "unexpected character"},
        {"1 BITMAP \"a.png\"\n\n1 BITMAP \"b.png\"\n", 3, "defined twice"},
        {"\n1 BITMAP \"\"\n", 2, "names no file"},
        {"1 BITMAP 5\n", 1, "expected an image file name"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        try {
            Parse(row.script);
            // Reached only if nothing was thrown, which is a failure for every row.
            ADD_FAILURE() << "parsed";
        } catch (const win::ResourceError& error) {
            EXPECT_EQ(error.file(), "test.rc");
            EXPECT_EQ(error.line(), row.line);
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix such as "test.rc:3: ".
            EXPECT_EQ(std::string(error.what()).rfind("test.rc:" + std::to_string(row.line) + ": ", 0), 0u);
        }
    }
}

namespace {

// A module of the tests with its own small tables.
class TestModule : public ::testing::Test {
protected:
    void SetUp() override {
        win::AddResourceScript("testmod", "tests/testmod.rc", R"(
STRINGTABLE
BEGIN
    100 "aé€"
    101 "Second"
END
5 MENU
BEGIN
    MENUITEM "Only", 9
END
)");
    }
    // Without the removal, the next test's SetUp would add the same numbers again and they would
    // count as defined twice.
    void TearDown() override { win::RemoveResourceScripts("testmod"); }

    // As a member it is registered before SetUp runs and released after TearDown. "testmod" is the
    // set name that the scripts are added under.
    win::ModuleRegistration module_{{"TESTMOD", "testmod", {}}};
};

} // namespace

TEST_F(TestModule, LoadStringCutsOnCharacterBoundaries) {
    // "a" 1 byte, "é" 2, "€" 3: six bytes in all.
    const struct {
        // The size includes the terminating null. Size 4 leaves 3 bytes, enough for "a" and "é";
        // size 6 leaves 5, but "€" would need 6, so the length stays 3 instead of cutting the
        // character in two.
        int size;
        int length;
        const char* text;
    } rows[] = {
        {1, 0, ""},
        {2, 1, "a"},
        {3, 1, "a"},
        {4, 3, "a\u00e9"},
        {6, 3, "a\u00e9"},
        {7, 6, "a\u00e9\u20ac"},
        {50, 6, "a\u00e9\u20ac"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        char buffer[64];
        // With '#' everywhere, the string comparison only succeeds if the null was really written.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(LoadString(module_.handle(), 100, buffer, row.size), row.length);
        EXPECT_STREQ(buffer, row.text);
    }
    char buffer[8] = "old";
    // No string 102 exists here: the result is 0 and the old text is cleared.
    EXPECT_EQ(LoadStringA(module_.handle(), 102, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(module_.handle(), 100, buffer, 0), 0);
}

TEST_F(TestModule, LookupIsPerModule) {
    EXPECT_EQ(win::FindStringResource(module_.handle(), 101), "Second");
    EXPECT_EQ(win::FindStringResource("testmod", 100), "a\u00e9\u20ac");
    // The program's own module does not see the strings of another module.
    EXPECT_FALSE(win::FindStringResource(win::ProgramModule(), 101).has_value());
    ASSERT_NE(win::FindMenuResource(module_.handle(), 5), nullptr);
    EXPECT_EQ(win::FindMenuResource(module_.handle(), 5)->items.at(0).id, 9u);
    // Number 5 is a menu, so it is not found as any other type.
    EXPECT_EQ(win::FindDialogResource(module_.handle(), 5), nullptr);
    EXPECT_EQ(win::FindAcceleratorResource(module_.handle(), 5), nullptr);
    // A bitmap names its image file; one whose file is not compiled in loads as nothing.
    win::AddResourceScript("testmod", "tests/bitmaps.rc", "7 BITMAP \"images/not-there.png\"\n");
    // The name stays in the table even though no image can be loaded for it. Number 8 below was
    // not declared at all; both load as null.
    EXPECT_EQ(win::FindResourceSet("testmod")->bitmaps.at(7), "images/not-there.png");
    EXPECT_TRUE(win::FindBitmapResource(module_.handle(), 7).empty());
    EXPECT_EQ(LoadBitmap(module_.handle(), MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadBitmap(module_.handle(), MAKEINTRESOURCE(8)), nullptr);

    // Added after first use: joins the parsed tables.
    win::AddResourceScript("testmod", "tests/more.rc", "STRINGTABLE\nBEGIN\n 102 \"Third\"\nEND\n");
    EXPECT_EQ(win::FindStringResource(module_.handle(), 102), "Third");
    EXPECT_TRUE(win::CheckResourceSet("testmod").empty());
    // The set is already parsed, so a clash with number 101 is thrown at once. The error is also
    // kept, and CheckResourceSet lists it with its own file and line.
    EXPECT_THROW(win::AddResourceScript("testmod", "tests/dup.rc", "STRINGTABLE\nBEGIN\n 101 \"x\"\nEND\n"),
                 win::ResourceError);
    const auto errors = win::CheckResourceSet("testmod");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("tests/dup.rc:3: ", 0), 0u) << errors[0];
}

TEST(ResourceNames, IntegerResources) {
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(128)));
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(0xFFFF)));
    EXPECT_FALSE(IS_INTRESOURCE("name"));
    // The number itself is stored as the pointer value. A value up to 0xFFFF counts as a number,
    // which the address of a real string exceeds.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(MAKEINTRESOURCE(7)), 7u);
}
