#pragma once
// The setup block the module hands the program: global memory holding a marked ExportSetup,
// so a block from elsewhere is refused rather than read.

#include "filters/grafexp/export_setup.h"

namespace grafexp {

// A new block with the default options; null when memory runs out.
HGLOBAL NewSetupBlock();
// The options a block holds, or false when the handle is no block of this module.
bool ReadSetupBlock(HGLOBAL block, ExportSetup& setup);
bool WriteSetupBlock(HGLOBAL block, const ExportSetup& setup);

} // namespace grafexp
