// Starting the program with "/REGSERVER" or "/UNREGSERVER": the key files beside the program
// install or remove its registry entries, other software's entries are kept and given back,
// the earlier version's classes are treated as the current ones, the desktop learns the
// program and its files or forgets them again, and the program ends without a window and
// without starting an engine.
#include "class_keys.h"
#include "desktop_testing.h"
#include "external_programs.h"
#include "platform/win/scratch_config.h"
#include "recording_engines.h"

#include "app/class_ids.h"
#include "app/cvd_notebook_app.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/treat_as.h"
#include "platform/ui/message_box.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/session.h"
#include "util/registry_script.h"

#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::kEarlierGraphKey;
using testing::kEarlierNotebookKey;
using testing::kGraphKey;
using testing::kNotebookKey;
constexpr char kGraph[] = "{6E73CA00-CE63-11CF-B59C-0000929132CE}";
constexpr char kNotebook[] = "{6E73CA01-CE63-11CF-B59C-0000929132CE}";
// A class of another program.
constexpr CLSID kForeignClsid{0x00020820, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr char kForeign[] = "{00020820-0000-0000-C000-000000000046}";

constexpr const char* kKeyFileNames[] = {"CVD4.KEY", "CVD32.KEY", "EMULATE.KEY"};
constexpr const char* kBackupKeys[] = {"CVD4.KeyBackup", "CVD4.32KeyBackup", "CVD4.EmulateKeyBackup"};

class Registration : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        config_.emplace();
        ASSERT_TRUE(config_->made());
        folder = MakeFolder("corvida-registration-program");
        const char* data = std::getenv("CORVIDA_TEST_DATA");
        ASSERT_NE(data, nullptr);
        const auto keys = std::filesystem::path(data).parent_path().parent_path() / "resources" / "keys";
        for (const char* name : kKeyFileNames)
            std::filesystem::copy_file(keys / name, std::filesystem::path(folder) / name);
        program = folder + "/app_scenarios_tests";
        // The desktop's folders: the data folder the program registers in, and a configuration
        // folder of the desktop's own.
        dataHome = MakeFolder("corvida-registration-data");
        desktopConfig_ = MakeFolder("corvida-registration-xdg-config");
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        app_test::engineJournal().clear();
        engines_ = std::make_unique<app_test::RecordingEngines>();
    }
    void TearDown() override {
        session.reset();
        engines_.reset();
        win::SetProgramFolder("");
        config_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove_all(dataHome, ignored);
        std::filesystem::remove_all(desktopConfig_, ignored);
        testing::Session::TearDown();
    }

    static std::string MakeFolder(const std::string& stem) {
        std::string path = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        EXPECT_NE(::mkdtemp(path.data()), nullptr);
        return path;
    }

    // Runs the program with the arguments; it must end in its start-up without asking an
    // engine anything (the recording engines see every call, so one started and ended shows).
    void Run(std::vector<std::string> arguments) {
        session = std::make_unique<testing::AppSession>(std::move(arguments), folder);
        EXPECT_FALSE(session->started());
        EXPECT_TRUE(app_test::engineJournal().empty()) << ::testing::PrintToString(app_test::engineJournal());
    }

    // The state a registration leaves: each key file saved and written, the earlier classes
    // treated as the current ones.
    void Registered() {
        const LPCSTR parameters[] = {program.c_str(), nullptr};
        for (std::size_t i = 0; i < std::size(kKeyFileNames); ++i) {
            const std::string path = folder + "/" + kKeyFileNames[i];
            ASSERT_EQ(ApplyRegistryScript(path.c_str(), parameters, kRegistrySave, kBackupKeys[i]), 1);
            ASSERT_EQ(ApplyRegistryScript(path.c_str(), parameters, kRegistryWrite, kBackupKeys[i]), 1);
        }
        ASSERT_EQ(CoTreatAsClass(kEarlierGraphObjectClsid, kEmbeddedPageClsid), S_OK);
        ASSERT_EQ(CoTreatAsClass(kEarlierNotebookPageClsid, kNotebookPageClsid), S_OK);
    }

    static std::string Default(const std::string& path) { return testing::ClassesRootDefault(path); }
    static void Set(const std::string& path, const std::string& value) {
        ASSERT_NO_FATAL_FAILURE(testing::SetClassesRootDefault(path, value));
    }
    static std::string Embedding(const char* key) {
        char buffer[100];
        GetProfileString("embedding", key, "<absent>", buffer, sizeof buffer);
        return buffer;
    }

    // The desktop as xdg-utils sees it: no desktop session ("") or GNOME's.
    QProcessEnvironment Desktop(const std::string& desktop = "") const {
        return desktop_test::DesktopEnvironment(dataHome, desktopConfig_, desktop);
    }
    std::string Data(const std::string& path) const { return dataHome + "/" + path; }

    std::string folder;
    std::string program;
    std::string dataHome;
    std::unique_ptr<testing::AppSession> session;

