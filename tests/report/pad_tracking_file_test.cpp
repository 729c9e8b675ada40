// The report editor's plain files: progress in the frame's status bar while reading and
// writing, and OEM text converted to and from Windows-1252.

#include "report/oem_text_file.h"
#include "report/pad_tracking_file.h"

#include "platform/classlib/bars.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Gives the tests a real frame with a status bar, since progress is reported through the frame,
// and a temporary folder for files. Status reads the bar as the user would see it, and Contents
// reads the raw bytes on disk to set against it.
class ReportFiles : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The frame is not deleted here: a CFrameWnd frees itself when its window is destroyed.
        // That is why TearDown works with the saved handle and not with this pointer.
        frame = new CFrameWnd;
        ASSERT_TRUE(
            frame->Create(nullptr, "Report", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 610, 410)));
        ASSERT_TRUE(bar.Create(frame));
        // A single separator makes pane 0 the message pane, which is the one Status reads.
        const UINT indicators[] = {ID_SEPARATOR};
        ASSERT_TRUE(bar.SetIndicators(indicators, 1));
        handle = frame->m_hWnd;
    }
    void TearDown() override {
        // The bar goes first, while its parent window still exists, and the session last, once no
        // window needs it.
        bar.DestroyWindow();
        if (IsWindow(handle))
            DestroyWindow(handle);
        testing::Session::TearDown();
    }
    std::string Status() { return bar.GetPaneText(0).str(); }
    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }
    std::string Contents(const std::string& path) const {
        // Binary mode, so that the bytes compared are those on disk.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    QTemporaryDir folder;
    CFrameWnd* frame = nullptr;
    CStatusBar bar;
    HWND handle = nullptr;
};

TEST_F(ReportFiles, ReadingShowsThePercentageAndTheIdleMessageAtTheEnd) {
    const std::string path = Path("report.txt");
    // The stream is a temporary and closes at the end of this statement, so all 1000 bytes are
    // written before the file is opened for reading.
    std::ofstream(path) << std::string(1000, 'x');
    {
        CPadTrackingFile file(frame);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        // The percentage is taken against this length, which the caller supplies: 250 of 1000
        // bytes give 25.
        file.m_dwLength = static_cast<DWORD>(file.GetLength());
        char buffer[1000];
        EXPECT_EQ(file.Read(buffer, 250), 250u);
        EXPECT_EQ(Status(), "25% complete");
        // A marker text: if the next read, which adds no bytes and so stays at 25 percent, wrote
        // to the pane, the marker would be gone.
        bar.SetPaneText(0, "unchanged");
        EXPECT_EQ(file.Read(buffer, 0), 0u);
        EXPECT_EQ(Status(), "unchanged") << "the same percentage is not shown again";
        EXPECT_EQ(file.Read(buffer, 750), 750u);
        EXPECT_EQ(Status(), "100% complete  Formatting ... please wait");
    }
    // Leaving the block closed the file, and that put the idle message back in place of the
    // progress.
    CString ready;
    ready.LoadString(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(Status(), ready.str());
}

TEST_F(ReportFiles, WritingShowsTheSavingMessage) {
    CPadTrackingFile file(frame);
    ASSERT_TRUE(file.Open(Path("saved.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write("abc", 3);
    // Looked at while the file is still open, since closing may change the pane.
    EXPECT_EQ(Status(), "Saving File.  Please Wait.");
}

TEST_F(ReportFiles, WithoutAFrameNothingIsShown) {
    const std::string path = Path("quiet.txt");
    {
        CPadTrackingFile file(nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("quiet", 5);
        file.SetFilePath("elsewhere.txt");
        EXPECT_EQ(file.GetFilePath(), "elsewhere.txt");
    }
    // Read after the block, once the file is closed and its bytes are on disk.
    EXPECT_EQ(Contents(path), "quiet");
    EXPECT_EQ(Status(), "");
}

TEST_F(ReportFiles, OemTextIsCodePage437OnDiskAndWindows1252InMemory) {
    const std::string path = Path("dos.txt");
    // "Café Ä" and a euro sign, which code page 437 lacks.
    const std::string ansi = "Caf\xE9 \xC4\x80";
    // A second copy to write from: the conversion must not be done in the caller's own buffer, and
    // comparing with the untouched copy shows it.
    std::string caller = ansi;
    {
        COemTextFile file(nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write(caller.data(), static_cast<UINT>(caller.size()));
    }
    EXPECT_EQ(caller, ansi) << "the caller's text is left as it was";
    // E9 becomes 82 and C4 becomes 8E; the euro sign has no counterpart and becomes a question
    // mark. That loss is final: reading the file back gives the question mark, not the euro.
    EXPECT_EQ(Contents(path), "Caf\x82 \x8E?");

    COemTextFile file(nullptr);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string back(16, '\0');
    // Read answers how many bytes it delivered, here 7 of the 16 asked for, and the string is cut
    // to that.
    back.resize(file.Read(back.data(), static_cast<UINT>(back.size())));
    EXPECT_EQ(back, "Caf\xE9 \xC4?");
}

TEST_F(ReportFiles, OemBoxDrawingAndAccentsReadAsTheirWindowsCharacters) {
    const std::string path = Path("box.txt");
    // The last byte tells the code pages apart: C4 is a horizontal line in code page 437 but a
    // capital A with umlaut in Windows-1252, so an unconverted read would show a letter.
    std::ofstream(path, std::ios::binary) << "\x81\x84\x94\xE1\xC4";
    COemTextFile file(nullptr);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string text(8, '\0');
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    // ü ä ö ß, and a box-drawing line Windows-1252 cannot show.
    EXPECT_EQ(text, "\xFC\xE4\xF6\xDF?");
}

} // namespace
