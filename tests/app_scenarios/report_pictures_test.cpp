// A person copies a graph or a screenshot and pastes it into a report (Edit/Paste or Ctrl+V),
// or drops an image file on it: the picture goes in at the caret, is saved in the notebook
// as rich text with a PNG picture and comes back with its size when the notebook is opened
// again. Text, and data that offers a picture beside its text, still paste as text.
#include "app/cvd_notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/rtf_writer.h"
#include "report_scenario.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

#include <gmock/gmock.h>

#include <cmath>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using namespace nbtest;

// A picture whose pixels tell where they are: red grows to the right, green downwards.
QImage Graph(int width, int height) {
    // The constructor leaves the pixels uninitialised, so the loops have to set every one. In
    // Graph(37, 23), pixel (30, 20) gets red 30 * 255 / 37 = 206 and green 20 * 255 / 23 = 221 by
    // integer division.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 90));
    return image;
}

// Keeps the format from the text, with its name and shown size, next to the pixels themselves. The
// two sizes can differ: 300 x 150 pixels may be shown at 192 x 96.
struct Picture {
    QTextImageFormat format;
    QImage image;
};

// The document's pictures in the order of the text, each with the image its name resolves to.
std::vector<Picture> PicturesOf(const QTextDocument& document) {
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of characters with one format, so two copies of the same picture
            // side by side would count as one entry. Pictures with different names, or with text
            // between them, are counted separately.
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            // A name that resolves to nothing still gives an entry, with a null image of size 0 x
            // 0, so a lost resource fails the size checks and is not silently left out.
            pictures.push_back({image, qvariant_cast<QImage>(resource)});
        }
    return pictures;
}

class ReportPictures : public testing::ReportScenario {};

TEST_F(ReportPictures, APastedPictureIsSavedInTheNotebookAndComesBackWithItsSize) {
    testing::AppSession app;
    Start(app);
    // A fatal assertion returns only from the function it stands in. A failure inside Start must
    // therefore be looked for here, before main_, edit_ or report_ is used.
    if (HasFatalFailure())
        return;
    // Emptied first, because anything already on the clipboard could enable Paste and spoil the
    // check below.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(testing::commandState(main_, ID_EDIT_PASTE).enabled) << "nothing to paste";

    // Text, then a graph through Edit/Paste, then a screenshot through Ctrl+V.
    QTextCursor cursor(edit_->document());
    cursor.insertText("Yield: ");
    // Handing the cursor over puts the caret at position 7, behind the text, which is where the
    // first picture has to go in.
    edit_->setTextCursor(cursor);
    const QImage graph = Graph(37, 23);
    QApplication::clipboard()->setImage(graph);
    ASSERT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_PASTE));
    const QImage screenshot = Graph(12, 40);
    QApplication::clipboard()->setImage(screenshot);
    const HWND text = report_->GetPadView()->GetRichEditWindow();
    // Ctrl goes down before V and comes up after it, so that it is held while V arrives. The pump
    // afterwards lets anything still queued finish before the document is read.
    testing::key(text, VK_CONTROL, true);
    testing::key(text, 'V', true);
    testing::key(text, 'V', false);
    testing::key(text, VK_CONTROL, false);
    testing::pump();

    QTextDocument* document = edit_->document();
    std::vector<Picture> pictures = PicturesOf(*document);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].image.size(), QSize(37, 23));
    EXPECT_EQ(pictures[1].image.size(), QSize(12, 40));
    // With a shared name the second picture would replace the first as the resource, and both
    // places in the text would show the 12 x 40 image.
    EXPECT_NE(pictures[0].format.name(), pictures[1].format.name()) << "each picture its own resource";
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), 37.0);
    EXPECT_DOUBLE_EQ(pictures[0].format.height(), 23.0);
    EXPECT_EQ(document->toPlainText().left(7).toStdString(), "Yield: ");
    // A picture takes up one character in the document: 7 for the text plus 2 for the pictures
    // makes 9.
    EXPECT_EQ(edit_->textCursor().position(), 9) << "the caret after the pictures";
    EXPECT_TRUE(report_->IsModified());

    // The rich text the notebook keeps carries them as PNG pictures at their size (twips).
    const std::string rtf = rtf::WriteRtf(*document);
    // picw and pich are in pixels, the goal sizes in twips. At 96 pixels and 1440 twips to the
    // inch a pixel is 15 twips, so 37 * 15 = 555 and 23 * 15 = 345.
    EXPECT_THAT(rtf, HasSubstr("{\\pict\\pngblip\\picw37\\pich23\\picwgoal555\\pichgoal345"));
    EXPECT_THAT(rtf, HasSubstr("{\\pict\\pngblip\\picw12\\pich40"));

    // Saved, closed, opened.
    const std::string path = folder_.File("Pictures.ONB");
    // The answer has to be in place before the command runs, since the file is asked for while the
    // command is being carried out.
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_SAVE_AS));
    testing::pump();
    EXPECT_FALSE(report_->IsModified());
    // The notebook's browser frame is made active first, so that Close is aimed at the notebook
    // and not at the report's window. After the close, the pointers to the old notebook, report
    // and editor must not be used; the code below fetches new ones from the reopened notebook.
    BrowserOf(notebook_)->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_CLOSE));
    testing::pump();
    const OleFileListing listing = ReadWithOlefile(path);
    ASSERT_TRUE(listing.streams.count("Report 1ONB/Contents"));
    const Bytes& contents = listing.streams.at("Report 1ONB/Contents");
    EXPECT_THAT(std::string(contents.begin(), contents.end()), HasSubstr("\\pngblip"));

    auto* again = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    // Both outcomes are accepted here: the report may already be open with the notebook, and if it
    // is not, it is opened through its entry in the browser.
    if (!ReportOf(again)) {
        ONotebookEntry* saved = again->FindEntry("Report 1");
        ASSERT_NE(saved, nullptr);
        BrowserOf(again)->OpenItem(saved);
        testing::pump();
    }
    OPadDocItem* reopened = ReportOf(again);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetPadView(), nullptr);
    document = reopened->GetPadView()->GetTextDocument();
    ASSERT_NE(document, nullptr);
    pictures = PicturesOf(*document);
    ASSERT_EQ(pictures.size(), 2u);
    // The size is asserted, not merely expected, because the next line reads pixel (30, 20), which
    // must lie inside the image. Being well away from the top left corner, that pixel also shows
    // up a mirrored or cut-off picture.
    ASSERT_EQ(pictures[0].image.size(), QSize(37, 23));
    EXPECT_EQ(pictures[0].image.pixelColor(30, 20), graph.pixelColor(30, 20));
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), 37.0);
    EXPECT_DOUBLE_EQ(pictures[0].format.height(), 23.0);
    ASSERT_EQ(pictures[1].image.size(), QSize(12, 40));
    EXPECT_EQ(pictures[1].image.pixelColor(5, 33), screenshot.pixelColor(5, 33));
    EXPECT_EQ(document->toPlainText().left(7).toStdString(), "Yield: ");
    EXPECT_FALSE(reopened->IsModified());
    again->SetModifiedFlag(FALSE);
}

