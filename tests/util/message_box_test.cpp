// ResMessageBox: string ids and texts, the prompt level, the sound, the help context
// published while the box is up; and the process properties it publishes it with.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/session.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using testing::QuestionKind;
using testing::RecordingWnd;

// Drives ResMessageBox through the session's scripted ui and compares the text, caption, style,
// sound and help context of each box, then checks the process properties that carry the help
// context. The ids here must match the string table that SetUp adds. Prompt level, string module
// and help context outlive a single call, so the fixture sets known values before each test and
// resets them afterwards. Expected boxes are queued before the call, which returns only once its
// box is answered.
constexpr UINT kCopyText = 1001;    // "Copy %s to %d places"
constexpr UINT kCaption = 1002;     // "Graph Page"
constexpr UINT kLongCaption = 1003; // 100 letters
// Must stay out of the string table in SetUp, since the tests need an id whose lookup fails.
constexpr UINT kMissing = 999;

class ResMessageBoxTest : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        win::AddResourceScript("msgtest", "tests/msgtest.rc",
                               "STRINGTABLE\nBEGIN\n"
                               " 1001 \"Copy %s to %d places\"\n"
                               " 1002 \"Graph Page\"\n"
                               " 1003 \"" +
                                   std::string(100, 'c') + "\"\nEND\n");
        module_ = std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{"MSGTEST", "msgtest", {}});
        previousModule_ = SetMessageBoxInstance(module_->handle());
        previousLevel_ = SetPromptLevel(kDefaultPromptLevel);
        SetHelpContextProperty(0);
    }
    void TearDown() override {
        SetMessageBoxInstance(previousModule_);
        // A test may set the one-shot module without a later call to use it up, and its handle
        // must not outlast the module released below.
        SetMessageBoxModule(nullptr);
        SetPromptLevel(previousLevel_);
        SetHelpContextProperty(0);
        module_.reset();
        win::RemoveResourceScripts("msgtest");
        Session::TearDown();
    }
    HINSTANCE Module() const { return module_->handle(); }

    std::unique_ptr<win::ModuleRegistration> module_;
    HINSTANCE previousModule_ = nullptr;
    BYTE previousLevel_ = 0;
};

TEST_F(ResMessageBoxTest, PromptLevelSilencesBoxesWithTheirDefaultAnswer) {
    struct Case {
        WORD threshold;
        UINT level;
        bool shown;
        int result; // when not shown
    };
    // A box is shown as long as the threshold is not above the number in its level: 100 still
    // shows kLevelNo100, while 101 silences it and IDNO comes back at once. kLevelAlways shows
    // even at 255, the highest value one byte can hold. Level 0 has no answer of its own, so its
    // silenced result is 0.
    const Case cases[] = {
        {100, kLevelNo100, true, 0},
        {101, kLevelNo100, false, IDNO},
        {255, kLevelAlways, true, 0},
        {101, kLevelYes100, false, IDYES},
        {200, kLevelYes200, true, 0},
        {201, kLevelYes200, false, IDYES},
        {81, kLevelClose80, false, IDCLOSE},
        {0, 0x0000, true, 0},
        {1, 0x0000, false, 0},
    };
    for (const Case& c : cases) {
        SetPromptLevel(c.threshold);
        // Clears questions and beeps of the case before, so the counts below belong to this one.
        ui.reset();
        win::ClearBeeps();
        if (c.shown)
            ui.expectMessageBox("Replace it?", IDOK);
        // IDOK is none of the silenced results in the table, so the answer tells whether it came
        // from the box or from the level.
        const int result = ResMessageBox(nullptr, "Corvida", c.level, MB_OKCANCEL | MB_ICONQUESTION,
                                         kHelpContextUnchanged, "Replace it?");
        EXPECT_EQ(result, c.shown ? IDOK : c.result) << c.threshold << " " << std::hex << c.level;
        EXPECT_EQ(ui.questions().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(win::RecentBeeps().size(), c.shown ? 1u : 0u) << "nothing sounds for a silenced box";
    }
    // The last case left the threshold at 1. The query returns it without storing anything, which
    // is why the next call still reports 1 as the previous level.
    EXPECT_EQ(SetPromptLevel(kPromptLevelQuery), 1) << "the query changes nothing";
    EXPECT_EQ(SetPromptLevel(0x1234), 1);
    EXPECT_EQ(SetPromptLevel(kPromptLevelQuery), 0x34) << "the low byte is the threshold";
}

TEST_F(ResMessageBoxTest, TextsAndCaptionsFromTheStringTableAreFormatted) {
    ui.expectMessageBox("Copy data.onb to 3 places", IDOK);
    // MAKEINTRESOURCE puts the id where a text pointer would go. String 1001 is loaded first and
    // then serves as the format for the two arguments at the end.
    EXPECT_EQ(ResMessageBox(nullptr, MAKEINTRESOURCE(kCaption), kLevelAlways, MB_OK, 0,
                            MAKEINTRESOURCE(kCopyText), "data.onb", 3),
              IDOK);
    EXPECT_EQ(ui.questions().back().caption, "Graph Page");

    // A text is a format too; a caption of 0 is the system's default one.
    ui.expectMessageBox("7 items of 0x1f", IDOK);
    ResMessageBox(nullptr, nullptr, kLevelAlways, MB_OK, 0, "%u items of %#x", 7u, 0x1Fu);
    EXPECT_EQ(ui.questions().back().caption, "Error");

    // Captions are cut to 79 bytes.
    ui.expectMessageBox("x", IDOK);
    ResMessageBox(nullptr, MAKEINTRESOURCE(kLongCaption), kLevelAlways, MB_OK, 0, "x");
    EXPECT_EQ(ui.questions().back().caption, std::string(79, 'c'));

    // The finished text is cut at 1023 bytes.
    const std::string longText(3000, 'z');
    ui.expectMessageBox(std::string(1023, 'z'), IDOK);
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, "%s", longText.c_str());
}

