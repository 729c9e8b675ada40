// The page window's selection reaches another program through the X clipboard in the two
// private formats, and what that program puts back there pastes as the same objects: a line,
// a box and a text drawn on one page are read by xclip, served back by xclip, and pasted into
// another page window with their kinds and attributes.
#include "page_window_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"
#include "external_programs.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/testing/xclip.h"
#include "platform/win/modules.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::Ordinal;

namespace {

class PageX11Clipboard : public engines_test::PageWindowSession {
protected:
    void SetUp() override {
        PageWindowSession::SetUp();
        ASSERT_TRUE(testing::HasProgram("xclip"));
        ShowWindow(parent_->hwnd(), SW_SHOW);
        source_ = MakeWindow();
        target_ = MakeWindow();
        ASSERT_NE(source_, nullptr);
        ASSERT_NE(target_, nullptr);
    }
    void TearDown() override {
        // The xclip serving the clipboard gives way to one that ends after its one reading.
        // It may take the clipboard a moment after it starts: until then the last owner answers.
        testing::RunXclip({"-i", "-selection", "clipboard", "-loops", "1"}, "done");
        QElapsedTimer guard;
        guard.start();
        std::string last;
        while ((last = testing::RunXclip({"-o", "-selection", "clipboard"})) != "done" &&
               guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(last, "done");
        PageWindowSession::TearDown();
    }
    static LRESULT Send(HWND to, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(to, message, wParam, lParam);
    }
    static Handle PageOf(HWND window) { return static_cast<Handle>(Send(window, pagewin::message::kPage)); }
    static pagewin::ObjectStore& Store() { return pagewin::PageEngine::Instance().Store(); }
    static std::vector<Handle> SelectionOf(HWND window) {
        return pagewin::PageEngine::Instance().Selection(PageOf(window));
    }
    static void Set(Handle object, UINT code, LPARAM value) {
        EXPECT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(object, code, value), pagewin::kResultOk)
            << std::hex << code;
    }
    // Drags the tool across the page from one page point to another; answers what it drew.
    Handle Draw(pagewin::Tool tool, double x0, double y0, double x1, double y1) {
        EXPECT_NE(Send(source_, pagewin::message::kSetTool, static_cast<WPARAM>(tool)), FALSE);
        Send(source_, WM_LBUTTONDOWN, 0, ClientPoint(x0, y0));
        Send(source_, WM_MOUSEMOVE, 0, ClientPoint(x1, y1));
        Send(source_, WM_LBUTTONUP, 0, ClientPoint(x1, y1));
        return static_cast<Handle>(
            Send(source_, pagewin::message::kGetPageAttribute, pagewin::kPageSelection));
    }
    LPARAM ClientPoint(double x, double y) {
        const QPointF at = pagewin::PageWindow::From(source_)->Mapping().ToDevice(x, y);
        return MAKELPARAM(static_cast<int>(at.x()), static_cast<int>(at.y()));
    }
    // Serves the events until this program holds the clipboard (or no longer holds it).
    static bool WaitForOwnership(bool owns) {
        QElapsedTimer guard;
        guard.start();
        while (QGuiApplication::clipboard()->ownsClipboard() != owns && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return QGuiApplication::clipboard()->ownsClipboard() == owns;
    }
    static std::string MimeOf(const char* format) {
        return win::ClipboardMimeType(RegisterClipboardFormat(format));
    }
    // xclip serves the bytes under the mime type alone, as another program holding the
    // clipboard would, until this program takes the clipboard back.
    // Answers once xclip serves them (an earlier xclip may hold the clipboard until then).
    static bool ServeByXclip(const std::string& mime, const std::string& bytes) {
        testing::RunXclip({"-i", "-selection", "clipboard", "-t", mime}, bytes);
        QElapsedTimer guard;
        guard.start();
        while (testing::RunXclip({"-o", "-selection", "clipboard", "-t", mime}) != bytes &&
               guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return WaitForOwnership(false) &&
               testing::RunXclip({"-o", "-selection", "clipboard", "-t", mime}) == bytes;
    }
    // The pasted objects match the originals one for one, in order: the same kinds, the same
    // attributes, the same objects below them.
    static void ExpectSameObjects(const std::vector<Handle>& originals, const std::vector<Handle>& pasted) {
        ASSERT_EQ(pasted.size(), originals.size());
        for (std::size_t i = 0; i < originals.size(); ++i) {
            const pagewin::PageObject* original = Store().Find(originals[i]);
            const pagewin::PageObject* copy = Store().Find(pasted[i]);
            ASSERT_NE(original, nullptr);
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy->handle, original->handle);
            EXPECT_EQ(copy->kind, original->kind) << i;
            EXPECT_TRUE(copy->attributes == original->attributes)
                << "object " << i << " of kind " << static_cast<int>(original->kind);
            ExpectSameObjects(original->children, copy->children);
        }
    }

    HWND source_ = nullptr;
    HWND target_ = nullptr;
};

TEST_F(PageX11Clipboard, ALineABoxAndATextPasteInAnotherProgramsWindowAsTheyWere) {
    const Handle line = Draw(pagewin::Tool::Line, -2000, 1500, 1500, -1000);
    ASSERT_EQ(Store().KindOf(line), Kind::Line);
    Set(line, pagewin::kLineColour, 0x0000FF);
    Set(line, pagewin::kLineWidth, 25);
    Set(line, pagewin::kLineType, static_cast<LPARAM>(pagewin::LineType::DashDot));
    Set(line, pagewin::kLineEnd, static_cast<LPARAM>(pagewin::LineEnd::Arrow));
    const Handle box = Draw(pagewin::Tool::Box, -1000, 1000, 2000, -500);
    ASSERT_EQ(Store().KindOf(box), Kind::Fill);
    Set(box, pagewin::kFillColour, 0x00FF00);
    Set(box, pagewin::kFillPattern, static_cast<LPARAM>(pagewin::FillPattern::Hatched));
    const Handle text =
        pagewin::Entry<Ordinal::CreateObject>()(PageOf(source_), static_cast<int>(Kind::Text));
    ASSERT_EQ(Store().KindOf(text), Kind::Text);
    const pagewin::Rectangle where{-500, 2000, 2500, 1600};
    Set(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&where));
    Set(text, pagewin::kTextString, reinterpret_cast<LPARAM>("Pressure \xC2\xB1 5 %"));
    Set(text, pagewin::kTextFace, reinterpret_cast<LPARAM>("Serif"));
    Set(text, pagewin::kTextWeight, pagewin::kWeightBold);
    Set(text, pagewin::kTextItalic, 1);
    Set(text, pagewin::kTextRotation, 450);
    Set(text, pagewin::kTextColour, 0xFF0000);

