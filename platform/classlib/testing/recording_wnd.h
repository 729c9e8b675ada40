#pragma once
// A window whose procedure logs every message it gets, for ordering tests. It is a plain
// window class with the object attached as the procedure target; what its handler does not
// answer goes to DefWindowProc.

#include "platform/win/proc_target.h"
#include "platform/win/winapi.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing {

struct LoggedMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool posted = false; // taken from the queue or from input, not sent
};

class RecordingWnd final : public win::ProcTarget {
public:
    static constexpr const char* kClassName = "RecordingWnd";

    // Answers a message, or nullopt to give it to DefWindowProc.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    struct Options {
        DWORD style = WS_OVERLAPPEDWINDOW;
        DWORD exStyle = 0;
        HWND parent = nullptr; // parent of a child, owner of a top-level window
        int id = 0;
        std::string text;
        RECT rect{0, 0, 200, 100};
        // Messages of several windows in one order, besides each window's own log.
        std::vector<LoggedMessage>* journal = nullptr;
        Handler handler;

        Options& Style(DWORD value) { return style = value, *this; }
        Options& ExStyle(DWORD value) { return exStyle = value, *this; }
        Options& Parent(HWND value) { return parent = value, *this; }
        Options& Id(int value) { return id = value, *this; }
        Options& Text(std::string value) { return text = std::move(value), *this; }
        Options& Rect(RECT value) { return rect = value, *this; }
        Options& Journal(std::vector<LoggedMessage>* value) { return journal = value, *this; }
        Options& OnMessage(Handler value) { return handler = std::move(value), *this; }
    };

    RecordingWnd() : RecordingWnd(Options{}) {}
    explicit RecordingWnd(Options options);
    ~RecordingWnd();
    RecordingWnd(const RecordingWnd&) = delete;
    RecordingWnd& operator=(const RecordingWnd&) = delete;

    // Null once the window is gone.
    HWND hwnd() const { return hwnd_; }
    HWND created() const { return created_; }
    const std::vector<LoggedMessage>& log() const { return log_; }
    std::vector<UINT> messages() const;
    std::size_t count(UINT message) const;
    void clear() { log_.clear(); }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

private:
    LRESULT ReceiveMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowGone(HWND hWnd) override;

    HWND hwnd_ = nullptr;
    HWND created_ = nullptr;
    std::vector<LoggedMessage> log_;
    std::vector<LoggedMessage>* journal_;
    Handler handler_;
};

} // namespace testing