TEST_F(ResMessageBoxTest, MissingStringsShowPlaceholders) {
    char expected[64];
    // The placeholder names the module and the id in hexadecimal, here 0x3e7 for 999. It stands in
    // for the caption as well as the text.
    std::snprintf(expected, sizeof expected, "<<No Resource 0x%x,0x%x>>", HandleNumber(Module()), kMissing);
    ui.expectMessageBox(expected, IDOK);
    ResMessageBox(nullptr, MAKEINTRESOURCE(kMissing), kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kMissing));
    EXPECT_EQ(ui.questions().back().caption, expected);

    // Without any module there is no string to find.
    SetMessageBoxInstance(nullptr);
    ui.expectMessageBox("<<No Resource 0x0,0x3e9>>", IDOK);
    // 0x3e9 is id 1001. The placeholder has no use for the arguments, so they do not show.
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "ignored", 1);
    ui.expectMessageBox("<<No Resource 0x0,0x0>>", IDOK);
    // A null text counts as string id 0, not as an empty text.
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, nullptr);
}

TEST_F(ResMessageBoxTest, StringModuleChoice) {
    // With the fixture's default module still set, the string would be found after the one-shot
    // module is used up, and the placeholder would not appear.
    SetMessageBoxInstance(nullptr);
    // The one-shot module serves one call, even a silenced one.
    SetMessageBoxModule(Module());
    ui.expectMessageBox("Copy a to 1 places", IDOK);
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "a", 1);
    ui.expectMessageBox(testing::HasSubstr("<<No Resource 0x0,"), IDOK);
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "a", 1);
    SetMessageBoxModule(Module());
    // No box is queued because level 0 keeps this call silent. It uses up the one-shot module all
    // the same, so the next call finds no string.
    ResMessageBox(nullptr, "c", 0x0000, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "a", 1);
    ui.expectMessageBox(testing::HasSubstr("<<No Resource 0x0,"), IDOK);
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "a", 1);

    // Else the owner's module.
    RecordingWnd owner;
    // The lookup takes the owner's module from this window field, so the test stores the string
    // module there.
    SetWindowLongPtr(owner.hwnd(), GWL_HINSTANCE, reinterpret_cast<LONG_PTR>(Module()));
    ui.expectMessageBox("Copy b to 2 places", IDOK);
    ResMessageBox(owner.hwnd(), "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(kCopyText), "b", 2);
    EXPECT_EQ(ui.questions().back().owner, owner.hwnd());

    // The default module comes before the owner's.
    EXPECT_EQ(SetMessageBoxInstance(win::ProgramModule()), nullptr);
    ui.expectMessageBox("No problem.", IDOK);
    // The owner's module holds only strings 1001 to 1003, so the text for 10000 has to come from
    // the program's module.
    ResMessageBox(owner.hwnd(), "c", kLevelAlways, MB_OK, 0, MAKEINTRESOURCE(10000));
}

