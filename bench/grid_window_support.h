#pragma once
// What the benchmarks of the worksheet engine's windows share: the program's application
// object, made before the benchmarks run and ended after them, and a frame with a grid window
// over a new sheet, as a worksheet view shows one.

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/frame.h"
#include "platform/win/application.h"
#include "platform/win/modules.h"

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace bench {

// Resident memory with the freed heap given back first.
inline long TrimmedResidentKilobytes() {
    ::malloc_trim(0);
    return ResidentKilobytes();
}

// The most resident memory the process has held since ResetPeakResident, in kilobytes.
inline long PeakResidentKilobytes() {
    return StatusKilobytes("VmHWM:");
}

inline void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct GridFrame {
    CFrameWnd* frame = new CFrameWnd;
    HWND grid = nullptr;

    GridFrame() {
        if (!frame->Create(nullptr, "Data 1"))
            std::abort();
        grid = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>()(0, "Data 1", 0, 0, 640, 480,
                                                                        frame->GetSafeHwnd(), 0);
        if (!grid)
            std::abort();
    }
    ~GridFrame() {
        sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(grid);
        ::DestroyWindow(frame->GetSafeHwnd());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    GridFrame(const GridFrame&) = delete;
    GridFrame& operator=(const GridFrame&) = delete;

    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) const {
        return ::SendMessage(grid, grid::kRequestMessage, subCode, argument);
    }
    WORD Sheet() const { return LOWORD(Ask(grid::kSheetHandle)); }
};

// Runs the benchmarks with the program's application object alive (offscreen, with a
// configuration folder of its own, the program's folder where the filter modules are);
// beforeEnd releases what the benchmarks kept, while the application is still there.
inline int RunWithApplication(int argc, char** argv, const char* name,
                              const std::function<void()>& beforeEnd = {}) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string config = Folder(name) + "/config";
    std::filesystem::create_directories(config);
    setenv("CORVIDA_CONFIG", config.c_str(), 1);
    win::SetProgramFolder(CORVIDA_PROGRAM_FOLDER);
    int qtArgc = 1;
    win::Application application(qtArgc, argv);
    static int instance;
    sheetgrid::Entry<sheetgrid::Ordinal::Initialise>()(reinterpret_cast<HINSTANCE>(&instance));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeEnd)
        beforeEnd();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace bench
