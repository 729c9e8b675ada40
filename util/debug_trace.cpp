/*
 * Ignores both arguments, so a call costs only their evaluation.
 */
#include "util/debug_trace.h"

int DebugTrace(int, const char*) {
    return 0;
}
