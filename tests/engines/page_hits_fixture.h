#pragma once
// A graph page drawn as a 100 dots-per-inch image draws it, keeping what was drawn where, so
// that a point finds the object and the part drawn under it.

#include "drawn_page.h"
#include "page_engine_fixture.h"

#include "engines/pagewin/render/hit_map.h"

#include <QPointF>

#include <initializer_list>

class PageHitsTest : public PageGraphTest {
protected:
    // A 4 x 4 inch page drawing from a new sheet of the columns (sheet_), with one graph of the
    // type in the frame, whose first plot (plot_) draws the columns as dimensions 1, 2, ...
    void MakeGraph(const std::vector<std::vector<double>>& columns, const pagewin::Rectangle& frame,
                   pagewin::GraphType type = pagewin::GraphType::Cartesian,
                   pagewin::PlotKind kind = pagewin::PlotKind::XY) {
        sheet_ = Sheet(columns);
        GraphPage(sheet_, frame, kind, type);
        plot_ = static_cast<pagewin::Handle>(Get(graph_, pagewin::kGraphPlot, 0));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataDimension, static_cast<LPARAM>(c + 1)),
                      pagewin::kResultOk);
            ASSERT_EQ(setAttribute_(plot_, pagewin::kDataColumn, static_cast<LPARAM>(c)), pagewin::kResultOk);
        }
    }
    // Draws the page, keeping what was drawn where.
    void Draw() { engines_test::DrawPageKeepingHits(Store(), page_, sheet_, hits_); }
    pagewin::Hit HitAt(QPointF point) const {
        return hits_.Find(point, [](pagewin::Handle) { return true; });
    }
    pagewin::Handle DataSet() { return Store().ChildOf(plot_, pagewin::Kind::PlotData); }

    // A point of the drawn page and the object and part a click there finds.
    struct HitCase {
        const char* what;
        QPointF point;
        pagewin::Handle object;
        int part;
    };
    void ExpectHits(std::initializer_list<HitCase> cases) const {
        for (const HitCase& c : cases) {
            const pagewin::Hit hit = HitAt(c.point);
            EXPECT_EQ(hit.object, c.object) << c.what;
            EXPECT_EQ(hit.part, c.part) << c.what;
        }
    }

    WORD sheet_ = 0;
    pagewin::HitMap hits_;
};
