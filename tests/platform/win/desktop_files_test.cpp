// A program's registration with the desktop in a data folder of the test's own: the desktop
// entry that desktop-file-validate accepts and whose Exec line GLib runs with the program's
// path intact, the MIME package whose names and content tests the desktop's own readers
// answer with, the icon in every size, and a removal that leaves the folder as it was.
#include "platform/win/desktop_files.h"

#include "desktop_testing.h"
#include "external_programs.h"
#include "services_fixture.h"

#include "platform/win/registry.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using desktop_test::Snapshot;

// A square with a circle: enough for the icon to have something to draw.
constexpr std::string_view kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<rect x="4" y="4" width="56" height="56" fill="#2a6aa8"/><circle cx="32" cy="32" r="16" fill="#e07b00"/></svg>)";

// A book file starts with bytes that need escaping (a zero, a backslash, a byte above 127) and
// holds the name "chapter" somewhere after them.
const std::string kBookSignature("\x89"
                                 "BK\0\\",
                                 5);

class DesktopFiles : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        win::ReloadRegistry();
        home_ = folder_ + "/data";
        config_ = folder_ + "/xdg-config";
        fs::create_directories(home_);
        fs::create_directories(config_);
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        program_ = folder_ + "/bin/plotter";
        registration_ = Registration(program_);
    }

    static win::DesktopRegistration Registration(const std::string& program) {
        win::MimeTypeInfo book{"application/x-example-book",
                               "Example book",
                               {"*.plotbook"},
                               "",
                               60,
                               {{kBookSignature, "0", {{"chapter", "8:64", {}}}}}};
        win::MimeTypeInfo sheet{"application/x-example-sheet",
                                "Example sheet",
                                {"*.plotsheet"},
                                "application/x-example-book",
                                50,
                                {}};
        return {"org.example.Plotter", "Plotter", "Plotting",
                "Plots of examples",   program,   "Science;Math;DataVisualization;",
                {book, sheet},         kIcon,     "Example.DesktopFiles"};
    }

    bool Register(std::string* failed = nullptr) { return win::RegisterDesktopFiles(registration_, failed); }
    bool Unregister(std::string* failed = nullptr) {
        return win::UnregisterDesktopFiles(registration_, failed);
    }

    std::string Home(const std::string& path) const { return home_ + "/" + path; }

    void Write(const std::string& path, const std::string& bytes) const {
        fs::create_directories(fs::path(Home(path)).parent_path());
        std::ofstream(Home(path), std::ios::binary) << bytes;
    }

    QProcessEnvironment Desktop(const std::string& desktop = "") const {
        return desktop_test::DesktopEnvironment(home_, config_, desktop);
    }

    std::string home_;
    std::string config_;
    std::string program_;
    win::DesktopRegistration registration_;
};

TEST_F(DesktopFiles, TheEntryNamesTheProgramItsIconAndTypesAndTheValidatorAcceptsIt) {
    ASSERT_TRUE(testing::HasProgram("desktop-file-validate"));
    ASSERT_TRUE(Register());
    const std::string entry = Home("applications/org.example.Plotter.desktop");
    const std::string text = desktop_test::ReadText(entry);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "Type"), "Application");
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "Name"), "Plotter");
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "Exec"), program_ + " %f");
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "TryExec"), program_);
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "Icon"), "org.example.Plotter");
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "Categories"), "Science;Math;DataVisualization;");
    EXPECT_EQ(desktop_test::DesktopEntryValue(text, "MimeType"),
              "application/x-example-book;application/x-example-sheet;");
    const desktop_test::Run validation =
        desktop_test::RunProgram({"desktop-file-validate", entry}, Desktop());
    EXPECT_EQ(validation.status, 0) << validation.out;
    EXPECT_EQ(validation.out, "");
}