    ASSERT_EQ(Send(source_, pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0),
              pagewin::kResultOk);
    const std::vector<Handle> originals = SelectionOf(source_);
    ASSERT_EQ(originals, (std::vector<Handle>{line, box, text}));
    ASSERT_NE(Send(source_, pagewin::message::kCopy), FALSE);
    ASSERT_TRUE(WaitForOwnership(true));

    // Another program sees both formats and reads them.
    const std::string older = MimeOf(pagewin::kClipboardFormat);
    const std::string newer = MimeOf(pagewin::kClipboardFormat2);
    const std::string targets = testing::RunXclip({"-o", "-selection", "clipboard", "-t", "TARGETS"});
    EXPECT_NE(targets.find(older + "\n"), std::string::npos) << targets;
    EXPECT_NE(targets.find(newer + "\n"), std::string::npos) << targets;
    const std::string newerBytes = testing::RunXclip({"-o", "-selection", "clipboard", "-t", newer});
    const std::string olderBytes = testing::RunXclip({"-o", "-selection", "clipboard", "-t", older});
    ASSERT_FALSE(newerBytes.empty());
    EXPECT_EQ(olderBytes, newerBytes);

    // Beside them the selection's picture, for programs that know no private format: a PNG
    // of the three objects on white, and SVG holding the text.
    EXPECT_NE(targets.find("image/png\n"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/svg+xml\n"), std::string::npos) << targets;
    const std::string png = testing::RunXclip({"-o", "-selection", "clipboard", "-t", "image/png"});
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                                     "PNG"));
    // The objects span 4.5 by 4 inches of the page, drawn at 150 dots per inch.
    EXPECT_GT(picture.width(), 4 * 150);
    EXPECT_GT(picture.height(), 3 * 150);
    EXPECT_EQ(picture.pixel(picture.width() / 2, 2) | 0xFF000000u, 0xFFFFFFFFu) << "white where nothing is";
    bool green = false;
    for (int y = 0; y < picture.height() && !green; ++y)
        for (int x = 0; x < picture.width() && !green; ++x)
            green = qGreen(picture.pixel(x, y)) > 200 && qRed(picture.pixel(x, y)) < 60;
    EXPECT_TRUE(green) << "the box's green hatching";
    const std::string svg = testing::RunXclip({"-o", "-selection", "clipboard", "-t", "image/svg+xml"});
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Pressure"), std::string::npos);

