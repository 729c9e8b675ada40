// The evaluator's entries for user-defined transforms: its start and stop for the program,
// the handles the program opens on it, and the run of the transform dialog with a handle.

#include "engines/xformeval/transform_api.h"
#include "engines/xformeval/transform_dialog.h"

#include "engines/lifetime.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/win/winapi.h"

#include <set>

namespace xformeval {
namespace {

using TheLifetime = engines::EngineLifetime<TransformOrdinal>;

// The handles now open and the number for the next one. Counting starts at 1 because 0 is what
// Open leaves for "no handle".
struct Handles {
    std::set<DWORD> open;
    DWORD next = 1;
};

Handles& OpenHandles() {
    static Handles handles;
    return handles;
}

int Open(DWORD* handle, HINSTANCE, HWND, int) {
    if (!handle)
        return kTransformNotStarted;
    *handle = 0;
    // The caller's handle is already 0 here, so a refused Open leaves no stale number in it.
    if (!TheLifetime::Instance().Running())
        return kTransformNotStarted;
    // The counter moves on past closed handles, so a number just closed is not handed out again by
    // the next Open.
    Handles& handles = OpenHandles();
    *handle = handles.next++;
    handles.open.insert(*handle);
    return kTransformDone;
}

int Close(DWORD handle, int) {
    // erase answers how many it removed, so an unknown handle or a second Close gives
    // kTransformBadHandle.
    return OpenHandles().open.erase(handle) ? kTransformDone : kTransformBadHandle;
}

int Run(DWORD handle, HWND owner, HWND worksheet, DWORD helpContext, int) {
    if (!OpenHandles().open.count(handle))
        return kTransformBadHandle;
    // A non-zero sheet handle is what marks a worksheet window. The handle is not kept, because
    // each run asks the window for it again.
    if (!worksheet || !::IsWindow(worksheet) ||
        !::SendMessage(worksheet, grid::kRequestMessage, grid::kSheetHandle, 0))
        return kTransformNoWorksheet;
    return RunTransformDialog(owner, worksheet, helpContext) ? kTransformDone : kTransformNoDialog;
}

} // namespace

std::vector<win::ModuleEntry> TransformEntries() {
    return {engines::Export<TransformOrdinal::Run>(&Run),
            engines::Export<TransformOrdinal::Start>(&TheLifetime::Initialise),
            engines::Export<TransformOrdinal::Stop>(&TheLifetime::Terminate),
            engines::Export<TransformOrdinal::Open>(&Open), engines::Export<TransformOrdinal::Close>(&Close)};
}

} // namespace xformeval
