// The registry scripts shipped beside the program: what they write, and that they name the
// same entries the program's servers write at every start, so that removing the program's
// registration finds them all.
#include "class_keys.h"

#include "app/class_ids.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/ole_server.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/treat_as.h"
#include "platform/win/modules.h"
#include "platform/win/registry.h"
#include "platform/win/scratch_config.h"
#include "util/registry_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The path handed to the scripts as their parameter. It comes back in the entries that hold a
// program path, such as LocalServer32 and DefaultIcon.
constexpr char kProgram[] = "/opt/corvida/CVD32";
using testing::kEarlierGraphKey;
using testing::kEarlierNotebookKey;
using testing::kGraphKey;
using testing::kNotebookKey;

// The key files' folder in the source tree: resources/keys beside tests/data.
std::string KeyFile(const char* name) {
    // The variable names the tests/data folder, and two steps up reach the source root:
    // /src/tests/data gives /src/resources/keys. The value must not end in a slash, since the
    // first step would then remove only that. When it is unset the result is an empty path, which
    // SetUp reports as a missing file.
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return data ? (std::filesystem::path(data).parent_path().parent_path() / "resources" / "keys" / name)
                      .string()
                : std::string();
}

// A template with the document strings of the program's templates table.
class Template : public CMultiDocTemplate {
public:
    explicit Template(const char* docStrings) : CMultiDocTemplate(0xEF10, nullptr, nullptr, nullptr) {
        // The strings are set directly instead of being loaded by resource number, so the test can
        // state them itself.
        m_strDocStrings = docStrings;
    }
};

// The tests apply the key files through Apply and then read HKEY_CLASSES_ROOT back through Default
// and SubKeys.
class KeyFiles : public testing::WithScratchConfig<testing::Session> {
protected:
    void SetUp() override {
        WithScratchConfig::SetUp();
        // Without the key files every later result would be misleading, so the test ends here and
        // prints the path it tried.
        ASSERT_TRUE(std::filesystem::is_regular_file(KeyFile("CVD4.KEY"))) << KeyFile("CVD4.KEY");
    }
    void TearDown() override {
        // One test sets the program folder, and the setting is not part of the fixture, so it is
        // cleared here before another test can inherit it.
        win::SetProgramFolder("");
        WithScratchConfig::TearDown();
    }

    static int Apply(const char* name, const char* program, int mode, const char* saveKey = nullptr) {
        // The parameter list ends with a null pointer, and the program's path is its only member.
        const LPCSTR parameters[] = {program, nullptr};
        return ApplyRegistryScript(KeyFile(name).c_str(), parameters, mode, saveKey);
    }
    static std::string Default(const std::string& path) { return testing::ClassesRootDefault(path); }
    // The names of the keys right under a key of HKEY_CLASSES_ROOT (the root for "").
    static std::vector<std::string> SubKeys(const std::string& path) {
        std::vector<std::string> names;
        HKEY key = nullptr;
        // A key that does not exist gives the same empty list as a key with nothing under it, so
        // an empty result does not prove that the key is there.
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return names;
        // A registry key name has at most 255 characters, which leaves room for the terminator.
        char name[256];
        // The index rises until the call reports no further key. Nothing is removed during the
        // walk, so no name is skipped.
        for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
            names.emplace_back(name);
        RegCloseKey(key);
        return names;
    }

private:
};

using Entries = std::vector<std::pair<std::string, std::string>>;

