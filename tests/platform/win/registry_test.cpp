/*
 * Checks the registry functions against a tree that is kept as a text file in a configuration
 * folder. The tests change keys and values through the API, then look at the results through other
 * calls or at the file itself. Reloading makes the next lookup depend on the file alone, which
 * proves that a change was written. The later tests put their own content, or a directory, in the
 * file's place to fix what is read, what is refused and what must be preserved.
 */
#include "platform/win/registry.h"

#include "platform/win/config.h"
#include "services_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test a freshly loaded registry and two helpers that reduce a lookup or an enumeration
// to one comparable value.
class Registry : public ServicesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: reloading afterwards drops what an earlier test left
        // in memory and reads the state prepared for this one.
        ServicesTest::SetUp();
        win::ReloadRegistry();
    }

    // The default value of a key under HKEY_CLASSES_ROOT, or "<error N>".
    static std::string Default(const char* path) {
        char buffer[310];
        // The size goes in as the capacity of the buffer and comes back as the number of bytes, so
        // it is set anew for each query.
        LONG size = sizeof buffer;
        const LONG status = RegQueryValue(HKEY_CLASSES_ROOT, path, buffer, &size);
        // A failure becomes text, so one comparison covers both outcomes: a key that does not
        // exist gives "<error 2>", the number of ERROR_FILE_NOT_FOUND.
        return status == ERROR_SUCCESS ? std::string(buffer) : "<error " + std::to_string(status) + ">";
    }

    static std::vector<std::string> SubKeys(HKEY key) {
        std::vector<std::string> names;
        char name[256];
        // Any status but success ends the loop, so a deleted key gives an empty list just as a key
        // without sub-keys does.
        for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
            names.emplace_back(name);
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(Registry, CreateQueryAndLookUpCaseBlind) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "Ostrel.ONB.Page.2\\shell\\open\\command", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // One call creates the whole path, including the keys "shell" and "open" in between.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    const char command[] = "/opt/corvida/CVD32 \"%1\"";
    ASSERT_EQ(RegSetValue(key, nullptr, REG_SZ, command, sizeof command), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is no longer valid, so closing it twice is reported.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    EXPECT_EQ(Default("ostrel.onb.page.2\\SHELL\\Open\\Command"), command);
    // "shell" exists only because the longer path was created. That counts as success with an
    // empty string, unlike "CurVer" below, which does not exist yet.
    EXPECT_EQ(Default("Ostrel.ONB.Page.2\\shell"), ""); // a key without a default value
    EXPECT_EQ(Default("Ostrel.ONB.Page.2\\CurVer"), "<error 2>");
    EXPECT_EQ(Default("Excel.Sheet.8\\shell\\open\\command"), "<error 2>");

    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "OSTREL.onb.PAGE.2", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    // The other spelling finds the same key instead of creating a second one.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // RegSetValue takes a sub-key, not a value name: it creates "CurVer" and sets its default
    // value. The length of 0 is ignored, since the full string is read back.
    ASSERT_EQ(RegSetValue(key, "CurVer", REG_SZ, "Ostrel.ONB.Page.3", 0), ERROR_SUCCESS);
    EXPECT_EQ(Default("Ostrel.ONB.Page.2\\CurVer"), "Ostrel.ONB.Page.3");
    // RegSetValue accepts only REG_SZ; other types need RegSetValueEx.
    EXPECT_EQ(RegSetValue(key, "CurVer", REG_DWORD, "x", 1), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);

    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Ostrel.ONB.Page.2\\Missing", 0, KEY_READ, &opened),
              ERROR_FILE_NOT_FOUND);
    // Each root is a tree of its own: the key created under HKEY_CLASSES_ROOT is not found here.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Ostrel.ONB.Page.2", &opened), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Ostrel.ONB.Page.2", &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
}

