#pragma once
// The program's own graph page file: a compound file holding the page's data worksheet (the
// stream "Worksheet", as the worksheet engine writes a sheet) and the page (the storage
// "Page", as the page writes itself into its storage). The export filter writes it for the
// export entries of kind "CVD"; the import filter reads it as data and as a page.

namespace pagefile {

inline constexpr char kKind[] = "CVD";
inline constexpr char kWorksheetStream[] = "Worksheet";
inline constexpr char kPageStorage[] = "Page";

} // namespace pagefile
