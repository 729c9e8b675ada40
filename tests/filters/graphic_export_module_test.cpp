// The graphics export module's writers: each format read back by an independent reader (the
// format's own library, `file`, pdfinfo, Qt's SVG parser), at the chosen resolution and colours.

#include "external_programs.h"
#include "filters/grafexp/export_setup.h"
#include "filters/grafexp/picture_writer.h"
#include "filters/grafexp/setup_block.h"
#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace grafexp;
using namespace graphicexport;

// Collects what a shell command prints to standard output. The exit status is dropped and a
// command that can't start gives empty text, so callers judge by the text they look for. Paths
// need quoting by the caller.
std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        // Lines longer than the buffer arrive in pieces, which the appending joins again.
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            out += buffer.data();
        pclose(pipe);
    }
    return out;
}

// Binary mode keeps the bytes as they are for the header checks. A file that can't be opened gives
// an empty string, so tests check the size before they index.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a temporary folder and a recorded picture whose colours are known at known
// places, so that the written files can be checked pixel by pixel.
class GraphicModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object in a process, so an existing one is kept. Everything is
        // static because QGuiApplication holds on to argc and argv for as long as it lives.
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "graphic_export_module_test";
            static char* argv[] = {name, nullptr};
            static QGuiApplication application(argc, argv);
        }
    }

    // A picture two inches by one, recorded in units of 1/500 inch as a page engine would.
    static HMETAFILE Recorded(const std::function<void(QPainter&)>& draw) {
        // The drawing runs between creating and closing the metafile. The caller owns the handle
        // returned and must delete it; null means that recording failed.
        HDC dc = CreateMetaFile(nullptr);
        if (!dc)
            return nullptr;
        // The mapping mode has to come first, since the extents only take effect in a mode that
        // lets them be set. At 500 units an inch, 1000 by 500 units make two inches by one.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 1000, 500, nullptr);
        SetViewportExtEx(dc, 1000, 500, nullptr);
        if (QPainter* painter = win::PainterOf(dc))
            draw(*painter);
        return CloseMetaFile(dc);
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Its left half red, a black bar along the bottom, a blue line across.
        picture_.metafile = Recorded([](QPainter& painter) {
            // The order matters: the bar is painted over the red, so the bottom tenth is black
            // across the whole width.
            painter.fillRect(QRect(0, 0, 500, 500), QColor(255, 0, 0));
            painter.fillRect(QRect(0, 450, 1000, 50), Qt::black);
            painter.setPen(QPen(Qt::blue, 10));
            painter.drawLine(0, 250, 1000, 250);
        });
        ASSERT_NE(picture_.metafile, nullptr);
        // Width over units per inch gives 2 and height gives 1, so a file at d dots per inch is 2d
        // by d pixels. The sizes expected in the tests follow from this.
        picture_.width = 2 * kHundredthsOfMillimetre;
        picture_.height = kHundredthsOfMillimetre;
        picture_.unitsPerInch = kHundredthsOfMillimetre;
    }
    // Copies of picture_ share this handle, so a test deletes only a metafile it recorded itself.
    void TearDown() override { DeleteMetaFile(picture_.metafile); }

    std::string Path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    // Sets the same resolution both ways and leaves the other options at their defaults.
    static ExportSetup Setup(DWORD dpi, DWORD colour) {
        ExportSetup setup;
        setup.dotsPerInchX = setup.dotsPerInchY = dpi;
        setup.colour = colour;
        return setup;
    }

    // The folder and the files written to it are removed with the fixture.
    QTemporaryDir dir_;
    PictureBlock picture_;
};

struct RasterCase {
    const char* name;
    DWORD dpi;
    DWORD colour;
    int bitsInFile; // what the format's header says
};

