// A new page window takes the unit and resize rules stored as defaults; the three messages
// change them on one page only, and the page keeps them when it is written and read back.

#include "page_window_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pagewin::Ordinal;
using pagewin::Unit;

namespace {

// Cases write the defaults first and make the window after, because a page window picks its unit
// and rules up when it is created. The static helpers read one window's state back, partly through
// messages and partly from its PageWindow object.
class PageWindowDefaultsTest : public engines_test::PageWindowSession {
protected:
    // Stores a default; null removes the key.
    static void Store(const char* key, const char* value) {
        WritePrivateProfileString(pagewin::kDefaultsSection, key, value, pagewin::kDefaultsFile);
    }
    static std::string Stored(const char* key) {
        // "absent" is what comes back for a missing key, so a removed default can be told from one
        // that still holds its value.
        char value[32] = {};
        GetPrivateProfileString(pagewin::kDefaultsSection, key, "absent", value, sizeof value,
                                pagewin::kDefaultsFile);
        return value;
    }
    // The window must be a live page window, since the result of From is dereferenced without a
    // check.
    static pagewin::PageWindow& Of(HWND window) { return *pagewin::PageWindow::From(window); }
    static Unit UnitOf(HWND window) {
        return static_cast<Unit>(SendMessage(window, pagewin::message::kUnit, 0, 0));
    }
    // The page width as the window shows it in its unit.
    std::string WidthShown(HWND window) {
        // The edit control is only a place for the page window to write its text. It is a child of
        // the parent window, not of the page window, and is destroyed before returning, so
        // repeated calls leave nothing behind.
        HWND edit =
            CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 0, 80, 20, parent_->hwnd(), nullptr, nullptr, nullptr);
        SendMessage(window, pagewin::message::kFillUnitText, pagewin::kPageWidth,
                    reinterpret_cast<LPARAM>(edit));
        char text[64] = {};
        GetWindowText(edit, text, sizeof text);
        DestroyWindow(edit);
        return text;
    }
};

TEST_F(PageWindowDefaultsTest, ANewWindowTakesTheStoredDefaults) {
    struct Case {
        const char* unit; // null: not stored
        const char* resize;
        const char* aspect;
        Unit answered;
        const char* shown;
        bool resizes;
        bool keepsAspect;
    };
    // Each row shows the same page width: 8.5 in is 8.5 x 25.4 = 215.9 mm and 8.5 x 72 = 612 pt.
    // With no keys stored, the page shows inches with both rules on. The aspect value "5" counts
    // as on, so any nonzero number there need not be exactly 1.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Unit::Inches, "8.500in", true, true},
        {"2", "0", "0", Unit::Millimetres, "215.9mm", false, false},
        {"3", "1", "0", Unit::Points, "612.0pt", true, false},
        {"1", "0", "5", Unit::Inches, "8.500in", false, true},
        // A unit nobody offers would show every size as 0: such pages show inches.
        {"0", "1", "1", Unit::Inches, "8.500in", true, true},
        {"4", "1", "1", Unit::Inches, "8.500in", true, true},
        {"-2", "1", "1", Unit::Inches, "8.500in", true, true},
        {"mm", "1", "1", Unit::Inches, "8.500in", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit ? c.unit : "no unit stored");
        // All three keys are rewritten for each row, null ones being removed, so nothing stored by
        // the row before carries over. This has to come before MakeWindow.
        Store(pagewin::kDefaultUnitKey, c.unit);
        Store(pagewin::kResizeElementsKey, c.resize);
        Store(pagewin::kResizeAspectKey, c.aspect);
        HWND window = MakeWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(UnitOf(window), c.answered);
        EXPECT_EQ(WidthShown(window), c.shown);
        EXPECT_EQ(Of(window).ResizesWithGraph(), c.resizes);
        EXPECT_EQ(Of(window).KeepsAspect(), c.keepsAspect);
    }
}

