// Opening a notebook from the desktop: after "CVD32 /REGSERVER" the desktop names the
// notebook's type and Corvida's desktop entry for it, and xdg-open, as a file manager's
// double-click, starts CVD32 on the notebook, which opens it. "/UNREGSERVER" then leaves the
// data folder empty again.
#include "desktop_testing.h"
#include "external_programs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file of /proc: empty when its process ended while it was read (the read then fails with
// "No such process").
std::string ProcessText(const fs::path& path) {
    try {
        return desktop_test::ReadText(path);
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// The processes of the session: their command lines by process id.
std::map<pid_t, std::vector<std::string>> SessionProcesses(pid_t session) {
    std::map<pid_t, std::vector<std::string>> found;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The fields after the command's name in parentheses: state, parent, group, session.
        const std::string stat = ProcessText(it->path() / "stat");
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state;
        pid_t parent = 0, group = 0, sid = 0;
        if (!(fields >> state >> parent >> group >> sid) || sid != session)
            continue;
        std::vector<std::string> arguments;
        const std::string line = ProcessText(it->path() / "cmdline");
        for (std::size_t start = 0; start < line.size();) {
            const std::size_t end = line.find('\0', start);
            arguments.push_back(line.substr(start, end - start));
            start = end == std::string::npos ? line.size() : end + 1;
        }
        found[static_cast<pid_t>(std::stoi(name))] = arguments;
    }
    return found;
}

TEST(DesktopOpen, XdgOpenStartsTheProgramOnTheNotebook) {
    for (const char* needed :
         {"xdg-open", "xdg-mime", "mimetype", "update-mime-database", "update-desktop-database"})
        ASSERT_TRUE(testing::HasProgram(needed));
    std::string folder = (fs::temp_directory_path() / "corvida-desktop-open-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string dataHome = folder + "/data";
    fs::create_directories(dataHome);
    fs::create_directories(folder + "/xdg-config");
    QProcessEnvironment environment = desktop_test::DesktopEnvironment(dataHome, folder + "/xdg-config");
    environment.insert("CORVIDA_CONFIG", QString::fromStdString(folder + "/config"));
    const std::string program = fs::canonical(CORVIDA_PROGRAM).string();

    // A notebook the program wrote: the build's fit library under a notebook's name.
    const std::string notebook = folder + "/Notebook.ONB";
    fs::copy_file(CORVIDA_FIT_LIBRARY, notebook);

    const desktop_test::Run registration = desktop_test::RunProgram({program, "/REGSERVER"}, environment);
    ASSERT_EQ(registration.status, 0) << registration.out;
    EXPECT_EQ(desktop_test::XdgMime("filetype", notebook, environment), "application/x-corvida-notebook");
    EXPECT_EQ(desktop_test::XdgMime("default", "application/x-corvida-notebook", environment),
              "corvida.desktop");

    // xdg-open runs in a session of its own, so that what it starts can be found and ended.
    QProcess open;
    open.setProcessEnvironment(environment);
    open.setWorkingDirectory(QString::fromStdString(folder));
    open.setProcessChannelMode(QProcess::MergedChannels);
    open.setChildProcessModifier([] { ::setsid(); });
    open.start("xdg-open", {QString::fromStdString(notebook)});
    ASSERT_TRUE(open.waitForStarted(30000));
    const auto session = static_cast<pid_t>(open.processId());

    // The program opens the notebook: it locks it with the sidecar file beside it.
    const std::string lock = folder + "/.Notebook.ONB.lock";
    bool started = false;
    for (int tries = 0; tries < 2400 && !(started && fs::exists(lock)); ++tries) {
        for (const auto& [pid, arguments] : SessionProcesses(session)) {
            std::error_code error;
            if (fs::canonical(fs::path("/proc") / std::to_string(pid) / "exe", error) == program && !error)
                started = started || arguments == std::vector<std::string>{program, notebook};
        }
        if (open.state() == QProcess::NotRunning)
            break;
        ::usleep(50000);
    }
    EXPECT_TRUE(started) << "CVD32 was not started with the notebook; xdg-open said: "
                         << open.readAll().toStdString();
    EXPECT_TRUE(fs::exists(lock)) << "the notebook was not opened";

    ::kill(-session, SIGTERM);
    EXPECT_TRUE(open.waitForFinished(60000));

    const desktop_test::Run removal = desktop_test::RunProgram({program, "/UNREGSERVER"}, environment);
    EXPECT_EQ(removal.status, 0) << removal.out;
    EXPECT_TRUE(desktop_test::Snapshot(dataHome).empty());
    fs::remove_all(folder);
}

} // namespace
