// Another program pastes the private formats a server item put on the X clipboard: each is
// rendered from the object's data only when that program asks for it.
#include "external_programs.h"
#include "platform/docproto/test_server_item.h"

#include "platform/classlib/testing/session.h"
#include "platform/classlib/testing/xclip.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace docproto {
namespace {

using ServerItemX11Clipboard = testing::Session;

TEST_F(ServerItemX11Clipboard, AnotherProgramPastesBothPrivateFormats) {
    ASSERT_TRUE(testing::HasProgram("xclip"));
    oletest::RecordingOleObject object;
    auto* doc = new COleServerDoc;
    // Keeps OnCloseDocument from deleting the document, which the test deletes itself at the end.
    doc->m_bAutoDelete = FALSE;
    auto* client = new ServedItem(doc);
    client->Load(object);
    auto* server = new TestServerItem(doc, client);
    ASSERT_TRUE(server->RegisterFormats());
    object.payload = "served page";
    server->CopyToClipboard();
    QElapsedTimer guard;
    guard.start();
    // Serves events until the copy has made this process the clipboard's owner, for at most ten
    // seconds, so the other program does not ask too early.
    while (!QGuiApplication::clipboard()->ownsClipboard() && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());

    const std::string first = win::ClipboardMimeType(server->first);
    const std::string second = win::ClipboardMimeType(server->second);
    const std::string targets = testing::RunXclip({"-o", "-selection", "clipboard", "-t", "TARGETS"});
    EXPECT_NE(targets.find(first), std::string::npos) << targets;
    EXPECT_NE(targets.find(second), std::string::npos) << targets;
    // Listing the targets names the formats without rendering them: the object has not been asked
    // for the first format's data yet.
    EXPECT_EQ(
        std::count(object.calls.begin(), object.calls.end(), "GetData " + std::to_string(server->first)), 0);

    EXPECT_EQ(testing::RunXclip({"-o", "-selection", "clipboard", "-t", first}),
              std::to_string(server->first) + ":served page");
    // The payload changes after the copy, yet the second format delivers the new text. Data
    // rendered at copy time would still read "served page".
    object.payload = "changed since";
    EXPECT_EQ(testing::RunXclip({"-o", "-selection", "clipboard", "-t", second}),
              std::to_string(server->second) + ":changed since");

    // The clipboard is emptied before the document goes, so no later paste can ask for data from
    // items that no longer exist.
    QGuiApplication::clipboard()->clear();
    doc->OnCloseDocument();
    delete doc;
}

} // namespace
} // namespace docproto
