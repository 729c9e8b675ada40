#include "filters/impfilter/import_progress.h"

#include "platform/ui/provider.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace impfilter {
namespace {

constexpr DWORD kDialogStyle = 0x80C80880; // popup, caption, system menu, modal frame, centred
constexpr DWORD kLabelStyle = 0x50000000;
constexpr DWORD kBarStyle = 0x50800000; // child, visible, border
constexpr DWORD kButtonStyle = 0x50010001;
constexpr UINT kWorkDone = WM_APP + 1;
constexpr UINT kRunJob = WM_APP + 2;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
// The bar's range: 0 to this many steps.
constexpr int kBarSteps = 1000;
constexpr char kCancellingText[] = "Cancelling...";

win::DialogTemplate ProgressTemplate(const std::string& what) {
    win::DialogTemplate t;
    t.id = kImportProgressDialogId;
    t.extended = true;
    t.cx = 220;
    t.cy = 64;
    t.style = kDialogStyle;
    t.caption = "Import";
    t.fontSize = 8;
    t.fontName = "MS Sans Serif";
    t.controls = {
        {what, kImportProgressText, "STATIC", kLabelStyle, 0, 7, 7, 206, 10},
        {"", kImportProgressBar, PROGRESS_CLASS, kBarStyle, 0, 7, 22, 206, 10},
        {"Cancel", IDCANCEL, "BUTTON", kButtonStyle, 0, 85, 40, 50, 14},
    };
    return t;
}

// What the dialog's procedure works with.
struct Run {
    ReadProgress* progress = nullptr;
    std::function<void(const OwnerCall&)> work;
    std::thread worker;
    std::exception_ptr failure; // what the work threw, thrown again on the caller's thread
    bool cancelled = false;
    // The job the worker waits on, and its answer once the dialog's thread ran it.
    std::mutex mutex;
    std::condition_variable answered;
    const std::function<bool()>* job = nullptr;
    bool running = false; // the dialog's thread runs the job: the worker waits for it, even cancelled
    bool hasAnswer = false;
    bool answer = false;

    // On the worker: the job handed to the dialog's thread, waited for until it ran or the
    // work was asked to stop.
    bool OnDialogThread(HWND dialog, const std::function<bool()>& asked) {
        std::unique_lock lock(mutex);
        if (progress->cancel.load())
            return false;
        job = &asked;
        hasAnswer = false;
        PostMessage(dialog, kRunJob, 0, 0);
        answered.wait(lock, [this] { return hasAnswer || (progress->cancel.load() && !running); });
        job = nullptr;
        return hasAnswer && answer;
    }
    // On the dialog's thread: the job waiting, if any, run.
    void RunJob() {
        const std::function<bool()>* waiting = nullptr;
        {
            std::lock_guard lock(mutex);
            if (!job || hasAnswer || running || progress->cancel.load())
                return;
            waiting = job;
            running = true;
        }
        // The worker waits until the job ran, so the job stays valid.
        const bool result = (*waiting)();
        {
            std::lock_guard lock(mutex);
            answer = result;
            hasAnswer = true;
            running = false;
        }
        answered.notify_all();
    }
    // Asks the work to stop and wakes it if it waits on a job; the work ends on its own time
    // (it tells the dialog), so the dialog answers meanwhile however long a step of the work is.
    void RequestStop() {
        {
            std::lock_guard lock(mutex);
            progress->cancel.store(true);
        }
        answered.notify_all();
    }

    void ShowPosition(HWND dialog) const {
        const std::size_t total = progress->total.load(std::memory_order_relaxed);
        const std::size_t at = std::min(progress->position.load(std::memory_order_relaxed), total);
        const auto steps = total ? static_cast<int>(static_cast<double>(at) / total * kBarSteps) : 0;
        SendDlgItemMessage(dialog, kImportProgressBar, PBM_SETPOS, static_cast<WPARAM>(steps), 0);
    }
    // Waits for the worker, which stops soon once it was asked to.
    void Join() {
        if (worker.joinable())
            worker.join();
    }
};

INT_PTR ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        run = reinterpret_cast<Run*>(lParam);
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        SendDlgItemMessage(dialog, kImportProgressBar, PBM_SETRANGE32, 0, kBarSteps);
        SetTimer(dialog, kRefreshTimer, kRefreshMs, nullptr);
        // The worker tells the dialog when it is done: posting is the one call another thread
        // may make.
        run->worker = std::thread([run, dialog] {
            try {
                run->work([run, dialog](const std::function<bool()>& job) {
                    return run->OnDialogThread(dialog, job);
                });
            } catch (...) {
                run->failure = std::current_exception();
            }
            PostMessage(dialog, kWorkDone, 0, 0);
        });
        return TRUE;
    }
    case kRunJob:
        if (run)
            run->RunJob();
        return TRUE;
    case WM_TIMER:
        if (run && wParam == kRefreshTimer)
            run->ShowPosition(dialog);
        return TRUE;
    case kWorkDone:
        if (run) {
            run->Join();
            if (!run->cancelled)
                SendDlgItemMessage(dialog, kImportProgressBar, PBM_SETPOS, kBarSteps, 0);
            KillTimer(dialog, kRefreshTimer);
            EndDialog(dialog, run->cancelled ? IDCANCEL : IDOK);
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL || !run)
            return FALSE;
        if (!run->cancelled) {
            run->cancelled = true;
            run->RequestStop();
            EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
            SetDlgItemText(dialog, kImportProgressText, kCancellingText);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool RunWithProgress(HWND owner, const std::string& what, ReadProgress& progress,
                     const std::function<void(const OwnerCall&)>& work) {
    Run run;
    run.progress = &progress;
    run.work = work;
    const win::DialogTemplate dialogTemplate = ProgressTemplate(what);
    // Announced like every modal question, so a script can answer it.
    if (!ui::RunTemplateDialog(dialogTemplate, owner, &ProgressProc, reinterpret_cast<LPARAM>(&run))) {
        // Without a window to show it in, the work runs here and cannot be cancelled.
        work([](const std::function<bool()>& job) { return job(); });
        return !progress.cancel.load();
    }
    // A loop ended by the program's end leaves the worker to be stopped here; what it posts to
    // the dialog gone meanwhile is dropped.
    if (run.worker.joinable()) {
        run.RequestStop();
        run.Join();
        run.cancelled = true;
    }
    if (run.failure)
        std::rethrow_exception(run.failure);
    return !run.cancelled && !progress.cancel.load();
}

} // namespace impfilter
