// A selection's picture, as Export Selected Only and the clipboard make it: a graph alone with
// all that is drawn around its frame (tick labels, the axis title), and the part of a graph
// selected standing for its graph.

#include "page_engine_fixture.h"

#include "engines/pagewin/io/page_picture.h"
#include "engines/pagewin/render/page_output.h"
#include "platform/win/gdi.h"

#include <QImage>

#include <string>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;

namespace {

// A 4 x 4 inch page whose graph frame spans 1 to 3 inches both ways; both axes run 0 to 10.
constexpr pagewin::Rectangle kFrame{-1000, 1000, 1000, -1000};
constexpr double kDpi = 100.0;

class ListedPicture : public PageGraphTest {
protected:
    void SetUp() override {
        PageGraphTest::SetUp();
        GraphPage(Sheet({{2, 5}, {5, 8}}), kFrame);
        ASSERT_NO_FATAL_FAILURE(BindPlot({0, 1}));
        ASSERT_NO_FATAL_FAILURE(FilledSquares(plot_, 200));
        FixBothAxes();
        TitleXAxis("Elapsed time");
        // Something else on the page, which the graph's picture leaves out.
        const Handle text = Store().Create(Kind::Text, page_);
        Store().SetAttribute(text, pagewin::kTextString, std::string("Elsewhere"));
        Store().SetAttribute(text, pagewin::kRectangle, pagewin::Rectangle{-1900, 1900, -1200, 1700});
    }
    // Whether any pixel of the rectangle (image pixels) is dark.
    static bool Inked(const QImage& image, const QRect& area) {
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    }
};

TEST_F(ListedPicture, AGraphsPictureHoldsItsLabelsAndTitle) {
    const std::vector<Handle> objects = pagewin::SelectedPageObjects(Store(), page_, {graph_});
    ASSERT_EQ(objects, std::vector<Handle>{graph_});
    const QRectF area = pagewin::ListedArea(Store(), page_, objects);
    // The frame spans 1000 to 3000 thousandths from the page's top-left corner; labels and the
    // title lie outside it, the other text on the page does not count.
    EXPECT_LT(area.left(), 1000 - 50);
    EXPECT_GT(area.bottom(), 3000 + 150) << "tick labels and the title below the frame";
    EXPECT_GT(area.top(), 300) << "the other text is left out";

    const QImage image = pagewin::ListedImage(Store(), page_, objects, kDpi);
    ASSERT_FALSE(image.isNull());
    // The frame's corners in the image's pixels.
    const QPointF origin = area.topLeft() * (kDpi / 1000.0);
    const QRect frame = QRectF(QPointF(100, 100) - origin, QPointF(300, 300) - origin).toRect();
    EXPECT_TRUE(Inked(image, QRect(0, frame.top(), frame.left() - 4, frame.height())))
        << "Y tick labels left of the frame";
    EXPECT_TRUE(Inked(image, QRect(frame.left(), frame.bottom() + 4, frame.width(), image.height())))
        << "X tick labels and title below the frame";
}

TEST_F(ListedPicture, APartOfAGraphStandsForItsGraphAndTheExportedPictureIsWhole) {
    EXPECT_EQ(pagewin::SelectedPageObjects(Store(), page_, {axes_[1], graph_}), std::vector<Handle>{graph_});
    EXPECT_TRUE(pagewin::SelectedPageObjects(Store(), page_, {}).empty());
    const QRectF area = pagewin::ListedArea(Store(), page_, {graph_});
    // The recorded picture of the selection is as large as the drawn area, not the frame.
    LONG width = 0, height = 0;
    const std::vector<Handle> selection{graph_};
    HMETAFILE picture = pagewin::RecordPagePicture(Store(), page_, &selection, 300, width, height);
    ASSERT_NE(picture, nullptr);
    DeleteMetaFile(picture);
    EXPECT_NEAR(width, area.width() * 2.54, 1.0);
    EXPECT_NEAR(height, area.height() * 2.54, 1.0);
    EXPECT_GT(width, 2000 * 2.54 + 100) << "wider than the frame";
}

TEST_F(ListedPicture, TheFramesLinesAndTheSymbolsAtItsEdgesStayWhole) {
    // Nothing is drawn beyond the frame's top and right sides but the frame's own line, half of
    // which lies outside the graph's rectangle; a symbol on the corner stands half outside too.
    const Handle plot = static_cast<Handle>(Get(graph_, pagewin::kGraphPlot, 0));
    ASSERT_EQ(setAttribute_(plot, pagewin::kSymbolType, static_cast<LPARAM>(pagewin::SymbolType::Square)),
              pagewin::kResultOk);
    // Without tick labels, whose last ones would stand beyond the frame's corner.
    for (const Handle axis : axes_)
        ASSERT_EQ(setAttribute_(axis, pagewin::kAxisShow, pagewin::kAxisShowsLabels | pagewin::kFlagClear),
                  pagewin::kResultOk);
    // (At the 100 dots an inch the drawing is measured at, the line's outer half is the
    // picture's last pixel; finer pictures show a clear one beyond it.)
    for (const double dpi : {300.0, 600.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = pagewin::ListedImage(Store(), page_, {graph_}, dpi);
        ASSERT_FALSE(image.isNull());
        // The outermost row and column are clear: every line drawn lies within the picture.
        EXPECT_FALSE(Inked(image, QRect(0, 0, image.width(), 1))) << "top";
        EXPECT_FALSE(Inked(image, QRect(image.width() - 1, 0, 1, image.height()))) << "right";
        // The right side of the frame is whole: as thick as the left one, half a frame's width
        // from the top.
        const auto thickness = [&](int from, int step) {
            int x = from;
            while (x >= 0 && x < image.width() && qGray(image.pixel(x, image.height() / 3)) >= 160)
                x += step;
            int inked = 0;
            while (x >= 0 && x < image.width() && qGray(image.pixel(x, image.height() / 3)) < 160) {
                ++inked;
                x += step;
            }
            return inked;
        };
        EXPECT_GE(thickness(image.width() - 1, -1), std::max(1, static_cast<int>(dpi / 100.0) - 1));
    }
}

} // namespace
