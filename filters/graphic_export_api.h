#pragma once
// The entries of a graphics export module and the blocks they exchange. The program loads the
// module for one export: ordinal 1 makes a setup block, ordinal 3 lets the user set its
// options in the module's own dialogs, "EscapeSetup" sets one option without a dialog, and
// ordinal 2 writes the picture to a file with the options of the block.

#include "platform/win/wintypes.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace graphicexport {

inline constexpr WORD kMakeSetupOrdinal = 1;
inline constexpr WORD kExportOrdinal = 2;
inline constexpr WORD kOptionDialogsOrdinal = 3;
inline constexpr char kEscapeSetup[] = "EscapeSetup";

// Ordinal 1 answers this when it made the setup block.
inline constexpr WORD kSetupMade = 4;

// The export block: 276 bytes, zero but for the destination path from byte 12 on.
inline constexpr std::size_t kExportBlockSize = 276;
inline constexpr std::size_t kExportBlockPathOffset = 12;
inline constexpr std::size_t kExportBlockPathSize = kExportBlockSize - kExportBlockPathOffset;

// The picture block: the metafile, two zeros, its width and height, and how many of those
// units make an inch (0: hundredths of a millimetre, 2540).
struct PictureBlock {
    HMETAFILE metafile = nullptr;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t unitsPerInch = 0;
};
inline constexpr std::uint32_t kHundredthsOfMillimetre = 2540;

// Options of "EscapeSetup": each a 32-bit value unless noted.
enum Option : int {
    kOptionFormat = 8,       // a format code below; otherwise the destination's extension decides
    kOptionColour = 9,       // a colour code below
    kOptionResolutionX = 11, // dots per inch across
    kOptionResolutionY = 12, // dots per inch down
    kOptionSizing = 18,      // kSizeFromPicture
    kOptionBackground = 19,  // kBackgroundWhite or kBackgroundClear
    kOptionJpegQuality = 44, // 8 bytes: a 32-bit switch (1 on) and the quality, 1 to 100
};

// Format codes.
inline constexpr DWORD kFormatEps = 141;

// Colour codes: what the picture's pixels are written with.
inline constexpr DWORD kColourMonochrome = 140;
inline constexpr DWORD kColourGrayScale = 142;
inline constexpr DWORD kColourHiColor = 143;
inline constexpr DWORD kColour16 = 144;
inline constexpr DWORD kColour256 = 145;
inline constexpr DWORD kColourTrue = 146;
inline constexpr DWORD kColourJpeg = 147; // a JPEG's own choice: true colour

// Sizing: the picture is as large as its extents at the resolution.
inline constexpr DWORD kSizeFromPicture = 3;
inline constexpr DWORD kBackgroundClear = 1;
inline constexpr DWORD kBackgroundWhite = 2;

// Results of ordinal 2 besides 0.
enum Error : WORD {
    kErrorFileAccess = 0x14B5,
    kErrorTooBig = 0x14B6,
    kErrorUnknownFileType = 0x14BB,
    kErrorBadData = 0x14BD,
    kErrorAborted = 0x14BE,
    kErrorOutOfMemory = 0x14BF,
    kErrorUserCancelled = 0x14EB,
    kErrorColourStyle = 0x14DF,
    kErrorInternal = 0x1505,
    // Why a write failed, when the system says: the disk (or the quota) is full; the folder
    // or the file may not be written.
    kErrorDiskFull = 0x1508,
    kErrorAccessDenied = 0x1509,
};

// The error of a file write that failed with the system's errno; 0 for 0.
inline WORD ErrorOfWrite(int error) {
    switch (error) {
    case 0:
        return 0;
    case ENOSPC:
    case EDQUOT:
        return kErrorDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrorAccessDenied;
    default:
        return kErrorFileAccess;
    }
}

// (version, zero, setup out, zero) -> kSetupMade
using MakeSetupFn = WORD(DWORD version, DWORD* zero, HGLOBAL* setup, DWORD reserved);
// (instance, page window, setup, 1)
using OptionDialogsFn = void(HINSTANCE instance, HWND window, HGLOBAL setup, DWORD flags);
// (setup, option, size of the value: 4 or 8, the value, 0, 1)
using EscapeSetupFn = void(HGLOBAL setup, int option, int size, const void* value, DWORD reserved,
                           DWORD flags);
// (export block, picture block, setup) -> 0 or an error
using ExportFn = WORD(const BYTE* exportBlock, const PictureBlock* picture, HGLOBAL setup);

} // namespace graphicexport
