// Class factories and template servers: the program-wide list, registration, and the entries
// written into the registry tree for servers and automation objects.
#include "platform/classlib/doctempl.h"
#include "platform/classlib/ole_server.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "platform/win/registry.h"
#include "platform/win/scratch_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks what class factories and template servers write under the classes root and how they act
// as a group. A template supplies the names through its document strings, ConnectTemplate ties it
// to a class id, and UpdateRegistry writes or removes the keys, which are compared with
// ServerEntries(). Factories are on a program-wide list for as long as they exist, so the objects
// alive in a test are what RegisterAll, UpdateRegistryAll and RevokeAll work on. The fixture
// supplies a scratch configuration and a fixed program folder, which makes the expected paths
// predictable.
constexpr CLSID kGraphClsid{0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};
constexpr CLSID kAutomationClsid{
    0x6E73CA7F, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};
// The text forms must be kept in step with the ids above. Of the eight trailing bytes the first
// two make the group B59C and the other six the last group, 0000929132CE.
constexpr char kGraphKey[] = "CLSID\\{6E73CA00-CE63-11CF-B59C-0000929132CE}";
constexpr char kAutomationKey[] = "CLSID\\{6E73CA7F-CE63-11CF-B59C-0000929132CE}";
// The program as other programs start it: the program folder and this binary's name.
constexpr char kProgram[] = "/opt/corvida/platform_classlib_app_tests";

// A template with the document strings of the embedded graph page; no resources of its own.
class GraphTemplate : public CMultiDocTemplate {
public:
    // The document, frame and view classes are null because these tests read the template's
    // strings and open no document with it.
    GraphTemplate() : CMultiDocTemplate(0xEF01, nullptr, nullptr, nullptr) {
        // Fields are separated by "\n" and counted from 0: field 5 is the program identifier,
        // field 6 the type name that becomes the default value of the keys. The empty fields must
        // stay, or the later ones would shift.
        m_strDocStrings = "\nEmbedded Page\nCVD 4.0 Graph\n\n\nOstrelGraphicObject.2\nCorvida 4.0 Graph";
    }
};

class OleServer : public testing::WithScratchConfig<testing::Session> {
protected:
    void SetUp() override {
        WithScratchConfig::SetUp();
        win::SetProgramFolder("/opt/corvida");
    }
    void TearDown() override {
        // The folder is set for the whole program and would carry over into later tests; it is
        // undone before the base class, the reverse of SetUp.
        win::SetProgramFolder("");
        WithScratchConfig::TearDown();
    }

    // A missing key reads as "<absent>" and a key without a default value as "", so the tests can
    // tell the two apart.
    static std::string Default(const std::string& path) { return testing::ClassesRootDefault(path); }
    static void Set(const std::string& path, const std::string& value) {
        // A fatal failure leaves this helper but not the calling test, which runs on and is
        // reported as failed.
        ASSERT_NO_FATAL_FAILURE(testing::SetClassesRootDefault(path, value));
    }

    // The server entries of the graph class, key and default value ("" for a key without one).
    static std::vector<std::pair<std::string, std::string>> ServerEntries() {
        // MiscStatus is left out because it belongs to in-place servers alone; the tests check it
        // separately.
        const std::string c = kGraphKey;
        return {
            {"OstrelGraphicObject.2", "Corvida 4.0 Graph"},
            {"OstrelGraphicObject.2\\CLSID", "{6E73CA00-CE63-11CF-B59C-0000929132CE}"},
            {"OstrelGraphicObject.2\\Insertable", ""},
            {c, "Corvida 4.0 Graph"},
            {c + "\\ProgID", "OstrelGraphicObject.2"},
            {c + "\\LocalServer32", kProgram},
            {c + "\\InprocHandler32", "ole32.dll"},
            {c + "\\Insertable", ""},
            {c + "\\Verb\\0", "&Edit,0,2"},
            {c + "\\Verb\\1", "&Open,0,2"},
        };
    }
};