TEST_F(ResMessageBoxTest, IconBitsSound) {
    // The sound is the icon part of the style alone: the button, default button and modality bits
    // do not reach it, and a style without an icon makes no sound.
    const std::pair<UINT, std::vector<UINT>> cases[] = {
        {MB_OK, {}},
        {MB_OK | MB_ICONEXCLAMATION, {0x30}},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {0x20}},
        {MB_OK | MB_ICONSTOP | MB_TASKMODAL, {0x10}},
        {MB_OK | MB_ICONINFORMATION, {0x40}},
    };
    for (const auto& [style, beeps] : cases) {
        win::ClearBeeps();
        ui.expectCancel(QuestionKind::MessageBox);
        ResMessageBox(nullptr, "c", kLevelAlways, style, 0, "t");
        EXPECT_EQ(win::RecentBeeps(), beeps) << std::hex << style;
        EXPECT_EQ(ui.questions().back().style, style);
    }
}

TEST_F(ResMessageBoxTest, HelpContextIsPublishedWhileTheBoxIsUp) {
    SetHelpContextProperty(5);
    DWORD seen = 0;
    // The callback runs while the box is up, the one moment at which the temporary value can be
    // seen.
    ui.expectMessageBox("Create a graph?", [&](const ui::MessageBoxRequest&) {
        seen = GetHelpContextProperty();
        return IDYES;
    });
    EXPECT_EQ(ResMessageBox(nullptr, "c", kLevelYes100, MB_YESNO, 1892, "Create a graph?"), IDYES);
    EXPECT_EQ(seen, 1892u);
    EXPECT_EQ(GetHelpContextProperty(), 5u) << "the previous value is back";

    ui.expectMessageBox("Again?", [&](const ui::MessageBoxRequest&) {
        seen = GetHelpContextProperty();
        return IDNO;
    });
    ResMessageBox(nullptr, "c", kLevelAlways, MB_YESNO, kHelpContextUnchanged, "Again?");
    EXPECT_EQ(seen, 5u) << "-3 leaves the published value";
    EXPECT_EQ(GetHelpContextProperty(), 5u);

    ui.expectMessageBox("No help", [&](const ui::MessageBoxRequest&) {
        seen = GetHelpContextProperty();
        return IDOK;
    });
    // Here 0 is a context like any other: it replaces the 5 during the box, unlike
    // kHelpContextUnchanged.
    ResMessageBox(nullptr, "c", kLevelAlways, MB_OK, 0, "No help");
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetHelpContextProperty(), 5u);
}

TEST(ProcessProperties, NamesCarryTheProcessIdAndLiveOnTheDesktop) {
    char name[32];
    // The name is the process id in eight hexadecimal digits, a dot and the key; process 1234
    // would get "000004d2.t". The desktop window is shared, so the id keeps processes with the
    // same key apart.
    const HWND desktop = MakeProcessPropertyName(name, sizeof name, "t");
    EXPECT_EQ(desktop, GetDesktopWindow());
    char expected[32];
    std::snprintf(expected, sizeof expected, "%08x.t", static_cast<unsigned>(getpid()));
    EXPECT_STREQ(name, expected);

    char small[6];
    MakeProcessPropertyName(small, sizeof small, "longkey");
    // Six bytes hold five characters and the terminator. All five are digits of the process id, so
    // the different key does not matter in this comparison.
    EXPECT_EQ(std::string(small), std::string(expected).substr(0, 5)) << "cut to the buffer";

    // The setter returns the value it replaces, so 0 also shows that nothing was left published
    // before.
    EXPECT_EQ(SetHelpContextProperty(77), 0u);
    EXPECT_EQ(GetProcessProperty(desktop, name), reinterpret_cast<HANDLE>(77));
    EXPECT_EQ(GetProcessProperty(desktop, "t"), nullptr) << "the bare key is another name";
    EXPECT_EQ(SwapHelpContextProperty(88), 77u);
    // Swapping in kHelpContextUnchanged only reads: 88 comes back and stays in place, as the next
    // line confirms.
    EXPECT_EQ(SwapHelpContextProperty(kHelpContextUnchanged), 88u);
    EXPECT_EQ(GetHelpContextProperty(), 88u);
    EXPECT_EQ(SetHelpContextProperty(0xFFFFFFF0u), 88u);
    EXPECT_EQ(GetHelpContextProperty(), 0xFFFFFFF0u) << "all 32 bits";
    SetHelpContextProperty(0);

    EXPECT_TRUE(SetProcessProperty(desktop, "00000001.other", reinterpret_cast<HANDLE>(3)));
    // Property names are matched without regard to case.
    EXPECT_EQ(GetProcessProperty(desktop, "00000001.OTHER"), reinterpret_cast<HANDLE>(3));
    // The desktop window outlives the test, so the property has to be taken off by hand.
    RemoveProp(desktop, "00000001.other");
}

} // namespace
