// The graphics export module: page pictures written as BMP, JPEG, TIFF, GIF, PNG, EPS, SVG
// or PDF. The program makes a setup block (ordinal 1), sets its options through
// "EscapeSetup" or the module's own dialog (ordinal 3) and has the picture written (ordinal 2).

#include "filters/grafexp/option_dialog.h"
#include "filters/grafexp/picture_writer.h"
#include "filters/grafexp/setup_block.h"
#include "filters/graphic_export_api.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"

#include <cstring>
#include <string>

namespace grafexp {
namespace {

using namespace graphicexport;

constexpr win::ModuleVersion kVersion{4, 1, "Graphics export module 4.01"};

// On success the caller holds the new block; when none could be made, the handle is null and the
// answer 0.
WORD MakeSetup(DWORD, DWORD*, HGLOBAL* setup, DWORD) {
    if (!setup)
        return 0;
    *setup = NewSetupBlock();
    return *setup ? kSetupMade : 0;
}

// The option is applied to a copy, and the block is rewritten only when both the block and the
// value were accepted. A refusal goes unreported, as there is no result to carry it.
void EscapeSetup(HGLOBAL block, int option, int size, const void* value, DWORD, DWORD) {
    ExportSetup setup;
    if (ReadSetupBlock(block, setup) && ApplyOption(setup, option, size, value))
        WriteSetupBlock(block, setup);
}

WORD Export(const BYTE* exportBlock, const PictureBlock* picture, HGLOBAL block) {
    ExportSetup setup;
    if (!exportBlock || !picture || !ReadSetupBlock(block, setup))
        return kErrorInternal;
    // A Cancel in the option dialog reaches the export only through this mark, and it is tested
    // before the path is even looked at.
    if (setup.cancelled)
        return kErrorUserCancelled;
    const char* path = reinterpret_cast<const char*>(exportBlock + kExportBlockPathOffset);
    // The scan stops at the end of the field. A length equal to the field's size means that no
    // terminator was found, and such a path is refused rather than used cut short.
    const std::size_t length = strnlen(path, kExportBlockPathSize);
    if (length == 0 || length == kExportBlockPathSize)
        return kErrorFileAccess;
    return WritePicture(*picture, setup, std::string(path, length));
}

} // namespace
} // namespace grafexp

CORVIDA_FILE_VERSION(4, 1, 0, 0);

extern "C" {
// These declarations give the entry points C linkage, so that they are found by their plain names;
// the definitions below take it over from here.
__attribute__((visibility("default"))) WORD Ordinal1(DWORD, DWORD*, HGLOBAL*, DWORD);
__attribute__((visibility("default"))) WORD Ordinal2(const BYTE*, const graphicexport::PictureBlock*,
                                                     HGLOBAL);
__attribute__((visibility("default"))) void Ordinal3(HINSTANCE, HWND, HGLOBAL, DWORD);
__attribute__((visibility("default"))) void EscapeSetup(HGLOBAL, int, int, const void*, DWORD, DWORD);
__attribute__((visibility("default"))) DWORD IdentifyDLLVersion(LPSTR buffer, DWORD value);
}

WORD Ordinal1(DWORD version, DWORD* zero, HGLOBAL* setup, DWORD reserved) {
    return grafexp::MakeSetup(version, zero, setup, reserved);
}
WORD Ordinal2(const BYTE* exportBlock, const graphicexport::PictureBlock* picture, HGLOBAL setup) {
    return grafexp::Export(exportBlock, picture, setup);
}
void Ordinal3(HINSTANCE, HWND window, HGLOBAL setup, DWORD) {
    grafexp::RunOptionDialog(window, setup);
}
void EscapeSetup(HGLOBAL setup, int option, int size, const void* value, DWORD reserved, DWORD flags) {
    // The qualified name picks the function inside the namespace; without it this one would call
    // itself.
    grafexp::EscapeSetup(setup, option, size, value, reserved, flags);
}
DWORD IdentifyDLLVersion(LPSTR buffer, DWORD) {
    return win::AnswerDLLVersion(grafexp::kVersion, buffer);
}
