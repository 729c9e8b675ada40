#pragma once
// Helpers of the tests of the desktop registration: what a data folder holds, and the desktop's
// own programs (xdg-mime, desktop-file-validate) run on it as a desktop would run them.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace desktop_test {

// Every file and folder under the folder by relative path: a folder as "<folder>", a file by
// its bytes, a symbolic link by "-> target".
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = fs::relative(it->path(), folder).generic_string();
        if (it->is_symlink())
            contents[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            contents[name] = "<folder>";
        else {
            std::ifstream in(it->path(), std::ios::binary);
            contents[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return contents;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Run {
    int status = -1;
    std::string out; // standard output and error together
};

// The desktop a program of the desktop sees: the data folder, a configuration folder of its
// own (so the user's choices of programs do not answer), and, for desktop "", no desktop
// session at all, so xdg-utils takes its generic way; "GNOME" makes it ask GLib.
inline QProcessEnvironment DesktopEnvironment(const std::string& dataHome, const std::string& configHome,
                                              const std::string& desktop = "") {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                             "XDG_MENU_PREFIX", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "BROWSER"})
        environment.remove(name);
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dataHome));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome));
    if (!desktop.empty())
        environment.insert("XDG_CURRENT_DESKTOP", QString::fromStdString(desktop));
    return environment;
}

// Runs the program to its end; a program that does not start or end fails the test.
inline Run RunProgram(const std::vector<std::string>& command, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);
    process.start(QString::fromStdString(command.front()), arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << command.front() << " did not finish";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAll().toStdString();
    return run;
}

// The answer of "xdg-mime query <what> <subject>", without its line end.
inline std::string XdgMime(const std::string& what, const std::string& subject,
                           const QProcessEnvironment& environment) {
    Run run = RunProgram({"xdg-mime", "query", what, subject}, environment);
    EXPECT_EQ(run.status, 0) << run.out;
    while (!run.out.empty() && run.out.back() == '\n')
        run.out.pop_back();
    return run.out;
}

// Another program's files in the data folder: its desktop entry ("other.desktop", opening
// text/x-other) and its MIME package ("other.xml", text/x-other for "*.oth").
inline void WriteAnotherProgramsEntry(const std::string& dataHome) {
    std::filesystem::create_directories(dataHome + "/applications");
    std::ofstream(dataHome + "/applications/other.desktop")
        << "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=text/x-other;\n";
}

inline void WriteAnotherProgramsPackage(const std::string& dataHome) {
    std::filesystem::create_directories(dataHome + "/mime/packages");
    std::ofstream(dataHome + "/mime/packages/other.xml")
        << "<?xml version=\"1.0\"?>\n<mime-info "
           "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
           "<mime-type type=\"text/x-other\"><comment>Other</comment><glob pattern=\"*.oth\"/></mime-type>"
           "</mime-info>\n";
}

// Rebuilds the desktop's indexes of the data folder, as another program's installation does.
inline void RebuildIndexes(const std::string& dataHome) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const Run mime = RunProgram({"update-mime-database", dataHome + "/mime"}, environment);
    EXPECT_EQ(mime.status, 0) << mime.out;
    const Run applications = RunProgram({"update-desktop-database", dataHome + "/applications"}, environment);
    EXPECT_EQ(applications.status, 0) << applications.out;
}

// The value of a key of the desktop entry's group, or "<absent>".
inline std::string DesktopEntryValue(const std::string& text, const std::string& key) {
    const std::string prefix = "\n" + key + "=";
    const std::size_t at = ("\n" + text).find(prefix);
    if (at == std::string::npos)
        return "<absent>";
    const std::size_t start = at + prefix.size() - 1;
    return text.substr(start, text.find('\n', start) - start);
}

} // namespace desktop_test
