#pragma once
// The programs outside the build that tests call, as tests/programs.txt lists them with their
// Debian packages. A test that needs one asserts that it is there, so a missing program fails
// the test with the package to install instead of skipping it or failing obscurely:
//
//     ASSERT_TRUE(testing::HasProgram("unrtf"));
//
// A program that the list does not name fails too: the list is what scripts/setup installs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testing {

// The list beside the tests' data folder ($CORVIDA_TEST_DATA/../programs.txt).
inline std::string ProgramListPath() {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return data ? std::string(data) + "/../programs.txt" : std::string("tests/programs.txt");
}

// Whether the entry is installed: a program on the PATH, an absolute path that exists, or
// python3:<module> that Debian's python3 imports.
inline bool ProgramEntryInstalled(const std::string& what) {
    if (what.rfind("python3:", 0) == 0)
        return std::system(("/usr/bin/python3 -c 'import " + what.substr(8) + "' >/dev/null 2>&1").c_str()) ==
               0;
    if (!what.empty() && what[0] == '/')
        return ::access(what.c_str(), F_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + what).c_str(), X_OK) == 0)
            return true;
    return false;
}

inline AssertionResult HasProgram(const std::string& what) {
    std::ifstream list(ProgramListPath());
    if (!list)
        return AssertionFailure() << "cannot read " << ProgramListPath();
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string entry;
        std::string package;
        if (!(fields >> entry >> package) || entry[0] == '#' || entry != what)
            continue;
        if (ProgramEntryInstalled(what))
            return AssertionSuccess();
        return AssertionFailure() << what << " is missing: install the Debian package " << package
                                  << " (scripts/setup does)";
    }
    return AssertionFailure() << what
                              << " is not in tests/programs.txt, so scripts/setup does not install it";
}

} // namespace testing
