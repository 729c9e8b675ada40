#pragma once
// Binary values kept in profile files as text: two upper-case hexadecimal digits per byte.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

std::string ToHex(const std::vector<BYTE>& bytes);
// False (and the bytes as they were cleared to) for a text of odd length or with a character
// that is not a hexadecimal digit.
bool FromHex(const std::string& text, std::vector<BYTE>& bytes);
