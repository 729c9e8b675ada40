#pragma once
// The progress of an import long enough to wait for: the reading runs on a worker thread while
// a dialog shows how far it has got and offers Cancel, which stops the reading and leaves the
// worksheet as it was.

#include "filters/impfilter/text_table.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <functional>
#include <string>

namespace impfilter {

// The template id of the dialog and its controls.
inline constexpr UINT kImportProgressDialogId = 7400;
inline constexpr int kImportProgressText = 7401;
inline constexpr int kImportProgressBar = 7402;

// Texts shorter than this are read at once, without the dialog.
inline constexpr std::size_t kProgressTextBytes = std::size_t{8} << 20;

// Runs a job on the thread that called RunWithProgress (the one that owns the windows and the
// worksheet) while the work waits, and answers what the job answered; false without running it
// once the work was asked to stop.
using OwnerCall = std::function<bool(const std::function<bool()>& job)>;

// Runs work on a worker thread while the dialog over owner shows progress.position against
// progress.total (which the work may set anew once it knows more), and waits for it; the work
// hands jobs to this thread through the call it is given.
// Cancel asks the work to stop (progress.cancel); the dialog answers (saying that it cancels)
// until the work has stopped, and the call returns then. True when the work ran to
// its end without a cancel request; what the work threw is thrown again here.
bool RunWithProgress(HWND owner, const std::string& what, ReadProgress& progress,
                     const std::function<void(const OwnerCall&)>& work);

} // namespace impfilter
