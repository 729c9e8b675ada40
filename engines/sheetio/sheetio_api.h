#pragma once
// The worksheet stream engines: `sheetin` reads a worksheet item's stream into a sheet of the
// grid engine, `sheetout` writes a sheet to it (the format is in sheet_stream.h). Both answer
// 0 on success and a non-zero sheetio::StreamResult otherwise; the caller opens and closes the
// stream. Reach them with sheetin::Entry<...>() and sheetout::Entry<...>().

#include "engines/entry.h"
#include "platform/ole/storage.h"
#include "platform/win/wintypes.h"

namespace sheetin {

inline constexpr char kModuleName[] = "SHEETIN";

enum class Ordinal : WORD {
    ReadSheet = 23,
};

// (instance, parent window, sheet handle, 0, 0, item name buffer, sub-storage, stream, help
// file, help command, help context): clears the sheet and reads the stream into it, or leaves
// the sheet as it was when the stream is refused.
using ReadSheetFn = int(HINSTANCE instance, HWND parent, WORD sheet, int, int, LPSTR itemName,
                        IStorage* storage, IStream* stream, LPCSTR helpFile, int helpCommand,
                        DWORD helpContext);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace sheetin

namespace sheetout {

inline constexpr char kModuleName[] = "SHEETOUT";

enum class Ordinal : WORD {
    WriteSheet = 26,
};

// (instance, parent window, sheet handle, 0, 0, 0, 0, item name, sub-storage, stream, 0, help
// file, help command, help context): writes the sheet to the stream.
using WriteSheetFn = int(HINSTANCE instance, HWND parent, WORD sheet, int, int, int, int, LPCSTR itemName,
                         IStorage* storage, IStream* stream, int, LPCSTR helpFile, int helpCommand,
                         DWORD helpContext);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace sheetout

template <>
struct engines::EntryType<sheetin::Ordinal::ReadSheet> {
    using Type = sheetin::ReadSheetFn;
};
template <>
struct engines::EntryType<sheetout::Ordinal::WriteSheet> {
    using Type = sheetout::WriteSheetFn;
};