TEST_F(ReportPictures, TextAndDataWithTextBesideAPicturePasteAsText) {
    testing::AppSession app;
    Start(app);
    if (HasFatalFailure())
        return;
    QApplication::clipboard()->setText("plain words");
    ASSERT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_PASTE));
    // A copied table offers its text and a rendering of itself: the text is what goes in.
    auto* table = new QMimeData;
    table->setText("\t1\t2");
    table->setImageData(Graph(8, 8));
    // The clipboard takes ownership of the data object, which is why it is created with new and
    // not deleted here.
    QApplication::clipboard()->setMimeData(table);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_PASTE));
    // The second paste continues at the caret left by the first. A picture would appear in the
    // plain text as an object replacement character, so this exact match already rules one out.
    EXPECT_EQ(edit_->document()->toPlainText().toStdString(), "plain words\t1\t2");
    EXPECT_TRUE(PicturesOf(*edit_->document()).empty());
    Leave();
}

TEST_F(ReportPictures, APictureOfferedAsPngBytesPastesAsThatPicture) {
    testing::AppSession app;
    Start(app);
    if (HasFatalFailure())
        return;
    // A graph page's copy offers its picture as PNG bytes beside its own formats, no image
    // object: the report takes the picture.
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png, and it must be open for writing before the image can be
    // saved to it.
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Graph(21, 13).save(&buffer, "PNG"));
    auto* copied = new QMimeData;
    copied->setData("application/x-corvida-Ostrel Internal Data Stream.2", QByteArray("page"));
    copied->setData("image/png", png);
    QApplication::clipboard()->setMimeData(copied);
    ASSERT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_PASTE));
    const std::vector<Picture> pictures = PicturesOf(*edit_->document());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.size(), QSize(21, 13));
    Leave();
}

TEST_F(ReportPictures, APictureWithAResolutionPastesAtItsSizeOnPaper) {
    testing::AppSession app;
    Start(app);
    if (HasFatalFailure())
        return;
    // A graph copied from a page comes at 150 dots an inch: 300 x 150 pixels are 2 x 1 inches,
    // 192 x 96 of the document's pixels; a picture at 96 dots an inch keeps its pixels.
    struct Case {
        int dotsPerInch;
        QSize pixels;
        // The expected size in document pixels, 96 to the inch: pixels * 96 / dotsPerInch. In the
        // last case 600 x 900 at 300 dots an inch is 2 x 3 inches, hence 192 x 288.
        QSizeF shown;
    };
    for (const Case& c : {Case{150, {300, 150}, {192, 96}}, Case{96, {40, 30}, {40, 30}},
                          Case{300, {600, 900}, {192, 288}}}) {
        SCOPED_TRACE(c.dotsPerInch);
        QImage picture = Graph(c.pixels.width(), c.pixels.height());
        // Resolution is held in whole dots per metre, so it is rounded: 150 / 0.0254 = 5905.5
        // becomes 5906. Read back, that is slightly over 150 dots an inch and gives a width of
        // about 191.98, not 192, which is why the sizes below are compared with a tolerance.
        picture.setDotsPerMeterX(static_cast<int>(std::lround(c.dotsPerInch / 0.0254)));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(c.dotsPerInch / 0.0254)));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
        auto* copied = new QMimeData;
        copied->setData("image/png", png);
        QApplication::clipboard()->setMimeData(copied);
        // Each round needs an empty report, or the second one would find two pictures where one is
        // asserted.
        edit_->clear();
        ASSERT_TRUE(testing::runCommand(main_, ID_EDIT_PASTE));
        const std::vector<Picture> pictures = PicturesOf(*edit_->document());
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].image.size(), c.pixels) << "the picture keeps every pixel";
        EXPECT_NEAR(pictures[0].format.width(), c.shown.width(), 0.5);
        EXPECT_NEAR(pictures[0].format.height(), c.shown.height(), 0.5);
    }
    Leave();
}

