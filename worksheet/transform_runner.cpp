/*
 * Keeps the transform evaluator running while handles on it are open, with one count for the
 * process deciding when it starts and stops. A constructor that finds the count at 0 starts the
 * evaluator, and the count rises only once a handle has opened. Run needs that open handle.
 */
#include "worksheet/transform_runner.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/xformeval/transform_api.h"
#include "util/error_report.h"

#include "platform/win/winapi.h"

namespace {

int g_nUseCount = 0;

void Report(LONG line) {
    ErrorReport report(kErrorInternal, "OTRUDEF", line);
}

} // namespace

OTransformRunner::OTransformRunner(HINSTANCE instance, HWND window) {
    if (!instance) {
        Report(17);
        return;
    }
    if (g_nUseCount == 0) {
        auto* start = xformeval::Entry<xformeval::TransformOrdinal::Start>();
        if (!start || !start(instance)) {
            Report(33);
            return;
        }
    }
    auto* open = xformeval::Entry<xformeval::TransformOrdinal::Open>();
    if (!open || open(&m_nHandle, instance, window, 1) != xformeval::kTransformDone) {
        // The zero handle makes IsOpen false and the destructor idle. A count still at 0 means
        // this runner started the evaluator, so it stops it again.
        m_nHandle = 0;
        if (g_nUseCount == 0)
            if (auto* stop = xformeval::Entry<xformeval::TransformOrdinal::Stop>())
                stop(instance);
        return;
    }
    ++g_nUseCount;
    m_hInstance = instance;
}

OTransformRunner::~OTransformRunner() {
    // Only a runner that opened counts among the users, so only it may stop the evaluator.
    if (m_nHandle == 0)
        return;
    if (auto* close = xformeval::Entry<xformeval::TransformOrdinal::Close>())
        close(m_nHandle, 0);
    // With two runners open, the first to go takes the count from 2 to 1 and the evaluator stays;
    // the second takes it to 0 and stops it.
    if (g_nUseCount > 0 && --g_nUseCount == 0)
        if (auto* stop = xformeval::Entry<xformeval::TransformOrdinal::Stop>())
            stop(m_hInstance);
}

int OTransformRunner::Run(HWND firstWindow, HWND worksheetWindow, DWORD helpContext) {
    if (!IsOpen()) {
        Report(72);
        return kTransformRunnerClosed;
    }
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kSetUndoName, 0);
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kBatchWrite, 255);
    auto* run = xformeval::Entry<xformeval::TransformOrdinal::Run>();
    // A missing entry does not return early, so the kBatchWrite request with 0 below is still
    // sent.
    const int result =
        run ? run(m_nHandle, firstWindow, worksheetWindow, helpContext, 0) : kTransformRunnerClosed;
    ::SendMessage(worksheetWindow, grid::kRequestMessage, grid::kBatchWrite, 0);
    return result;
}

int OTransformRunner::GetUseCount() {
    return g_nUseCount;
}