private:
    std::optional<testing::ScratchConfig> config_;
    std::string desktopConfig_;
    std::unique_ptr<app_test::RecordingEngines> engines_;
};

TEST_F(Registration, RegisterWritesTheEntriesKeepsOthersAndSetsTheEmulation) {
    // Another program owns the extension; an emulation of a current class is stale.
    Set(".ONB", "Other.Notes");
    Set(kGraphKey, "Stale Graph");
    Set(std::string(kGraphKey) + "\\TreatAs", kForeign);

    Run({"/REGSERVER"});
    EXPECT_TRUE(ui.questions().empty());

    EXPECT_EQ(Default(".ONB"), "Ostrel.ONB.Page.2");
    EXPECT_EQ(Default("Ostrel.ONB.Page.2"), "Corvida 4.0 Notebook");
    EXPECT_EQ(Default("Ostrel.ONB.Page.2\\shell\\open\\command"), program + " \"%1\"");
    EXPECT_EQ(Default("OstrelGraphicObject.2\\CLSID"), kGraph);
    EXPECT_EQ(Default(kGraphKey), "Corvida 4.0 Graph");
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\LocalServer32"), program);
    EXPECT_EQ(Default(std::string(kNotebookKey) + "\\ProgID"), "Ostrel.ONB.Page.2");
    EXPECT_EQ(Default(std::string(kNotebookKey) + "\\LocalServer32"), program);
    // What was there before is kept under the backup keys.
    EXPECT_EQ(Default("CVD4.KeyBackup\\.ONB"), "Other.Notes");
    EXPECT_EQ(Default(std::string("CVD4.32KeyBackup\\") + kGraphKey), "Stale Graph");
    EXPECT_EQ(Default("CVD4.EmulateKeyBackup"), "");
    // The earlier classes open as the current ones; the current classes emulate nothing.
    EXPECT_EQ(Default(std::string(kEarlierGraphKey) + "\\TreatAs"), kGraph);
    EXPECT_EQ(Default(std::string(kEarlierNotebookKey) + "\\TreatAs"), kNotebook);
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\TreatAs"), "<absent>");
}

TEST_F(Registration, UnregisterRemovesTheEntriesAndGivesBackWhatWasThere) {
    Set(".ONB", "Other.Notes");
    Registered();
    for (const char* key : {"Ostrel.ONB.Page.1", "Ostrel.ONB.Page.2", "OstrelGraphicObject.1",
                            "OstrelGraphicObject.2", "Other.Object"})
        ASSERT_TRUE(WriteProfileStringA("embedding", key, "x.exe,,picture"));

    Run({"-UnRegServer"});
    EXPECT_TRUE(ui.questions().empty());

    EXPECT_EQ(Default(".ONB"), "Other.Notes");
    for (const char* key :
         {"Ostrel.ONB.Page.2", "OstrelGraphicObject.2", "Ostrel.ONB.Page.1", "OstrelGraphicObject.1",
          kGraphKey, kNotebookKey, kEarlierGraphKey, kEarlierNotebookKey, "CVD4.KeyBackup",
          "CVD4.32KeyBackup", "CVD4.EmulateKeyBackup"})
        EXPECT_EQ(Default(key), "<absent>") << key;
    for (const char* key :
         {"Ostrel.ONB.Page.1", "Ostrel.ONB.Page.2", "OstrelGraphicObject.1", "OstrelGraphicObject.2"})
        EXPECT_EQ(Embedding(key), "<absent>") << key;
    EXPECT_EQ(Embedding("Other.Object"), "x.exe,,picture");
}

