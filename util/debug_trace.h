#pragma once
// The library's trace output, which the program keeps switched off.

// Writes nothing; answers 0.
int DebugTrace(int level, const char* text);