// Each file goes through the same round: write, compare the entries, check with the same program,
// then check with another program's path. The removal comes only after all three have been
// written.
TEST_F(KeyFiles, WriteTheProgramsEntries) {
    const struct {
        const char* file;
        Entries entries;
    } files[] = {
        {"CVD4.KEY",
         {
             {".ONB", "Ostrel.ONB.Page.2"},
             {"Ostrel.ONB.Page.2", "Corvida 4.0 Notebook"},
             {"Ostrel.ONB.Page.2\\CLSID", "{6E73CA01-CE63-11CF-B59C-0000929132CE}"},
             {"Ostrel.ONB.Page.2\\DefaultIcon", "/opt/corvida/CVD32,1"},
             {"Ostrel.ONB.Page.2\\shell\\open\\command", "/opt/corvida/CVD32 \"%1\""},
         }},
        {"CVD32.KEY",
         {
             {"OstrelGraphicObject.2", "Corvida 4.0 Graph"},
             {"OstrelGraphicObject.2\\CLSID", "{6E73CA00-CE63-11CF-B59C-0000929132CE}"},
             {kGraphKey, "Corvida 4.0 Graph"},
             {std::string(kGraphKey) + "\\ProgID", "OstrelGraphicObject.2"},
             {std::string(kGraphKey) + "\\LocalServer32", kProgram},
             {kNotebookKey, "Corvida 4.0 Notebook"},
             {std::string(kNotebookKey) + "\\ProgID", "Ostrel.ONB.Page.2"},
             {std::string(kNotebookKey) + "\\LocalServer32", kProgram},
         }},
        {"EMULATE.KEY",
         {
             {std::string(kEarlierGraphKey) + "\\ProgID", "OstrelGraphicObject.1"},
             {std::string(kEarlierNotebookKey) + "\\ProgID", "Ostrel.ONB.Page.1"},
             {"OstrelGraphicObject.1\\CLSID", "{3C4D90C0-9B23-11CE-A2AB-00AA00691A3F}"},
             {"Ostrel.ONB.Page.1\\CLSID", "{3C4D90C1-9B23-11CE-A2AB-00AA00691A3F}"},
         }},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        // A failed write stops the test, since the comparisons after it would only repeat the same
        // failure.
        ASSERT_EQ(Apply(file.file, kProgram, kRegistryWrite), 1);
        for (const auto& [key, value] : file.entries)
            EXPECT_EQ(Default(key), value) << key;
        EXPECT_EQ(Apply(file.file, kProgram, kRegistryCheck), 1);
        // With another path the check gives 0 for CVD4.KEY and CVD32.KEY, whose entries contain
        // the program's path. EMULATE.KEY still gives 1: its entries listed above hold only
        // identifiers, so the path makes no difference.
        EXPECT_EQ(Apply(file.file, "/elsewhere/CVD32", kRegistryCheck),
                  std::string(file.file) == "EMULATE.KEY" ? 1 : 0)
            << "the program's own entries name the program";
    }
    // The earlier classes carry no emulation of their own: that is the program's to set.
    EXPECT_EQ(Default(std::string(kEarlierGraphKey) + "\\TreatAs"), "<absent>");
    EXPECT_EQ(Default(std::string(kEarlierNotebookKey) + "\\AutoConvertTo"), "<absent>");

    // Removing all three leaves nothing of the program.
    for (const char* file : {"CVD4.KEY", "CVD32.KEY", "EMULATE.KEY"})
        EXPECT_EQ(Apply(file, kProgram, kRegistryRemove), 1) << file;
    // The CLSID key itself stays, because it is the common parent of all classes. Only the classes
    // under it go.
    EXPECT_EQ(SubKeys(""), std::vector<std::string>{"CLSID"});
    EXPECT_TRUE(SubKeys("CLSID").empty());
}

TEST_F(KeyFiles, EmulateGivesTheEarlierClassesAKeyForTheirEmulation) {
    // This call must come before the file is applied. The earlier class has no key yet, so there
    // is nowhere to record the emulation and the call fails; the same call succeeds once
    // EMULATE.KEY has been written.
    EXPECT_EQ(CoTreatAsClass(kEarlierGraphObjectClsid, kEmbeddedPageClsid), REGDB_E_CLASSNOTREG);
    ASSERT_EQ(Apply("EMULATE.KEY", kProgram, kRegistryWrite), 1);
    EXPECT_EQ(CoTreatAsClass(kEarlierGraphObjectClsid, kEmbeddedPageClsid), S_OK);
    EXPECT_EQ(CoTreatAsClass(kEarlierNotebookPageClsid, kNotebookPageClsid), S_OK);
}

// The entries are written by the servers here and by no key file, so a passing check shows that
// the two sources agree.
TEST_F(KeyFiles, TheServersOfAStartWriteWhatTheServerFileChecks) {
    win::SetProgramFolder("/opt/corvida");
    // The strings are separated by newlines and found by position, so the empty ones must stay.
    // The sixth is the program identifier, OstrelGraphicObject.2, and the seventh is its readable
    // name.
    Template graph("\nEmbedded Page\nCVD 4.0 Graph\n\n\nOstrelGraphicObject.2\nCorvida 4.0 Graph");
    Template notebook(
        "\nEmbedded Notebook Page\nCVD 4.0 Notebook\n\n.ONB\nOstrel.ONB.Page.2\nCorvida 4.0 Notebook");
    COleTemplateServer graphServer;
    COleTemplateServer notebookServer;
    // The template is connected first, because UpdateRegistry takes the identifier and names it
    // writes from the connected template.
    graphServer.ConnectTemplate(kEmbeddedPageClsid, &graph, FALSE);
    notebookServer.ConnectTemplate(kNotebookPageClsid, &notebook, FALSE);
    graphServer.UpdateRegistry(OAT_INPLACE_SERVER);
    notebookServer.UpdateRegistry(OAT_INPLACE_SERVER);

    // The script compares paths as text, so it is given the module's path in its short form, as
    // the servers register it, and not kProgram.
    CString program;
    AfxGetModuleShortFileName(nullptr, program);
    EXPECT_EQ(Apply("CVD32.KEY", program, kRegistryCheck), 1);
    // The server file names every key the servers wrote under their classes.
    EXPECT_EQ(Apply("CVD32.KEY", program, kRegistryRemove), 1);
    // A key the servers wrote under CLSID but the file does not name would be left over and show
    // up here.
    EXPECT_TRUE(SubKeys("CLSID").empty());
    EXPECT_EQ(Default("OstrelGraphicObject.2"), "<absent>");
    // The notebook's program identifier is the file type's, in the file type's file.
    EXPECT_EQ(Apply("CVD4.KEY", program, kRegistryRemove), 1);
    EXPECT_EQ(Default("Ostrel.ONB.Page.2"), "<absent>");
}

} // namespace