TEST_F(Registration, WithBothSwitchesTheProgramUnregisters) {
    Registered();
    Run({"/REGSERVER", "/UNREGSERVER"});
    EXPECT_EQ(Default(".ONB"), "<absent>");
    EXPECT_EQ(Default(kGraphKey), "<absent>");
    EXPECT_EQ(Default(std::string(kEarlierGraphKey) + "\\TreatAs"), "<absent>");
}

TEST_F(Registration, AMissingFirstKeyFileStopsTheRegistration) {
    std::filesystem::remove(std::filesystem::path(folder) / "CVD4.KEY");
    // The earlier classes are registered, so an emulation could be set if the program went on.
    Set(kEarlierGraphKey, "Corvida Graph (earlier version)");
    ui.expectMessageBox("Unable to add Corvida to the sytem registry.  " + folder +
                            "/CVD4.KEY is either missing or invalid.",
                        [](const ui::MessageBoxRequest&) {
                            // Nothing of the program has started while the box is up.
                            EXPECT_TRUE(app_test::engineJournal().empty());
                            EXPECT_TRUE(win::LiveWindows().empty());
                            return IDOK;
                        });
    Run({"/regserver"});
    ASSERT_EQ(ui.questions().size(), 1u);
    // The OK button alone; the program asks for no icon (the class library's boxes then take
    // their exclamation mark).
    EXPECT_EQ(ui.questions()[0].style & MB_TYPEMASK, MB_OK);

    EXPECT_EQ(Default("OstrelGraphicObject.2"), "<absent>");
    EXPECT_EQ(Default(kGraphKey), "<absent>");
    EXPECT_EQ(Default(std::string(kEarlierNotebookKey) + "\\ProgID"), "<absent>");
    EXPECT_EQ(Default(std::string(kEarlierGraphKey) + "\\TreatAs"), "<absent>");
    for (const char* backup : kBackupKeys)
        EXPECT_EQ(Default(backup), "<absent>") << backup;
}

TEST_F(Registration, UnregisteringSkipsAMissingKeyFileSilently) {
    Registered();
    std::filesystem::remove(std::filesystem::path(folder) / "CVD32.KEY");
    Run({"/UNREGSERVER"});
    EXPECT_TRUE(ui.questions().empty());
    // The files before and after it are processed; its own entries stay.
    EXPECT_EQ(Default(".ONB"), "<absent>");
    EXPECT_EQ(Default(kEarlierNotebookKey), "<absent>");
    EXPECT_EQ(Default(std::string(kGraphKey) + "\\LocalServer32"), program);
    EXPECT_EQ(Default("CVD4.32KeyBackup"), "");
}

TEST_F(Registration, UnregisteringLeavesAnotherProgramsEmulationAlone) {
    Registered();
    // Another program has taken over the earlier graph object.
    ASSERT_EQ(CoTreatAsClass(kEarlierGraphObjectClsid, kForeignClsid), S_OK);
    Run({"/UNREGSERVER"});
    EXPECT_EQ(Default(std::string(kEarlierGraphKey) + "\\TreatAs"), kForeign);
    EXPECT_EQ(Default(std::string(kEarlierNotebookKey) + "\\TreatAs"), "<absent>");
    EXPECT_EQ(Default(kEarlierNotebookKey), "<absent>");
}

TEST_F(Registration, AStartWritesTheServerEntriesTheServerFileNames) {
    // So that removing the registration later finds every server entry an ordinary start wrote.
    session = std::make_unique<testing::AppSession>(std::vector<std::string>{"/dde"}, folder);
    ASSERT_TRUE(session->started());
    session->close();
    const LPCSTR parameters[] = {program.c_str(), nullptr};
    EXPECT_EQ(ApplyRegistryScript((folder + "/CVD32.KEY").c_str(), parameters, kRegistryCheck, nullptr), 1);
    EXPECT_EQ(ApplyRegistryScript((folder + "/CVD32.KEY").c_str(), parameters, kRegistryRemove, nullptr), 1);
    EXPECT_EQ(Default(kGraphKey), "<absent>");
    EXPECT_EQ(Default(kNotebookKey), "<absent>");
}

