// The page engine's entries: the default-attribute object, enumeration, kinds and the
// attributes of text objects.

#include "page_engine_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;

namespace {

// Drives the page engine through its entries and its object store, and checks handles, kinds,
// stored values and error codes. An enumeration takes two calls: the context is set first, then
// setting the callback runs the whole enumeration before that call returns. The callbacks get
// their state through the context, a pointer passed as an LPARAM, so what it points to has to live
// until the run ends. The attribute tests work on the default text object and carry its state from
// case to case, so a refused value is compared with what was stored just before it.
struct Visit {
    Handle object;
    LPARAM position;
};

// Records every visit; stops at the first object of the kind in the context's first word.
struct Recorder {
    // 0 is the kind the engine gives for a handle that names no page object, so a recorder left at
    // 0 matches no live object and the run goes to its end.
    int stopKind = 0;
    std::vector<Visit> visits;
};

// The visit is stored before the kind is compared, so the object that stops the run is itself
// recorded: stopping at the plot gives text, graph, plot. A non-zero return ends the enumeration.
// The context is used without a check, so it must be set before the callback.
BOOL Record(Handle object, LPARAM position, LPARAM context) {
    auto* recorder = reinterpret_cast<Recorder*>(context);
    recorder->visits.push_back({object, position});
    return pagewin::Entry<pagewin::Ordinal::GetKind>()(object) == recorder->stopKind;
}

// Destroys the object the context points to when it visits the first object.
BOOL DestroyAhead(Handle, LPARAM position, LPARAM context) {
    // Position 0 is the default text, so the object to destroy is still ahead in the run at that
    // moment. The test on the position also keeps later visits from destroying it a second time.
    if (position == 0)
        pagewin::PageEngine::Instance().Store().Destroy(*reinterpret_cast<const Handle*>(context));
    // FALSE keeps the run going, so that it has to pass the place of the destroyed object.
    return FALSE;
}

} // namespace

TEST_F(PageEngineTest, DefaultObjectHoldsTheDefaultText) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    ASSERT_NE(defaults, 0u);
    EXPECT_EQ(defaultObject_(nullptr), defaults); // one set of defaults for every caller
    EXPECT_EQ(getKind_(defaults), static_cast<int>(Kind::Page));

    const Handle text = DefaultText();
    ASSERT_NE(text, 0u);
    EXPECT_EQ(getKind_(text), static_cast<int>(Kind::Text));
    // The parent is read straight from the store.
    EXPECT_EQ(Store().Find(text)->parent, defaults);

    // The default text attributes.
    char face[pagewin::kFaceNameBytes];
    // Filling the buffer first means the string comparison holds only if the engine writes the
    // terminator itself.
    std::memset(face, 'x', sizeof face);
    // The return value is the length without the terminator: "DejaVu Sans" has 11 characters.
    EXPECT_EQ(Get(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(face)), 11);
    EXPECT_STREQ(face, "DejaVu Sans");
    EXPECT_EQ(Get(text, pagewin::kTextSize), 166);
    EXPECT_EQ(Get(text, pagewin::kTextWeight), pagewin::kWeightNormal);
    EXPECT_EQ(Get(text, pagewin::kTextItalic), 0);
    EXPECT_EQ(Get(text, pagewin::kTextUnderline), 0);
    EXPECT_EQ(Get(text, pagewin::kTextColour), 0);
    EXPECT_EQ(Get(text, pagewin::kTextLineSpacing), 100);
    EXPECT_EQ(Get(text, pagewin::kTextAlignment), pagewin::kAlignLeft);
    EXPECT_EQ(Get(text, pagewin::kTextRotation), 0);
}

