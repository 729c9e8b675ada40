// A graph page leaves as a picture file: the page window's picture, the placeable metafile
// (header, checksum, records read back by libwmf), the "Graphic File Format" dialog with its
// stored settings and its checks, the graphics module's routes and their error reports.

#include "dialog_test_util.h"
#include "external_programs.h"
#include "notebook_test_util.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "filters/grafexp/option_dialog.h"
#include "filters/graphic_export_api.h"
#include "notebook/graphic_export.h"
#include "page/page_graphic_export.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/data_object.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"

#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using namespace nbtest;

namespace {

using pagewin::Handle;
using pagewin::Kind;
using pagewin::Ordinal;

// Exports a small known page from a live page window and judges what comes out by reading back
// file bytes, decoded images or the arguments a recording module was given. The fixture builds the
// page; a test then asks the window for its metafile, runs the format dialog, or calls the
// exporter that uses the module's own dialog. Render settings live in the PageW section of the
// profile named here, the dialog's remembered choices in the application's "ExportPage Settings".
// Dialogs and message boxes are scripted on ui before the call that opens them, because that call
// returns only after they are answered.
constexpr char kOstrel[] = "OSTREL.INI";

// Reads low byte first, whatever the host's byte order or the offset's alignment: D7 CD gives
// 0xCDD7. There is no bounds check, so the caller must know that at + 1 lies inside the buffer.
std::uint16_t Word(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// The high word is widened before the shift; as a plain int, a word such as 0x9AC6 would be
// shifted into the sign bit.
std::uint32_t Dword(const Bytes& b, std::size_t at) {
    return Word(b, at) | static_cast<std::uint32_t>(Word(b, at + 2)) << 16;
}

class GraphicExport : public testing::Session {
protected:
    // The order matters: the session comes first, then the module's Initialise, then the parent,
    // the page window and the page obtained from it. An ASSERT that fails here leaves the later
    // members null or zero, which TearDown has to cope with.
    void SetUp() override {
        Session::SetUp();
        ASSERT_NE(pagewin::Entry<Ordinal::Initialise>()(win::ProgramModule()), FALSE);
        parent_ = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options().Rect(RECT{0, 0, 700, 500}));
        // The window is 3 by 2 and the page 2 by 1, so a picture framed by the window instead of
        // the page would fail the size checks.
        window_ = pagewin::Entry<Ordinal::CreatePageWindow>()(parent_->hwnd(), "Graph1", 0, 0, 600, 400,
                                                              nullptr, 0x18000000);
        ASSERT_NE(window_, nullptr);
        page_ = static_cast<Handle>(SendMessage(window_, pagewin::message::kPage, 0, 0));
        // A page two inches by one; its left half a red box.
        Set(page_, pagewin::kPageWidth, 2000);
        Set(page_, pagewin::kPageHeight, 1000);
        box_ = pagewin::Entry<Ordinal::CreateObject>()(page_, static_cast<int>(Kind::Fill));
        // Page coordinates start at the centre with y upwards, in thousandths of an inch. On a
        // 2000 by 1000 page, x from -1000 to 0 and y from 500 to -500 is exactly the left half.
        const pagewin::Rectangle left{-1000, 500, 0, -500};
        Set(box_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&left));
        Set(box_, pagewin::kFillShape, static_cast<LPARAM>(pagewin::FillShape::Box));
        Set(box_, pagewin::kFillPattern, static_cast<LPARAM>(pagewin::FillPattern::Solid));
        Set(box_, pagewin::kFillColour, RGB(255, 0, 0));
        Set(box_, pagewin::kFillEdgeColour, pagewin::kColourNone);
    }
    // Undoes SetUp in reverse: page window, parent, module, session. The window is tested both for
    // null and with IsWindow, since SetUp may have stopped before creating it and a test may
    // already have lost it.
    void TearDown() override {
        if (window_ && IsWindow(window_))
            pagewin::Entry<Ordinal::DestroyPageWindow>()(window_);
        parent_.reset();
        pagewin::Entry<Ordinal::Terminate>()(win::ProgramModule());
        Session::TearDown();
    }
    // ASSERT_EQ returns from this helper alone, so a refused attribute marks the test failed but
    // SetUp carries on. The attribute code is printed in hex to identify the call.
    static void Set(Handle object, UINT code, LPARAM value) {
        ASSERT_EQ(pagewin::Entry<Ordinal::SetAttribute>()(object, code, value), pagewin::kResultOk)
            << std::hex << code;
    }
    // The page window's picture: its METAFILEPICT, the metafile handed to the caller.
    METAFILEPICT Picture(WPARAM selectionOnly) {
        METAFILEPICT copy;
        auto memory =
            reinterpret_cast<HGLOBAL>(SendMessage(window_, pagewin::message::kPicture, selectionOnly, 0));
        if (!memory)
            return copy;
        copy = *static_cast<const METAFILEPICT*>(GlobalLock(memory));
        GlobalUnlock(memory);
        // Only the block holding the structure is freed, after its contents were copied out. The
        // metafile handle in the copy stays valid, and the test must pass it to DeleteMetaFile.
        GlobalFree(memory);
        return copy;
    }
    // Reads the setting as text, so a key that is missing comes back as an empty string and cannot
    // be mistaken for a stored "0".
    static std::string PageW(const char* key) {
        char value[32] = {};
        GetPrivateProfileString("PageW", key, "", value, sizeof value, kOstrel);
        return value;
    }

