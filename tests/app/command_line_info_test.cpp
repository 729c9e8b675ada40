// The program's command line: the registration switches beside the class library's own.
#include "app/command_line_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the arguments as the application does (after the program's name).
OCommandLineInfo Parse(const std::vector<std::string>& arguments) {
    // A fresh application object for each call, so no arguments carry over from one case to the
    // next.
    CWinApp parser;
    parser.m_arguments = {"CVD32"};
    parser.m_arguments.insert(parser.m_arguments.end(), arguments.begin(), arguments.end());
    OCommandLineInfo info;
    parser.ParseCommandLine(info);
    return info;
}

// The baseline for the cases below: a switch has to turn its own flag on and the splash off.
TEST(CommandLineInfo, StartsWithNeitherSwitch) {
    const OCommandLineInfo info;
    EXPECT_FALSE(info.m_bRegServer);
    EXPECT_FALSE(info.m_bUnregServer);
    EXPECT_TRUE(info.m_bShowSplash);
}

// Covers both switch characters, mixed case and both switches together, which set both flags. The
// near misses show that the whole word must match: they leave the splash on and, having a switch
// character, are not taken as a file name either.
TEST(CommandLineInfo, Switches) {
    const struct {
        std::vector<std::string> arguments;
        BOOL reg;
        BOOL unreg;
        BOOL logo;
        const char* fileName;
    } cases[] = {
        {{"/REGSERVER"}, TRUE, FALSE, FALSE, ""},
        {{"-regserver"}, TRUE, FALSE, FALSE, ""},
        {{"/RegServer"}, TRUE, FALSE, FALSE, ""},
        {{"-UNREGSERVER"}, FALSE, TRUE, FALSE, ""},
        {{"/unRegServer"}, FALSE, TRUE, FALSE, ""},
        {{"/REGSERVER", "-UnregServer"}, TRUE, TRUE, FALSE, ""},
        // Without a switch character it is a file to open.
        {{"REGSERVER"}, FALSE, FALSE, TRUE, "REGSERVER"},
        // Neither a longer nor a shorter word is the switch.
        {{"/REGSERVERS"}, FALSE, FALSE, TRUE, ""},
        {{"/REG"}, FALSE, FALSE, TRUE, ""},
    };
    for (const auto& c : cases) {
        // Names the failing case; first and last argument are enough, as no case has more than
        // two.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments.back() : ""));
        const OCommandLineInfo info = Parse(c.arguments);
        EXPECT_EQ(info.m_bRegServer, c.reg);
        EXPECT_EQ(info.m_bUnregServer, c.unreg);
        EXPECT_EQ(info.m_bShowSplash, c.logo);
        EXPECT_EQ(info.m_strFileName.str(), c.fileName);
    }
}

// Parameters that are not registration switches must still get the class library's handling,
// including the one that hides the splash for an embedded start.
TEST(CommandLineInfo, OtherParametersReachTheClassLibrary) {
    const OCommandLineInfo embedded = Parse({"/Embedding"});
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    EXPECT_FALSE(embedded.m_bShowSplash);
    EXPECT_FALSE(embedded.m_bRegServer);
    EXPECT_FALSE(embedded.m_bUnregServer);

    const OCommandLineInfo automated = Parse({"-automation"});
    EXPECT_TRUE(automated.m_bRunAutomated);

    const OCommandLineInfo file = Parse({"a.onb"});
    EXPECT_EQ(file.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(file.m_strFileName.str(), "a.onb");

    // The same file name as above, but /p before it turns the command from opening into printing.
    const OCommandLineInfo printed = Parse({"/p", "a.onb"});
    EXPECT_EQ(printed.m_nShellCommand, CCommandLineInfo::FilePrint);
    EXPECT_EQ(printed.m_strFileName.str(), "a.onb");
}

} // namespace