// Starts and stops are counted. The test begins with one start in force and adds a second, so the
// first terminate leaves the objects alive and the second one ends them.
TEST_F(PageEngineTest, ObjectsLiveWhileTheEngineRuns) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    const Handle text = DefaultText();
    ASSERT_NE(initialise_(win::ProgramModule()), FALSE); // a second user changes nothing
    EXPECT_EQ(defaultObject_(win::ProgramModule()), defaults);
    ASSERT_NE(terminate_(win::ProgramModule()), FALSE);
    EXPECT_EQ(getKind_(text), static_cast<int>(Kind::Text));

    ASSERT_NE(terminate_(win::ProgramModule()), FALSE);
    EXPECT_EQ(defaultObject_(win::ProgramModule()), 0u);
    EXPECT_EQ(getKind_(defaults), 0);
    EXPECT_EQ(getKind_(text), 0);
    // A handle from before the stop cannot be enumerated either; 0 means that no enumerator was
    // made.
    EXPECT_EQ(newEnumerator_(defaults), 0u);

    // Started again: new objects under new handles; the old ones stay dead.
    ASSERT_NE(initialise_(win::ProgramModule()), FALSE);
    const Handle again = defaultObject_(win::ProgramModule());
    EXPECT_NE(again, 0u);
    // Handles are not given out again after a restart, so a caller still holding an old one gets
    // kind 0 and not some new object.
    EXPECT_NE(again, defaults);
    EXPECT_NE(DefaultText(), text);
    EXPECT_EQ(getKind_(text), 0);
}

TEST_F(PageEngineTest, EnumerationVisitsDepthFirstUntilTheCallbackStops) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    const Handle text = DefaultText();
    // The tree under the defaults becomes text, graph (plot (line), axis), label. The axis is
    // created after the line but is the plot's sibling, so the expected order shows that the line
    // below the plot comes before it.
    const Handle graph = Store().Create(Kind::Graph, defaults);
    const Handle plot = Store().Create(Kind::Plot, graph);
    const Handle line = Store().Create(Kind::Line, plot);
    const Handle axis = Store().Create(Kind::Axis, graph);
    const Handle label = Store().Create(Kind::Text, defaults);
    ASSERT_TRUE(graph && plot && line && axis && label);

    struct Case {
        int stopKind;
        std::vector<Handle> expected;
    };
    // Stopping at a text ends after one visit, because the default text is the first child; the
    // label, also a text, is not reached.
    const Case cases[] = {
        {0, {text, graph, plot, line, axis, label}}, // never stops
        {static_cast<int>(Kind::Plot), {text, graph, plot}},
        {static_cast<int>(Kind::Text), {text}},
        {static_cast<int>(Kind::Axis), {text, graph, plot, line, axis}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopKind);
        Recorder recorder{c.stopKind, {}};
        // A run uses up its enumerator, so every case needs a new one.
        const Handle enumerator = newEnumerator_(defaults);
        ASSERT_NE(enumerator, 0u);
        ASSERT_EQ(setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&recorder)),
                  pagewin::kResultOk);
        // Setting the callback starts the run, so the visits can be checked straight after. The
        // result is the same whether the run was stopped by the callback or reached its end.
        ASSERT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&Record)),
                  pagewin::kResultOk);
        ASSERT_EQ(recorder.visits.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(recorder.visits[i].object, c.expected[i]) << i;
            // Positions count the visits of the whole run from 0 and do not start again at each
            // level of the tree.
            EXPECT_EQ(recorder.visits[i].position, static_cast<LPARAM>(i));
        }
    }

    // Below one object only; an object without children gives no visit at all.
    Recorder below{0, {}};
    Handle enumerator = newEnumerator_(graph);
    setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&below));
    setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&Record));
    // The graph itself is not visited, just what lies below it: plot, line, axis.
    ASSERT_EQ(below.visits.size(), 3u);
    EXPECT_EQ(below.visits[0].object, plot);
    EXPECT_EQ(below.visits[2].object, axis);
    Recorder none{0, {}};
    enumerator = newEnumerator_(line);
    setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&Record)),
              pagewin::kResultOk);
    EXPECT_TRUE(none.visits.empty());
}

