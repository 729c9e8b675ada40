// Metafile contexts: a picture recorded through CMetaFileDC, its frame placed on the
// viewport of the context it is played on, played in logical units without a frame, and
// written as SVG of the same geometry.

#include "platform/classlib/metafile_dc.h"
#include "platform/win/gdi_testing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MetaFileDC : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gditest::EnsureGuiApplication(); }

    // A picture 100 x 50 in its own units: red left half, blue right half. With bFrame the
    // recording has an anisotropic mapping whose window is the picture's frame.
    static HMETAFILE Record(bool bFrame) {
        CMetaFileDC dc;
        EXPECT_TRUE(dc.Create());
        if (bFrame) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowOrg(0, 0);
            dc.SetWindowExt(100, 50);
            dc.SetViewportExt(100, 50);
        }
        dc.FillSolidRect(0, 0, 50, 50, RGB(255, 0, 0));
        dc.FillSolidRect(50, 0, 50, 50, RGB(0, 0, 255));
        return dc.Close();
    }
};

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Played on a memory context with an anisotropic mapping, the frame fills the viewport:
// origin (20, 10), twice the size.
TEST_F(MetaFileDC, TheFrameFillsTheViewportOfAScaledContext) {
    HMETAFILE picture = Record(true);
    ASSERT_NE(picture, nullptr);
    RECT frame;
    ASSERT_TRUE(win::GetMetaFileFrame(picture, &frame));
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 100);
    EXPECT_EQ(frame.bottom, 50);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CDC screen;
    screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 240, 120));
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 240, 120, WHITENESS);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1); // the container's own units do not matter: the frame does
    dc.SetViewportOrg(20, 10);
    dc.SetViewportExt(200, 100);
    ASSERT_TRUE(PlayMetaFile(dc, picture));
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    const struct {
        int x, y;
        COLORREF colour;
    } cases[] = {{21, 11, RGB(255, 0, 0)},    {119, 109, RGB(255, 0, 0)},   {120, 60, RGB(0, 0, 255)},
                 {219, 109, RGB(0, 0, 255)},  {19, 60, RGB(255, 255, 255)}, {220, 60, RGB(255, 255, 255)},
                 {60, 9, RGB(255, 255, 255)}, {60, 110, RGB(255, 255, 255)}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPixel(dc, c.x, c.y), c.colour) << c.x << "," << c.y;
    dc.SelectObject(previous);
    EXPECT_TRUE(DeleteMetaFile(picture));
}

// Without a frame the picture is played in the logical units of the context, through its
// mapping; so is a framed picture on a context with a fixed mapping.
TEST_F(MetaFileDC, WithoutAFrameThePictureIsPlayedInLogicalUnits) {
    HMETAFILE plain = Record(false);
    HMETAFILE framed = Record(true);
    RECT frame;
    EXPECT_FALSE(win::GetMetaFileFrame(plain, &frame));
    // The picture keeps its units on a device of another resolution (a printer's, say).
    for (const int dotsPerMeter : {0, 11811})
        for (HMETAFILE picture : {plain, framed}) {
            QImage image(120, 60, QImage::Format_RGB32);
            if (dotsPerMeter) {
                image.setDotsPerMeterX(dotsPerMeter);
                image.setDotsPerMeterY(dotsPerMeter);
            }
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                HDC hdc = win::CreatePainterDC(&painter);
                SetViewportOrgEx(hdc, 5, 5, nullptr);
                ASSERT_TRUE(PlayMetaFile(hdc, picture));
                win::ReleasePainterDC(hdc);
            }
            EXPECT_EQ(image.pixel(5, 5), kRed) << dotsPerMeter;
            EXPECT_EQ(image.pixel(54, 54), kRed);
            EXPECT_EQ(image.pixel(55, 30), kBlue);
            EXPECT_EQ(image.pixel(104, 54), kBlue);
            EXPECT_EQ(image.pixel(4, 30), kWhite);
            EXPECT_EQ(image.pixel(105, 30), kWhite);
            EXPECT_EQ(image.pixel(30, 55), kWhite);
        }
    DeleteMetaFile(plain);
    DeleteMetaFile(framed);
}

// The SVG's view box is the frame, and a renderer draws the same halves from it.
TEST_F(MetaFileDC, WrittenAsSvgOfTheSameGeometry) {
    HMETAFILE picture = Record(true);
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("picture.svg").toStdString();
    ASSERT_TRUE(win::SaveMetaFileAsSvg(picture, path.c_str()));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("viewBox=\"0 0 100 50\"")) << text.toStdString();
    QSvgRenderer renderer(QString::fromStdString(path));
    ASSERT_TRUE(renderer.isValid());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    EXPECT_EQ(image.pixel(10, 50), kRed);
    EXPECT_EQ(image.pixel(90, 50), kRed);
    EXPECT_EQ(image.pixel(110, 50), kBlue);
    EXPECT_EQ(image.pixel(190, 50), kBlue);
    EXPECT_FALSE(win::SaveMetaFileAsSvg(picture, (dir.path().toStdString() + "/no/such/folder.svg").c_str()));
    DeleteMetaFile(picture);
}

// Pictures are only kept in memory; handles are checked; an unclosed recording is cleaned
// up with its context object.
TEST_F(MetaFileDC, HandlesAndRecordingsAreChecked) {
    CMetaFileDC toFile;
    EXPECT_FALSE(toFile.Create("picture.wmf"));
    EXPECT_EQ(toFile.Close(), nullptr);
    HMETAFILE picture = Record(false);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(picture)), OBJ_METAFILE);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(picture))) << "metafiles have their own deletion";
    EXPECT_TRUE(DeleteMetaFile(picture));
    EXPECT_FALSE(DeleteMetaFile(picture));
    EXPECT_FALSE(PlayMetaFile(nullptr, picture));
    EXPECT_EQ(CloseMetaFile(nullptr), nullptr);
    {
        CMetaFileDC open;
        ASSERT_TRUE(open.Create());
        EXPECT_FALSE(open.Create()) << "one recording at a time";
        CDC screen;
        screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        open.SetAttribDC(screen);
        EXPECT_EQ(open.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSX));
        open.SetAttribDC(nullptr);
        EXPECT_EQ(open.m_hAttribDC, open.m_hDC);
        open.FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
    }
}

} // namespace