    TempDir dir_;
    std::unique_ptr<testing::RecordingWnd> parent_;
    // Stays null until CreatePageWindow succeeds; TearDown relies on that.
    HWND window_ = nullptr;
    Handle page_ = 0;
    // Kept so that a test can put the box into the page's selection, which starts out empty.
    Handle box_ = 0;
};

TEST_F(GraphicExport, ThePagePictureIsFramedByThePageAtTheMetafileResolution) {
    WritePrivateProfileString("PageW", "hmetares", "150", kOstrel);
    // The resolution has to be in the profile before this request, because the picture is rendered
    // while the message is handled.
    const METAFILEPICT picture = Picture(0);
    ASSERT_NE(picture.hMF, nullptr);
    EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
    // Hundredths of a millimetre: 2 by 1 inches.
    EXPECT_EQ(picture.xExt, 5080);
    EXPECT_EQ(picture.yExt, 2540);
    // The extents give the physical size, while the frame counts dots at hmetares: 2 inches at 150
    // is 300 and 1 inch is 150. Another resolution would change the frame and leave 5080 by 2540
    // alone.
    RECT frame{};
    ASSERT_TRUE(win::GetMetaFileFrame(picture.hMF, &frame));
    EXPECT_EQ(frame.right - frame.left, 300);
    EXPECT_EQ(frame.bottom - frame.top, 150);
    DeleteMetaFile(picture.hMF);

    // Nothing selected: no picture of the selection.
    EXPECT_EQ(SendMessage(window_, pagewin::message::kPicture, 1, 0), 0);
    // The box selected: the picture is the box, an inch square.
    pagewin::PageEngine::Instance().Selection(page_) = {box_};
    // The box measures 1000 by 1000 thousandths, so both extents are 2540; the empty right half of
    // the page no longer counts.
    const METAFILEPICT selection = Picture(1);
    ASSERT_NE(selection.hMF, nullptr);
    EXPECT_EQ(selection.xExt, 2540);
    EXPECT_EQ(selection.yExt, 2540);
    DeleteMetaFile(selection.hMF);
}