// The Exec line, read back by GLib (gio launch), starts the program with its path and the file
// as they are, whatever characters the path holds; desktop-file-validate accepts each.
TEST_F(DesktopFiles, TheExecLineQuotesWhatThePathHolds) {
    ASSERT_TRUE(testing::HasProgram("gio"));
    ASSERT_TRUE(testing::HasProgram("desktop-file-validate"));
    struct Case {
        const char* folder;
        const char* exec; // with <P> for the test's folder
        // GLib looks for the program by the line's first word before it reads the field codes,
        // so it never finds a program whose path holds a '%' (written "%%" as the format says).
        bool launched;
    };
    const Case cases[] = {
        {"plain", "<P>/plain/run %f", true},
        {"with space", "\"<P>/with space/run\" %f", true},
        {"per%cent", "<P>/per%%cent/run %f", false},
        {"q\"u$o`te\\s", "\"<P>/q\\\\\"u\\\\$o\\\\`te\\\\\\\\s/run\" %f", true},
        {"it's (tab\t)", "\"<P>/it's (tab\\t)/run\" %f", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = folder_ + "/" + c.folder;
        fs::create_directories(folder);
        const std::string program = folder + "/run";
        // The program writes its own path and its argument to a file beside the test.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$1\" > '" << folder_ << "/ran'\n";
        fs::permissions(program, fs::perms::owner_all);
        fs::remove(folder_ + "/ran");
        const std::string entry = win::DesktopEntryText(Registration(program));
        std::string expected = c.exec;
        expected.replace(expected.find("<P>"), 3, folder_);
        EXPECT_EQ(desktop_test::DesktopEntryValue(entry, "Exec"), expected);

        const std::string file = folder_ + "/launch.desktop";
        std::ofstream(file) << entry;
        const desktop_test::Run validation =
            desktop_test::RunProgram({"desktop-file-validate", file}, Desktop());
        EXPECT_EQ(validation.status, 0) << validation.out;
        if (!c.launched)
            continue;
        const desktop_test::Run launch =
            desktop_test::RunProgram({"gio", "launch", file, folder_ + "/a b.plotbook"}, Desktop());
        ASSERT_EQ(launch.status, 0) << launch.out;
        // gio launch returns once the program started; the program ends at once.
        for (int tries = 0;
             tries < 600 && desktop_test::ReadText(folder_ + "/ran").find('\n') == std::string::npos; ++tries)
            ::usleep(50000);
        const std::string ran = desktop_test::ReadText(folder_ + "/ran");
        EXPECT_EQ(ran.substr(0, ran.find('\n')), program);
        EXPECT_EQ(ran.substr(ran.find('\n') + 1), folder_ + "/a b.plotbook\n");
    }
}

TEST_F(DesktopFiles, TheDesktopsReadersTellTheTypesByNameAndContentAndNameTheEntry) {
    for (const char* program :
         {"update-mime-database", "update-desktop-database", "xdg-mime", "mimetype", "gio"})
        ASSERT_TRUE(testing::HasProgram(program));
    ASSERT_TRUE(Register());
    // The indexes were rebuilt from what was written.
    EXPECT_TRUE(fs::exists(Home("mime/mime.cache")));
    EXPECT_TRUE(fs::exists(Home("mime/application/x-example-book.xml")));
    EXPECT_NE(desktop_test::ReadText(Home("applications/mimeinfo.cache"))
                  .find("application/x-example-book=org.example.Plotter.desktop;"),
              std::string::npos);

    Write("files/a.PLOTBOOK", "anything");
    Write("files/b.plotsheet", "anything");
    Write("files/c", kBookSignature + "..." + "chapter one");
    Write("files/d", kBookSignature + std::string(80, '.') + "chapter one"); // the name too far in
    Write("files/e", std::string("\x89"
                                 "BK\0/",
                                 5) +
                         "...chapter one"); // one byte of the signature off
    struct Case {
        const char* file;
        const char* type;
    };
    const Case cases[] = {
        {"a.PLOTBOOK", "application/x-example-book"},
        {"b.plotsheet", "application/x-example-sheet"},
        {"c", "application/x-example-book"},
        {"d", "application/octet-stream"},
        {"e", "application/octet-stream"},
    };
    for (const char* desktop : {"", "GNOME"}) {
        SCOPED_TRACE(*desktop ? desktop : "no desktop session");
        for (const Case& c : cases)
            EXPECT_EQ(
                desktop_test::XdgMime("filetype", Home(std::string("files/") + c.file), Desktop(desktop)),
                c.type)
                << c.file;
        EXPECT_EQ(desktop_test::XdgMime("default", "application/x-example-book", Desktop(desktop)),
                  "org.example.Plotter.desktop");
        EXPECT_EQ(desktop_test::XdgMime("default", "application/x-example-sheet", Desktop(desktop)),
                  "org.example.Plotter.desktop");
    }
}

TEST_F(DesktopFiles, TheIconIsDrawnInEverySizeOfTheTheme) {
    ASSERT_TRUE(Register());
    const std::vector<int> sizes = win::DesktopIconSizes();
    EXPECT_EQ(sizes, (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(
            QString::fromStdString(Home("icons/hicolor/" + name + "/apps/org.example.Plotter.png")));
        ASSERT_EQ(icon.size(), QSize(size, size));
        // The corner is outside the square and stays clear; the middle is the circle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(QColor(icon.pixel(size / 2, size / 2)), QColor("#e07b00"));
    }
    EXPECT_EQ(desktop_test::ReadText(Home("icons/hicolor/scalable/apps/org.example.Plotter.svg")), kIcon);
}

// A registration that is already there writes nothing again and leaves the indexes alone.
TEST_F(DesktopFiles, AnUnchangedRegistrationTouchesNothing) {
    ASSERT_TRUE(Register());
    std::map<std::string, fs::file_time_type> written;
    for (fs::recursive_directory_iterator it(home_), end; it != end; ++it)
        written[it->path().string()] = fs::last_write_time(it->path());
    const auto contents = Snapshot(home_);
    ASSERT_TRUE(Register());
    EXPECT_EQ(Snapshot(home_), contents);
    for (const auto& [path, time] : written)
        EXPECT_EQ(fs::last_write_time(path), time) << path;
}

// Removal leaves the data folder as registration found it, whatever it held before: nothing,
// another program's files and indexes, an empty folder of the icon theme.
TEST_F(DesktopFiles, RemovalLeavesTheFolderAsItWas) {
    for (const char* program : {"update-mime-database", "update-desktop-database"})
        ASSERT_TRUE(testing::HasProgram(program));
    const auto run = [&](const char* state) {
        SCOPED_TRACE(state);
        const auto before = Snapshot(home_);
        ASSERT_TRUE(Register());
        ASSERT_TRUE(Register());
        EXPECT_NE(Snapshot(home_), before);
        std::string failed;
        ASSERT_TRUE(Unregister(&failed)) << failed;
        EXPECT_EQ(Snapshot(home_), before);
        // Removing again finds nothing to take away.
        ASSERT_TRUE(Unregister());
        EXPECT_EQ(Snapshot(home_), before);
    };
    run("an empty folder");

    desktop_test::WriteAnotherProgramsEntry(home_);
    desktop_test::WriteAnotherProgramsPackage(home_);
    desktop_test::RebuildIndexes(home_);
    fs::create_directories(Home("icons/hicolor/48x48/apps"));
    run("another program's files and indexes");

    // The other program goes; its indexes stay, which hold nothing now.
    fs::remove(Home("applications/other.desktop"));
    fs::remove(Home("mime/packages/other.xml"));
    desktop_test::RebuildIndexes(home_);
    run("empty indexes of nobody's files");
}

// Another program that comes after registration keeps its files and the indexes it needs when
// the registration goes; the indexes then no longer name ours.
TEST_F(DesktopFiles, RemovalKeepsWhatAnotherProgramAddedSince) {
    ASSERT_TRUE(testing::HasProgram("update-mime-database"));
    ASSERT_TRUE(Register());
    desktop_test::WriteAnotherProgramsPackage(home_);
    desktop_test::RebuildIndexes(home_);
    ASSERT_TRUE(Unregister());
    EXPECT_TRUE(fs::exists(Home("mime/packages/other.xml")));
    const std::string globs = desktop_test::ReadText(Home("mime/globs2"));
    EXPECT_NE(globs.find("text/x-other:*.oth"), std::string::npos) << globs;
    EXPECT_EQ(globs.find("x-example"), std::string::npos) << globs;
    EXPECT_FALSE(fs::exists(Home("mime/application")));
    EXPECT_FALSE(fs::exists(Home("applications")));
    EXPECT_FALSE(fs::exists(Home("icons")));
}

// Without the desktop's index programs the files are still written, and removed again.
TEST_F(DesktopFiles, WithoutTheIndexProgramsOnlyTheFilesComeAndGo) {
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    ::setenv("PATH", (folder_ + "/no-programs").c_str(), 1);
    const bool registered = Register();
    const auto after = Snapshot(home_);
    const bool unregistered = Unregister();
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(registered);
    EXPECT_TRUE(after.count("applications/org.example.Plotter.desktop"));
    EXPECT_TRUE(after.count("mime/packages/org.example.Plotter.xml"));
    EXPECT_FALSE(after.count("mime/mime.cache"));
    EXPECT_FALSE(after.count("applications/mimeinfo.cache"));
    ASSERT_TRUE(unregistered);
    EXPECT_TRUE(Snapshot(home_).empty());
}

// A file in the way of a folder: the registration says which file it could not write.
TEST_F(DesktopFiles, WhatCannotBeWrittenIsNamed) {
    Write("applications", "not a folder");
    std::string failed;
    EXPECT_FALSE(Register(&failed));
    EXPECT_EQ(failed, Home("applications/org.example.Plotter.desktop"));
    // The file in the way stays.
    EXPECT_EQ(desktop_test::ReadText(Home("applications")), "not a folder");
}

TEST_F(DesktopFiles, TheDataFolderIsXdgDataHomeOrTheHomesShareFolder) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "/elsewhere/data", 1);
    EXPECT_EQ(win::DataHomeDirectory(), "/elsewhere/data");
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(win::DataHomeDirectory(), "/home/someone/.local/share");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(win::DataHomeDirectory(), "/home/someone/.local/share");
    ::setenv("HOME", savedHome.c_str(), 1);
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
}

} // namespace