// Reads the header fields straight from the bytes and the pixels through Qt, so a wrong header
// can't hide behind a lenient reader.
TEST_F(GraphicModuleTest, BitmapsCarryTheChosenDepthSizeAndResolution) {
    constexpr RasterCase kCases[] = {
        {"mono.bmp", 72, kColourMonochrome, 1},
        {"sixteen.bmp", 100, kColour16, 4},
        {"palette.bmp", 150, kColour256, 8},
        {"true.bmp", 300, kColourTrue, 24},
    };
    for (const RasterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        ASSERT_EQ(WritePicture(picture_, Setup(c.dpi, c.colour), path), 0);
        const std::string bytes = ReadAll(path);
        // The file header takes 14 bytes and the information header 40, so every offset read below
        // lies inside the file.
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        // Builds a number from four bytes, lowest first. The casts to unsigned char keep bytes
        // above 127 from being extended with their sign.
        auto le32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        // Width is kept at offset 18, height at 22 and bits per pixel at 28. At 72 dots per inch
        // the size is 144 by 72.
        EXPECT_EQ(le32(18), 2 * c.dpi);
        EXPECT_EQ(le32(22), c.dpi);
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), c.bitsInFile);
        // Pixels per metre, rounded as the file keeps them.
        EXPECT_NEAR(le32(38) * 0.0254, c.dpi, 0.5);
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        // One bit per pixel can't hold red, so the monochrome file is checked only for the black
        // bar.
        if (c.colour != kColourMonochrome) {
            // A quarter inch from the left and top lies in the red half, above the blue line. At
            // 100 dots per inch that is (25, 25), and the white point is (175, 25).
            EXPECT_EQ(QColor(image.pixel(static_cast<int>(c.dpi / 4), static_cast<int>(c.dpi / 4))),
                      QColor(255, 0, 0));
            EXPECT_EQ(QColor(image.pixel(static_cast<int>(c.dpi * 7 / 4), static_cast<int>(c.dpi / 4))),
                      QColor(Qt::white));
        }
        // Two rows above the lower edge is inside the bar at every resolution used: at 72 dots per
        // inch the bar is about 7 rows high.
        EXPECT_EQ(qGray(image.pixel(static_cast<int>(c.dpi), static_cast<int>(c.dpi) - 2)), 0);
    }
}

// Compares the written file with a full-colour rendering of the same picture. Only the four plain
// colours must survive exactly; the greys of the ramp may move to a near palette entry.
TEST_F(GraphicModuleTest, TwoHundredFiftySixColoursKeepWhiteAndThePagesColoursExact) {
    // A page of more than 256 colours: a band of a thousand greys above the picture's white,
    // red, black and blue.
    PictureBlock picture = picture_;
    picture.metafile = Recorded([](QPainter& painter) {
        QLinearGradient ramp(0, 0, 1000, 0);
        ramp.setColorAt(0, QColor(20, 40, 60));
        ramp.setColorAt(1, QColor(240, 220, 200));
        painter.fillRect(QRect(0, 0, 1000, 100), ramp);
        painter.fillRect(QRect(0, 200, 500, 300), QColor(255, 0, 0));
        painter.fillRect(QRect(0, 450, 1000, 50), Qt::black);
        painter.setPen(QPen(Qt::blue, 10));
        painter.drawLine(0, 300, 1000, 300);
    });
    ASSERT_NE(picture.metafile, nullptr);
    const ExportSetup setup = Setup(150, kColour256);
    // Rendered at the very size the writer uses, so both images can be compared at the same
    // coordinates.
    const QImage full = RenderPicture(picture.metafile, PixelSize(picture, setup), false);
    const std::string path = Path("many.bmp");
    ASSERT_EQ(WritePicture(picture, setup, path), 0);
    // Deleted only after both the rendering and the writing have played it.
    DeleteMetaFile(picture.metafile);
    const QImage written(QString::fromStdString(path));
    ASSERT_EQ(written.size(), full.size());
    // Shows that the file really has a palette; a true-colour file would pass the pixel checks
    // without proving anything.
    EXPECT_EQ(written.format(), QImage::Format_Indexed8);
    int white = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            // Drops the alpha byte, which may differ between the two images without a difference
            // in colour.
            const QRgb colour = full.pixel(x, y) & 0xFFFFFF;
            if (colour == 0xFFFFFF || colour == 0xFF0000 || colour == 0x0000FF || colour == 0) {
                // An ASSERT ends the test at the first wrong pixel, where an EXPECT could report
                // thousands.
                ASSERT_EQ(written.pixel(x, y) & 0xFFFFFF, colour) << x << "," << y;
                white += colour == 0xFFFFFF;
            }
        }
    // Guards against a rendering with no white, which would leave the loop nothing to check. About
    // 44 percent is expected: the strip below the ramp and the right half down to the bar, less
    // the blue line.
    EXPECT_GT(white, full.width() * full.height() / 4) << "the picture has its white";
}