TEST_F(GraphicExport, PlaceableMetafileHeaderChecksumAndRecords) {
    const METAFILEPICT picture = Picture(0);
    ASSERT_NE(picture.hMF, nullptr);
    const std::string path = dir_.File("page.wmf");
    // The bounds and units passed here need not match the picture. They differ from its real 5080
    // by 2540, so the header fields below can only have come from the arguments.
    ASSERT_TRUE(WritePlaceableMetafile(path.c_str(), picture.hMF, 1000, 500, 2540));
    DeleteMetaFile(picture.hMF);
    const Bytes file = ReadFile(path);
    // 22 bytes of placeable header and 18 of metafile header must be followed by at least
    // something; this also covers the fixed offsets read below.
    ASSERT_GT(file.size(), 22u + 18u);
    EXPECT_EQ(Dword(file, 0), 0x9AC6CDD7u);
    // Handle, left, top, right, bottom, units per inch, and the low half of the reserved value,
    // which is read again in full as a 32-bit number below.
    const std::array<std::uint16_t, 7> fields = {Word(file, 4),  Word(file, 6),  Word(file, 8),
                                                 Word(file, 10), Word(file, 12), Word(file, 14),
                                                 Word(file, 16)};
    EXPECT_EQ(fields, (std::array<std::uint16_t, 7>{0, 0, 0, 1000, 500, 2540, 0}));
    EXPECT_EQ(Dword(file, 16), 0u);
    // The checksum is the exclusive or of the ten words before it. The key counts as two words,
    // low half first: 0xCDD7 ^ 0x9AC6 is 0x5711, and adding in 1000, 500 and 2540 the same way
    // gives 0x5CE1.
    EXPECT_EQ(Word(file, 20), 0xCDD7 ^ 0x9AC6 ^ 0 ^ 0 ^ 0 ^ 1000 ^ 500 ^ 2540 ^ 0 ^ 0);
    // The metafile header: a memory metafile of version 3 whose size is the rest of the file.
    EXPECT_EQ(Word(file, 22), 1);
    // Header size in 16-bit words: 9 words are the 18 bytes skipped before the first record.
    EXPECT_EQ(Word(file, 24), 9);
    EXPECT_EQ(Word(file, 26), 0x0300);
    // This size is also in words, hence the doubling, and it leaves out the 22 placeable bytes in
    // front.
    EXPECT_EQ(Dword(file, 28) * 2, file.size() - 22);
    // Records follow one another to the end record, which ends the file; a red brush fills
    // the box.
    std::size_t at = 22 + 18;
    bool end = false, redBrush = false;
    // A record starts with a 32-bit length in words and a 16-bit function number, so six bytes
    // must remain before either is read.
    while (at + 6 <= file.size() && !end) {
        const std::uint32_t words = Dword(file, at);
        const std::uint16_t function = Word(file, at + 4);
        // Three words are the smallest possible record. Without this check a length of 0 would
        // leave the offset where it is and the loop would never end.
        ASSERT_GE(words, 3u);
        // 0x02FC creates a brush. Its style word sits at offset 6 and its colour at offset 8; red
        // is the lowest byte of a colour, so pure red reads 0x0000FF.
        if (function == 0x02FC && Dword(file, at + 8) == 0x0000FF)
            redBrush = true;
        end = function == 0;
        at += words * 2;
    }
    EXPECT_TRUE(end);
    // Landing exactly on the file size shows that the record lengths add up and that nothing
    // trails the end record.
    EXPECT_EQ(at, file.size());
    EXPECT_TRUE(redBrush);

    // libwmf reads the file and draws it two inches by one (what it says goes to the test's
    // output).
    ASSERT_TRUE(testing::HasProgram("wmf2svg"));
    const std::string svg = dir_.File("page.svg");
    // The paths are quoted for the shell, and a non-zero exit status from the converter fails the
    // test.
    ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + path + "'").c_str()), 0);
    QSvgRenderer renderer(QString::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    // Only the proportion is compared, as the scale of the drawing is the converter's choice. The
    // cast avoids an integer division that would hide small deviations.
    EXPECT_NEAR(renderer.defaultSize().width() / static_cast<double>(renderer.defaultSize().height()), 2.0,
                0.05);
}