TEST_F(PageEngineTest, ObjectsRemovedDuringTheRunAreSkipped) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    const Handle first = Store().Create(Kind::Line, defaults);
    const Handle doomed = Store().Create(Kind::Fill, defaults);
    const Handle last = Store().Create(Kind::Symbol, defaults);
    ASSERT_TRUE(first && doomed && last);
    const Handle enumerator = newEnumerator_(defaults);
    // Here the context is the address of a handle and not of a Recorder, as DestroyAhead expects.
    setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&doomed));
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&DestroyAhead)),
              pagewin::kResultOk);
    // DestroyAhead records nothing, so a second run with a new enumerator shows which objects are
    // left.
    Recorder after{0, {}};
    const Handle again = newEnumerator_(defaults);
    setEnumerator_(again, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&after));
    setEnumerator_(again, pagewin::kEnumCallback, pagewin::CallbackValue(&Record));
    ASSERT_EQ(after.visits.size(), 3u); // the text, first, last
    EXPECT_EQ(after.visits[1].object, first);
    EXPECT_EQ(after.visits[2].object, last);
}

TEST_F(PageEngineTest, EnumeratorsAreCheckedAndSpentByTheirRun) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    EXPECT_EQ(newEnumerator_(0), 0u);
    // A handle that names no object is refused in the same way as 0.
    EXPECT_EQ(newEnumerator_(0x7FFFFFF0), 0u);
    EXPECT_EQ(setEnumerator_(0x7FFFFFF0, pagewin::kEnumContext, 0), pagewin::kErrorNoObject);

    Recorder recorder{0, {}};
    const Handle enumerator = newEnumerator_(defaults);
    ASSERT_NE(enumerator, 0u);
    EXPECT_NE(enumerator, defaults);
    EXPECT_EQ(getKind_(enumerator), 0); // an enumerator is no page object
    EXPECT_EQ(pagewin::PageEngine::Instance().PendingEnumerators(), 1u);
    // Refused calls leave it ready.
    EXPECT_EQ(setEnumerator_(enumerator, 0x1E, 0), pagewin::kErrorUnknownCode);
    // A null callback is refused without starting a run, so the enumerator is not used up by it.
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, 0), pagewin::kErrorBadValue);
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&recorder)),
              pagewin::kResultOk);
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&Record)),
              pagewin::kResultOk);
    // The default text is the one object below the defaults here, hence a single visit.
    EXPECT_EQ(recorder.visits.size(), 1u);
    // Spent.
    EXPECT_EQ(pagewin::PageEngine::Instance().PendingEnumerators(), 0u);
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumCallback, pagewin::CallbackValue(&Record)),
              pagewin::kErrorNoObject);
    EXPECT_EQ(setEnumerator_(enumerator, pagewin::kEnumContext, 0), pagewin::kErrorNoObject);
    // The count is unchanged, so the refused calls did not reach the callback.
    EXPECT_EQ(recorder.visits.size(), 1u);

    // An enumerator whose object has gone cannot run, and is spent.
    const Handle graph = Store().Create(Kind::Graph, defaults);
    const Handle orphan = newEnumerator_(graph);
    ASSERT_NE(orphan, 0u);
    Store().Destroy(graph);
    // No context was set on this enumerator and Record would use it as a pointer, so the refusal
    // has to come before any visit.
    EXPECT_EQ(setEnumerator_(orphan, pagewin::kEnumCallback, pagewin::CallbackValue(&Record)),
              pagewin::kErrorNoObject);
    EXPECT_EQ(pagewin::PageEngine::Instance().PendingEnumerators(), 0u);

    // Enumerators never run are dropped when the engine stops.
    const Handle unused = newEnumerator_(defaults);
    // One terminate is enough to stop the engine here, since this test adds no start of its own
    // before it.
    ASSERT_NE(terminate_(win::ProgramModule()), FALSE);
    EXPECT_EQ(pagewin::PageEngine::Instance().PendingEnumerators(), 0u);
    ASSERT_NE(initialise_(win::ProgramModule()), FALSE);
    EXPECT_EQ(setEnumerator_(unused, pagewin::kEnumContext, 0), pagewin::kErrorNoObject);
}