TEST_F(GraphicModuleTest, JpegIsGrayOrColourAtTheResolution) {
    ASSERT_TRUE(testing::HasProgram("file"));
    // One component per pixel means grey and three mean colour, so the reader's text shows whether
    // the setting reached the encoder.
    for (const DWORD colour : {kColourGrayScale, kColourTrue}) {
        const std::string path = Path(colour == kColourGrayScale ? "gray.jpg" : "colour.jpg");
        ASSERT_EQ(WritePicture(picture_, Setup(150, colour), path), 0);
        const std::string type = RunTool("file -b '" + path + "'");
        EXPECT_NE(type.find("JPEG image data"), std::string::npos) << type;
        EXPECT_NE(type.find("density 150x150"), std::string::npos) << type;
        // Two inches by one at 150 dots per inch.
        EXPECT_NE(type.find("300x150"), std::string::npos) << type;
        EXPECT_NE(type.find(colour == kColourGrayScale ? "components 1" : "components 3"), std::string::npos)
            << type;
    }
}

TEST_F(GraphicModuleTest, TiffReadBackByLibtiff) {
    struct TiffCase {
        const char* name;
        DWORD colour;
        uint16_t bits, samples, photometric;
    };
    // In the monochrome file 0 stands for white. The high-colour setting is expected to give the
    // same layout as true colour, three samples of 8 bits.
    constexpr TiffCase kCases[] = {
        {"mono.tif", kColourMonochrome, 1, 1, PHOTOMETRIC_MINISWHITE},
        {"sixteen.tif", kColour16, 4, 1, PHOTOMETRIC_PALETTE},
        {"palette.tif", kColour256, 8, 1, PHOTOMETRIC_PALETTE},
        {"hicolor.tif", kColourHiColor, 8, 3, PHOTOMETRIC_RGB},
        {"true.tif", kColourTrue, 8, 3, PHOTOMETRIC_RGB},
    };
    for (const TiffCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        ASSERT_EQ(WritePicture(picture_, Setup(100, c.colour), path), 0);
        TIFF* tiff = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tiff, nullptr);
        // A tag missing from the file leaves its variable untouched, so the zeros make the checks
        // below fail instead of reading chance values.
        uint32_t width = 0, height = 0;
        uint16_t bits = 0, samples = 0, photometric = 0, unit = 0;
        float xres = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres);
        EXPECT_EQ(width, 200u);
        EXPECT_EQ(height, 100u);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(photometric, c.photometric);
        EXPECT_EQ(unit, RESUNIT_INCH);
        EXPECT_FLOAT_EQ(xres, 100.0f);
        // The black bar at the bottom and white at the top right, whatever the depth.
        std::vector<uint32_t> rgba(static_cast<std::size_t>(width) * height);
        // The top-left orientation makes row 0 the top one, as the two indexes below assume. The
        // library also resolves palettes and inverted black and white, so one check serves every
        // depth.
        ASSERT_TRUE(TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0));
        // Row 98 of 100 lies in the bar, which starts at row 90. Row 5 at column 190 is in the
        // empty right half.
        EXPECT_EQ(TIFFGetR(rgba[static_cast<std::size_t>(98) * width + 100]), 0u);
        EXPECT_EQ(TIFFGetG(rgba[static_cast<std::size_t>(5) * width + 190]), 255u);
        TIFFClose(tiff);
    }
}