TEST_F(OleServer, TheProgramAsOtherProgramsStartIt) {
    CString path;
    // A null module and the program's own module both name the program: the folder from SetUp plus
    // the name of this binary, so renaming the test binary means changing kProgram.
    AfxGetModuleShortFileName(nullptr, path);
    EXPECT_EQ(path.str(), kProgram);
    AfxGetModuleShortFileName(win::ProgramModule(), path);
    EXPECT_EQ(path.str(), kProgram);
}

TEST_F(OleServer, ConnectedTemplateServerWritesTheInPlaceServerEntries) {
    // Declared before the server, which keeps a pointer to it; locals are destroyed in reverse
    // order, so the template outlives the server.
    GraphTemplate graphTemplate;
    COleTemplateServer server;
    server.ConnectTemplate(kGraphClsid, &graphTemplate, FALSE);
    EXPECT_EQ(server.GetClassID(), kGraphClsid);
    EXPECT_STREQ(server.GetProgID(), "OstrelGraphicObject.2");
    EXPECT_EQ(server.GetDocTemplate(), &graphTemplate);
    EXPECT_FALSE(server.IsMultiInstance());

    server.UpdateRegistry(OAT_INPLACE_SERVER);
    for (const auto& [key, value] : ServerEntries())
        EXPECT_EQ(Default(key), value) << key;
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\MiscStatus"), "32");

    // A plain server has no in-place status; rewriting replaces values that changed.
    Set(std::string(kGraphKey) + "\\LocalServer32", "/elsewhere/CVD32");
    COleTemplateServer plain;
    plain.ConnectTemplate(kGraphClsid, &graphTemplate, TRUE);
    // The in-place server above wrote this key. It is removed first, since otherwise the old "32"
    // could still be found when the plain server is checked for writing none.
    ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, (std::string(kGraphKey) + "\\MiscStatus").c_str()),
              ERROR_SUCCESS);
    plain.UpdateRegistry(OAT_SERVER);
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\LocalServer32"), kProgram);
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\MiscStatus"), "<absent>");
    EXPECT_TRUE(plain.IsMultiInstance());
}

TEST_F(OleServer, RemovingTheEntriesLeavesTheKeysOfOthers) {
    GraphTemplate graphTemplate;
    COleTemplateServer server;
    server.ConnectTemplate(kGraphClsid, &graphTemplate, FALSE);
    server.UpdateRegistry(OAT_INPLACE_SERVER);
    // A key that the server did not write, placed under its program identifier to see whether
    // removal spares it.
    Set("OstrelGraphicObject.2\\shell\\open\\command", "/opt/corvida/CVD32 \"%1\"");

    // A BOOL picks a different overload from the OAT_ values: FALSE takes the entries out, TRUE
    // writes them.
    EXPECT_TRUE(server.UpdateRegistry(FALSE));
    EXPECT_EQ(Default(kGraphKey), "<absent>") << "the class key goes with everything under it";
    EXPECT_EQ(Default("OstrelGraphicObject.2\\CLSID"), "<absent>");
    EXPECT_EQ(Default("OstrelGraphicObject.2\\Insertable"), "<absent>");
    EXPECT_EQ(Default("OstrelGraphicObject.2\\shell\\open\\command"), "/opt/corvida/CVD32 \"%1\"");
    EXPECT_EQ(Default("OstrelGraphicObject.2"), "Corvida 4.0 Graph") << "it still holds another key";

    // Writing again through the overload of the list writes the kind written last.
    EXPECT_TRUE(server.UpdateRegistry(TRUE));
    // This value comes with the in-place kind, so its return shows that the kind was remembered
    // across the removal.
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\MiscStatus"), "32");
}