TEST_F(PageEngineTest, IntegerAttributesKeepTheirRanges) {
    const Handle text = DefaultText();
    struct Case {
        UINT code;
        LPARAM value;
        bool accepted;
        LPARAM stored; // read back after an accepted value
    };
    // The colour constants are widened to LPARAM so that they compare equal to what a read gives
    // back.
    const LPARAM automatic = static_cast<LPARAM>(pagewin::kColourAutomatic);
    // The cases mark the ends of the ranges: size 1 to 20000, line spacing 10 to 1000, rotation up
    // to 3599. Flags take any value and store 1 for whatever is not zero, so 255 and -1 both read
    // back as 1. The wide size 0x1000000A6 would become 0xA6, or 166, if cut to 32 bits, and so
    // pass as a valid size; it must be refused whole.
    const Case cases[] = {
        {pagewin::kTextSize, 1, true, 1},
        {pagewin::kTextSize, 20000, true, 20000},
        {pagewin::kTextSize, 0, false, 0},
        {pagewin::kTextSize, 20001, false, 0},
        {pagewin::kTextSize, -166, false, 0},
        {pagewin::kTextSize, LPARAM{0x1000000A6}, false, 0}, // wider than 32 bits
        {pagewin::kTextWeight, pagewin::kWeightBold, true, pagewin::kWeightBold},
        {pagewin::kTextWeight, 0, false, 0},
        {pagewin::kTextWeight, 1001, false, 0},
        {pagewin::kTextItalic, 1, true, 1},
        {pagewin::kTextItalic, 255, true, 1},
        {pagewin::kTextItalic, -1, true, 1},
        {pagewin::kTextUnderline, 7, true, 1},
        {pagewin::kTextUnderline, 0, true, 0},
        {pagewin::kTextLineSpacing, 10, true, 10},
        {pagewin::kTextLineSpacing, 1000, true, 1000},
        {pagewin::kTextLineSpacing, 9, false, 0},
        {pagewin::kTextAlignment, pagewin::kAlignRight, true, pagewin::kAlignRight},
        {pagewin::kTextAlignment, pagewin::kAlignCentre, true, pagewin::kAlignCentre},
        {pagewin::kTextAlignment, 3, false, 0},
        {pagewin::kTextAlignment, -1, false, 0},
        {pagewin::kTextRotation, 3599, true, 3599},
        {pagewin::kTextRotation, 3600, false, 0},
        {pagewin::kTextRotation, -900, false, 0},
        {pagewin::kTextColour, 0x00FFFFFF, true, 0x00FFFFFF},
        {pagewin::kTextColour, 0x01000000, false, 0},
        {pagewin::kTextColour, automatic, true, automatic},
        // A colour passed as a signed 32-bit value reads back as the same 32 bits.
        {pagewin::kTextColour, static_cast<LPARAM>(static_cast<LONG>(pagewin::kColourNone)), true,
         static_cast<LPARAM>(pagewin::kColourNone)},
        {pagewin::kTextColour, static_cast<LPARAM>(static_cast<LONG>(0x80000000)), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " = " << c.value);
        // The cases share one object, so a refused value must leave what the last accepted case
        // stored: size 0 is refused while 20000 stands, not the default 166.
        const LPARAM before = Get(text, c.code);
        const DWORD result = setAttribute_(text, c.code, c.value);
        if (c.accepted) {
            EXPECT_EQ(result, pagewin::kResultOk);
            EXPECT_EQ(Get(text, c.code), c.stored);
        } else {
            EXPECT_EQ(result, pagewin::kErrorBadValue);
            EXPECT_EQ(Get(text, c.code), before);
        }
    }
}