TEST_F(GraphicModuleTest, GifReadBackByGiflib) {
    struct GifCase {
        DWORD colour;
        int maxBits;
    };
    // The depth is an upper limit, since a file may use a smaller palette than the setting allows.
    // Even true colour ends at 8 bits, the most a GIF palette can have.
    for (const GifCase c : {GifCase{kColourMonochrome, 1}, GifCase{kColour16, 4}, GifCase{kColourTrue, 8}}) {
        SCOPED_TRACE(c.colour);
        const std::string path = Path("picture" + std::to_string(c.colour) + ".gif");
        ASSERT_EQ(WritePicture(picture_, Setup(72, c.colour), path), 0);
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
        ASSERT_NE(gif, nullptr);
        // Reads the whole file into memory; the image count and the pixels used below are filled
        // in by this call.
        ASSERT_EQ(DGifSlurp(gif), GIF_OK);
        EXPECT_EQ(gif->SWidth, 144);
        EXPECT_EQ(gif->SHeight, 72);
        ASSERT_NE(gif->SColorMap, nullptr);
        EXPECT_LE(gif->SColorMap->BitsPerPixel, c.maxBits);
        ASSERT_EQ(gif->ImageCount, 1);
        // Bottom row black.
        const GifByteType index = gif->SavedImages[0].RasterBits[71 * 144 + 72];
        // The raster holds palette indexes, not colours. The sum is 0 only when red, green and
        // blue are all 0.
        const GifColorType colour = gif->SColorMap->Colors[index];
        EXPECT_EQ(colour.Red + colour.Green + colour.Blue, 0);
        DGifCloseFile(gif, &error);
    }
}

TEST_F(GraphicModuleTest, PngHasThePixelSizeOfTheResolution) {
    ASSERT_TRUE(testing::HasProgram("file"));
    const std::string path = Path("page.png");
    ASSERT_EQ(WritePicture(picture_, Setup(300, kColourTrue), path), 0);
    const std::string type = RunTool("file -b '" + path + "'");
    EXPECT_NE(type.find("PNG image data, 600 x 300"), std::string::npos) << type;
}