TEST_F(Registration, EntriesWrittenWithoutABackupAreRemovedWithoutComplaint) {
    // A start of the program wrote the server entries; no registration ever saved anything.
    const LPCSTR parameters[] = {program.c_str(), nullptr};
    ASSERT_EQ(ApplyRegistryScript((folder + "/CVD32.KEY").c_str(), parameters, kRegistryWrite, nullptr), 1);
    Run({"/UNREGSERVER"});
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(Default(kGraphKey), "<absent>");
    EXPECT_EQ(Default("OstrelGraphicObject.2"), "<absent>");
}

} // namespace

namespace {

// An ordinary start leaves the registration of the notebook file type as the key file wrote
// it, so that removing the registration later still recognises it as the program's.
TEST_F(Registration, AnOrdinaryStartKeepsTheFileTypeAsTheKeyFileWroteIt) {
    // As the installed program: CVD32 in the program folder.
    const std::string installed = folder + "/CVD32";
    const LPCSTR parameters[] = {installed.c_str(), nullptr};
    ASSERT_EQ(ApplyRegistryScript((folder + "/CVD4.KEY").c_str(), parameters, kRegistryWrite, nullptr), 1);
    session = std::make_unique<testing::AppSession>(std::vector<std::string>{"/dde"}, folder);
    ASSERT_TRUE(session->started());
    session->close();
    EXPECT_EQ(ApplyRegistryScript((folder + "/CVD4.KEY").c_str(), parameters, kRegistryCheck, nullptr), 1);
    EXPECT_EQ(Default("OstrelGraphicObject.2\\shell\\open\\command"), "<absent>");
}

} // namespace

namespace {

constexpr char kNotebookType[] = "application/x-corvida-notebook";
constexpr char kTemplateType[] = "application/x-corvida-notebook-template";
constexpr char kLibraryType[] = "application/x-corvida-regression-library";
constexpr char kPageType[] = "application/x-corvida-page";

TEST_F(Registration, RegisteringTellsTheDesktopTheProgramAndItsFiles) {
    for (const char* needed : {"desktop-file-validate", "update-desktop-database", "update-mime-database",
                               "xdg-mime", "mimetype", "gio"})
        ASSERT_TRUE(testing::HasProgram(needed));
    Run({"/REGSERVER"});
    EXPECT_TRUE(ui.questions().empty());

    // The desktop entry: CVD32 with the file, in the desktop's menus, for the program's files.
    const std::string entryPath = Data("applications/corvida.desktop");
    const std::string entry = desktop_test::ReadText(entryPath);
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Name"), "Corvida");
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Exec"), program + " %f");
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Icon"), "corvida");
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Categories"), "Science;Math;DataVisualization;");
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "MimeType"),
              std::string(kNotebookType) + ";" + kTemplateType + ";" + kLibraryType + ";" + kPageType + ";");
    const desktop_test::Run validation =
        desktop_test::RunProgram({"desktop-file-validate", entryPath}, Desktop());
    EXPECT_EQ(validation.status, 0) << validation.out;
    EXPECT_EQ(validation.out, "");

    // The program's icon in each size of the icon theme, drawn from its artwork.
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(desktop_test::ReadText(Data("icons/hicolor/scalable/apps/corvida.svg")),
              desktop_test::ReadText(std::string(data) + "/../../resources/images/cvd32.svg"));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(QString::fromStdString(Data("icons/hicolor/" + name + "/apps/corvida.png")));
        EXPECT_EQ(icon.size(), QSize(size, size)) << name;
        // The band of the artwork runs across the foot of the icon.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size * 7 / 8)), 255) << name;
        EXPECT_LT(qBlue(icon.pixel(size / 2, size * 7 / 8)), 200) << name;
    }

    // Files of each kind, named as a user names them and without their extensions.
    namespace fs = std::filesystem;
    const fs::path samples = fs::path(data) / "fuzz";
    const std::string files = Data("files");
    fs::create_directories(files);
    for (const char* name : {"Notebook.ONB", "notebook", "TEMPLATE.ONT"})
        fs::copy_file(samples / "notebook_loader" / "current.onb", files + "/" + name);
    fs::copy_file(samples / "notebook_loader" / "older6.onb", files + "/older");
    fs::copy_file(CORVIDA_FIT_LIBRARY, files + "/STANDARD.OFL");
    fs::copy_file(samples / "page_file" / "page.cvp", files + "/Page.cvp");
    fs::copy_file(samples / "page_file" / "page.cvp", files + "/page");
    fs::copy_file(fs::path(data) / "xls" / "run.xls", files + "/workbook");
    struct Case {
        const char* file;
        const char* type; // null: none of the program's
    };
    const Case cases[] = {
        {"Notebook.ONB", kNotebookType},
        {"notebook", kNotebookType},
        {"older", kNotebookType},
        {"TEMPLATE.ONT", kTemplateType},
        {"STANDARD.OFL", kLibraryType},
        {"Page.cvp", kPageType},
        {"page", kPageType},
        {"workbook", nullptr},
    };
    for (const char* desktop : {"", "GNOME"}) {
        SCOPED_TRACE(*desktop ? desktop : "no desktop session");
        for (const Case& c : cases) {
            const std::string type =
                desktop_test::XdgMime("filetype", files + "/" + c.file, Desktop(desktop));
            if (c.type)
                EXPECT_EQ(type, c.type) << c.file;
            else
                EXPECT_THAT(type, ::testing::Not(::testing::HasSubstr("corvida"))) << c.file;
        }
        for (const char* type : {kNotebookType, kTemplateType, kLibraryType, kPageType})
            EXPECT_EQ(desktop_test::XdgMime("default", type, Desktop(desktop)), "corvida.desktop") << type;
    }
}

