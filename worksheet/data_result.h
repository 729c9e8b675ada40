#pragma once
// The results of the data-block and name-table operations.

#include <cstdint>

using DataResult = std::uint32_t;
inline constexpr DataResult kDataOk = 0;
inline constexpr DataResult kDataOutOfMemory = 0x80000002;  // also: a cell sink refused a cell
inline constexpr DataResult kDataWriteRefused = 0x80000003; // the access mode forbids writing
inline constexpr DataResult kDataDuplicateName = 0x80000004;
inline constexpr DataResult kDataEngineRefused = 0x80000005; // the worksheet engine refused
inline constexpr DataResult kDataNotFound = 0x80000006;
inline constexpr DataResult kDataOutOfRange = 0x80000007; // also: a cell source refused to start
inline constexpr DataResult kDataSourceDry = 0x80000009;  // a cell source had no further cell

// The results of the column-name operations keep only the error bit and the low word.
inline constexpr DataResult kColumnNameResultMask = 0x8000FFFF;
