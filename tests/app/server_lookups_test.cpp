// The server look-ups against registry entries the tests write, and the sibling program's
// link suffix.
#include "app/notebook_app.h"
#include "app/server_lookups.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks three kinds of look-up against tables of cases: the program that serves a document type,
// the presence of two Excel generations, and the handle in a link suffix. The registry tests write
// their entries through the fixture's static helpers first and only then call the look-up,
// comparing both its result and what it left in the output string. Parameterised suites add a case
// type to that fixture, while the link suffix suite works on plain text and needs no session.
class ServerLookups : public testing::Session {
protected:
    // Sets the default value of a key under HKEY_CLASSES_ROOT.
    static void Register(const std::string& key, const std::string& value) {
        // The size passed counts the characters without the terminating null. A fatal assertion
        // may stand only in a function returning void, and it leaves just this helper when it
        // fails.
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                              static_cast<DWORD>(value.size())),
                  ERROR_SUCCESS);
    }
    // A chain of current versions: name.1 -> name.2 -> ... -> name.(hops + 1), whose last
    // identifier has an open command.
    static void RegisterChain(const std::string& name, int hops) {
        // With hops = 2 this writes name.1 -> name.2 and name.2 -> name.3, and the command then
        // goes to name.3. With hops = 0 nothing is linked and name.1 itself gets the command.
        for (int i = 1; i <= hops; ++i)
            Register(name + "." + std::to_string(i) + "\\CurVer", name + "." + std::to_string(i + 1));
        // The trailing argument makes the tests prove that the command was cut at its blank: they
        // expect only "/opt/<name>/run".
        Register(name + "." + std::to_string(hops + 1) + "\\shell\\open\\command",
                 "/opt/" + name + "/run %1");
    }
};

struct ServerCase {
    const char* name;
    // Pairs of key and default value, the keys relative to HKEY_CLASSES_ROOT; an empty list leaves
    // the identifier unregistered.
    std::vector<std::pair<std::string, std::string>> entries;
    const char* progId;
    int found;
    // The expected content of the output string afterwards, which for a failed look-up is the
    // marker it held before.
    const char* path;
};

// Adds the parameter through WithParamInterface, because the fixture already derives from the test
// base class and TestWithParam would bring in a second one.
class ServerExecutable : public ServerLookups, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerExecutable, IsFoundAsTheRegistrySays) {
    for (const auto& [key, value] : GetParam().entries)
        Register(key, value);
    // A marker rather than an empty string, so that a failed look-up which cleared the path would
    // be noticed.
    CString path = "<untouched>";
    EXPECT_EQ(FindServerExecutable(GetParam().progId, path), GetParam().found);
    // Converted to std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(std::string(path.GetString()), GetParam().path);
}

// 330 characters without a blank, so cutting at the first blank could not make it shorter.
const std::string kLongCommand = "/opt/long/" + std::string(320, 'x');