TEST_F(GraphicExport, PlaceableBoundsPastSixteenBitsKeepTheSizeInInches) {
    const METAFILEPICT picture = Picture(0);
    ASSERT_NE(picture.hMF, nullptr);
    const std::string path = dir_.File("wide.wmf");
    // 40000 does not fit a signed 16-bit bound, whose limit is 32767. Bounds and units are
    // expected halved together: 40000 / 2540 and 20000 / 1270 are both about 15.75 inches, so the
    // printed size is kept.
    ASSERT_TRUE(WritePlaceableMetafile(path.c_str(), picture.hMF, 40000, 20000, 2540));
    // An empty extent or a null metafile makes the writer return false.
    EXPECT_FALSE(WritePlaceableMetafile(dir_.File("empty.wmf").c_str(), picture.hMF, 0, 20000, 2540));
    EXPECT_FALSE(WritePlaceableMetafile(dir_.File("none.wmf").c_str(), nullptr, 100, 100, 2540));
    DeleteMetaFile(picture.hMF);
    const Bytes file = ReadFile(path);
    EXPECT_EQ(Word(file, 10), 20000);
    EXPECT_EQ(Word(file, 12), 10000);
    EXPECT_EQ(Word(file, 14), 1270);
}

TEST(GraphicExportTables, KindsErrorsAndColours) {
    struct KindCase {
        const char* kind;
        int row;
    };
    // The lookup is case sensitive, so "bmp" finds no row although "BMP" is row 0. A null kind is
    // accepted and also finds none, which is why the failure text replaces null before streaming
    // it.
    for (const KindCase c : {KindCase{"BMP", 0}, KindCase{"JPG", 1}, KindCase{"WMF", 2}, KindCase{"TIF", 3},
                             KindCase{"EPS", 4}, KindCase{"GIF", 5}, KindCase{"bmp", kNoGraphicFormat},
                             KindCase{"PNG", kNoGraphicFormat}, KindCase{nullptr, kNoGraphicFormat}})
        EXPECT_EQ(FindGraphicFormat(c.kind), c.row) << (c.kind ? c.kind : "null");
    EXPECT_STREQ(kGraphicFormats[1].colours[0].text, "Gray Scale");
    EXPECT_EQ(kGraphicFormats[1].colours[0].value, 142u);
    EXPECT_EQ(kGraphicFormats[3].leadColours[3].value, 16u);
    EXPECT_EQ(kGraphicFormats[0].leadColours[4].value, 0u);

    struct ErrorCase {
        DWORD code;
        const char* text;
    };
    // A code without a text yields an empty string, not null. The texts are compared to the
    // letter, including the space that ends "unknown file type ", which reappears in the message
    // the dialog shows.
    for (const ErrorCase c :
         {ErrorCase{0x14B5, "invalid file access"}, ErrorCase{0x14BB, "unknown file type "},
          ErrorCase{0x14EB, "user cancelled export"}, ErrorCase{0x1507, "inconsistant metafile data"},
          ErrorCase{0x14C7, ""}, ErrorCase{0, ""}})
        EXPECT_STREQ(FindFilterErrorText(c.code), c.text) << std::hex << c.code;

    // The flag asks for gray and matters at 8 bits, turning 145 into 142, the value of the "Gray
    // Scale" choice above. At 24 bits the result is 146 even with the flag set.
    EXPECT_EQ(ColourCodeOfBits(1, false), 140u);
    EXPECT_EQ(ColourCodeOfBits(4, false), 144u);
    EXPECT_EQ(ColourCodeOfBits(8, false), 145u);
    EXPECT_EQ(ColourCodeOfBits(8, true), 142u);
    EXPECT_EQ(ColourCodeOfBits(16, false), 143u);
    EXPECT_EQ(ColourCodeOfBits(24, true), 146u);
}