TEST_F(PageWindowDefaultsTest, TheMessagesChangeOnePageAndNotTheDefaults) {
    Store(pagewin::kDefaultUnitKey, "1");
    Store(pagewin::kResizeElementsKey, "1");
    Store(pagewin::kResizeAspectKey, "1");
    HWND window = MakeWindow();
    // Made before any message is sent, so that a change leaking from one page to another open one
    // would show here.
    HWND other = MakeWindow();

    // The answer is the unit now in force, unlike the two rules below, which answer their former
    // value.
    EXPECT_EQ(SendMessage(window, pagewin::message::kSetUnit, static_cast<WPARAM>(Unit::Millimetres), 0),
              static_cast<LRESULT>(Unit::Millimetres));
    EXPECT_EQ(WidthShown(window), "215.9mm");
    // An unknown unit leaves no page without one.
    EXPECT_EQ(SendMessage(window, pagewin::message::kSetUnit, 9, 0), static_cast<LRESULT>(Unit::Inches));
    // The unknown unit 9 turned the page from millimetres to inches instead of leaving it as it
    // was; a known unit is still accepted after that.
    EXPECT_EQ(SendMessage(window, pagewin::message::kSetUnit, static_cast<WPARAM>(Unit::Points), 0),
              static_cast<LRESULT>(Unit::Points));

    // Each rule answers what it was.
    EXPECT_EQ(SendMessage(window, pagewin::message::kResizeWithGraph, 0, 0), TRUE);
    // Sending the same value twice tells the old value from the new one: the first call answers
    // TRUE, the state before it, and the second FALSE, the state the first one left.
    EXPECT_EQ(SendMessage(window, pagewin::message::kResizeWithGraph, 0, 0), FALSE);
    EXPECT_FALSE(Of(window).ResizesWithGraph());
    EXPECT_EQ(SendMessage(window, pagewin::message::kKeepAspect, 0, 0), TRUE);
    EXPECT_FALSE(Of(window).KeepsAspect());
    // The new value travels in lParam and any nonzero one turns the rule on, here 7. The answer is
    // FALSE because the rule was switched off just above.
    EXPECT_EQ(SendMessage(window, pagewin::message::kKeepAspect, 0, 7), FALSE);
    EXPECT_TRUE(Of(window).KeepsAspect());

    // The other page and the stored defaults are as they were.
    EXPECT_EQ(UnitOf(other), Unit::Inches);
    EXPECT_TRUE(Of(other).ResizesWithGraph());
    EXPECT_TRUE(Of(other).KeepsAspect());
    EXPECT_EQ(Stored(pagewin::kDefaultUnitKey), "1");
    EXPECT_EQ(Stored(pagewin::kResizeElementsKey), "1");
    EXPECT_EQ(Stored(pagewin::kResizeAspectKey), "1");
}

TEST_F(PageWindowDefaultsTest, ThePageKeepsItsUnitAndRulesWhenWrittenAndRead) {
    Store(pagewin::kDefaultUnitKey, "2");
    Store(pagewin::kResizeElementsKey, "0");
    Store(pagewin::kResizeAspectKey, "1");
    HWND saved = MakeWindow();
    // Aspect is turned off by message while its stored default stays "1" throughout, so finding it
    // off after reading can only come from the page's own bytes.
    SendMessage(saved, pagewin::message::kKeepAspect, 0, 0);
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    const std::string bytes = pagewin::EncodePage(store, Of(saved).Page());

    // A window made under other defaults reads the page back.
    Store(pagewin::kDefaultUnitKey, "3");
    Store(pagewin::kResizeElementsKey, "1");
    HWND loaded = MakeWindow();
    // The new window must start in points; otherwise finding millimetres later would not prove
    // that they were read from the bytes.
    ASSERT_EQ(UnitOf(loaded), Unit::Points);
    ASSERT_EQ(pagewin::DecodePage(bytes, store, Of(loaded).Page()), pagewin::PageStreamResult::Done);
    // DecodePage is given the store and a page handle but no window, so this message tells the
    // window that its page has been loaded. It must follow the decoding.
    SendMessage(loaded, pagewin::message::kLoaded, 0, 0);
    EXPECT_EQ(UnitOf(loaded), Unit::Millimetres);
    EXPECT_EQ(WidthShown(loaded), "215.9mm");
    EXPECT_FALSE(Of(loaded).ResizesWithGraph());
    EXPECT_FALSE(Of(loaded).KeepsAspect());
}

} // namespace

