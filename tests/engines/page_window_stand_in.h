#pragma once
// A window that answers the page message as a page window does, with the page the caller
// keeps in `page` (read at each message, so the caller may change it); and a test session
// with the page engine running, one page, and such a window showing it.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <memory>
#include <optional>

namespace engines_test {

inline std::unique_ptr<testing::RecordingWnd> MakePageWindow(const pagewin::Handle& page) {
    return std::make_unique<testing::RecordingWnd>(testing::RecordingWnd::Options().OnMessage(
        [&page](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == pagewin::message::kPage)
                return static_cast<LRESULT>(page);
            return std::nullopt;
        }));
}

class PageEngineSession : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        ASSERT_TRUE(pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule()));
        page = pagewin::PageEngine::Instance().Store().Create(pagewin::Kind::Page, 0);
        window = MakePageWindow(page);
    }
    void TearDown() override {
        window.reset();
        EXPECT_TRUE(pagewin::Entry<pagewin::Ordinal::Terminate>()(win::ProgramModule()));
        testing::Session::TearDown();
    }

    pagewin::Handle page = 0;
    std::unique_ptr<testing::RecordingWnd> window;
};

} // namespace engines_test