// A true-colour PNG over white is 24-bit colour with every pixel as drawn; over a clear
// background it keeps an alpha channel, clear where nothing is drawn.
TEST_F(GraphicModuleTest, TrueColourPngHasAlphaOnlyOverAClearBackground) {
    ASSERT_TRUE(testing::HasProgram("file"));
    // The two settings draw the same picture and differ in the file type expected and in what an
    // empty pixel holds.
    const struct {
        DWORD background;
        const char* type;
        QRgb empty; // a pixel where nothing is drawn
    } cases[] = {{kBackgroundWhite, "8-bit/color RGB,", qRgb(255, 255, 255)},
                 {kBackgroundClear, "8-bit/color RGBA,", qRgba(0, 0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ExportSetup setup = Setup(150, kColourTrue);
        setup.background = c.background;
        const std::string path = Path("colours.png");
        ASSERT_EQ(WritePicture(picture_, setup, path), 0);
        const std::string type = RunTool("file -b '" + path + "'");
        EXPECT_NE(type.find(c.type), std::string::npos) << type;
        // Gives both files one pixel format. A file without alpha reads as fully opaque, which is
        // what qRgb also gives, so the same comparisons fit both cases.
        const QImage written = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(written.size(), QSize(300, 150));
        // The red half, the blue line across, the black bar along the bottom, the empty right half.
        EXPECT_EQ(written.pixel(40, 40), qRgb(255, 0, 0));
        // At 150 dots per inch the line lies around row 75 and the bar starts at row 135, so row
        // 148 is black.
        EXPECT_EQ(written.pixel(200, 75), qRgb(0, 0, 255));
        EXPECT_EQ(written.pixel(200, 148), qRgb(0, 0, 0));
        EXPECT_EQ(written.pixel(250, 30), c.empty);
    }
}

// These formats keep a size in physical units or a view box, so the resolution must not stretch
// the page.
TEST_F(GraphicModuleTest, VectorFormatsKeepThePictureSizeInInches) {
    for (const char* program : {"pdfinfo", "file", "wmf2svg"})
        ASSERT_TRUE(testing::HasProgram(program));
    const std::string pdf = Path("page.pdf");
    ASSERT_EQ(WritePicture(picture_, Setup(300, kColourTrue), pdf), 0);
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    // A point is 1/72 inch, so two inches by one are 144 by 72 whatever the resolution of 300 asks
    // for.
    EXPECT_NE(info.find(" 144 x 72 pts"), std::string::npos) << info;

    const std::string eps = Path("page.eps");
    ASSERT_EQ(WritePicture(picture_, Setup(300, kColourTrue), eps), 0);
    EXPECT_NE(RunTool("file -b '" + eps + "'").find("type EPS"), std::string::npos);
    const std::string postscript = ReadAll(eps);
    EXPECT_NE(postscript.find("%%BoundingBox: 0 0 144 72"), std::string::npos);

    // A placeable metafile two inches by one, which libwmf reads (what it says goes to the
    // test's output).
    const std::string wmf = Path("page.wmf");
    ASSERT_EQ(WritePicture(picture_, Setup(300, kColourTrue), wmf), 0);
    const std::string metafile = ReadAll(wmf);
    // The placeable header is 22 bytes long, and the fields read below lie within it.
    ASSERT_GT(metafile.size(), 22u);
    EXPECT_EQ(metafile.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    // The right edge is at offset 10 and the units per inch at 14, both low byte first: 5080 /
    // 2540 is two inches.
    EXPECT_EQ(static_cast<unsigned char>(metafile[10]) | static_cast<unsigned char>(metafile[11]) << 8, 5080);
    EXPECT_EQ(static_cast<unsigned char>(metafile[14]) | static_cast<unsigned char>(metafile[15]) << 8, 2540);
    const std::string drawn = Path("page-from-wmf.svg");
    // The tool must both accept the file and produce an SVG that Qt can parse.
    ASSERT_EQ(std::system(("wmf2svg -o '" + drawn + "' '" + wmf + "'").c_str()), 0);
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(drawn)).isValid());

    const std::string svg = Path("page.svg");
    ASSERT_EQ(WritePicture(picture_, Setup(100, kColourTrue), svg), 0);
    QSvgRenderer renderer(QString::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    // The view box is in pixels at the chosen resolution: 2 * 100 by 1 * 100.
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 200, 100));
}

