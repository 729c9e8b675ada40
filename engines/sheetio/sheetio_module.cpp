// The modules of the worksheet stream engines.

#include "engines/sheetio/sheetio_api.h"

#include "engines/sheetgrid/sheet_access_api.h"
#include "engines/sheetio/sheet_stream.h"

#include "platform/win/modules.h"

namespace {

// Puts the sheet stream reader and writer behind two module entries, one to read and one to write.
// Each entry turns a sheet handle into a sheet, passes it with the caller's stream to the sheetio
// function of the same name and returns the StreamResult as an int. The window, name, storage and
// help arguments go unused.
constexpr win::ModuleVersion kInVersion{4, 2, "sheetin version 4.02"};
constexpr win::ModuleVersion kOutVersion{4, 2, "sheetout version 4.02"};

int ReadSheet(HINSTANCE, HWND, WORD handle, int, int, LPSTR, IStorage*, IStream* stream, LPCSTR, int, DWORD) {
    sheetgrid::Sheet* sheet = sheetgrid::FindSheet(handle);
    if (!sheet)
        return static_cast<int>(sheetio::StreamResult::NoSheet);
    return static_cast<int>(sheetio::ReadSheet(stream, *sheet));
}

int WriteSheet(HINSTANCE, HWND, WORD handle, int, int, int, int, LPCSTR, IStorage*, IStream* stream, int,
               LPCSTR, int, DWORD) {
    // What is being typed into the sheet is part of it.
    sheetgrid::CommitEntriesOf(handle);
    // Looked up after the commit, so no pointer is held across a call that may alter the sheet; an
    // unknown handle gives NoSheet.
    const sheetgrid::Sheet* sheet = sheetgrid::FindSheet(handle);
    if (!sheet)
        return static_cast<int>(sheetio::StreamResult::NoSheet);
    return static_cast<int>(sheetio::WriteSheet(*sheet, stream));
}

const win::ModuleRegistration inRegistration({sheetin::kModuleName,
                                              "",
                                              {win::VersionEntry<kInVersion>(),
                                               engines::Export<sheetin::Ordinal::ReadSheet>(&ReadSheet)}});
const win::ModuleRegistration outRegistration(
    {sheetout::kModuleName,
     "",
     {win::VersionEntry<kOutVersion>(), engines::Export<sheetout::Ordinal::WriteSheet>(&WriteSheet)}});

} // namespace
