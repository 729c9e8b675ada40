/*
 * Checks where the settings folder lies and how the profile functions turn names into files in it.
 * The folder comes from CORVIDA_CONFIG, else from XDG_CONFIG_HOME, else from HOME, and is looked
 * up again after the environment changes, which the first test depends on. The Windows and system
 * directories both answer with this same folder, and bare profile names are looked for there.
 */
#include "platform/win/config.h"

#include "platform/win/profile.h"
#include "services_fixture.h"

#include <cstring>
#include <sys/stat.h>

namespace {

class ConfigFolder : public ServicesTest {};

TEST_F(ConfigFolder, ChosenFromTheEnvironmentAndCreated) {
    // The trailing slash is dropped from the answer, and both missing levels are created.
    const std::string chosen = folder_ + "/deeper/still/";
    ::setenv("CORVIDA_CONFIG", chosen.c_str(), 1);
    EXPECT_EQ(win::ConfigDirectory(), folder_ + "/deeper/still");
    struct stat st {};
    EXPECT_EQ(::stat((folder_ + "/deeper/still").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    ::unsetenv("CORVIDA_CONFIG");
    const std::string home = folder_ + "/home";
    const std::string xdg = folder_ + "/xdg";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    EXPECT_EQ(win::ConfigDirectory(), xdg + "/Corvida");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(win::ConfigDirectory(), home + "/.config/Corvida");
    EXPECT_EQ(::stat((home + "/.config/Corvida").c_str(), &st), 0);
    ::setenv("CORVIDA_CONFIG", folder_.c_str(), 1);
}

TEST_F(ConfigFolder, WindowsAndSystemDirectories) {
    char small[4];
    // A buffer that is too small gets the size needed, terminator included; a successful call
    // returns the length without it.
    EXPECT_EQ(GetWindowsDirectory(small, sizeof small), folder_.size() + 1);
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), folder_.size() + 1);
    char buffer[512];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), folder_.size());
    EXPECT_EQ(std::string(buffer), folder_);
    // Length plus one is the smallest buffer that works; one byte less, as in the last call, is
    // refused.
    EXPECT_EQ(GetSystemDirectory(buffer, static_cast<UINT>(folder_.size() + 1)), folder_.size());
    EXPECT_EQ(std::string(buffer), folder_);
    EXPECT_EQ(GetSystemDirectory(buffer, static_cast<UINT>(folder_.size())), folder_.size() + 1);
}

TEST_F(ConfigFolder, BareNamesAreOneFileWhateverTheirCase) {
    ASSERT_TRUE(WritePrivateProfileString("PageW", "FastPageSave", "1", "ostrel.ini"));
    // A new file made from a bare name is spelled in capitals.
    EXPECT_EQ(Listing(), "OSTREL.INI;");
    EXPECT_EQ(GetPrivateProfileInt("pagew", "fastpagesave", 7, "OSTREL.INI"), 1u);
    EXPECT_EQ(GetPrivateProfileInt("PageW", "FastPageSave", 7, "Ostrel"), 1u); // no extension: .INI
    // A path into the folder with either separator finds it too.
    const std::string windowsStyle = folder_ + "\\ostrel.INI";
    EXPECT_EQ(GetPrivateProfileInt("PageW", "FastPageSave", 7, windowsStyle.c_str()), 1u);

    // A file made outside the program keeps its spelling and is found case-blind.
    WriteFile("win.ini", "[embedding]\nOstrel.ONB.Page.2=x\n");
    char value[16];
    EXPECT_EQ(GetProfileString("Embedding", "ostrel.onb.page.2", "", value, sizeof value), 1u);
    EXPECT_STREQ(value, "x");
    // The existing lower-case file is used under its own spelling. A null name stands for the same
    // file.
    EXPECT_EQ(win::ResolveProfilePath("WIN.INI"), PathOf("win.ini"));
    EXPECT_EQ(win::ResolveProfilePath(nullptr), PathOf("win.ini"));

    // A path elsewhere is used as it stands.
    std::filesystem::create_directory(PathOf("other"));
    const std::string elsewhere = folder_ + "/other/Mixed.Ini";
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "V", elsewhere.c_str()));
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
}

} // namespace