// Each case name becomes part of a test name, so names must be unique and hold only letters,
// digits and underscores. In the dangling case the identifier's own command is not used as a
// fallback: Dangling.Doc.9 has no entries, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerExecutable,
    ::testing::Values(ServerCase{"CommandCutAtItsFirstBlank",
                                 {{"Plain.Doc\\shell\\open\\command", "/opt/plain/plain -open %1"}},
                                 "Plain.Doc",
                                 1,
                                 "/opt/plain/plain"},
                      // A quoted program whose path holds blanks is taken whole, without its quotes.
                      ServerCase{
                          "QuotedPathWithBlanksTakenWhole",
                          {{"Quoted.Doc\\shell\\open\\command", "\"/opt/Stats Suite/stats app\" -x \"%1\""}},
                          "Quoted.Doc",
                          1,
                          "/opt/Stats Suite/stats app"},
                      ServerCase{"UnclosedQuoteTakesTheRest",
                                 {{"Unclosed.Doc\\shell\\open\\command", "\"/opt/a b/c"}},
                                 "Unclosed.Doc",
                                 1,
                                 "/opt/a b/c"},
                      ServerCase{"EditingServerTakenUnchanged",
                                 {{"Server.Doc\\protocol\\StdFileEditing\\server", "/opt/server/srv -embed"}},
                                 "Server.Doc",
                                 1,
                                 "/opt/server/srv -embed"},
                      ServerCase{"OpenCommandBeforeEditingServer",
                                 {{"Both.Doc\\shell\\open\\command", "/opt/both/open"},
                                  {"Both.Doc\\protocol\\StdFileEditing\\server", "/opt/both/server"}},
                                 "Both.Doc",
                                 1,
                                 "/opt/both/open"},
                      // A current version is the only way on, even when the identifier has a command.
                      ServerCase{"CurrentVersionWins",
                                 {{"Versioned.Doc\\CurVer", "Versioned.Doc.2"},
                                  {"Versioned.Doc\\shell\\open\\command", "/opt/old/old"},
                                  {"Versioned.Doc.2\\shell\\open\\command", "/opt/new/new %1"}},
                                 "Versioned.Doc",
                                 1,
                                 "/opt/new/new"},
                      ServerCase{"CurrentVersionWithoutServer",
                                 {{"Dangling.Doc\\CurVer", "Dangling.Doc.9"},
                                  {"Dangling.Doc\\shell\\open\\command", "/opt/dangling/app"}},
                                 "Dangling.Doc",
                                 0,
                                 "<untouched>"},
                      ServerCase{"CircularCurrentVersions",
                                 {{"Ring.A\\CurVer", "Ring.B"}, {"Ring.B\\CurVer", "Ring.A"}},
                                 "Ring.A",
                                 0,
                                 "<untouched>"},
                      // A value longer than the look-up reads counts as missing.
                      ServerCase{"OverlongCommandIgnored",
                                 {{"Long.Doc\\shell\\open\\command", kLongCommand},
                                  {"Long.Doc\\protocol\\StdFileEditing\\server", "/opt/long/server"}},
                                 "Long.Doc",
                                 1,
                                 "/opt/long/server"},
                      ServerCase{"Unregistered", {}, "Nobody.Doc", 0, "<untouched>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the limit from both sides: Six.1 reaches its command at Six.7 after six steps, whereas
// Seven.1 would need a seventh step to reach Seven.8.
TEST_F(ServerLookups, FollowsSixCurrentVersionsAndNoMore) {
    RegisterChain("Six", 6);
    RegisterChain("Seven", 7);
    CString path;
    EXPECT_EQ(FindServerExecutable("Six.1", path), 1);
    EXPECT_EQ(path, "/opt/Six/run");
    // A fresh string, since path already holds the result of the successful look-up.
    CString none = "<untouched>";
    EXPECT_EQ(FindServerExecutable("Seven.1", none), 0);
    EXPECT_EQ(none, "<untouched>");
    // Each look-up starts afresh: the refused chain leaves no depth behind.
    EXPECT_EQ(FindServerExecutable("Six.1", path), 1);
}

// An exception deep in a chain gives 0 and leaves the depth where it was, so a later look-up
// may still follow its six current versions.
TEST_F(ServerLookups, AnExceptionGivesNothingAndLeavesNoDepthBehind) {
    RegisterChain("Deep", 6);
    int reads = 0;
    // Replaces the registry read for one look-up, passing keys on to the real reader until the
    // chain arrives at Deep.4.
    const ClassesRootReader failing = [&reads](const std::string& key, int nMaxBytes) {
        if (key.starts_with("Deep.4"))
            AfxThrowMemoryException();
        // Counted after the throw, so the read that fails is not included.
        ++reads;
        return ReadClassesRootDefault(key, nMaxBytes);
    };
    CString path = "<untouched>";
    EXPECT_EQ(FindServerExecutable("Deep.1", path, failing), 0);
    EXPECT_EQ(path, "<untouched>");
    // One read each for Deep.1, Deep.2 and Deep.3: the current version is asked for first, and
    // while there is one no other key of that identifier is read.
    EXPECT_EQ(reads, 3);
    // This chain uses the whole allowance of six steps, so even one level of depth left over from
    // the exception would turn the result into 0.
    EXPECT_EQ(FindServerExecutable("Deep.1", path), 1);
    EXPECT_EQ(path, "/opt/Deep/run");
}

struct ExcelCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    // Expected answer for Excel.Sheet.5; the next field is the one for Excel.Sheet.8.
    bool excel95;
    bool excel97;
};

class ExcelRegistration : public ServerLookups, public ::testing::WithParamInterface<ExcelCase> {};

TEST_P(ExcelRegistration, IsAskedByProgramIdentifier) {
    for (const auto& [key, value] : GetParam().entries)
        Register(key, value);
    EXPECT_EQ(IsExcel95Registered(), GetParam().excel95);
    EXPECT_EQ(IsExcel97Registered(), GetParam().excel97);
    // The general question must agree with the two specific ones, so its expected value is derived
    // instead of being stored in the case.
    EXPECT_EQ(IsExcelRegistered(), GetParam().excel95 || GetParam().excel97);
}

// Only the form of a class id matters here; the same value serves both identifiers.
constexpr const char* kSheetClass = "{6E73CA10-1111-2222-3333-444455556666}";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelRegistration,
    ::testing::Values(
        ExcelCase{"Neither", {}, false, false},
        ExcelCase{"Only97", {{"Excel.Sheet.8\\CLSID", kSheetClass}}, false, true},
        ExcelCase{"Only95", {{"Excel.Sheet.5\\CLSID", kSheetClass}}, true, false},
        ExcelCase{"Both",
                  {{"Excel.Sheet.5\\CLSID", kSheetClass}, {"Excel.Sheet.8\\CLSID", kSheetClass}},
                  true,
                  true},
        // A key without a well-formed class id registers nothing.
        ExcelCase{"MalformedClassId", {{"Excel.Sheet.8\\CLSID", "not a class id"}}, false, false},
        ExcelCase{"KeyWithoutClassId", {{"Excel.Sheet.8\\CurVer", "Excel.Sheet.8"}}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* path;
    // Zero-based index of the suffix's hyphen, not of the blank before it, or -1 without a suffix.
    // "C:\DATA\BOOK" has 12 characters and the blank is at 12, which gives 13.
    int position;
    // 0 stands for no sheet, whether the suffix is absent or its number is unusable.
    WORD handle;
};

class LinkSuffix : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkSuffix, IsFoundInAnyLetterCase) {
    EXPECT_EQ(ONotebookApp::FindLinkSuffix(GetParam().path), GetParam().position);
    EXPECT_EQ(GetLinkedWorksheetHandle(GetParam().path), GetParam().handle);
}

// The large numbers would expose a silent truncation: 70000 cut to 16 bits would name sheet 4464,
// and 4294967297 cut to 32 bits would name sheet 1. The colon belongs to the suffix, so "book
// -HDW" has none, while "book -HDW:abc" has one at 5 with handle 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkSuffix,
    ::testing::Values(LinkCase{"C:\\DATA\\BOOK -hdw:12", 13, 12}, LinkCase{"/tmp/book -HDW:345", 10, 345},
                      LinkCase{"-HdW:7", 0, 7},
                      // The last handle, and numbers past it, which name no
                      // sheet rather than another one.
                      LinkCase{"book -HDW:65534", 5, 65534}, LinkCase{"book -HDW:65535", 5, 0},
                      LinkCase{"book -HDW:70000", 5, 0}, LinkCase{"book -HDW:4294967297", 5, 0},
                      LinkCase{"book -HDW:-5", 5, 0},
                      // Blanks before the number; what follows its digits is
                      // ignored.
                      LinkCase{"book -HDW: 12", 5, 12}, LinkCase{"book -HDW:12 extra", 5, 12},
                      // Text that is not a number names handle 0.
                      LinkCase{"book -HDW:abc", 5, 0}, LinkCase{"book -HDW", -1, 0},
                      LinkCase{"notes.onb", -1, 0}, LinkCase{"", -1, 0}));

} // namespace