TEST_F(GraphicExport, DialogStartsFromTheStoredSettingsAndWritesTheChosenBitmap) {
    // The stored text holds the resolution, the index of the colour line and the selected-only
    // state, in that order.
    AfxGetApp()->WriteProfileString("ExportPage Settings", "BMP", "300,2,1");
    WritePrivateProfileString("PageW", "hmetares", "250", kOstrel);
    const std::string path = dir_.File("page.bmp");
    CGraphicFormatDialog dialog(nullptr, "BMP", path.c_str(), "grafexp", TRUE, nullptr, window_);
    // The lambda runs later, inside DoModal, and captures by reference, so path and the other
    // locals must still exist then.
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        char caption[300] = {};
        GetWindowText(hDlg, caption, sizeof caption);
        EXPECT_EQ(std::string(caption), "Export Bitmap File - " + path);
        EXPECT_EQ(ComboLines(hDlg, IDC_GRAPHIC_RESOLUTION),
                  (std::vector<std::string>{"72", "100", "150", "300", "600"}));
        EXPECT_EQ(ControlText(hDlg, IDC_GRAPHIC_RESOLUTION), "300");
        EXPECT_EQ(ComboLines(hDlg, IDC_GRAPHIC_COLOURS),
                  (std::vector<std::string>{"Monochrome", "16 Color", "256 Color", "24-bit"}));
        EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_GRAPHIC_COLOURS, CB_GETCURSEL, 0, 0), 2);
        // Nothing is selected on the page: the stored 1 does not check the box.
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_GRAPHIC_SELECTED_ONLY), 0u);
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "100");
        SendDlgItemMessage(hDlg, IDC_GRAPHIC_COLOURS, CB_SETCURSEL, 3, 0);
        // Setting the selection by message does not notify the parent window, so the notification
        // a user's choice would cause is sent by hand; without it the dialog would not hear of the
        // new line.
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDC_GRAPHIC_COLOURS, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_GRAPHIC_COLOURS)));
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // Two inches by one at 100 dots per inch. The box covers columns 0 to 99, so column 50 is red
    // and column 150 is bare page.
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(Qt::white));
    const Bytes bytes = ReadFile(path);
    EXPECT_EQ(Word(bytes, 28), 24);
    // OK stores what the dialog showed at the end, so the stored 1 for the selection has become 0.
    EXPECT_EQ(std::string(AfxGetApp()->GetProfileString("ExportPage Settings", "BMP")), "100,3,0");
    // The page renders at its own resolution again.
    EXPECT_EQ(PageW("hmetares"), "250");
    EXPECT_EQ(PageW("MetaBitmap"), "1");
}

TEST_F(GraphicExport, AStoredColourPastTheListTakesItsLastChoice) {
    struct Case {
        const char* stored;
        const char* kind;
        LRESULT line;
        const char* resolution;
    };
    for (const Case c : {Case{"150,9,0", "JPG", 1, "150"}, Case{"72,-3,0", "BMP", 0, "72"},
                         Case{"damaged", "GIF", 0, "300"}, Case{"0,1,0", "TIF", 1, "300"}}) {
        SCOPED_TRACE(c.stored);
        AfxGetApp()->WriteProfileString("ExportPage Settings", c.kind, c.stored);
        CGraphicFormatDialog dialog(nullptr, c.kind, dir_.File("x").c_str(), "grafexp", FALSE, nullptr,
                                    window_);
        ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_GRAPHIC_COLOURS, CB_GETCURSEL, 0, 0), c.line);
            EXPECT_EQ(ControlText(hDlg, IDC_GRAPHIC_RESOLUTION), c.resolution);
            ClickButton(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(GraphicExport, TheFirstExportOfAKindStartsAtAResolutionOkTakes) {
    // No setting stored for the kind yet: OK at once exports, at 300 dots per inch, unasked.
    const std::string path = dir_.File("first.bmp");
    CGraphicFormatDialog dialog(nullptr, "BMP", path.c_str(), "grafexp", TRUE, nullptr, window_);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        EXPECT_EQ(ControlText(hDlg, IDC_GRAPHIC_RESOLUTION), "300");
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Confirms that the scripted dialog really appeared, so IDOK did not come from a path that
    // skipped it.
    ui.verifyAllUsed();
    const QImage image(QString::fromStdString(path));
    // 300 dots per inch over 2 by 1 inches.
    EXPECT_EQ(image.size(), QSize(600, 300));
    EXPECT_EQ(std::string(AfxGetApp()->GetProfileString("ExportPage Settings", "BMP")), "300,0,0");
}

TEST_F(GraphicExport, AnIllegalResolutionKeepsTheDialogOpen) {
    const std::string path = dir_.File("page.gif");
    CGraphicFormatDialog dialog(nullptr, "GIF", path.c_str(), "grafexp", FALSE, nullptr, window_);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        // 2500 is refused: the message box is answered during the click, the dialog stays up and
        // no file exists yet. The same dialog then takes 72, which gives 144 by 72 pixels.
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "2500");
        ClickButton(hDlg, IDOK);
        EXPECT_TRUE(IsWindowVisible(hDlg));
        EXPECT_FALSE(std::filesystem::exists(path));
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "72");
        ClickButton(hDlg, IDOK);
    });
    // Registered after the dialog script but still ahead of DoModal, in time for the first click.
    ui.expectMessageBox("Illegal DPI Resolution", IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.size(), QSize(144, 72));
}

