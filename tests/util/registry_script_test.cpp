// Registry scripts in their five modes against the registry tree.
#include "util/registry_script.h"

#include "config_fixture.h"
#include "platform/win/registry.h"

#include <string>
#include <vector>

namespace {

// The tests write a script file, apply it, and then look at HKEY_CLASSES_ROOT through Default,
// Exists and Set. These helpers call the registry functions directly, so they do not depend on the
// code under test.
class RegistryScript : public ConfigTest {
protected:
    // Writes a script of the lines, each ended by "\r\n", and answers its path.
    std::string Script(const std::vector<std::string>& lines, const std::string& name = "TEST.KEY") {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        // A second script with the same name overwrites the first, so a test that needs both at
        // once must pass a name of its own.
        WriteFile(name, text);
        return PathOf(name);
    }

    // The default value of a key under HKEY_CLASSES_ROOT, or "<absent>".
    static std::string Default(const std::string& path) {
        // The first call has no buffer and only asks for the size, which includes the terminator;
        // the second fetches the text. A key without a value reads as "", which keeps it apart
        // from "<absent>".
        LONG size = 0;
        if (RegQueryValue(HKEY_CLASSES_ROOT, path.c_str(), nullptr, &size) != ERROR_SUCCESS) {
            return "<absent>";
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, path.c_str(), value.data(), &size), ERROR_SUCCESS);
        // Going through c_str() ends the text at its terminator, which the sized string would
        // otherwise keep as a character.
        return value.c_str();
    }

    // Tells whether the key itself is there, whatever its value. The handle is closed before
    // answering, so the check leaves nothing open.
    static bool Exists(const std::string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    // The byte count includes the terminator. Missing keys on the path are created by RegSetValue.
    // A failed assertion leaves only this helper, not the test that called it.
    static void Set(const std::string& path, const std::string& value) {
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, value.c_str(),
                              static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
    }
};

// The list ends with a null pointer, and "%0" in a script stands for its first text.
const LPCSTR kProgram[] = {"/opt/corvida/CVD32", nullptr};

TEST_F(RegistryScript, WriteCreatesKeysWithParametersFilledIn) {
    // The lines cover the forms a script may take: blanks before the root, blanks or none around
    // "=", and no value at all. "%%" gives a single "%", so "%%1" comes out as "%1" for the shell
    // to fill in later. A "%" followed by neither a digit nor another "%" is dropped, which turns
    // "5%x%" into "5x".
    const std::string script = Script({
        "HKEY_CLASSES_ROOT\\Corvida.Notebook = Corvida Notebook",
        "   \tHKEY_CLASSES_ROOT\\Corvida.Notebook\\shell\\open\\command=%0 \"%%1\"",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\Insertable",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\DefaultIcon =%0,%7",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\Odd = 5%x%",
        "; a line that names no root is passed over",
        "HKEY_LOCAL_MACHINE\\Software\\Corvida = lands under the first line's root",
    });
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), kProgram, kRegistryWrite, "CVD4.KeyBackup"), 1);
    EXPECT_EQ(Default("Corvida.Notebook"), "Corvida Notebook");
    EXPECT_EQ(Default("Corvida.Notebook\\shell\\open\\command"), "/opt/corvida/CVD32 \"%1\"");
    EXPECT_TRUE(Exists("Corvida.Notebook\\Insertable"));
    EXPECT_EQ(Default("Corvida.Notebook\\Insertable"), "") << "no value given: none set";
    EXPECT_EQ(Default("Corvida.Notebook\\DefaultIcon"), "/opt/corvida/CVD32,")
        << "a parameter the list does not have is the empty text";
    EXPECT_EQ(Default("Corvida.Notebook\\Odd"), "5x");
    EXPECT_EQ(Default("Software\\Corvida"), "lands under the first line's root");
    HKEY machine = nullptr;
    // The open is expected to fail, so there is no handle to close afterwards.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvida", 0, KEY_READ, &machine),
              ERROR_FILE_NOT_FOUND);

    // Writing again over existing keys changes the values given and keeps the others.
    Set("Corvida.Notebook\\Insertable", "kept");
    const std::string again = Script(
        {"HKEY_CLASSES_ROOT\\Corvida.Notebook = Renamed", "HKEY_CLASSES_ROOT\\Corvida.Notebook\\Insertable"},
        "AGAIN.KEY");
    // A null parameter list is accepted, and so is a null save key when writing.
    ASSERT_EQ(ApplyRegistryScript(again.c_str(), nullptr, kRegistryWrite, nullptr), 1);
    EXPECT_EQ(Default("Corvida.Notebook"), "Renamed");
    EXPECT_EQ(Default("Corvida.Notebook\\Insertable"), "kept");
}

// Lines are carried out in order and nothing is rolled back. The name of 300 characters is over
// the registry's limit of 255 for a key name, so the second line fails, the first stays written
// and the third is not reached.
TEST_F(RegistryScript, AFailingLineStopsTheScript) {
    const std::string script = Script({
        "HKEY_CLASSES_ROOT\\First = 1",
        "HKEY_CLASSES_ROOT\\" + std::string(300, 'n') + " = too long a name",
        "HKEY_CLASSES_ROOT\\Third = 3",
    });
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), kProgram, kRegistryWrite, nullptr), 0);
    EXPECT_EQ(Default("First"), "1");
    EXPECT_FALSE(Exists("Third")) << "nothing after the failing line is written";
}