    // What that program puts back pastes as the objects copied, in a window of this program
    // that never saw them, whichever of the two formats it offers.
    for (const std::string& mime : {newer, older}) {
        SCOPED_TRACE(mime);
        ASSERT_TRUE(ServeByXclip(mime, newerBytes)) << "xclip took the clipboard";
        EXPECT_NE(Send(target_, pagewin::message::kCanPaste), FALSE);
        ASSERT_NE(Send(target_, pagewin::message::kPaste), FALSE);
        const std::vector<Handle> pasted = SelectionOf(target_);
        ExpectSameObjects(originals, pasted);
        for (const Handle object : pasted)
            EXPECT_EQ(Store().Find(object)->parent, PageOf(target_));
        ASSERT_NE(Send(target_, pagewin::message::kClear), FALSE);
    }

    // A stream damaged on the way pastes nothing and leaves the page as it was.
    std::string damaged = newerBytes;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    ASSERT_TRUE(ServeByXclip(newer, damaged));
    const std::size_t before = Store().Descendants(PageOf(target_)).size();
    EXPECT_EQ(Send(target_, pagewin::message::kPaste), FALSE);
    EXPECT_EQ(Store().Descendants(PageOf(target_)).size(), before);
}

// A group travels with the objects in it; what another program offers in no private format,
// text here, cannot be pasted and leaves the page as it was.
TEST_F(PageX11Clipboard, AGroupTravelsWholeAndPlainTextPastesNothing) {
    const Handle line = Draw(pagewin::Tool::Line, -2000, 1500, 1500, -1000);
    const Handle ellipse = Draw(pagewin::Tool::Ellipse, -1000, 1000, 2000, -500);
    ASSERT_EQ(Store().KindOf(ellipse), Kind::Fill);
    ASSERT_EQ(Send(source_, pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0),
              pagewin::kResultOk);
    ASSERT_NE(Send(source_, pagewin::message::kGroup), FALSE);
    const std::vector<Handle> group = SelectionOf(source_);
    ASSERT_EQ(group.size(), 1u);
    ASSERT_EQ(Store().KindOf(group.front()), Kind::Group);
    ASSERT_EQ(Store().Find(group.front())->children, (std::vector<Handle>{line, ellipse}));
    ASSERT_NE(Send(source_, pagewin::message::kCopy), FALSE);
    ASSERT_TRUE(WaitForOwnership(true));
    const std::string newer = MimeOf(pagewin::kClipboardFormat2);
    const std::string bytes = testing::RunXclip({"-o", "-selection", "clipboard", "-t", newer});

    ASSERT_TRUE(ServeByXclip(newer, bytes));
    ASSERT_NE(Send(target_, pagewin::message::kPaste), FALSE);
    ExpectSameObjects(group, SelectionOf(target_));

    ASSERT_TRUE(ServeByXclip("UTF8_STRING", "a line and an ellipse"));
    const std::vector<Handle> before = Store().Descendants(PageOf(target_));
    EXPECT_EQ(Send(target_, pagewin::message::kCanPaste), FALSE);
    EXPECT_EQ(Send(target_, pagewin::message::kPaste), FALSE);
    EXPECT_EQ(Store().Descendants(PageOf(target_)), before);
}

} // namespace
