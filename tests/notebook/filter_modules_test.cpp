// The program's side of the filter modules: the profile's filter lists turned into the file
// dialog's types and back into module names, and the entry calls with their checks, against
// the program's own import and export modules.

#include "notebook/export_filters.h"
#include "notebook/import_filters.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Gives each test a folder for its sample files. The process number in its name keeps test
// processes running side by side apart, and the destructor removes it with its contents.
class FilterModules : public testing::Session {
protected:
    FilterModules() {
        folder_ = std::filesystem::temp_directory_path() / ("corvida-filters-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~FilterModules() override { std::filesystem::remove_all(folder_); }
    std::string Write(const char* name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        // Binary mode writes the bytes unchanged. The stream is a temporary, so the file is closed
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path folder_;
};

// A section as the profile call gives it: entries separated by NUL, ended by an empty one.
std::string Section(std::initializer_list<const char*> entries) {
    // Section({"a=b"}) gives "a=b", a NUL and the closing NUL. The added NULs are part of the
    // string, so c_str() hands over the entire list.
    std::string section;
    for (const char* entry : entries)
        section += std::string(entry) + '\0';
    return section + '\0';
}

TEST_F(FilterModules, ImportListsGiveTheDialogsTypesAndTheChosenModule) {
    const std::string one = Section({"  Text Data=impfilter,*.csv;*.txt"});
    EXPECT_EQ(BuildImportFilterString(one.c_str()), "Text Data|*.csv;*.txt||");
    // The dialog takes everything after the first comma, "*.wk1,more", while the module lookup
    // below stops at the next comma and gives "*.wk1". The module name ends at the bar:
    // "lotus|extra" gives "lotus".
    const std::string three =
        Section({"Text=impfilter,*.txt", "Lotus=lotus|extra,*.wk1,more", "Odd=oddmodule,*.odd"});
    EXPECT_EQ(BuildImportFilterString(three.c_str()), "Text|*.txt|Lotus|*.wk1,more|Odd|*.odd||");
    struct Case {
        int index;
        const char* module;
        const char* patterns;
    };
    // The index is the dialog's, counted from 1; 0 is answered like 1, with the first entry.
    for (const Case& c : {Case{0, "impfilter", "*.txt"}, Case{1, "impfilter", "*.txt"},
                          Case{2, "lotus", "*.wk1"}, Case{3, "oddmodule", "*.odd"}}) {
        std::string module, patterns;
        EXPECT_TRUE(GetFilterModuleName(three.c_str(), c.index, module, patterns));
        EXPECT_EQ(module, c.module) << c.index;
        EXPECT_EQ(patterns, c.patterns) << c.index;
    }
    std::string module, patterns;
    EXPECT_FALSE(GetFilterModuleName(three.c_str(), 4, module, patterns));
}

TEST_F(FilterModules, ExportListsGiveTheDialogsTypesAndKeys) {
    // Export entries have the kind between module and pattern. The pattern ends at the blank, so "
    // trailing" is dropped.
    const std::string section =
        Section({"CSV File=expfilter,CSV,*.csv", " Old Notebook=,CVD,*.onb trailing"});
    EXPECT_EQ(BuildExportFilterString(section.c_str()), "CSV File|*.csv|Old Notebook|*.onb||");
    std::string key;
    EXPECT_TRUE(GetFilterEntryKey(section.c_str(), 2, key));
    // The label in the dialog loses its leading blank, but the key keeps it, exactly as it is
    // written in the list.
    EXPECT_EQ(key, " Old Notebook");
    std::string module, kind;
    EXPECT_TRUE(GetFilterModuleName(section.c_str(), 1, module, kind));
    EXPECT_EQ(module, "expfilter");
    // The second field is the kind here, where an import list has its patterns.
    EXPECT_EQ(kind, "CSV");
    EXPECT_FALSE(GetFilterEntryKey(section.c_str(), 3, key));
}

// The failure answer depends on the call: null for a load, 1 for an import, and true for the page
// question.
TEST_F(FilterModules, BadParametersAreToldAndAnsweredAsTheCallersExpect) {
    ui.expectMessageBox("BAD PARAMETER(S) PASSED TO LoadImportDLL", IDOK);
    EXPECT_EQ(LoadImportDLL(""), nullptr);
    ui.expectMessageBox("BAD PARAMETER(S) PASSED TO ImportData", IDOK);
    EXPECT_EQ(ImportData(nullptr, nullptr, nullptr, nullptr, 0, 0, "x", "", 0, 0), 1);
    ui.expectMessageBox("BAD PARAMETER(S) PASSED TO IsImportablePage", IDOK);
    EXPECT_TRUE(IsImportablePage(nullptr, "x"));
    ui.expectMessageBox("BAD PARAMETER(S) PASSED TO LoadExportDLL", IDOK);
    EXPECT_EQ(LoadExportDLL(nullptr), nullptr);
    // This and the two calls that free a null module answer without a message box.
    EXPECT_FALSE(IsImportableData(nullptr, "x"));
    EXPECT_EQ(FreeImportDLL(nullptr), 1);
    EXPECT_EQ(FreeExportDLL(nullptr), 1);
}

TEST_F(FilterModules, TheImportModuleTakesDataAndRefusesTheRest) {
    HMODULE module = LoadImportDLL("impfilter.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(IsImportableData(module, Write("a.csv", "x,y\n1,2\n").c_str()));
    EXPECT_TRUE(IsImportableData(module, Write("b.txt", "0.5\t1e3\n").c_str()));
    EXPECT_FALSE(IsImportableData(module, Write("c.txt", "a letter, not data\n").c_str()));
    // The explicit length is needed because the first byte is NUL; without it the string would be
    // empty.
    EXPECT_FALSE(IsImportableData(module, Write("d.bin", std::string("\0\1\2\3 1,2", 9)).c_str()));
    EXPECT_FALSE(IsImportableData(module, (folder_ / "missing.csv").c_str()));
    // Text data is never a page; a page import without a worksheet to draw from does nothing.
    EXPECT_FALSE(IsImportablePage(module, Write("e.csv", "1,2\n").c_str()));
    EXPECT_EQ(ImportPage(module, nullptr, reinterpret_cast<HWND>(1), reinterpret_cast<HWND>(2), nullptr, 0,
                         "p", "", 0, 0),
              1);
    // Its version, as the Diagnostics dialog lists it.
    auto* version =
        reinterpret_cast<win::IdentifyDLLVersionProc>(GetProcAddress(module, "IdentifyDLLVersion"));
    ASSERT_NE(version, nullptr);
    char description[256] = {};
    // The high word is the major version and the low word the minor one: 4 and 1 give 0x40001,
    // shown as 4.01.
    EXPECT_EQ(version(description, 0), (4u << 16) | 1u);
    EXPECT_STREQ(description, "Text data import filter 4.01");
    // 0 means that the module was freed; a null module gives 1.
    EXPECT_EQ(FreeImportDLL(module), 0);
}

TEST_F(FilterModules, AFilterPairReportsAModuleThatCannotBeLoaded) {
    // One message for the whole pair.
    ui.expectMessageBox("Unable to load a DLL.", IDOK);
    OImportFilterPair missing("nosuchfilter|more");
    EXPECT_EQ(missing.m_hFirst, nullptr);
    OImportFilterPair present("impfilter|anything");
    EXPECT_NE(present.m_hFirst, nullptr);
    // The part after the bar leaves the second handle null and brings no message.
    EXPECT_EQ(present.m_hSecond, nullptr);
}

// The version the modules carry in their files, as the Diagnostics dialog shows it, and files
// that carry none or are damaged.
TEST_F(FilterModules, TheModulesCarryTheirFileVersion) {
    const std::string module = win::ProgramFolder() + "/impfilter.so";
    std::array<std::uint16_t, 4> parts{};
    ASSERT_TRUE(win::ReadFileVersion(module, parts));
    // Major 4 and minor 1, the same numbers that IdentifyDLLVersion reports.
    EXPECT_EQ(parts, (std::array<std::uint16_t, 4>{4, 1, 0, 0}));
    EXPECT_TRUE(win::ReadFileVersion(win::ProgramFolder() + "/expfilter.so", parts));

    std::ifstream in(module, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration; the empty braces
    // are the end-of-stream iterator.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string badOffset = bytes;
    badOffset[0x28] = '\x7F'; // the section table's offset, far past the end
    // The offset takes the eight bytes from 0x28 to 0x2F with the lowest first, so this one is its
    // top byte and makes the value enormous.
    badOffset[0x2F] = '\x7F';
    // In turn: no module at all, only the first 64 bytes, a table offset outside the file, the
    // first half of the file, and a file that does not exist. Each must give false.
    for (const std::string& path :
         {Write("text.so", "not a module"), Write("cut.so", bytes.substr(0, 64)), Write("bad.so", badOffset),
          Write("head.so", bytes.substr(0, bytes.size() / 2)), (folder_ / "missing.so").string()})
        EXPECT_FALSE(win::ReadFileVersion(path, parts)) << path;
}

} // namespace
