#pragma once
// The graph object engine. So far the program only asks it for its version (its
// "IdentifyDLLVersion" entry); it exports no entries by ordinal yet.

namespace graphobj {

inline constexpr char kModuleName[] = "GRAPHOBJ";

} // namespace graphobj