TEST_F(RegistryScript, SaveWriteCheckAndRestore) {
    Set(".fit", "OtherApp.Fit");
    const std::string script = Script({
        "HKEY_CLASSES_ROOT\\.fit = Corvida.Fit",
        "HKEY_CLASSES_ROOT\\Corvida.Fit = Corvida Fit",
    });
    const char* backup = "CVD4.KeyBackup";

    // Saving copies the present value of each key in the script to the same path below the save
    // key. It has to come before the write, which replaces ".fit" and with it the other program's
    // value.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, backup), 1);
    EXPECT_EQ(Default("CVD4.KeyBackup\\.fit"), "OtherApp.Fit");
    EXPECT_FALSE(Exists("CVD4.KeyBackup\\Corvida.Fit")) << "a missing key is passed over";

    // Checking compares the registry with the script and changes nothing. It answers 0 here
    // because ".fit" still holds the other program's value and the second key is missing.
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryCheck, nullptr), 0);
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryWrite, backup), 1);
    EXPECT_EQ(Default(".fit"), "Corvida.Fit");
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryCheck, nullptr), 1);
    Set("Corvida.Fit", "CORVIDA FIT");
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryCheck, nullptr), 1) << "case-blind";
    // The script's value is a prefix of this one, so the comparison must cover the whole text to
    // notice the change.
    Set("Corvida.Fit", "Corvida Fit 2");
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryCheck, nullptr), 0);

    // A second save while the first is kept changes nothing.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, backup), 1);
    // By now ".fit" holds "Corvida.Fit". Had the second save copied it, the only record of
    // "OtherApp.Fit" would be gone.
    EXPECT_EQ(Default("CVD4.KeyBackup\\.fit"), "OtherApp.Fit");

    // Restoring puts the saved values back and then deletes the save key. A key that had no saved
    // copy is left as it is, not removed.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRestore, backup), 1);
    EXPECT_EQ(Default(".fit"), "OtherApp.Fit");
    EXPECT_EQ(Default("Corvida.Fit"), "Corvida Fit 2") << "nothing was saved for it";
    EXPECT_FALSE(Exists("CVD4.KeyBackup"));

    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRestore, backup), 0) << "no save key";
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, nullptr), 0);
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, ""), 0);
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRestore, nullptr), 0);
    EXPECT_FALSE(Exists("CVD4.KeyBackup")) << "a failed save creates nothing";
}

TEST_F(RegistryScript, RestoreRemovesTheWholeSaveKey) {
    Set("CLSID\\{6E73CA00}\\InprocHandler32", "other.dll");
    const std::string script = Script({"HKEY_CLASSES_ROOT\\CLSID\\{6E73CA00}\\InprocHandler32 = ole32.dll"});
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, "Backup"), 1);
    // The copy keeps the full path, so the save also creates the levels "CLSID" and "{6E73CA00}"
    // below "Backup".
    EXPECT_EQ(Default("Backup\\CLSID\\{6E73CA00}\\InprocHandler32"), "other.dll");
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryWrite, "Backup"), 1);
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRestore, "Backup"), 1);
    EXPECT_EQ(Default("CLSID\\{6E73CA00}\\InprocHandler32"), "other.dll");
    // The keys on the way to the saved one are no lines of the script, and go too: a later
    // save must not find a save key left over.
    EXPECT_FALSE(Exists("Backup"));
    // With the save key gone this counts as a first save and takes a fresh copy; a leftover key
    // would have made it do nothing.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistrySave, "Backup"), 1);
    EXPECT_EQ(Default("Backup\\CLSID\\{6E73CA00}\\InprocHandler32"), "other.dll");
}

TEST_F(RegistryScript, RemoveTakesATreeApartFromTheLeaves) {
    // Parents come first, so removal needs several passes.
    const std::vector<std::string> lines = {
        "HKEY_CLASSES_ROOT\\Corvida.Notebook = Notebook",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\shell",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\shell\\open",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\shell\\open\\command = cvd32 %1",
        "HKEY_CLASSES_ROOT\\Corvida.Notebook\\CLSID = {6E73CA01}",
        "HKEY_CLASSES_ROOT\\Corvida.Absent",
    };
    const std::string script = Script(lines);
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryWrite, nullptr), 1);
    // A key that still has sub-keys cannot go yet. Taken in script order, the first pass can
    // remove only "command", "CLSID" and the lone "Corvida.Absent"; "open", "shell" and the top
    // key each become free one pass later.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRemove, nullptr), 1);
    EXPECT_FALSE(Exists("Corvida.Notebook"));
    EXPECT_FALSE(Exists("Corvida.Absent"));

    // A key that holds another program's sub-key stays, with that sub-key.
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryWrite, nullptr), 1);
    Set("Corvida.Notebook\\shell\\print", "someone else's");
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRemove, nullptr), 1);
    // "print" is not in the script, so it stays and keeps "shell" and "Corvida.Notebook" above it.
    // Removal still answers 1: keys left for this reason are no failure.
    EXPECT_TRUE(Exists("Corvida.Notebook\\shell\\print"));
    EXPECT_FALSE(Exists("Corvida.Notebook\\shell\\open"));
    EXPECT_FALSE(Exists("Corvida.Notebook\\CLSID"));
}