TEST_F(GraphicExport, LeadMetafileSaysThousandthsOfAnInch) {
    const std::string path = dir_.File("page.wmf");
    // No module is named here, so the file is written without one.
    CGraphicFormatDialog dialog(nullptr, "WMF", path.c_str(), "", TRUE, nullptr, window_);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "150");
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const Bytes file = ReadFile(path);
    ASSERT_GT(file.size(), 22u);
    // 2000 by 1000 at 1000 units per inch is 2 by 1 inches. The 150 typed into the dialog has no
    // effect on these header fields.
    EXPECT_EQ(Word(file, 10), 2000);
    EXPECT_EQ(Word(file, 12), 1000);
    EXPECT_EQ(Word(file, 14), 1000);
}

TEST_F(GraphicExport, ModuleFailuresAreReported) {
    struct FailureCase {
        const char* module;
        const char* kind;
        std::string path;
        std::string message;
    };
    const std::string odd = dir_.File("page.xyz");
    // The first case fails while loading the module. The second loads it, but the module goes by
    // the path's extension, so .xyz is unknown even though the kind is "TIF".
    const FailureCase kCases[] = {
        {"nosuchmodule", "TIF", dir_.File("a.tif"), "LOAD LIBRARY FAILED"},
        {"grafexp", "TIF", odd, "Error exporting " + odd + "\nunknown file type "},
    };
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.module);
        CGraphicFormatDialog dialog(nullptr, c.kind, c.path.c_str(), c.module, FALSE, nullptr, window_);
        ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
            SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "72");
            ClickButton(hDlg, IDOK);
        });
        ui.expectMessageBox(c.message, IDOK);
        // A failed export still ends the dialog with IDOK; the failure shows in the message box
        // and in the missing file.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

// A graphics module that writes nothing: it keeps the options it was given and the picture's
// frame, which shows the resolution the page rendered at.
struct ModuleCall {
    // One entry per option call, in call order: the option number, then its value as 32-bit words.
    // The comparison with the expected list is therefore sensitive to order.
    std::vector<std::pair<int, std::vector<std::uint32_t>>> options;
    RECT frame{};
    graphicexport::PictureBlock picture;
    std::string path;
};
// Global because the module's entries are plain functions with no argument through which a test
// could pass its own recorder. Each case resets it first.
ModuleCall g_module;

WORD RecordingSetup(DWORD, DWORD*, HGLOBAL* setup, DWORD) {
    *setup = GlobalAlloc(GHND, 4);
    return graphicexport::kSetupMade;
}
// The size is in bytes, so 8 bytes become two words such as {1, 100}; a remainder below four bytes
// would be dropped. Copying also avoids any demand on the alignment of the value.
void RecordingEscape(HGLOBAL, int option, int size, const void* value, DWORD, DWORD) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(size) / 4);
    std::memcpy(words.data(), value, words.size() * 4);
    g_module.options.emplace_back(option, words);
}
// The path is read as a zero-terminated string at a fixed offset in the block. Path, picture and
// frame are copied during the call, so the test does not depend on the caller's memory or metafile
// afterwards. Returning 0 reports no error.
WORD RecordingExport(const BYTE* block, const graphicexport::PictureBlock* picture, HGLOBAL) {
    g_module.path = reinterpret_cast<const char*>(block + graphicexport::kExportBlockPathOffset);
    g_module.picture = *picture;
    win::GetMetaFileFrame(picture->metafile, &g_module.frame);
    return 0;
}