namespace {

// A graph given a new rectangle: its texts scale with its area while the page's elements
// resize with the graph, and keep their size otherwise.
TEST_F(PageWindowDefaultsTest, AGraphsTextsFollowItsSizeByThePagesRule) {
    // With the keys removed, the pages start from the built-in rules and not from values an
    // earlier test may have stored.
    Store(pagewin::kDefaultUnitKey, nullptr);
    Store(pagewin::kResizeElementsKey, nullptr);
    Store(pagewin::kResizeAspectKey, nullptr);
    auto set = pagewin::Entry<Ordinal::SetAttribute>();
    auto get = pagewin::Entry<Ordinal::GetAttribute>();
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    struct Case {
        const char* what;
        bool resizes;
        pagewin::Rectangle place;
        std::int32_t size; // of a text that was 166
    };
    // The starting frame is 6000 by 5000. At 12000 by 10000 the area is 4 times as large and the
    // text grows by the square root, 2: 166 becomes 332. Half each side gives 83. A flat frame has
    // no area to scale by, so the size stays. The last row is 200 times as wide and high, which
    // would give 33200, and is held at 20000.
    const Case cases[] = {
        {"twice as wide and high", true, {-6000, 5000, 6000, -5000}, 332},
        {"the same area elsewhere", true, {0, 0, 6000, -5000}, 166},
        {"half as wide and high", true, {-1500, 1250, 1500, -1250}, 83},
        {"the rule off", false, {-6000, 5000, 6000, -5000}, 166},
        {"flat", true, {-3000, 0, 3000, 0}, 166},
        {"far beyond the largest text", true, {-600000, 500000, 600000, -500000}, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = MakeWindow();
        ASSERT_NE(window, nullptr);
        SendMessage(window, pagewin::message::kResizeWithGraph, 0, c.resizes);
        const pagewin::Handle page = Of(window).Page();
        // The plot kind goes in the high 16 bits and the graph type in the low 16.
        const LPARAM kinds = static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 |
                             static_cast<LPARAM>(pagewin::GraphType::Cartesian);
        ASSERT_EQ(set(page, pagewin::kPageCreateGraph, kinds), pagewin::kResultOk);
        const auto graph =
            static_cast<pagewin::Handle>(get(page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        // Top is greater than bottom because page coordinates grow upwards. The frame is set
        // before the texts get their size, so that 166 belongs to exactly this rectangle.
        const pagewin::Rectangle frame{-3000, 2500, 3000, -2500};
        ASSERT_EQ(set(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame)), pagewin::kResultOk);
        std::vector<pagewin::Handle> texts;
        for (const pagewin::Handle object : store.Descendants(graph))
            if (store.KindOf(object) == pagewin::Kind::Text) {
                store.SetAttribute(object, pagewin::kTextSize, std::uint32_t{166});
                texts.push_back(object);
            }
        // Without any text the size loop below would pass without checking anything.
        ASSERT_FALSE(texts.empty());

        // No graph handle is passed: the message acts on the window's own graph, which is the one
        // created above.
        EXPECT_EQ(SendMessage(window, pagewin::message::kSetGraphAttribute, pagewin::kRectangle,
                              reinterpret_cast<LPARAM>(&c.place)),
                  pagewin::kResultOk);
        // The graph takes the rectangle as given in every row, also where the text size is capped
        // or left alone.
        const pagewin::Rectangle placed = store.RectangleOf(graph, pagewin::kRectangle);
        EXPECT_EQ(placed.left, c.place.left);
        EXPECT_EQ(placed.bottom, c.place.bottom);
        for (const pagewin::Handle text : texts)
            EXPECT_EQ(store.SignedOf(text, pagewin::kTextSize), c.size);
    }
    // A refused rectangle changes nothing.
    HWND window = MakeWindow();
    // An lParam of 0 gives no rectangle to read, so the message must answer something other than
    // kResultOk.
    EXPECT_NE(SendMessage(window, pagewin::message::kSetGraphAttribute, pagewin::kRectangle, 0),
              pagewin::kResultOk);
}

} // namespace
