#pragma once
// The roles picked columns take in each data format, as the column step labels them: first
// the columns every curve shares, then each curve's own columns over and over.

namespace graphobj {

// The label of pick entry `entry` (0 = the first picked column) of the format on a graph of
// the type, ending in ": "; null for a format that makes no curve or an entry below 0.
const char* PickEntryLabel(int type, int format, int entry);

} // namespace graphobj
