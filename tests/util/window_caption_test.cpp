// Captions with a name after the window's own title.
#include "util/window_caption.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class WindowCaption : public testing::Session {
protected:
    // The buffer has one byte more than the text for the terminator that GetWindowText writes; the
    // resize to the returned count drops it again.
    static std::string Caption(HWND window) {
        const int length = GetWindowTextLength(window);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), length + 1)));
        return text;
    }

    // Uses a new window for each call, so a caption composed for one case is not the starting
    // caption of the next.
    static std::string Compose(const std::string& caption, LPCSTR source, UINT flags) {
        RecordingWnd window(Options().Text(caption));
        ComposeWindowCaption(window.hwnd(), source, flags);
        return Caption(window.hwnd());
    }
};

TEST_F(WindowCaption, SourceTextsAndTheirShortenings) {
    const struct {
        const char* caption;
        const char* source;
        UINT flags;
        const char* result;
    } cases[] = {
        {"Results - old.fit", "C:\\DATA\\NEW.FIT", kCaptionNoDrive | kCaptionNoFolder, "Results - NEW.FIT"},
        {"Results - old.fit", "C:\\DATA\\NEW.FIT", 0, "Results - C:\\DATA\\NEW.FIT"},
        {"Results - old.fit", "C:\\DATA\\NEW.FIT", kCaptionNoDrive, "Results - \\DATA\\NEW.FIT"},
        {"Results - old.fit", "C:NEW.FIT", kCaptionNoFolder, "Results - C:NEW.FIT"},
        {"Results - old.fit", "C:NEW.FIT", kCaptionNoDrive | kCaptionNoFolder, "Results - NEW.FIT"},
        {"Results", "/home/ana/fits/r\xC3\xA9sultat.fit", kCaptionNoFolder, "Results - r\xC3\xA9sultat.fit"},
        {"Results - a - b", "x", 0, "Results - x"}, // cut at the first " - "
        {"Results - old.fit", nullptr, 0, "Results"},
        {"Results - old.fit", "NEW.FIT", kCaptionReplace, "NEW.FIT"},
        {"Results - old.fit", nullptr, kCaptionReplace, ""},
    };
    // The drive and the folder are dropped independently: without its drive "C:\DATA\NEW.FIT"
    // keeps "\DATA\NEW.FIT", and "C:NEW.FIT" has no folder to lose, so kCaptionNoFolder leaves it
    // alone. A null source removes the separator together with the old name.
    for (const auto& c : cases) {
        EXPECT_EQ(Compose(c.caption, c.source, c.flags), c.result)
            << c.caption << " + " << (c.source ? c.source : "(null)") << " flags " << c.flags;
    }
}

TEST_F(WindowCaption, SourceWindowsAndStringResources) {
    RecordingWnd named(Options().Text("Worksheet1 - Notebook1"));
    // With kCaptionSourceWindow the source argument carries a window handle instead of a text
    // pointer.
    const auto windowSource = reinterpret_cast<LPCSTR>(named.hwnd());
    // The cut at the first " - " applies to the caption being changed; the source window's caption
    // goes in whole, with its own separator.
    EXPECT_EQ(Compose("Linear Fit", windowSource, kCaptionSourceWindow),
              "Linear Fit - Worksheet1 - Notebook1");

    win::AddResourceScript("window_caption_test", "strings.rc",
                           "STRINGTABLE\nBEGIN\n  61 \"C:\\\\FITS\\\\GAUSS.FIT\"\nEND\n");
    {
        // The inner scope ends the module registration before the resource script it names is
        // removed.
        win::ModuleRegistration module({"CAPTIONTEST", "window_caption_test", {}});
        RecordingWnd window(Options().Text("Parameters"));
        // String 61 belongs to this module, so the window has to name the module as its instance
        // for the lookup to find it.
        SetWindowLongPtr(window.hwnd(), GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(module.handle()));
        // The string's number travels in the pointer argument itself, as with MAKEINTRESOURCE; it
        // must not be read as an address.
        const auto id = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(61));
        ComposeWindowCaption(window.hwnd(), id, kCaptionSourceString | kCaptionNoDrive | kCaptionNoFolder);
        EXPECT_EQ(Caption(window.hwnd()), "Parameters - GAUSS.FIT");
        // The caption now reads "Parameters - GAUSS.FIT". It is cut back to its title and the
        // separator is written even though string 62 does not exist, unlike a null source, which
        // leaves the title alone.
        ComposeWindowCaption(window.hwnd(), reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(62)),
                             kCaptionSourceString);
        EXPECT_EQ(Caption(window.hwnd()), "Parameters - ") << "a missing string appends nothing";
    }
    win::RemoveResourceScripts("window_caption_test");
}

TEST_F(WindowCaption, LongCaptionsAndSourcesAreHandledWhole) {
    // Only the first 512 bytes of the present caption are read, cut on a character boundary.
    const std::string title = std::string(511, 't') + "\xC3\xA9" + "more";
    // Byte 512 is the first half of the two-byte "é", so the title is cut before it, at 511 bytes.
    EXPECT_EQ(Compose(title, nullptr, 0), std::string(511, 't'));
    const std::string source(5000, 's');
    // The limit holds for the present caption, not for the source: all 5000 bytes arrive.
    EXPECT_EQ(Compose("Results", source.c_str(), 0), "Results - " + source);
    EXPECT_EQ(Compose(title, source.c_str(), 0), std::string(511, 't') + " - " + source);
}

} // namespace