TEST_F(PageEngineTest, FaceIsShortValidText) {
    const Handle text = DefaultText();
    // One byte of the name buffer is kept for the terminator, so this is the longest face that
    // fits.
    const std::string longest(pagewin::kFaceNameBytes - 1, 'F');
    struct Case {
        std::string face;
        bool accepted;
    };
    // The length is counted in bytes: in UTF-8 the two accented letters take two bytes each, which
    // makes that face 14 long. The byte 0xFF cannot occur in UTF-8, so the last case is not valid
    // text.
    const Case cases[] = {
        {"Liberation Serif", true},
        {"Noto Sans \u00c7\u00e9", true},
        {longest, true},
        {longest + "F", false},
        {"", false},
        {"Bad \xff face", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        char before[pagewin::kFaceNameBytes];
        Get(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(before));
        const DWORD result =
            setAttribute_(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(c.face.c_str()));
        char after[pagewin::kFaceNameBytes];
        const LPARAM length = Get(text, pagewin::kTextFace, reinterpret_cast<LPARAM>(after));
        if (c.accepted) {
            EXPECT_EQ(result, pagewin::kResultOk);
            EXPECT_EQ(std::string(after), c.face);
            EXPECT_EQ(length, static_cast<LPARAM>(c.face.size()));
        } else {
            EXPECT_EQ(result, pagewin::kErrorBadValue);
            // A refused face leaves the last accepted one whole; the over-long face, for example,
            // is not cut down and stored.
            EXPECT_STREQ(after, before);
        }
    }
    EXPECT_EQ(setAttribute_(text, pagewin::kTextFace, 0), pagewin::kErrorBadValue);
    // A read reports failure by returning 0, which is also a valid value for some attributes, so
    // the last error tells the two apart. It is cleared first so that an older code cannot pass
    // for this one.
    SetLastError(0);
    EXPECT_EQ(getAttribute_(text, pagewin::kTextFace, 0), 0);
    EXPECT_EQ(GetLastError(), pagewin::kErrorBadValue);
}

TEST_F(PageEngineTest, CodesOutsideTheObjectAreRefused) {
    const Handle text = DefaultText();
    const Handle defaults = defaultObject_(win::ProgramModule());
    struct Case {
        Handle object;
        UINT code;
        DWORD error;
    };
    // The third code would become 0x511 if cut to 16 bits, so the whole code has to be checked.
    // The defaults object is live but of kind Page, so a text code is unknown to it; a handle
    // without an object gives the other error.
    const Case cases[] = {
        {text, 0x602, pagewin::kErrorUnknownCode},   // a line attribute
        {text, 0x5FF, pagewin::kErrorUnknownCode},   // no such text attribute
        {text, 0x10511, pagewin::kErrorUnknownCode}, // not a 16-bit code
        {defaults, pagewin::kTextSize, pagewin::kErrorUnknownCode},
        {0, pagewin::kTextSize, pagewin::kErrorNoObject},
        {0x7FFFFFF0, pagewin::kTextSize, pagewin::kErrorNoObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << std::hex << c.code);
        // 100 lies within the range of a text size, so the refusal must come from the code or the
        // object and not from the value.
        EXPECT_EQ(setAttribute_(c.object, c.code, 100), c.error);
        SetLastError(0);
        EXPECT_EQ(getAttribute_(c.object, c.code, 0), 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // The size is still the default, so none of the refused writes of 100 reached the text.
    EXPECT_EQ(Get(text, pagewin::kTextSize), 166);
}

TEST_F(PageEngineTest, IdleHasNothingDeferred) {
    auto idle = pagewin::Entry<pagewin::Ordinal::Idle>();
    // The entry is looked up by its ordinal here, so the pointer is checked before it is called.
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle(), FALSE);
}