TEST_F(GraphicModuleTest, MetafileImagesKeepWhatLiesBelowTheirClearParts) {
    // A picture of a clear image with one red pixel, as dense symbols are drawn.
    HDC dc = CreateMetaFile(nullptr);
    // The same mapping as in Recorded, so the drawing's units reach the file unchanged.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 500, nullptr);
    SetViewportExtEx(dc, 1000, 500, nullptr);
    QImage dots(10, 10, QImage::Format_ARGB32_Premultiplied);
    // Clear all over except for one opaque red pixel, so both kinds of pixel can be looked up in
    // the file.
    dots.fill(Qt::transparent);
    dots.setPixel(5, 5, qRgba(255, 0, 0, 255));
    win::PainterOf(dc)->drawImage(QPoint(100, 200), dots);
    PictureBlock picture = picture_;
    picture.metafile = CloseMetaFile(dc);
    const std::string path = Path("dots.wmf");
    ASSERT_EQ(WritePicture(picture, Setup(72, kColourTrue), path), 0);
    DeleteMetaFile(picture.metafile);
    const std::string file = ReadAll(path);
    // Reads 16 bits, low byte first, the unit in which a metafile counts.
    auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(file[at]) |
                                     static_cast<unsigned char>(file[at + 1]) << 8);
    };
    // Skips the 22 bytes of the placeable header and the 18 of the standard one, to the first
    // record.
    std::size_t at = 22 + 18;
    bool found = false;
    while (at + 6 <= file.size() && !found) {
        // A record starts with its length in 16-bit words, stored in four bytes, followed by its
        // function number.
        const std::size_t words = word(at) | static_cast<std::size_t>(word(at + 2)) << 16;
        // Length and function number alone take three words. A length of 0 would keep the loop on
        // the same record for ever.
        ASSERT_GE(words, 3u);
        // The record type that stretches a bitmap onto the page. The loop ends at the first one.
        if (word(at + 4) == 0x0F43) {
            found = true;
            // Combined with what is below (SRCAND), 10 by 10 at (100, 200).
            EXPECT_EQ(word(at + 6) | word(at + 8) << 16, 0x008800C6u);
            // After the operation and the colour use: the source's height, width, y and x, then
            // the destination's.
            EXPECT_EQ(word(at + 20), 10u);
            EXPECT_EQ(word(at + 22), 10u);
            // Vertical values come before horizontal ones, so the image drawn at (100, 200) shows
            // 200 first.
            EXPECT_EQ(word(at + 24), 200u);
            EXPECT_EQ(word(at + 26), 100u);
            // The bitmap: rows bottom-up, 24-bit blue-green-red, padded to 32 bytes.
            const std::size_t bits = at + 28 + 40;
            // Rows run from the bottom, so row y is stored as row 9 - y. Pixel (5, 5) starts at 4
            // * 32 + 15 = 143 bytes into the bitmap.
            const auto pixel = [&](int x, int y) {
                const std::size_t p =
                    bits + static_cast<std::size_t>(9 - y) * 32 + static_cast<std::size_t>(x) * 3;
                return QColor(static_cast<unsigned char>(file[p + 2]),
                              static_cast<unsigned char>(file[p + 1]), static_cast<unsigned char>(file[p]));
            };
            EXPECT_EQ(pixel(5, 5), QColor(255, 0, 0));
            // Combining with white by AND leaves the page as it was, so white is how the clear
            // parts must be stored to keep what lies below.
            EXPECT_EQ(pixel(0, 0), QColor(Qt::white));
        }
        // The length is in words and the position in bytes.
        at += words * 2;
    }
    // Without this, a file with no bitmap record would pass, as the checks inside the loop would
    // never run.
    EXPECT_TRUE(found);
}

TEST_F(GraphicModuleTest, EpsFormatOptionOverridesTheExtension) {
    ExportSetup setup = Setup(72, kColourTrue);
    const DWORD eps = kFormatEps;
    // The option is passed as a pointer to its value with its size in bytes, here 4 for a DWORD.
    ASSERT_TRUE(ApplyOption(setup, kOptionFormat, 4, &eps));
    // The extension names no format by itself, so only the option can have led to EPS.
    const std::string path = Path("named.out");
    ASSERT_EQ(WritePicture(picture_, setup, path), 0);
    // Searching backwards from position 0 finds the text only at the very start of the file.
    EXPECT_EQ(ReadAll(path).rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
}

TEST_F(GraphicModuleTest, RefusedExportsLeaveTheDestinationAlone) {
    const std::string kept = Path("kept.bmp");
    {
        // The inner block closes the stream, so the contents are on disk before the exports are
        // tried.
        std::ofstream out(kept);
        out << "earlier contents";
    }
    // Each copy spoils one field of a good picture, so the error can come from that field alone.
    // The copies own no metafile.
    PictureBlock empty = picture_;
    empty.width = 0;
    PictureBlock huge = picture_;
    // 100000 inches at 300 dots per inch would be 30 million pixels across.
    huge.width = 100000 * kHundredthsOfMillimetre;
    PictureBlock unplayable = picture_;
    unplayable.metafile = nullptr;
    struct Refusal {
        const PictureBlock* picture;
        std::string path;
        WORD error;
    };
    const Refusal kCases[] = {
        {&picture_, Path("unknown.xyz"), kErrorUnknownFileType},
        {&picture_, Path("no/such/folder/a.bmp"), kErrorFileAccess},
        {&empty, kept, kErrorBadData},
        {&huge, kept, kErrorTooBig},
        {&unplayable, kept, kErrorBadData},
    };
    for (const Refusal& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WritePicture(*c.picture, Setup(300, kColourTrue), c.path), c.error);
    }
    // Three of the refusals aim at this file. Its old contents show that it was neither emptied
    // nor replaced before the error was found.
    EXPECT_EQ(ReadAll(kept), "earlier contents");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("unknown.xyz"))));
}

