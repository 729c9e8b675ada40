// The page window's selection of a graph's parts: the object hit is selected alone with its
// part readable as the hit record and framed around that part, a plot's regression line gets a
// line set of its own once, and the Delete key leaves a graph's parts in place.

#include "page_window_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/modules.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

using pagewin::Handle;
using pagewin::Hit;
using pagewin::Kind;
using pagewin::Ordinal;

namespace {

class PageWindowHit : public engines_test::PageWindowSession {
protected:
    void SetUp() override {
        PageWindowSession::SetUp();
        window_ = MakeWindow();
        ASSERT_NE(window_, nullptr);
        page_ = static_cast<Handle>(SendMessage(window_, pagewin::message::kPage, 0, 0));
        const LPARAM create = static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 |
                              static_cast<LPARAM>(pagewin::GraphType::Cartesian);
        ASSERT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(page_, pagewin::kPageCreateGraph, create),
                  pagewin::kResultOk);
        const auto graph = static_cast<Handle>(
            SendMessage(window_, pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0));
        plot_ = static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0));
        axis_ = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
        ASSERT_NE(plot_, 0u);
        ASSERT_NE(axis_, 0u);
    }
    static LPARAM Get(Handle object, UINT code, LPARAM index = 0) {
        return pagewin::Entry<Ordinal::GetAttribute>()(object, code, index);
    }
    Handle Selected() const {
        return static_cast<Handle>(
            SendMessage(window_, pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0));
    }
    // The part in the selected object's hit record, as the view reads it.
    static int HitPartOf(Handle object) {
        std::array<std::int32_t, 4> record{-1, -1, -1, -1};
        Get(object, pagewin::kHitPart, reinterpret_cast<LPARAM>(record.data()));
        return record[2];
    }
    pagewin::PageWindow& Window() const { return *pagewin::PageWindow::From(window_); }
    pagewin::ObjectStore& Store() { return pagewin::PageEngine::Instance().Store(); }

    Handle page_ = 0;
    Handle plot_ = 0;
    Handle axis_ = 0;
};

TEST_F(PageWindowHit, TheObjectHitIsSelectedWithItsPart) {
    const int labels = pagewin::AxisHit(pagewin::AxisHitGroup::High, pagewin::AxisHitPart::MajorLabels);
    Window().SelectHit({axis_, labels});
    EXPECT_EQ(Selected(), axis_);
    EXPECT_EQ(SendMessage(window_, pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount, 0), 1);
    EXPECT_EQ(HitPartOf(axis_), labels);
    EXPECT_EQ(labels, 0x409);

    // Hit as a whole, the part is none; nothing hit, nothing is selected.
    const Handle graph = Store().Find(axis_)->parent;
    Window().SelectHit({graph, 0});
    EXPECT_EQ(Selected(), graph);
    EXPECT_EQ(HitPartOf(graph), 0);
    Window().SelectHit({});
    EXPECT_EQ(SendMessage(window_, pagewin::message::kGetPageAttribute, pagewin::kPageSelectedCount, 0), 0);

    // The hit record needs somewhere to be written.
    EXPECT_EQ(Get(axis_, pagewin::kHitPart, 0), 0);
    EXPECT_EQ(GetLastError(), pagewin::kErrorBadValue);
}

