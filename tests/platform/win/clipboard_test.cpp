// The clipboard over QClipboard and the global memory behind its data handles.
#include "platform/classlib/testing/session.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// TearDown closes the clipboard even when a test stopped at a failed ASSERT with it open. It can
// be open only once at a time, so the next test's OpenClipboard would otherwise fail.
class Clipboard : public testing::Session {
protected:
    void TearDown() override {
        CloseClipboard();
        testing::Session::TearDown();
    }
};

// Copies the bytes, embedded zeros included, into a movable block of exactly their size. No
// terminator is added, so Global("no") holds two bytes. A handle that SetClipboardData accepts
// belongs to the clipboard from then on.
HGLOBAL Global(const std::string& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

TEST_F(Clipboard, GlobalBlocksAreZeroedLockedAndFreed) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1024);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), 1024u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(bytes[i], 0);
    // This second lock raises the count to two. The first unlock below leaves one and returns
    // TRUE, the second reaches zero and returns FALSE, and the third has nothing to release.
    EXPECT_EQ(GlobalLock(memory), bytes) << "a block does not move while it is locked";
    EXPECT_TRUE(GlobalUnlock(memory)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(memory));
    EXPECT_FALSE(GlobalUnlock(memory)) << "not locked at all";
    EXPECT_EQ(GlobalFree(memory), nullptr);
    EXPECT_EQ(GlobalLock(memory), nullptr) << "a freed handle finds nothing";
    EXPECT_EQ(GlobalSize(memory), 0u);
    // GlobalFree returns null on success and the handle itself on failure, so the second free
    // gives the handle back.
    EXPECT_EQ(GlobalFree(memory), memory);
}

TEST_F(Clipboard, TextAndRegisteredFormatsTravelTogether) {
    const UINT format = RegisterClipboardFormat("Corvida Notebook Entry");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open once at a time";
    EXPECT_EQ(SetClipboardData(CF_TEXT, Global("no")), nullptr) << "the clipboard is taken by emptying it";
    ASSERT_TRUE(EmptyClipboard());
    // The explicit length keeps what follows the embedded zero: six bytes of text, the zero and
    // four bytes of junk make 11. Only the six may come out again.
    HGLOBAL text = Global(std::string("1\t2\r\n3\0junk", 11));
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_NE(SetClipboardData(format, Global(std::string("\x01\x00\x02", 3))), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(SetClipboardData(CF_BITMAP, Global("x")), nullptr) << "formats that do not travel are refused";
    ASSERT_TRUE(CloseClipboard());

    // Read through Qt, the data appears under MIME types. A registered format's type is a fixed
    // prefix followed by the name it was registered with.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("1\t2\r\n3")) << "the text ends at its terminator";
    EXPECT_EQ(data->data(QStringLiteral("application/x-corvida-Corvida Notebook Entry")),
              QByteArray("\x01\x00\x02", 3));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    // Registering a name gives it a format number but puts no data on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Something Else")));

    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "reading needs the clipboard open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto back = static_cast<HGLOBAL>(GetClipboardData(format));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GlobalSize(back), 3u);
    EXPECT_EQ(std::memcmp(GlobalLock(back), "\x01\x00\x02", 3), 0);
    GlobalUnlock(back);
    auto backText = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(backText)), "1\t2\r\n3");
    GlobalUnlock(backText);
    CloseClipboard();
    EXPECT_EQ(GlobalLock(back), nullptr) << "handed-out data belongs to the clipboard until it closes";
}

TEST_F(Clipboard, TextIsUtf8) {
    // Characters of one to four bytes, and a lone surrogate, which becomes the replacement
    // character; the block holds the text and its terminator, no more.
    const struct {
        QString text;
        // The first expected string is split before its last "e" because a hex escape takes every
        // hex digit that follows, and "\x9Fe" would be read as one escape.
        std::string utf8;
    } cases[] = {
        {QStringLiteral("Größe"), "Gr\xC3\xB6\xC3\x9F"
                                  "e"},
        {QStringLiteral("1 \u20AC \U0001F600."), "1 \xE2\x82\xAC \xF0\x9F\x98\x80."},
        {QString(QChar(0xD800)) + QStringLiteral("x"), "\xEF\xBF\xBDx"},
        {QString(), ""},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(c.text);
        ASSERT_TRUE(OpenClipboard(nullptr));
        auto memory = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
        ASSERT_NE(memory, nullptr) << c.utf8;
        // The block has one byte more than the text, for the terminator: "Größe" is 7 bytes in
        // UTF-8 and takes 8. Empty text still gives a handle, to a block of one byte.
        EXPECT_EQ(GlobalSize(memory), c.utf8.size() + 1) << c.utf8;
        EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(memory))), c.utf8);
        GlobalUnlock(memory);
        CloseClipboard();
    }
}

} // namespace
