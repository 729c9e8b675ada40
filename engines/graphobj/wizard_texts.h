#pragma once
// The graph object engine's wizard steps and texts: the page kind of each step, the text
// identifiers of its heading, instruction and labels and of the style instructions, the texts
// themselves, and the fixed lists of angle units, statistics and error sources.

#include "engines/graphobj/graphobj_api.h"

namespace graphobj {

// The page kind of a step (0 for a step the engine does not know).
int PageKindOf(int step);
// The text identifier an ordinal of the step texts or style instructions gives for its
// argument; 0 when it has none.
int StepTextId(Ordinal which, int step);
int StyleTextId(Ordinal which, int style);
// The text of an identifier; null for an unknown one.
const char* TextOf(int id);
// An entry of a fixed list (AngleUnitText, StatisticText, ErrorSourceText); null outside it.
const char* ListEntryText(Ordinal list, int entry);
// The start and end numbers of an angle unit's range; false for the typed unit 3 and unknown
// units.
bool AngleRange(int unit, DWORD& start, DWORD& end);

} // namespace graphobj
