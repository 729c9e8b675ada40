// The library's profile file.
#include "util/profile_file.h"

#include "config_fixture.h"

#include <string>
#include <vector>

namespace {

// The chosen profile path stays in force between calls, so it is reset both before and after each
// test. A null name goes back to the default file.
class ProfileFile : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        SetProfileFile(nullptr);
    }
    void TearDown() override {
        SetProfileFile(nullptr);
        ConfigTest::TearDown();
    }

    // The text is built from the returned length, not from the terminator, so a wrong length shows
    // up as a wrong name.
    static std::string FileName() {
        char buffer[1024];
        const int length = ProfileGetFileName(buffer, sizeof buffer);
        return std::string(buffer, static_cast<std::size_t>(length));
    }

    static std::string Get(const char* section, const char* key, const char* fallback = "none") {
        char buffer[256];
        const DWORD length = ProfileGetString(section, key, fallback, buffer, sizeof buffer);
        return std::string(buffer, length);
    }
};

TEST_F(ProfileFile, UntilOneIsNamedTheFileIsWinIniInTheConfigurationFolder) {
    WriteFile("WIN.INI", "[Intl]\r\nsDecimal=,\r\niLzero=0\r\n");
    EXPECT_EQ(Get("Intl", "sDecimal"), ",");
    EXPECT_EQ(ProfileGetInt("Intl", "iLzero", 1), 0u);
    EXPECT_EQ(FileName(), folder_ + "/WIN.INI");

    // The path as the program writes it, "<Windows directory>\WIN.INI", names the same file.
    const std::string written = folder_ + "\\WIN.INI";
    ASSERT_EQ(SetProfileFile(written.c_str()), 1);
    // The name is kept exactly as given, backslash included; the separator is translated only when
    // the file is opened, as the read below shows.
    EXPECT_EQ(FileName(), written);
    EXPECT_EQ(Get("Intl", "sDecimal"), ",");
    ASSERT_TRUE(ProfileSetString("Intl", "sList", ";"));
    EXPECT_NE(ReadFile("WIN.INI").find("sList=;"), std::string::npos);
}

TEST_F(ProfileFile, PathsUpTo143BytesAreTakenLongerOnesRefused) {
    // The names are padded so that the whole path has exactly 143 or 144 bytes, 4 of them for
    // ".INI". This needs a base of at most 139 bytes, since the unsigned subtraction would wrap
    // round for a longer one.
    const std::string base = folder_ + "/";
    const std::string fits = base + std::string(143 - base.size() - 4, 'P') + ".INI";
    const std::string tooLong = base + std::string(144 - base.size() - 4, 'Q') + ".INI";
    ASSERT_EQ(fits.size(), 143u);
    ASSERT_EQ(tooLong.size(), 144u);

    EXPECT_EQ(SetProfileFile(fits.c_str()), 1);
    EXPECT_EQ(FileName(), fits);
    EXPECT_EQ(SetProfileFile(tooLong.c_str()), 0);
    EXPECT_EQ(FileName(), fits) << "the previous path stays";
    ASSERT_TRUE(ProfileSetInt("S", "k", 7, 1));
    EXPECT_EQ(ReadFile(fits.substr(base.size())), "[S]\nk=7\n");

    // Switching and restoring, as a caller that reads another file does.
    char saved[kMaxProfilePath + 1];
    ASSERT_EQ(ProfileGetFileName(saved, sizeof saved), 143);
    // A bare name without an extension gets ".INI" and lands in the configuration folder, here as
    // OSTREL.INI.
    ASSERT_EQ(SetProfileFile("ostrel"), 1);
    ASSERT_TRUE(ProfileSetString("PageW", "Export", "1"));
    EXPECT_EQ(ReadFile("OSTREL.INI"), "[PageW]\nExport=1\n");
    ASSERT_EQ(SetProfileFile(saved), 1);
    EXPECT_EQ(ProfileGetInt("S", "k", 0), 7u);

    // A short buffer gets the path cut; a null one nothing.
    char small[6];
    // Six bytes hold five characters and the terminator. The answer is the number copied, not the
    // length that would be needed.
    EXPECT_EQ(ProfileGetFileName(small, sizeof small), 5);
    EXPECT_EQ(std::string(small), fits.substr(0, 5));
    EXPECT_EQ(ProfileGetFileName(nullptr, 100), 0);
}

