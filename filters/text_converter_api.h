#pragma once
// The entry points of a text converter module: a loadable module that turns a foreign
// document into rich text and back. Texts (the path, the class name, the subset) travel in
// global memory blocks; the rich text itself passes through one 4096-byte global memory
// buffer, handed back and forth with the caller's callback.

#include "platform/win/wintypes.h"

// Paths given to converters are the file system's own (UTF-8) names.
extern "C" {

// The caller's side of the buffer: for ForeignToRtf32, the converter has put count bytes of
// rich text in the buffer; for RtfToForeign32, the callback fills the buffer and answers how
// many bytes it holds (0 at the end). percent is how far the converter has got. A negative
// answer tells the converter to stop.
using PFN_RTF = LONG (*)(LONG count, LONG percent);

using InitConverter32Proc = LONG (*)(HWND mainWindow, LPCSTR applicationName);
// 1 when the file is in the converter's format; the class name block may receive its name.
using IsFormatCorrect32Proc = LONG (*)(HGLOBAL path, HGLOBAL className);
// 0 on success.
using ForeignToRtf32Proc = LONG (*)(HGLOBAL path, void* storage, HGLOBAL buffer, HGLOBAL className,
                                    HGLOBAL subset, PFN_RTF output);
using RtfToForeign32Proc = LONG (*)(HGLOBAL path, void* storage, HGLOBAL buffer, HGLOBAL className,
                                    PFN_RTF input);
}

constexpr UINT kConverterBufferSize = 4096;