TEST_F(PageWindowHit, APartClickedIsFramedAloneUntilTheObjectIsSelectedOtherwise) {
    const auto bounds = [this] {
        win::WindowWidget(window_)->grab(); // painted, so that what was drawn where is known
        RECT rect{};
        EXPECT_TRUE(
            SendMessage(window_, pagewin::message::kSelectionBounds, 0, reinterpret_cast<LPARAM>(&rect)));
        return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    };
    Window().SelectHit({axis_, 0});
    const QRect whole = bounds();
    Window().SelectHit(
        {axis_, pagewin::AxisHit(pagewin::AxisHitGroup::Low, pagewin::AxisHitPart::MajorLabels)});
    const QRect labels = bounds();
    EXPECT_FALSE(labels.isEmpty());
    EXPECT_TRUE(whole.contains(labels));
    EXPECT_LT(labels.height(), whole.height() / 2) << "the labels' band, not the axis with its frame";

    // Selected again as it is, the axis keeps its part's frame; selected anew by name after
    // another object, it is framed whole.
    const Handle graph = Store().Find(axis_)->parent;
    SendMessage(window_, pagewin::message::kSetPageAttribute, pagewin::kPageSelection,
                static_cast<LPARAM>(axis_));
    EXPECT_EQ(bounds(), labels);
    SendMessage(window_, pagewin::message::kSetPageAttribute, pagewin::kPageSelection,
                static_cast<LPARAM>(graph));
    SendMessage(window_, pagewin::message::kSetPageAttribute, pagewin::kPageSelection,
                static_cast<LPARAM>(axis_));
    EXPECT_EQ(bounds(), whole);
}

TEST_F(PageWindowHit, ARegressionLineHitGetsOneLineSetOfItsKind) {
    const int regression = pagewin::LineSetHit(pagewin::LineSetKind::Regression);
    ASSERT_EQ(regression, 0xA01);
    Window().SelectHit({plot_, regression});
    const Handle set = Selected();
    ASSERT_EQ(Store().KindOf(set), Kind::LineSet);
    EXPECT_EQ(Store().Find(set)->parent, plot_);
    EXPECT_EQ(Store().SignedOf(set, pagewin::kLineSetKind),
              static_cast<int>(pagewin::LineSetKind::Regression));
    EXPECT_EQ(HitPartOf(set), regression);
    // Hit again, the same set is selected; a reference line gets its own.
    Window().SelectHit({plot_, regression});
    EXPECT_EQ(Selected(), set);
    EXPECT_EQ(Store().ChildrenOf(plot_, Kind::LineSet).size(), 1u);
    Window().SelectHit({plot_, pagewin::LineSetHit(pagewin::LineSetKind::Zero)});
    EXPECT_NE(Selected(), set);
    EXPECT_EQ(Store().ChildrenOf(plot_, Kind::LineSet).size(), 2u);
}

TEST_F(PageWindowHit, DeleteLeavesAGraphsPartsInPlace) {
    Window().SelectHit({axis_, pagewin::kHitAxisFirst});
    SendMessage(window_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Store().KindOf(axis_), Kind::Axis) << "the axis is still there";
    // The graph itself goes.
    const Handle graph = Store().Find(axis_)->parent;
    Window().SelectHit({graph, 0});
    SendMessage(window_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Store().KindOf(graph), Kind::None);
}

TEST_F(PageWindowHit, DeleteOnAPlotsDataTakesItsCurve) {
    const Handle graph = Store().Find(plot_)->parent;
    // With two plots, the curve whose data is selected goes and the graph stays.
    ASSERT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(graph, pagewin::kGraphAddPlot,
                                                      static_cast<LPARAM>(pagewin::PlotKind::XY)),
              pagewin::kResultOk);
    const Handle data = Store().ChildOf(plot_, Kind::PlotData);
    ASSERT_NE(data, 0u);
    Window().SelectHit({data, pagewin::kHitDataSymbols});
    SendMessage(window_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Store().KindOf(plot_), Kind::None);
    EXPECT_EQ(Store().KindOf(graph), Kind::Graph);
    EXPECT_EQ(Store().ChildrenOf(graph, Kind::Plot).size(), 1u);

    // The last curve takes the graph with it.
    const Handle last = Store().ChildOf(graph, Kind::Plot);
    Window().SelectHit({Store().ChildOf(last, Kind::PlotData), pagewin::kHitDataSymbols});
    SendMessage(window_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Store().KindOf(graph), Kind::None);
}

} // namespace