TEST_F(RegistryScript, FilesAndListsThatAreRefused) {
    WriteFile("UNIX.KEY", "HKEY_CLASSES_ROOT\\Unix = lf\nHKEY_CLASSES_ROOT\\Unix2\n");
    EXPECT_EQ(ApplyRegistryScript(PathOf("UNIX.KEY").c_str(), nullptr, kRegistryWrite, nullptr), 0)
        << "no \\r\\n at all";
    EXPECT_FALSE(Exists("Unix"));
    // An empty file, a missing one and a null path all answer 0, just like a file without line
    // ends.
    WriteFile("EMPTY.KEY", "");
    EXPECT_EQ(ApplyRegistryScript(PathOf("EMPTY.KEY").c_str(), nullptr, kRegistryWrite, nullptr), 0);
    EXPECT_EQ(ApplyRegistryScript(PathOf("MISSING.KEY").c_str(), nullptr, kRegistryWrite, nullptr), 0);
    EXPECT_EQ(ApplyRegistryScript(nullptr, nullptr, kRegistryWrite, nullptr), 0);

    const std::string fine = Script({"HKEY_CLASSES_ROOT\\Fine = 1"});
    EXPECT_EQ(ApplyRegistryScript(fine.c_str(), nullptr, 5, nullptr), 0) << "no such mode";
    EXPECT_EQ(ApplyRegistryScript(fine.c_str(), nullptr, -1, nullptr), 0);

    // 499 lines are taken, 500 refused.
    std::vector<std::string> lines(498, "");
    // Empty lines count towards the limit: 498 of them and this one make 499.
    lines.push_back("HKEY_CLASSES_ROOT\\Line499 = yes");
    EXPECT_EQ(ApplyRegistryScript(Script(lines, "L499.KEY").c_str(), nullptr, kRegistryWrite, nullptr), 1);
    EXPECT_EQ(Default("Line499"), "yes");
    lines.back() = "";
    lines.push_back("HKEY_CLASSES_ROOT\\Line500 = yes");
    EXPECT_EQ(ApplyRegistryScript(Script(lines, "L500.KEY").c_str(), nullptr, kRegistryWrite, nullptr), 0);
    // The count is checked before any line is carried out, so a script that is too long leaves no
    // trace.
    EXPECT_FALSE(Exists("Line500"));

    // 499 parameter texts are taken, 500 refused.
    std::vector<LPCSTR> parameters(499, "p");
    parameters.push_back(nullptr);
    EXPECT_EQ(ApplyRegistryScript(fine.c_str(), parameters.data(), kRegistryWrite, nullptr), 1);
    // The old end mark becomes the 500th text and a new null ends the list. The script uses no
    // parameter, yet the list is still refused.
    parameters.back() = "p";
    parameters.push_back(nullptr);
    EXPECT_EQ(ApplyRegistryScript(fine.c_str(), parameters.data(), kRegistryWrite, nullptr), 0);
}

TEST_F(RegistryScript, LineEndsPathsAndStrayBytes) {
    // The last line needs no "\r\n"; a path may be written with "\"; a script that is not
    // UTF-8 is read as Windows-1252.
    WriteFile("MIXED.KEY", "HKEY_CLASSES_ROOT\\First = 1\r\nHKEY_CLASSES_ROOT\\Caf\xE9 = cr\xE8me");
    std::string backslashed = PathOf("MIXED.KEY");
    // Only the last separator is changed, so the path mixes "/" and "\" and must still lead to the
    // file.
    backslashed.replace(backslashed.rfind('/'), 1, "\\");
    ASSERT_EQ(ApplyRegistryScript(backslashed.c_str(), nullptr, kRegistryWrite, nullptr), 1);
    EXPECT_EQ(Default("First"), "1");
    // The byte E9 followed by a space is not valid UTF-8, so the file is read as Windows-1252 and
    // the key is stored in UTF-8 as C3 A9. The value is converted in the same way.
    EXPECT_EQ(Default("Caf\xC3\xA9"), "cr\xC3\xA8me");

    // A lower-case root name is still a root name; a line with no key is passed over in removal.
    const std::string script = Script({"hkey_classes_root\\Lower = yes", "HKEY_CLASSES_ROOT\\"});
    ASSERT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryWrite, nullptr), 1);
    EXPECT_EQ(Default("Lower"), "yes");
    // In registry calls an empty sub-key path means the root itself, so the line without a key
    // must not reach the delete. It does not count as a failure either.
    EXPECT_EQ(ApplyRegistryScript(script.c_str(), nullptr, kRegistryRemove, nullptr), 1);
    EXPECT_FALSE(Exists("Lower"));
}

} // namespace
