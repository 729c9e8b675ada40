// Class conversion over the registry tree: the TreatAs entry of a class set, replaced, read and
// removed, with the results the component library gives.
#include "platform/ole/treat_as.h"

#include "ole_test_util.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The key paths below and the expected texts in the tests spell these ids out in braces with
// upper-case digits, so a changed id has to be changed there too.
constexpr CLSID kOld{0x3C4D90C0, 0x9B23, 0x11CE, {0xA2, 0xAB, 0x00, 0xAA, 0x00, 0x69, 0x1A, 0x3F}};
constexpr CLSID kNew{0x6E73CA00, 0xCE63, 0x11CF, {0xB5, 0x9C, 0x00, 0x00, 0x92, 0x91, 0x32, 0xCE}};
constexpr CLSID kOther{0x00020820, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr char kOldKey[] = "CLSID\\{3C4D90C0-9B23-11CE-A2AB-00AA00691A3F}";
constexpr char kOldTreatAs[] = "CLSID\\{3C4D90C0-9B23-11CE-A2AB-00AA00691A3F}\\TreatAs";

class TreatAs : public ::testing::Test {
protected:
    // The variable is set before the reload, so that the registry is read from this test's own
    // folder. The class's key is written last, into the reloaded tree; CoTreatAsClass refuses a
    // class that has no key.
    void SetUp() override {
        // The text is copied into a string at once, because the later setenv may invalidate the
        // pointer getenv returned.
        if (const char* previous = std::getenv("CORVIDA_CONFIG"))
            previous_ = previous;
        ::setenv("CORVIDA_CONFIG", dir_.Path().c_str(), 1);
        win::ReloadRegistry();
        Set(kOldKey, "Corvida Graph (earlier version)");
    }
    // An empty previous_ means there was nothing to restore. dir_ is a member and outlives this
    // call, so its folder still exists while the registry is reloaded from the former place.
    void TearDown() override {
        if (previous_.empty())
            ::unsetenv("CORVIDA_CONFIG");
        else
            ::setenv("CORVIDA_CONFIG", previous_.c_str(), 1);
        win::ReloadRegistry();
    }

    // The size counts the closing NUL. A failed assertion here returns from Set alone and the
    // calling test goes on, which is also why Set returns void.
    static void Set(const char* path, const std::string& value) {
        ASSERT_EQ(
            RegSetValue(HKEY_CLASSES_ROOT, path, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
    }
    // The default value of a key, or "<absent>".
    static std::string Default(const char* path) {
        char buffer[300];
        // The size goes in as the room in the buffer and comes back as the length of the data. A
        // failed read gives "<absent>", whatever the reason for the failure.
        LONG size = sizeof buffer;
        return RegQueryValue(HKEY_CLASSES_ROOT, path, buffer, &size) == ERROR_SUCCESS ? std::string(buffer)
                                                                                      : "<absent>";
    }
    static std::string Emulating(REFCLSID clsid, HRESULT* hr) {
        // The result starts as a third class, so a call that wrote nothing could not pass for the
        // expected kOld or kNew.
        CLSID result = kOther;
        *hr = CoGetTreatAsClass(clsid, &result);
        return ole::GuidToString(result);
    }

private:
    oletest::TempDir dir_;
    std::string previous_;
};

TEST_F(TreatAs, SetReplaceAndReadBack) {
    // E_FAIL is neither of the two expected results, so the checks show that the call gave its
    // own.
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Emulating(kOld, &hr), ole::GuidToString(kOld)) << "no emulation: the class itself";
    // S_FALSE is a success code too: SUCCEEDED alone cannot tell an emulated class from one that
    // stands for itself.
    EXPECT_EQ(hr, S_FALSE);

    ASSERT_EQ(CoTreatAsClass(kOld, kNew), S_OK);
    EXPECT_EQ(Default(kOldTreatAs), "{6E73CA00-CE63-11CF-B59C-0000929132CE}");
    EXPECT_EQ(Default(kOldKey), "Corvida Graph (earlier version)") << "the class's own value stays";
    EXPECT_EQ(Emulating(kOld, &hr), "{6E73CA00-CE63-11CF-B59C-0000929132CE}");
    EXPECT_EQ(hr, S_OK);

    ASSERT_EQ(CoTreatAsClass(kOld, kOther), S_OK) << "an emulation replaces the one there was";
    EXPECT_EQ(Emulating(kOld, &hr), "{00020820-0000-0000-C000-000000000046}");
    EXPECT_EQ(hr, S_OK);

    // Another program's entry in lower-case hex digits reads the same.
    Set(kOldTreatAs, "{6e73ca00-ce63-11cf-b59c-0000929132ce}");
    EXPECT_EQ(Emulating(kOld, &hr), "{6E73CA00-CE63-11CF-B59C-0000929132CE}");
    EXPECT_EQ(hr, S_OK);
}

TEST_F(TreatAs, NullOrTheClassItselfRemovesTheEmulation) {
    // No AutoTreatAs entry exists in this test, so naming the class itself has nothing to restore
    // and acts like CLSID_NULL.
    const struct {
        const char* name;
        CLSID removal;
    } cases[] = {{"CLSID_NULL", CLSID_NULL}, {"the old class", kOld}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass sets the emulation anew, so the second case does not depend on what the first
        // left behind.
        ASSERT_EQ(CoTreatAsClass(kOld, kNew), S_OK);
        EXPECT_EQ(CoTreatAsClass(kOld, c.removal), S_OK);
        HKEY key = nullptr;
        // Opening the key shows that the key itself is gone and not just its value. As the open is
        // expected to fail, there is no handle to close.
        EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, kOldTreatAs, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        HRESULT hr = E_FAIL;
        EXPECT_EQ(Emulating(kOld, &hr), ole::GuidToString(kOld));
        EXPECT_EQ(hr, S_FALSE);
        EXPECT_EQ(CoTreatAsClass(kOld, c.removal), S_OK) << "removing no emulation succeeds";
        EXPECT_EQ(Default(kOldKey), "Corvida Graph (earlier version)");
    }
}

TEST_F(TreatAs, TheClassItselfRestoresTheAutomaticEmulation) {
    const std::string automatic = "{00020820-0000-0000-C000-000000000046}";
    Set((std::string(kOldKey) + "\\AutoTreatAs").c_str(), automatic);
    ASSERT_EQ(CoTreatAsClass(kOld, kNew), S_OK);
    EXPECT_EQ(CoTreatAsClass(kOld, kOld), S_OK);
    // The entry now holds the AutoTreatAs class, neither kNew nor nothing: with such an entry
    // present, naming the class itself and passing CLSID_NULL have different results.
    EXPECT_EQ(Default(kOldTreatAs), automatic);

    // CLSID_NULL removes whatever emulation there is.
    EXPECT_EQ(CoTreatAsClass(kOld, CLSID_NULL), S_OK);
    EXPECT_EQ(Default(kOldTreatAs), "<absent>");
}

TEST_F(TreatAs, AClassWithoutAKey) {
    // Setting needs the class's key and makes none.
    EXPECT_EQ(CoTreatAsClass(kNew, kOther), REGDB_E_CLASSNOTREG);
    // Even a removal needs the class's key, whereas removing a missing emulation from a class that
    // has its key gives S_OK.
    EXPECT_EQ(CoTreatAsClass(kNew, CLSID_NULL), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(Default("CLSID\\{6E73CA00-CE63-11CF-B59C-0000929132CE}"), "<absent>");
    // Asking is no error: there is no emulation.
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Emulating(kNew, &hr), ole::GuidToString(kNew));
    EXPECT_EQ(hr, S_FALSE);
}

TEST_F(TreatAs, EntriesThatNameNoClass) {
    HRESULT hr = E_FAIL;
    Set(kOldTreatAs, "Corvida 4.0 Graph");
    // The class itself is handed back along with the error, so the result is usable even when the
    // entry is not.
    EXPECT_EQ(Emulating(kOld, &hr), ole::GuidToString(kOld));
    EXPECT_EQ(hr, CO_E_CLASSSTRING);

    // A TreatAs key without a value is no emulation.
    ASSERT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, kOldTreatAs), ERROR_SUCCESS);
    HKEY key = nullptr;
    // RegCreateKey opens a key that already exists, so the old one had to be deleted first to lose
    // its text.
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, kOldTreatAs, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Emulating(kOld, &hr), ole::GuidToString(kOld));
    EXPECT_EQ(hr, S_FALSE);

    EXPECT_EQ(CoGetTreatAsClass(kOld, nullptr), E_INVALIDARG);
}

TEST_F(TreatAs, AnEntryThatCannotBeRemovedIsAWriteFailure) {
    ASSERT_EQ(CoTreatAsClass(kOld, kNew), S_OK);
    // The subkey stands in the way of deleting TreatAs. The removal then reports the failure and
    // leaves the entry with its value, so the emulation stays in force.
    Set((std::string(kOldTreatAs) + "\\Extra").c_str(), "someone else's");
    EXPECT_EQ(CoTreatAsClass(kOld, CLSID_NULL), REGDB_E_WRITEREGDB);
    EXPECT_EQ(Default(kOldTreatAs), "{6E73CA00-CE63-11CF-B59C-0000929132CE}");
}

} // namespace
