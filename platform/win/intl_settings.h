#pragma once
// The user's international settings as the program writes them: numbers in the locale's
// decimal symbol, and the settings kept in WIN.INI [Intl] as the system's regional settings
// keep them there.

#include "platform/win/locale.h"

#include <string>

namespace win {

// A number written with "." as its decimal point (as printf writes it) in the locale's decimal
// symbol, without the zero before the symbol where the locale writes none ("0.5" as ".5").
std::string LocaliseNumberText(std::string text);

// Writes the settings into WIN.INI [Intl]: the date order and separator follow the short date
// picture, the time separator and the 24-hour switch the time picture. False when WIN.INI could
// not be written.
bool SetIntlSettings(LocaleSettings settings);

} // namespace win