// Each case hands over an option number, a size and a value, and expects them to be taken or
// refused as a whole.
TEST(GraphicExportSetup, OptionsAreCheckedBeforeTheyAreKept) {
    struct OptionCase {
        int option;
        int size;
        std::array<std::uint32_t, 2> value;
        bool taken;
    };
    // The JPEG quality takes two numbers in 8 bytes and the others one in 4, where the second is
    // just filler. A wrong size is refused even with a good value, as colour with 8 bytes shows.
    constexpr OptionCase kCases[] = {
        {kOptionResolutionX, 4, {600, 0}, true},
        {kOptionResolutionX, 4, {0, 0}, false},
        {kOptionResolutionY, 4, {2001, 0}, false},
        {kOptionColour, 4, {kColour16, 0}, true},
        {kOptionColour, 4, {139, 0}, false},
        {kOptionColour, 8, {kColour16, 0}, false},
        {kOptionJpegQuality, 8, {1, 100}, true},
        {kOptionJpegQuality, 8, {1, 101}, false},
        {kOptionJpegQuality, 4, {1, 50}, false},
        {kOptionFormat, 4, {kFormatEps, 0}, true},
        {kOptionFormat, 4, {7, 0}, false},
        {kOptionBackground, 4, {kBackgroundClear, 0}, true},
        {kOptionSizing, 4, {kSizeFromPicture, 0}, true},
        {77, 4, {1, 0}, false},
    };
    for (const OptionCase& c : kCases) {
        SCOPED_TRACE(c.option);
        ExportSetup setup;
        const ExportSetup before = setup;
        EXPECT_EQ(ApplyOption(setup, c.option, c.size, c.value.data()), c.taken);
        if (!c.taken) {
            // Compares the whole structure, so a refused option can't have changed some other
            // field either.
            EXPECT_EQ(std::memcmp(&setup, &before, sizeof setup), 0);
        }
    }
    ExportSetup setup;
    // A null value is refused even though the option and the size are right.
    EXPECT_FALSE(ApplyOption(setup, kOptionColour, 4, nullptr));
}

// A block must come back with what was written to it, while memory that NewSetupBlock did not make
// must be refused and not read as a setup.
TEST(GraphicExportSetup, BlocksOfOtherOriginAreRefused) {
    HGLOBAL block = NewSetupBlock();
    ASSERT_NE(block, nullptr);
    ExportSetup setup;
    setup.dotsPerInchX = 150;
    ASSERT_TRUE(WriteSetupBlock(block, setup));
    ExportSetup read;
    ASSERT_TRUE(ReadSetupBlock(block, read));
    EXPECT_EQ(read.dotsPerInchX, 150u);
    GlobalFree(block);

    // GHND fills the memory with zeros, so this block carries nothing that WriteSetupBlock or
    // NewSetupBlock would have put there.
    HGLOBAL foreign = GlobalAlloc(GHND, 256);
    EXPECT_FALSE(ReadSetupBlock(foreign, read));
    GlobalFree(foreign);
    // Four bytes are too few for a setup, so the size has to be checked before the contents are
    // read.
    HGLOBAL small = GlobalAlloc(GHND, 4);
    EXPECT_FALSE(ReadSetupBlock(small, read));
    GlobalFree(small);
    EXPECT_FALSE(ReadSetupBlock(nullptr, read));
}

} // namespace
