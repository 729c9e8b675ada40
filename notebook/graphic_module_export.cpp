/*
 * Writes a page picture through a graphics module loaded for that one export. Both entry points
 * take the same path: check the path's length, load the module, have it make a setup block, fill
 * in the options, then call its export function with the block and the picture. They differ in who
 * fills the block, this code or the module's own dialogs. LoadedModule owns the libraries and the
 * block until the call returns.
 */
#include "notebook/graphic_module_export.h"

#include "filters/graphic_export_api.h"
#include "notebook/graphic_export.h"
#include "platform/classlib/globals.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using namespace graphicexport;

constexpr char kCompanionModule[] = "ISGDI32.DLL";
constexpr char kLoadFailed[] = "LOAD LIBRARY FAILED";

// The module and its companion, loaded for one export; the setup block it made.
class LoadedModule {
public:
    explicit LoadedModule(const std::string& name) {
        // The companion is optional here: a module that needs it loads it itself.
        companion_ = LoadLibrary(kCompanionModule);
        module_ = LoadLibrary(name.c_str());
        if (!module_)
            AfxMessageBox(kLoadFailed);
    }
    ~LoadedModule() {
        // The block is freed while the module that made it is still loaded, and the libraries are
        // released in the reverse order of loading.
        if (setup_)
            GlobalFree(setup_);
        if (module_)
            FreeLibrary(module_);
        if (companion_)
            FreeLibrary(companion_);
    }
    // A copy would free the same block and libraries twice.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // Takes a name or an ordinal packed by MAKEINTRESOURCE. A module that did not load gives null
    // as well, so callers need only test the pointer.
    template <typename F>
    F* Entry(LPCSTR name) const {
        return module_ ? reinterpret_cast<F*>(GetProcAddress(module_, name)) : nullptr;
    }
    // The setup block from ordinal 1; false when there is none.
    bool MakeSetup() {
        auto* make = Entry<MakeSetupFn>(MAKEINTRESOURCE(kMakeSetupOrdinal));
        DWORD zero = 0;
        return make && make(2, &zero, &setup_, 0) == kSetupMade && setup_;
    }
    HGLOBAL Setup() const { return setup_; }

private:
    HMODULE companion_ = nullptr;
    HMODULE module_ = nullptr;
    HGLOBAL setup_ = nullptr;
};

// "called" tells a module without the export function from one that succeeded, as the result is 0
// in both cases.
WORD ExportPicture(const LoadedModule& module, const GraphicModuleExport& job, DWORD unitsPerInch,
                   bool& called) {
    auto* write = module.Entry<ExportFn>(MAKEINTRESOURCE(kExportOrdinal));
    called = write != nullptr;
    if (!write)
        return 0;
    std::array<BYTE, kExportBlockSize> block{};
    // The block starts zeroed and at most its size less one is copied, so the path always ends in
    // a zero byte.
    std::memcpy(block.data() + kExportBlockPathOffset, job.path.data(),
                std::min(job.path.size(), kExportBlockPathSize - 1));
    PictureBlock picture;
    picture.metafile = job.metafile;
    picture.width = job.width;
    picture.height = job.height;
    picture.unitsPerInch = unitsPerInch;
    return write(block.data(), &picture, module.Setup());
}

} // namespace

void ReportGraphicExportError(LPCSTR path, DWORD code) {
    const std::string text =
        std::string("Error exporting ") + (path ? path : "") + "\n" + FindFilterErrorText(code);
    AfxMessageBox(text.c_str());
}

namespace {

// FALSE, after telling the user, when the path does not fit the module's export block.
bool PathFits(const GraphicModuleExport& job) {
    // The comparison is strict because one byte of the field belongs to the terminator.
    if (job.path.size() < kExportBlockPathSize)
        return true;
    ReportGraphicExportError(job.path.c_str(), kErrorFileAccess);
    return false;
}

} // namespace

BOOL RunGraphicModuleExport(const GraphicModuleExport& job) {
    if (!PathFits(job))
        return FALSE;
    LoadedModule module(job.module);
    if (!module.MakeSetup())
        return FALSE;
    // A module without this function is no failure; it exports with the setup block as it made it.
    auto* escape = module.Entry<EscapeSetupFn>(kEscapeSetup);
    if (escape) {
        auto set = [&](int option, DWORD value) { escape(module.Setup(), option, 4, &value, 0, 1); };
        set(kOptionSizing, kSizeFromPicture);
        set(kOptionResolutionX, job.resolution);
        set(kOptionResolutionY, job.resolution);
        set(kOptionBackground, kBackgroundWhite);
        // The colours the user chose in the dialog.
        set(kOptionColour, job.colour);
        if (job.kind == "JPG") {
            const std::uint32_t quality[2] = {1, 100};
            escape(module.Setup(), kOptionJpegQuality, 8, quality, 0, 1);
        }
        if (job.kind == "EPS")
            set(kOptionFormat, kFormatEps);
    }
    bool called = false;
    const WORD result = ExportPicture(module, job, job.unitsPerInch, called);
    // A cancelled export shows no message but still returns FALSE.
    if (result != 0 && result != kErrorUserCancelled)
        ReportGraphicExportError(job.path.c_str(), result);
    return called && result == 0;
}

BOOL RunGraphicModuleDialogs(const GraphicModuleExport& job, HINSTANCE instance, HWND window) {
    if (!PathFits(job))
        return FALSE;
    LoadedModule module(job.module);
    if (!module.MakeSetup())
        return FALSE;
    // What the user picks reaches the export only through the setup block, so the dialogs must run
    // before ExportPicture. A module without them exports with the block unchanged.
    if (auto* dialogs = module.Entry<OptionDialogsFn>(MAKEINTRESOURCE(kOptionDialogsOrdinal)))
        dialogs(instance, window, module.Setup(), 1);
    // The module answers a Cancel in its dialog with "user cancelled export", having written
    // nothing.
    bool called = false;
    // Passes 0 for the units per inch, so the job's own value has no effect here.
    const WORD result = ExportPicture(module, job, 0, called);
    if (result != 0 && result != kErrorUserCancelled)
        ReportGraphicExportError(job.path.c_str(), result);
    return called && result == 0;
}
