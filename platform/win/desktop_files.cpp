// Writing and removing a program's registration with the desktop, with the record of the
// folders and index files it brought (see desktop_files.h).
#include "platform/win/desktop_files.h"

#include "platform/win/file_text.h"
#include "platform/win/programs.h"
#include "platform/win/registry.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace win {
namespace {

namespace fs = std::filesystem;

using Paths = std::set<std::string>;

// Edge lengths in pixels. Registration writes these sizes and removal deletes these sizes, so a
// size dropped from the list would leave behind the icons that earlier registrations wrote.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A desktop index: the folder it serves, the files its sources are, and the program that
// rebuilds it there.
struct Index {
    const char* folder;
    const char* sources;   // the folder of the sources, relative to the index's folder
    const char* extension; // of a source file
    const char* stamp;     // the index file that shows when it was last rebuilt
    const char* program;
    const char* option; // before the folder, or null
};
constexpr Index kIndexes[] = {
    {"applications", "", ".desktop", "mimeinfo.cache", "update-desktop-database", "-q"},
    {"mime", "packages", ".xml", "mime.cache", "update-mime-database", nullptr},
};

struct PlannedFile {
    std::string path; // relative to the data folder
    std::string bytes;
};

// This and the next three functions give paths relative to the data folder, with forward slashes.
// They are compared as text with what Listing returns, so both must keep that form.
std::string DesktopEntryPath(const DesktopRegistration& registration) {
    return "applications/" + registration.id + ".desktop";
}

std::string MimePackagePath(const DesktopRegistration& registration) {
    return "mime/packages/" + registration.id + ".xml";
}

std::string IconPath(const DesktopRegistration& registration, int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return "icons/hicolor/" + folder + "/apps/" + registration.id + ".png";
}

std::string ScalableIconPath(const DesktopRegistration& registration) {
    return "icons/hicolor/scalable/apps/" + registration.id + ".svg";
}

std::string IconBytes(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the drawing is laid over
    // it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Builds the whole content in memory, so that RegisterDesktopFiles can compare it with what is on
// disk before it writes.
std::vector<PlannedFile> PlannedFiles(const DesktopRegistration& registration) {
    std::vector<PlannedFile> files = {
        {DesktopEntryPath(registration), DesktopEntryText(registration)},
        {MimePackagePath(registration), MimePackageText(registration)},
    };
    QSvgRenderer renderer(
        QByteArray(registration.iconSvg.data(), static_cast<qsizetype>(registration.iconSvg.size())));
    // If the SVG cannot be parsed there are no icons at all, and the desktop entry and the MIME
    // package are still planned.
    if (renderer.isValid()) {
        for (const int size : kIconSizes)
            files.push_back({IconPath(registration, size), IconBytes(renderer, size)});
        files.push_back({ScalableIconPath(registration), std::string(registration.iconSvg)});
    }
    return files;
}

// The files' paths alone, as removal needs them.
std::vector<std::string> RegisteredPaths(const DesktopRegistration& registration) {
    // The icons are listed whether or not the SVG was valid at registration. Those never written
    // do no harm, as removing a file that is not there is not an error.
    std::vector<std::string> paths = {DesktopEntryPath(registration), MimePackagePath(registration)};
    for (const int size : kIconSizes)
        paths.push_back(IconPath(registration, size));
    paths.push_back(ScalableIconPath(registration));
    return paths;
}

// Looks at the link itself and does not follow it, so a dangling symbolic link counts as existing.
// A path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Every file and folder under the folder, relative to the data folder.
Paths Listing(const fs::path& home, const std::string& folder) {
    Paths paths;
    std::error_code error;
    // A folder that is missing or cannot be opened sets the error at once and gives an empty set.
    for (fs::recursive_directory_iterator it(home / folder, error), end; !error && it != end;
         it.increment(error))
        paths.insert(fs::relative(it->path(), home, error).generic_string());
    return paths;
}

// Whether a source of the index other than ours is left.
bool OtherSourcesLeft(const fs::path& home, const Index& index, const std::vector<std::string>& ours) {
    // For the MIME index this gives "mime/packages". The listing goes into subfolders, so a source
    // further down counts too.
    const std::string folder = std::string(index.folder) + (*index.sources ? "/" : "") + index.sources;
    for (const std::string& path : Listing(home, folder))
        if (path.ends_with(index.extension) && std::find(ours.begin(), ours.end(), path) == ours.end())
            return true;
    return false;
}

std::string IndexProgram(const Index& index) {
    return QStandardPaths::findExecutable(QString::fromLatin1(index.program)).toStdString();
}

// Rebuilds the index; what the rebuild brought into being joins the record.
void RebuildIndex(const fs::path& home, const Index& index, Paths& record) {
    // When the program is not installed, nothing is rebuilt and the record stays as it was.
    const std::string program = IndexProgram(index);
    if (program.empty())
        return;
    // Must be taken before the program runs: only paths absent here and present afterwards are
    // recorded. An applications/mimeinfo.cache that was already there is therefore not counted as
    // ours, and removal leaves it alone.
    const Paths before = Listing(home, index.folder);
    std::vector<std::string> arguments;
    if (index.option)
        arguments.emplace_back(index.option);
    arguments.push_back((home / index.folder).string());
    // The outcome of the run is not looked at; the second listing shows what it produced.
    RunProgram(program, arguments);
    for (const std::string& path : Listing(home, index.folder))
        if (!before.count(path))
            record.insert(path);
}

// Whether the index must be rebuilt: a source changed, or its stamp is missing or older than
// one of our sources.
bool IndexStale(const fs::path& home, const Index& index, const std::vector<std::string>& ours) {
    std::error_code error;
    const auto stamp = fs::last_write_time(home / index.folder / index.stamp, error);
    if (error)
        return true;
    for (const std::string& path : ours) {
        // The list holds files of both indexes and the icons, so those outside this index's folder
        // are passed over.
        if (!path.starts_with(std::string(index.folder) + "/"))
            continue;
        const auto written = fs::last_write_time(home / path, error);
        // A source exactly as old as the stamp does not count as newer. One whose time cannot be
        // read leads to a rebuild.
        if (error || written > stamp)
            return true;
    }
    return false;
}

// The record: HKEY_CURRENT_USER\<key>, a value named by the data folder holding its relative
// paths (REG_MULTI_SZ).
Paths ReadRecord(const std::string& key, const std::string& home) {
    Paths record;
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return record;
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks for the type and size only, and the second fetches that many bytes. A
    // missing value or one of another type reads as an empty record.
    if (RegQueryValueEx(handle, home.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_MULTI_SZ) {
        std::string data(size, '\0');
        if (RegQueryValueEx(handle, home.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &size) == ERROR_SUCCESS) {
            data.resize(size);
            for (std::size_t start = 0; start < data.size();) {
                // Paths are split at the null characters: "a", null, "b", null, null gives a and
                // b, and the empty piece from the closing null is skipped. Without a last null,
                // find() returns npos and the minimum takes the end of the data instead.
                const std::size_t end = std::min(data.find('\0', start), data.size());
                if (end > start)
                    record.insert(data.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    RegCloseKey(handle);
    return record;
}

void WriteRecord(const std::string& key, const std::string& home, const Paths& record) {
    // Nothing left to remember: the value goes, and the key with it, but only if it has no other
    // values or subkeys, since another data folder may have its record there. The key is opened
    // and not created, so a missing one stays missing.
    if (record.empty()) {
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
            return;
        RegDeleteValue(handle, home.c_str());
        DWORD values = 0;
        DWORD subKeys = 0;
        const bool empty = RegQueryInfoKey(handle, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                           &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                           values == 0 && subKeys == 0;
        RegCloseKey(handle);
        if (empty)
            RegDeleteKey(HKEY_CURRENT_USER, key.c_str());
        return;
    }
    std::string data;
    // Each path ends with a null and one more closes the list, the layout that ReadRecord takes
    // apart.
    for (const std::string& path : record)
        data += path + '\0';
    data += '\0';
    HKEY handle = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, key.c_str(), &handle) != ERROR_SUCCESS)
        return;
    RegSetValueEx(handle, home.c_str(), 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                  static_cast<DWORD>(data.size()));
    RegCloseKey(handle);
}

// The folders from the data folder down to the file's folder that do not exist yet.
void RecordMissingFolders(const fs::path& home, const std::string& path, Paths& record) {
    // Has to run before the folders are created, or none would be missing. For
    // "mime/packages/x.xml" in an empty data folder it records "mime" and "mime/packages"; folders
    // that existed before are not recorded and so are never removed.
    fs::path folder;
    for (const fs::path& part : fs::path(path).parent_path()) {
        folder /= part;
        if (!Exists(home / folder))
            record.insert(folder.generic_string());
    }
}

} // namespace

// A variable counts only if it holds an absolute path; with neither usable the result is empty,
// which callers must check. The text also names the value in the record, so the same folder
// spelled differently has a record of its own.
std::string DataHomeDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return {};
}

std::vector<int> DesktopIconSizes() {
    return {std::begin(kIconSizes), std::end(kIconSizes)};
}

bool RegisterDesktopFiles(const DesktopRegistration& registration, std::string* failedPath) {
    const std::string homeText = DataHomeDirectory();
    if (homeText.empty()) {
        if (failedPath)
            *failedPath = "$XDG_DATA_HOME";
        return false;
    }
    const fs::path home(homeText);
    // Starts from the earlier record, so that folders and index files brought by a previous
    // registration are not forgotten when it is written back.
    Paths record = ReadRecord(registration.recordKey, homeText);
    const std::vector<PlannedFile> files = PlannedFiles(registration);
    std::vector<std::string> written;
    bool ok = true;
    for (const PlannedFile& file : files) {
        written.push_back(file.path);
        const fs::path target = home / file.path;
        std::string present;
        // A file with the right content is not rewritten. It keeps its time, so a repeated
        // registration does not make IndexStale ask for a rebuild.
        if (ReadWholeFile(target.string(), present) && present == file.bytes)
            continue;
        RecordMissingFolders(home, file.path, record);
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error || !WriteFileAtomically(target.string(), file.bytes)) {
            if (failedPath)
                *failedPath = target.string();
            ok = false;
            // Files already written stay. The loop ends here, but the indexes and the record are
            // still brought up to date below, so that a later removal knows about the folders made
            // so far.
            break;
        }
    }
    for (const Index& index : kIndexes)
        if (Exists(home / index.folder) && IndexStale(home, index, written))
            RebuildIndex(home, index, record);
    WriteRecord(registration.recordKey, homeText, record);
    return ok;
}

bool UnregisterDesktopFiles(const DesktopRegistration& registration, std::string* failedPath) {
    const std::string homeText = DataHomeDirectory();
    if (homeText.empty())
        return true;
    const fs::path home(homeText);
    Paths record = ReadRecord(registration.recordKey, homeText);
    const std::vector<std::string> ours = RegisteredPaths(registration);
    for (const std::string& path : ours) {
        std::error_code error;
        // A file that is already gone sets no error, so removal can be repeated.
        fs::remove(home / path, error);
        if (error) {
            if (failedPath)
                *failedPath = (home / path).string();
            // Leaves before the record is changed, so another attempt still finds all of it.
            return false;
        }
    }
    for (const Index& index : kIndexes) {
        if (!Exists(home / index.folder))
            continue;
        Paths rebuilt;
        // Rebuilt without asking IndexStale, because a deleted source leaves no newer time to
        // notice. Files the rebuild creates join the record, so that they can be removed below as
        // well.
        RebuildIndex(home, index, rebuilt);
        record.insert(rebuilt.begin(), rebuilt.end());
        if (OtherSourcesLeft(home, index, ours))
            continue;
        // With no other sources the index serves nobody: the files of it that registration
        // brought go.
        const std::string prefix = std::string(index.folder) + "/";
        for (const std::string& path : record) {
            std::error_code error;
            if (path.starts_with(prefix) && fs::is_regular_file(home / path, error))
                fs::remove(home / path, error);
        }
    }
    // Deepest first, so a folder is emptied before its parent is tried; a folder that holds
    // anything else stays.
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        // The set sorts a folder before the paths inside it, "mime" before "mime/packages", so
        // walking it backwards meets the contents first.
        std::error_code error;
        if (fs::is_directory(home / *it, error) && fs::is_empty(home / *it, error))
            fs::remove(home / *it, error);
    }
    // What is still there, such as a folder with other programs' files, stays on record for a
    // later removal. If nothing is left, WriteRecord deletes the value.
    Paths left;
    for (const std::string& path : record)
        if (Exists(home / path))
            left.insert(path);
    WriteRecord(registration.recordKey, homeText, left);
    return true;
}

} // namespace win