TEST_F(ProfileFile, ReadAndWriteValues) {
    ASSERT_EQ(SetProfileFile("CVD32.INI"), 1);
    EXPECT_EQ(Get("Settings", "Missing", nullptr), "") << "a null default reads as the empty text";
    EXPECT_EQ(Get("Settings", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ProfileGetInt("Settings", "Missing", -5), static_cast<UINT>(-5));

    // The last argument chooses how the number is written: 1 keeps the sign, 0 writes the same
    // bits as unsigned, so -1 becomes 4294967295.
    ASSERT_TRUE(ProfileSetInt("Settings", "Signed", -12, 1));
    ASSERT_TRUE(ProfileSetInt("Settings", "Unsigned", -1, 0));
    ASSERT_TRUE(ProfileSetString("Settings", "Name", "R\xC3\xA9sultats"));
    EXPECT_EQ(Get("Settings", "Signed"), "-12");
    EXPECT_EQ(Get("Settings", "Unsigned"), "4294967295");
    // Section and key names are matched without regard to case, while the file keeps the spelling
    // first written.
    EXPECT_EQ(Get("settings", "NAME"), "R\xC3\xA9sultats");
    EXPECT_EQ(ReadFile("CVD32.INI"), "[Settings]\nSigned=-12\nUnsigned=4294967295\nName=R\xC3\xA9sultats\n");
}

// Carries what the callback has seen and the key at which it should stop. A Walk left at its
// defaults names no stop key and runs to the end of the section.
struct Walk {
    std::vector<std::string> keys;
    std::string stopAt;
};

// Zero asks for the next key and anything else ends the walk. The count times ten cannot be
// mistaken for a plain key count, so 30 after three keys proves that the callback's own answer is
// handed back.
int Collect(LPCSTR key, LPVOID data) {
    auto* walk = static_cast<Walk*>(data);
    walk->keys.emplace_back(key);
    return walk->keys.back() == walk->stopAt ? static_cast<int>(walk->keys.size()) * 10 : 0;
}

TEST_F(ProfileFile, EnumKeysInFileOrderUntilTheCallbackAnswers) {
    ASSERT_EQ(SetProfileFile("CVD32.INI"), 1);
    // "Fit" has no "=" and still counts as a key; the key of the next section must not appear.
    WriteFile("CVD32.INI", "[Engines]\nSheet=a\nPage=b\nFit\nGraph=c\n[Other]\nx=1\n");

    Walk all;
    EXPECT_EQ(ProfileEnumKeys("Engines", Collect, &all), 0);
    EXPECT_EQ(all.keys, (std::vector<std::string>{"Sheet", "Page", "Fit", "Graph"}));

    Walk stopped{{}, "Fit"};
    EXPECT_EQ(ProfileEnumKeys("engines", Collect, &stopped), 30);
    EXPECT_EQ(stopped.keys, (std::vector<std::string>{"Sheet", "Page", "Fit"}));

    // A section that does not exist gives 0 without a single call, the same answer as a completed
    // walk.
    Walk none;
    EXPECT_EQ(ProfileEnumKeys("Absent", Collect, &none), 0);
    EXPECT_TRUE(none.keys.empty());
}

TEST_F(ProfileFile, EnumKeysSeesEveryKeyOfALongSection) {
    ASSERT_EQ(SetProfileFile("CVD32.INI"), 1);
    std::string text = "[Long]\n";
    for (int i = 0; i < 300; ++i) {
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    WriteFile("CVD32.INI", text);
    Walk all;
    EXPECT_EQ(ProfileEnumKeys("Long", Collect, &all), 0);
    ASSERT_EQ(all.keys.size(), 300u) << "the key names take more than 2048 bytes";
    // back() on an empty vector is undefined, which is why the count above is asserted and not
    // merely expected.
    EXPECT_EQ(all.keys.back(), "Key299");
}

} // namespace