TEST_F(ReportPictures, AnImageFileDroppedOnTheReportGoesInAndOtherFilesDoNot) {
    testing::AppSession app;
    Start(app);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(edit_->acceptDrops());
    const std::string png = folder_.File("plot.png");
    ASSERT_TRUE(Graph(20, 10).save(QString::fromStdString(png), "PNG"));
    // The name ends in .png but the content is plain text, so judging the file by its extension
    // alone would fail this test.
    const std::string notes = folder_.File("notes.png");
    {
        // The inner block closes the file at its end, so the text is written out before the file
        // is dropped.
        QFile file(QString::fromStdString(notes));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    const auto drop = [&](const std::string& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        const QPointF at(5, 5);
        // The events go to the viewport, since that is the widget of a text edit that receives
        // drags, and the enter comes before the drop as in a real drag. sendEvent returns only
        // after delivery, so data can live on the stack.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit_->viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit_->viewport(), &event);
        testing::pump();
    };

    // The unusable file goes first, while the report is still empty. Anything it left behind as a
    // picture would also upset the count of one after the second drop.
    drop(notes);
    EXPECT_TRUE(PicturesOf(*edit_->document()).empty()) << "a file that is no picture";
    drop(png);
    const std::vector<Picture> pictures = PicturesOf(*edit_->document());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.size(), QSize(20, 10));
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), 20.0);
    Leave();
}

TEST_F(ReportPictures, APictureCopiedIntoAnotherReportIsThatPictureAndNotOneOfItsOwn) {
    testing::AppSession app;
    Start(app);
    if (HasFatalFailure())
        return;
    // Each report's first picture has the same name in its own document.
    QApplication::clipboard()->setImage(Graph(30, 15));
    edit_->paste();
    ASSERT_TRUE(notebook_->NewReport());
    OPadDocItem* second = nullptr;
    // Skips the report made by Start, so what remains is the one NewReport has just added.
    for (POSITION pos = notebook_->GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<OPadDocItem*>(notebook_->GetNextItem(pos)); item && item != report_)
            second = item;
    ASSERT_NE(second, nullptr);
    QTextEdit* other = second->GetPadView()->GetTextEdit();
    ASSERT_NE(other, nullptr);
    QApplication::clipboard()->setImage(Graph(9, 44));
    other->paste();
    ASSERT_EQ(PicturesOf(*other->document()).size(), 1u);
    // The test depends on this clash of names. If the copy carried only the name, the second
    // report would show its own 9 x 44 image in place of the 30 x 15 one.
    ASSERT_EQ(PicturesOf(*edit_->document()).front().format.name(),
              PicturesOf(*other->document()).front().format.name());

    // The first report's text and picture copied to the end of the second, and again within it.
    QTextCursor cursor(edit_->document());
    cursor.insertText("Fit ");
    cursor.setPosition(0);
    // A new cursor starts at position 0, so "Fit " went in ahead of the picture. The selection
    // from 0 to the end therefore covers both, four characters and the picture.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->copy();
    // Moving to the end keeps the report's own picture first in the list. The second paste follows
    // directly on the first, and the copied "Fit " separates the two equal pictures.
    other->moveCursor(QTextCursor::End);
    other->paste();
    other->paste();
    const std::vector<Picture> pictures = PicturesOf(*other->document());
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].image.size(), QSize(9, 44));
    EXPECT_EQ(pictures[1].image.size(), QSize(30, 15));
    EXPECT_EQ(pictures[2].image.size(), QSize(30, 15));
    EXPECT_EQ(pictures[1].format.name(), pictures[2].format.name()) << "the same picture is kept once";
    EXPECT_EQ(other->document()->toPlainText().count("Fit "), 2);
    EXPECT_THAT(rtf::WriteRtf(*other->document()), HasSubstr("\\pngblip\\picw30\\pich15"));
    ASSERT_EQ(PicturesOf(*edit_->document()).front().image.size(), QSize(30, 15));
    // This report was created by the test itself, so its modified flag is cleared here before
    // leaving.
    second->SetModified(FALSE);
    Leave();
}

} // namespace