TEST_F(Registration, UnregisteringTakesTheDesktopFilesAwayAndNothingElse) {
    // Another program's desktop entry and MIME package, with the indexes built over them, and
    // an empty folder of the icon theme.
    desktop_test::WriteAnotherProgramsEntry(dataHome);
    desktop_test::WriteAnotherProgramsPackage(dataHome);
    desktop_test::RebuildIndexes(dataHome);
    std::filesystem::create_directories(Data("icons/hicolor/48x48/apps"));
    const auto before = desktop_test::Snapshot(dataHome);
    // A registration as "/REGSERVER" makes it, with the program where the test runs.
    ASSERT_TRUE(GetCVDNotebookApp()->UpdateDesktopRegistration(FALSE, TRUE));
    ASSERT_TRUE(std::filesystem::exists(Data("applications/corvida.desktop")));
    ASSERT_NE(desktop_test::Snapshot(dataHome), before);

    Run({"/UNREGSERVER"});
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(desktop_test::Snapshot(dataHome), before);
    EXPECT_EQ(desktop_test::XdgMime("default", "text/x-other", Desktop()), "other.desktop");
}

TEST_F(Registration, AnOrdinaryStartRegistersWithTheDesktopToo) {
    session = std::make_unique<testing::AppSession>(std::vector<std::string>{"/dde"}, folder);
    ASSERT_TRUE(session->started());
    session->close();
    const std::string entry = desktop_test::ReadText(Data("applications/corvida.desktop"));
    EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Exec"), program + " %f");
    EXPECT_TRUE(std::filesystem::exists(Data("mime/packages/corvida.xml")));
}

TEST_F(Registration, ADesktopFileThatCannotBeWrittenIsReported) {
    // A file stands where the folder of desktop entries belongs.
    std::ofstream(Data("applications")) << "in the way";
    ui.expectMessageBox("Unable to add Corvida to the desktop.  " + Data("applications/corvida.desktop") +
                            " cannot be written.",
                        IDOK);
    Run({"/REGSERVER"});
    ASSERT_EQ(ui.questions().size(), 1u);
    // The registry entries were written before.
    EXPECT_EQ(Default(".ONB"), "Ostrel.ONB.Page.2");
    EXPECT_EQ(desktop_test::ReadText(Data("applications")), "in the way");
}

TEST_F(Registration, ADesktopFileThatCannotBeRemovedIsReported) {
    ASSERT_TRUE(GetCVDNotebookApp()->UpdateDesktopRegistration(FALSE, TRUE));
    // A folder with something in it stands where the desktop entry was.
    const std::string entry = Data("applications/corvida.desktop");
    std::filesystem::remove(entry);
    std::filesystem::create_directories(entry + "/inside");
    ui.expectMessageBox("Unable to remove Corvida from the desktop.  " + entry + " cannot be removed.", IDOK);
    Run({"/UNREGSERVER"});
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(entry + "/inside"));
}

} // namespace