TEST_F(GraphicExport, TheModuleGetsTheChosenOptionsAndThePageAtTheExportResolution) {
    // Makes the three functions above reachable under the module name given to the dialog. The
    // object has to outlive every DoModal in the loop.
    win::ModuleRegistration module(
        win::ModuleDefinition{"RECORDINGGRAPHIC",
                              "",
                              {win::Export(graphicexport::kMakeSetupOrdinal, &RecordingSetup),
                               win::Export(graphicexport::kExportOrdinal, &RecordingExport),
                               win::Export(graphicexport::kEscapeSetup, &RecordingEscape)}});
    struct Case {
        const char* kind;
        BOOL lead;
        const char* export3dRes;
        const char* export3dBitmap;
        const char* resolution;
        int colourLine;
        std::vector<std::pair<int, std::vector<std::uint32_t>>> options;
        LONG frameWidth; // the page is two inches wide
        std::uint32_t width, unitsPerInch;
    };
    // Options 11 and 12 carry the resolution typed into the dialog even where the page renders at
    // another one: the first case passes 150 but renders at 600. Option 9 carries the colour code,
    // 146 for 24-bit.
    const Case kCases[] = {
        // The larger of the dialog's resolution and Export3DRes; 24-bit colour chosen.
        {"BMP",
         FALSE,
         "600",
         "1",
         "150",
         3,
         {{18, {3}}, {11, {150}}, {12, {150}}, {19, {2}}, {9, {146}}},
         1200,
         5080,
         2540},
        // Export3DRes 0: the dialog's resolution; JPEG asks its quality; LEAD sizes in
        // thousandths of an inch and gray for 8 bits.
        {"JPG",
         TRUE,
         "0",
         "1",
         "100",
         0,
         {{18, {3}}, {11, {100}}, {12, {100}}, {19, {2}}, {9, {142}}, {44, {1, 100}}},
         200,
         2000,
         1000},
        // EPS names its format; without 3-D bitmaps the page renders at its own resolution.
        {"EPS",
         FALSE,
         "600",
         "0",
         "72",
         0,
         {{18, {3}}, {11, {72}}, {12, {72}}, {19, {2}}, {9, {140}}, {8, {141}}},
         500,
         5080,
         2540},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        g_module = ModuleCall{};
        // Each case starts from the same page settings, so the checks at the end of the loop show
        // that the export put them back.
        WritePrivateProfileString("PageW", "hmetares", "250", kOstrel);
        WritePrivateProfileString("PageW", "MetaBitmap", "1", kOstrel);
        WritePrivateProfileString("PageW", "Export3DRes", c.export3dRes, kOstrel);
        WritePrivateProfileString("PageW", "Export3DBitmap", c.export3dBitmap, kOstrel);
        const std::string path = dir_.File(std::string("page.") + c.kind);
        CGraphicFormatDialog dialog(nullptr, c.kind, path.c_str(), "RECORDINGGRAPHIC", c.lead, nullptr,
                                    window_);
        ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
            SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, c.resolution);
            SendDlgItemMessage(hDlg, IDC_GRAPHIC_COLOURS, CB_SETCURSEL, static_cast<WPARAM>(c.colourLine), 0);
            SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDC_GRAPHIC_COLOURS, CBN_SELENDOK),
                        reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_GRAPHIC_COLOURS)));
            ClickButton(hDlg, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(g_module.options, c.options);
        EXPECT_EQ(g_module.path, path);
        // Twice the rendering resolution: 600 gives 1200, 100 gives 200, and the page's own 250
        // gives 500. The picture's width over its units per inch is 2 in each case, whichever unit
        // is used.
        EXPECT_EQ(g_module.frame.right - g_module.frame.left, c.frameWidth);
        EXPECT_EQ(g_module.picture.width, c.width);
        EXPECT_EQ(g_module.picture.unitsPerInch, c.unitsPerInch);
        EXPECT_EQ(PageW("hmetares"), "250");
        EXPECT_EQ(PageW("MetaBitmap"), "1");
    }
}