TEST_F(OleServer, RegisterAllAndUpdateRegistryAllTakeEveryFactoryWithAClassId) {
    GraphTemplate graphTemplate;
    COleTemplateServer unconnected;
    COleTemplateServer server;
    server.ConnectTemplate(kGraphClsid, &graphTemplate, FALSE);
    COleObjectFactory automation(kAutomationClsid, nullptr, TRUE, "Corvida.Automation");
    // Like the unconnected server, this factory has no class id to register under; the null id
    // makes the calls over the list pass it by.
    COleObjectFactory internal(CLSID_NULL, nullptr, FALSE, "Corvida.Internal");

    // TRUE although two of the four factories cannot be registered: being skipped is not a
    // failure. Asked directly, the unconnected server answers FALSE below.
    EXPECT_TRUE(COleObjectFactory::RegisterAll());
    EXPECT_TRUE(server.IsRegistered());
    EXPECT_TRUE(automation.IsRegistered());
    EXPECT_FALSE(unconnected.IsRegistered());
    EXPECT_FALSE(internal.IsRegistered());
    EXPECT_FALSE(unconnected.Register());

    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());
    for (const auto& [key, value] : ServerEntries())
        EXPECT_EQ(Default(key), value) << key;
    // An automation object: its program identifier is its type name, and it is no server.
    EXPECT_EQ(Default("Corvida.Automation"), "Corvida.Automation");
    EXPECT_EQ(Default("Corvida.Automation\\CLSID"), "{6E73CA7F-CE63-11CF-B59C-0000929132CE}");
    EXPECT_EQ(Default(kAutomationKey), "Corvida.Automation");
    EXPECT_EQ(Default(std::string(kAutomationKey) + "\\ProgID"), "Corvida.Automation");
    EXPECT_EQ(Default(std::string(kAutomationKey) + "\\LocalServer32"), kProgram);
    // LocalServer32 is written for automation objects too; these four sub-keys are what sets a
    // document server apart.
    for (const char* serverOnly : {"\\InprocHandler32", "\\Insertable", "\\Verb", "\\MiscStatus"})
        EXPECT_EQ(Default(std::string(kAutomationKey) + serverOnly), "<absent>") << serverOnly;
    EXPECT_EQ(Default("Corvida.Automation\\Insertable"), "<absent>");
    EXPECT_EQ(Default("Corvida.Internal"), "<absent>");

    COleObjectFactory::RevokeAll();
    EXPECT_FALSE(server.IsRegistered());
    EXPECT_FALSE(automation.IsRegistered());

    // Revoked factories are still on the list, so their entries can be removed after RevokeAll.
    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
    EXPECT_EQ(Default(kGraphKey), "<absent>");
    // The whole key goes, since nothing else was stored under it.
    EXPECT_EQ(Default("Corvida.Automation"), "<absent>");
}

TEST_F(OleServer, AFactoryLeavesTheListWhenItGoes) {
    { COleObjectFactory gone(kAutomationClsid, nullptr, FALSE, "Corvida.Automation"); }
    // The factory was destroyed at the end of the block above; if it were still listed, this walk
    // would follow a dangling pointer. An empty list counts as success.
    EXPECT_TRUE(COleObjectFactory::RegisterAll());
    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll());
    EXPECT_EQ(Default("Corvida.Automation"), "<absent>");
}

TEST_F(OleServer, AServerWithoutATemplateOrRegistryNamesWritesNothing) {
    COleTemplateServer unconnected;
    EXPECT_FALSE(unconnected.UpdateRegistry(TRUE));

    CMultiDocTemplate nameless(0xEF02, nullptr, nullptr, nullptr);
    // Six separators give seven fields, and fields 3 to 6 are empty, so there is no program
    // identifier or type name to register.
    nameless.m_strDocStrings = "\nColStat \nColumn Statistics\n\n\n\n";
    COleTemplateServer server;
    server.ConnectTemplate(kGraphClsid, &nameless, FALSE);
    EXPECT_FALSE(server.UpdateRegistry(TRUE));
    // The class id alone is not enough: the names are missing, and not even the class key is
    // begun.
    EXPECT_EQ(Default(kGraphKey), "<absent>");
}

} // namespace
