// The logo at start-up, the About box with its Diagnostics and credits, in the running program.
#include "recording_engines.h"

#include "app/about_dlg.h"
#include "app/credits_wnd.h"
#include "app/cvd_notebook_app.h"
#include "app/diagnostics_dlg.h"
#include "app/logo_wnd.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/session.h"

#include <gtest/gtest.h>

namespace {

// Runs the started application and watches its logo, About box and credits from outside, through
// window handles. Each test starts its own AppSession, then moves time on with testing::advance in
// multiples of the tick constants, so that the exact tick on which a window closes can be checked.
// Handlers for dialogs and message boxes are queued on ui before the call that opens them, and
// they run while that box is open.
const std::vector<std::string> kNoDocument{"/dde"};

class AboutAndLogo : public testing::Session {
protected:
    // A fixture member, so it is built before the AppSession that a test body creates and is
    // destroyed after it.
    app_test::RecordingEngines engines_;
};

// Null both when the application holds no logo and when the window it holds is of another class.
OLogoWnd* Logo() {
    return dynamic_cast<OLogoWnd*>(GetCVDNotebookApp()->GetLogoWindow());
}

// The window of the given class owned by the window, or null.
template <typename T>
T* OwnedWindow(HWND owner) {
    // FromHandlePermanent finds only windows that already have a C++ object and makes no temporary
    // one, so a plain control gives null here and is passed over.
    for (HWND hWnd : win::LiveWindows())
        if (auto* wnd = dynamic_cast<T*>(CWnd::FromHandlePermanent(hWnd));
            wnd && ::GetWindow(hWnd, GW_OWNER) == owner)
            return wnd;
    return nullptr;
}

// SendMessage returns only after the click is handled, so a modal dialog opened by the button has
// already ended when Click returns.
void Click(HWND dialog, int id) {
    SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

TEST_F(AboutAndLogo, TheLogoShowsOverTheFrameAndClosesOnItsFourthTick) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    OLogoWnd* logo = Logo();
    ASSERT_NE(logo, nullptr);
    // Kept apart from the object, so that IsWindow can be asked after the close without touching
    // the logo pointer.
    const HWND hLogo = logo->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hLogo));
    EXPECT_EQ(::GetWindow(hLogo, GW_OWNER), app.mainWindow()->GetSafeHwnd());
    EXPECT_EQ(logo->GetBitmapId(), IDB_LOGO);
    // The text begins at (317, 32) beside the picture.
    EXPECT_EQ(logo->GetTextRect().left, 317);
    EXPECT_EQ(logo->GetTextRect().top, 32);
    CRect rect;
    logo->GetClientRect(&rect);
    EXPECT_GT(rect.Width(), 317 + 140);

    // Three ticks must leave the logo open; the single tick further down is the fourth.
    testing::advance(3 * kLogoTickInterval);
    ASSERT_TRUE(::IsWindow(hLogo));
    EXPECT_EQ(Logo(), logo);
    testing::advance(kLogoTickInterval);
    EXPECT_FALSE(::IsWindow(hLogo));
    EXPECT_EQ(GetCVDNotebookApp()->GetLogoWindow(), nullptr);
}

TEST_F(AboutAndLogo, AMessageBoxClosesTheLogoFirst) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    const HWND hLogo = Logo()->GetSafeHwnd();
    // Starts false, so the test also fails if the handler never runs. The handler notes the logo's
    // state while the box is up, not after it is answered.
    bool logoGone = false;
    ui.expectMessageBox("Something to say", [&](const ui::MessageBoxRequest&) {
        logoGone = !::IsWindow(hLogo);
        return IDOK;
    });
    AfxMessageBox("Something to say");
    EXPECT_TRUE(logoGone);
    EXPECT_EQ(GetCVDNotebookApp()->GetLogoWindow(), nullptr);
}

// /Embedding is the switch COM passes when it starts a server for a client.
TEST_F(AboutAndLogo, NoLogoForAnEmbeddedStart) {
    testing::AppSession app({"/Embedding"});
    ASSERT_TRUE(app.started());
    EXPECT_EQ(GetCVDNotebookApp()->GetLogoWindow(), nullptr);
}

TEST_F(AboutAndLogo, AboutShowsTheVersionAndOpensDiagnosticsOverItself) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    // Lets the logo reach its fourth tick and close by itself before the About box opens.
    testing::advance(4 * kLogoTickInterval);

    HWND about = nullptr;
    std::string version;
    HWND diagnosticsOwner = nullptr;
    ui.expectDialog(IDD_ABOUTBOX, [&](HWND dialog) {
        about = dialog;
        char text[100] = {};
        GetDlgItemText(dialog, IDC_ABOUT_VERSION, text, sizeof(text));
        version = text;
        // Opens Diagnostics inside this handler. The second expectation answers it, and only then
        // does the next click end the About box.
        Click(dialog, IDC_ABOUT_SYSTEM_INFO);
        Click(dialog, IDOK);
    });
    ui.expectDialog(IDD_DIAGNOSTICS, [&](HWND dialog) {
        diagnosticsOwner = ::GetWindow(dialog, GW_OWNER);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(testing::commandState(app.mainWindow(), ID_APP_ABOUT).enabled);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_APP_ABOUT));
    EXPECT_EQ(version, "Corvida for Windows Version 4.01");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(diagnosticsOwner, about);
    // Two questions, About and Diagnostics, so no other box came up on the way.
    EXPECT_EQ(ui.questions().size(), 2u);
}

// The credits scroll one pixel per tick through the whole picture and then close; a click
// closes them at once.
TEST_F(AboutAndLogo, CreditsScrollToTheEndOrCloseOnAClick) {
    testing::AppSession app(kNoDocument);
    ASSERT_TRUE(app.started());
    testing::advance(4 * kLogoTickInterval);

    ui.expectDialog(IDD_ABOUTBOX, [&](HWND dialog) {
        Click(dialog, IDC_ABOUT_CREDITS);
        OCreditsWnd* credits = OwnedWindow<OCreditsWnd>(dialog);
        ASSERT_NE(credits, nullptr);
        HWND hCredits = credits->GetSafeHwnd();
        EXPECT_TRUE(::IsWindowVisible(hCredits));
        CRect rect;
        credits->GetClientRect(&rect);
        EXPECT_EQ(rect.Height(), kCreditsWindowHeight);
        // Read from the first credits window and used again for the second, after the first is
        // gone.
        const int height = credits->GetPictureHeight();
        EXPECT_GT(height, kCreditsWindowHeight);

        testing::advance(10 * kCreditsTickInterval);
        EXPECT_EQ(credits->GetScrollPosition(), 10);
        testing::click(hCredits, POINT{20, 20});
        EXPECT_FALSE(::IsWindow(hCredits));

        Click(dialog, IDC_ABOUT_CREDITS);
        credits = OwnedWindow<OCreditsWnd>(dialog);
        ASSERT_NE(credits, nullptr);
        hCredits = credits->GetSafeHwnd();
        // With a picture 500 pixels high, 500 ticks bring the position to 500 with the window
        // still open, and tick 501 closes it.
        testing::advance(static_cast<DWORD>(height) * kCreditsTickInterval);
        ASSERT_TRUE(::IsWindow(hCredits));
        EXPECT_EQ(credits->GetScrollPosition(), height);
        testing::advance(kCreditsTickInterval);
        EXPECT_FALSE(::IsWindow(hCredits));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_APP_ABOUT));
}

} // namespace