TEST_F(GraphicExport, AKindWithoutARowIsWrittenByTheModuleAndNoPictureIsReported) {
    // "PNG" has no row: no colour choices; the module writes what the extension names.
    const std::string png = dir_.File("page.png");
    CGraphicFormatDialog pngDialog(nullptr, "PNG", png.c_str(), "grafexp", TRUE, nullptr, window_);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        EXPECT_TRUE(ComboLines(hDlg, IDC_GRAPHIC_COLOURS).empty());
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "100");
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(pngDialog.DoModal(), IDOK);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(200, 100));

    // Only the selection asked for, with nothing selected: there is no picture to write.
    const std::string none = dir_.File("none.bmp");
    CGraphicFormatDialog selectionDialog(nullptr, "BMP", none.c_str(), "grafexp", FALSE, nullptr, window_);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [&](HWND hDlg) {
        SetControlText(hDlg, IDC_GRAPHIC_RESOLUTION, "100");
        // The box can be ticked although nothing is selected, so the lack of a picture comes to
        // light only during the export and is reported there.
        ClickButton(hDlg, IDC_GRAPHIC_SELECTED_ONLY);
        ClickButton(hDlg, IDOK);
    });
    ui.expectMessageBox("Error exporting " + none + "\nno pictures in this file", IDOK);
    EXPECT_EQ(selectionDialog.DoModal(), IDOK);
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(GraphicExport, ModuleDialogsRouteAsksTheSelectionAndTheModulesOptions) {
    WritePrivateProfileString("PageW", "hmetares", "250", kOstrel);
    const std::string path = dir_.File("page.png");
    // This route takes the window to export and a view, and lets the module ask for its options
    // instead of showing the format dialog.
    OPageGraphicExport exporter(window_, parent_->hwnd());
    // Nothing selected: no question; the module's dialog takes 150 dots per inch.
    ui.expectDialog(grafexp::kOptionDialogId, [&](HWND hDlg) {
        SendDlgItemMessage(hDlg, grafexp::kResolutionList, CB_SETCURSEL, 2, 0);
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(exporter.ExportGraphic(path.c_str(), "grafexp", "PNG"), 1);
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(300, 150));
    EXPECT_EQ(PageW("hmetares"), "250");

    // The box selected: Cancel at the question writes nothing.
    pagewin::PageEngine::Instance().Selection(page_) = {box_};
    const std::string cancelled = dir_.File("cancelled.png");
    ui.expectMessageBox("Export only selected page objects?", IDCANCEL);
    // Cancel returns 0 before the module's dialog would open, which is why none is scripted for
    // this call.
    EXPECT_EQ(exporter.ExportGraphic(cancelled.c_str(), "grafexp", "PNG"), 0);
    EXPECT_FALSE(std::filesystem::exists(cancelled));
    EXPECT_EQ(PageW("hmetares"), "250");
    // Yes: only the box, an inch square.
    const std::string selected = dir_.File("selected.png");
    ui.expectMessageBox("Export only selected page objects?", IDYES);
    ui.expectDialog(grafexp::kOptionDialogId, [&](HWND hDlg) {
        SendDlgItemMessage(hDlg, grafexp::kResolutionList, CB_SETCURSEL, 0, 0);
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(exporter.ExportGraphic(selected.c_str(), "grafexp", "PNG"), 1);
    const QImage image(QString::fromStdString(selected));
    // One inch at 72 dots per inch. The red centre pixel shows that the picture was cropped to the
    // box.
    EXPECT_EQ(image.size(), QSize(72, 72));
    EXPECT_EQ(QColor(image.pixel(36, 36)), QColor(255, 0, 0));
}

TEST_F(GraphicExport, WithoutAViewNothingIsExported) {
    // Either handle missing makes the export return 0. No question or dialog is scripted, so the
    // refusal has to come before any of them.
    OPageGraphicExport exporter(window_, nullptr);
    EXPECT_EQ(exporter.ExportGraphic(dir_.File("x.png").c_str(), "grafexp", "PNG"), 0);
    OPageGraphicExport noPage(nullptr, parent_->hwnd());
    EXPECT_EQ(noPage.ExportGraphic(dir_.File("x.png").c_str(), "grafexp", "PNG"), 0);
}

} // namespace