TEST_F(Registry, QuerySizes) {
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Tessara.TNB.Notebook\\protocol\\StdFileEditing\\server", REG_SZ,
                          "/opt/tessara/bin", 0),
              ERROR_SUCCESS);
    const char* path = "Tessara.TNB.Notebook\\protocol\\StdFileEditing\\server";
    LONG size = 0;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, path, nullptr, &size), ERROR_SUCCESS);
    // 16 characters and the terminating null. A null buffer only asks for this size.
    EXPECT_EQ(size, 17);
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    // 10 bytes are too few for 17: the call reports the size needed and leaves the buffer alone,
    // which the 'x' shows.
    size = 10;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, path, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 17);
    EXPECT_EQ(buffer[0], 'x');
    size = 17;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, path, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "/opt/tessara/bin");
    // A buffer without a size is refused, as its capacity would be unknown.
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, path, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValue(HandleFromNumber<HKEY>(12345), nullptr, buffer, &size), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, NamedValues) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Corvida\\Settings", &key), ERROR_SUCCESS);
    const DWORD number = 0x2A;
    const BYTE bytes[] = {0x00, 0x01, 0xFF};
    ASSERT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 4), ERROR_SUCCESS);
    // A REG_DWORD has to be 4 bytes long. The refused value is not stored: the count further down
    // is 3, without "Bad".
    EXPECT_EQ(RegSetValueEx(key, "Bad", 0, REG_DWORD, bytes, 3), ERROR_INVALID_PARAMETER);

    DWORD type = 0, size = 0;
    BYTE data[16];
    // Without a data buffer the call still gives type and size. The name is matched without regard
    // to case.
    EXPECT_EQ(RegQueryValueEx(key, "COUNT", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "count", nullptr, &type, data, &size), ERROR_SUCCESS);
    DWORD read = 0;
    // Copied with memcpy because a BYTE array need not be aligned for a DWORD.
    std::memcpy(&read, data, 4);
    EXPECT_EQ(read, number);
    size = sizeof data;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(data, bytes, 3), 0);
    size = 2;
    EXPECT_EQ(RegQueryValueEx(key, "Text", nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, data, &size), ERROR_FILE_NOT_FOUND);

    // subKeys starts at 9 so that the expected 0 must have been written by the call.
    DWORD subKeys = 9, values = 0, longestName = 0, longestValue = 0;
    FILETIME written;
    EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                              &longestName, &longestValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 3u);
    // "Count" has 5 characters; the terminating null is not counted for names. For data it is:
    // "abc" takes 4 bytes, as many as the DWORD.
    EXPECT_EQ(longestName, 5u);
    EXPECT_EQ(longestValue, 4u);
    // The high half of a FILETIME grows by one about every 429 seconds since 1601, so 0 would mean
    // that no time was filled in.
    EXPECT_NE(written.dwHighDateTime, 0u);

    EXPECT_EQ(RegDeleteValue(key, "blob"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "blob"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, EnumerationAndDeletion) {
    for (const char* path : {"CLSID\\{B}\\InprocServer32", "CLSID\\{B}\\ProgID", "CLSID\\a", "CLSID\\C"}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, path, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    HKEY clsid = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "clsid", &clsid), ERROR_SUCCESS);
    // Plain byte order would put "C" before "a". The brace comes last because its code lies above
    // those of the letters.
    EXPECT_EQ(SubKeys(clsid), (Names{"a", "C", "{B}"})); // case-blind alphabetical order
    char small[2];
    // Index 2 is "{B}", which needs 4 bytes with its null. Index 3 is past the end, and that is
    // reported whatever the buffer size.
    EXPECT_EQ(RegEnumKey(clsid, 2, small, sizeof small), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKey(clsid, 3, small, sizeof small), ERROR_NO_MORE_ITEMS);
    DWORD subKeys = 0, longest = 0;
    EXPECT_EQ(RegQueryInfoKey(clsid, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(longest, 3u);

    HKEY b = nullptr;
    ASSERT_EQ(RegOpenKey(clsid, "{b}", &b), ERROR_SUCCESS);
    // Deletion is not recursive. The two sub-keys go first, one by a path from the parent and one
    // through the handle b, and then the same call succeeds.
    EXPECT_EQ(RegDeleteKey(clsid, "{B}"), ERROR_ACCESS_DENIED); // it has sub-keys
    EXPECT_EQ(RegDeleteKey(clsid, "{B}\\ProgID"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(b, "inprocserver32"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(clsid, "{B}"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(clsid, "{B}"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SubKeys(b), Names{});
    LONG size = 0;
    // The handle b is still open although its key is gone. This status tells a deleted key from
    // one that is merely empty, which the empty list above cannot do.
    EXPECT_EQ(RegQueryValue(b, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    // An empty name means the key itself, and a root cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SubKeys(clsid), (Names{"a", "C"}));
    RegCloseKey(b);
    RegCloseKey(clsid);
}

TEST_F(Registry, KeptInTheConfigurationFolder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "Odd%Name\\Tab\there", &key), ERROR_SUCCESS);
    const char text[] = "quote \" backslash \\ line\nend";
    ASSERT_EQ(RegSetValueEx(key, "Na\"me", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".onb", REG_SZ, "Ostrel.ONB.Page.2", 0), ERROR_SUCCESS);
    HKEY empty = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_USERS, "Empty", &empty), ERROR_SUCCESS);
    RegCloseKey(empty);
    EXPECT_EQ(win::RegistryFilePath(), PathOf("registry.txt"));
    // Key names and strings are escaped differently: in a key name "%" becomes %25 and a tab %09,
    // while strings use a backslash and \x0a for the line feed. "@" is the default value.
    // "Odd%Name" gets no line of its own because the path below implies it; "Empty" needs one, or
    // it would be lost.
    EXPECT_EQ(ReadFile("registry.txt"), "; Corvida registry tree\n"
                                        "[HKEY_CLASSES_ROOT\\.onb]\n"
                                        "@=\"Ostrel.ONB.Page.2\"\n"
                                        "[HKEY_LOCAL_MACHINE\\Odd%25Name\\Tab%09here]\n"
                                        "\"Na\\\"me\"=\"quote \\\" backslash \\\\ line\\x0aend\"\n"
                                        "[HKEY_USERS\\Empty]\n");

    // Read back from the file alone.
    win::ReloadRegistry();
    DWORD size = 64;
    char read[64];
    // The handle was opened before the reload and must still lead to its key.
    EXPECT_EQ(RegQueryValueEx(key, "na\"ME", nullptr, nullptr, reinterpret_cast<BYTE*>(read), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(read, text);
    EXPECT_EQ(Default(".ONB"), "Ostrel.ONB.Page.2");
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_USERS, "empty", &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
    RegCloseKey(key);
    // Saving leaves no other file behind in the folder.
    EXPECT_EQ(Listing(), "registry.txt;");
}

TEST_F(Registry, AFileWrittenByHandAndOneThatDoesNotParse) {
    WriteFile("registry.txt", "; by hand\r\n"
                              "[HKEY_CLASSES_ROOT\\Excel.Sheet.8\\CLSID]\r\n"
                              "@=\"{00020820-0000-0000-C000-000000000046}\"\r\n"
                              "\"Number\"=dword:0000002a\r\n"
                              "\"Bytes\"=hex(3):0a,ff\r\n"
                              "this line means nothing\r\n"
                              "[HKEY_NOWHERE\\Key]\r\n"
                              "@=\"lost\"\r\n"
                              "[HKEY_CLASSES_ROOT\\Excel.Sheet.5]\r\n"
                              "@=\"Caf\xE9\"\r\n");
    // Kept to compare with the backup later. The text has CRLF line ends, a line without meaning,
    // an unknown root and a byte that is not UTF-8; the entries around them must still be read.
    const std::string original = ReadFile("registry.txt");
    EXPECT_EQ(Default("Excel.Sheet.8\\CLSID"), "{00020820-0000-0000-C000-000000000046}");
    // The single byte 0xE9 is taken as "é" and comes back as its UTF-8 form, C3 A9.
    EXPECT_EQ(Default("excel.sheet.5"), "Caf\xC3\xA9"); // a line that is not UTF-8
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "Excel.Sheet.8\\CLSID", &key), ERROR_SUCCESS);
    DWORD number = 0, size = 4;
    EXPECT_EQ(RegQueryValueEx(key, "Number", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 42u);
    RegCloseKey(key);

    // The first change keeps the file as it was beside the new one.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "New", REG_SZ, "x", 0), ERROR_SUCCESS);
    // Writing the tree back would lose the lines that were not understood, so the backup must
    // match the original byte for byte.
    EXPECT_EQ(ReadFile("registry.txt.bad"), original);
    EXPECT_EQ(Listing(), "registry.txt;registry.txt.bad;");
    win::ReloadRegistry();
    EXPECT_EQ(Default("New"), "x");
    EXPECT_EQ(Default("Excel.Sheet.8\\CLSID"), "{00020820-0000-0000-C000-000000000046}");
}

TEST_F(Registry, AnUnreadableFileIsNeverOverwritten) {
    // A directory of that name exists but cannot be read as a file. Lookups then find nothing, and
    // changes are refused rather than replacing it.
    std::filesystem::create_directory(PathOf("registry.txt"));
    EXPECT_EQ(Default("Anything"), "<error 2>");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Anything", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Anything", REG_SZ, "x", 0), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("registry.txt")));

    // Once the file can be read, the registry works again.
    std::filesystem::remove(PathOf("registry.txt"));
    // No reload is called: the next change has to notice by itself that the obstacle is gone.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Anything", REG_SZ, "x", 0), ERROR_SUCCESS);
    EXPECT_EQ(Default("Anything"), "x");
}

TEST_F(Registry, ChangesFromAnotherProcessAreSeen) {
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Key", REG_SZ, "ours", 0), ERROR_SUCCESS);
    // Replaces the file behind the registry's back, again without a reload. The new content also
    // differs in length, so the change shows even if the time stamps are equal.
    WriteFile("registry.txt", "[HKEY_CLASSES_ROOT\\Key]\n@=\"theirs, longer\"\n");
    EXPECT_EQ(Default("Key"), "theirs, longer");
}

} // namespace
