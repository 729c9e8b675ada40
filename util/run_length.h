#pragma once
// Byte-oriented run-length packing, a stored format (the fit item keeps its contents this
// way). There is no header; the caller stores the packed length. Tokens:
//   00 N B   N copies of byte B, N from 3 to 255 (B may be 00)
//   00 00    one byte 00
//   B        any other byte stands for itself
// A run longer than 255 is written as several runs; runs of one or two bytes as literals.

#include "platform/win/wintypes.h"

// Packs length bytes of source into a new block (made with new[], freed by the caller with
// delete[]) and returns the packed length. An empty source gives 0 and no block; so does
// running out of memory.
DWORD PackRunLength(BYTE** packed, const BYTE* source, DWORD length);

// Unpacks into a new block (new[] / delete[]) and returns the unpacked length. Input that
// ends inside a token (a last 00, or 00 N without its byte) is refused: 0 and no block,
// nothing past the input is read. Empty input also gives 0 and no block; since every
// complete token yields at least one byte, 0 for a non-empty input always means failure.
DWORD UnpackRunLength(BYTE** unpacked, const BYTE* packed, DWORD length);
