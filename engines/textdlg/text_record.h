#pragma once
// The exchange of a text object's attributes as one record (see textdlg_api.h), for the
// engine's entries and its dialog.

#include "engines/textdlg/textdlg_api.h"

namespace textdlg {

BOOL ReadTextAttributes(pagewin::Handle textObject, TextAttributeRecord* record);
BOOL ApplyTextAttributes(pagewin::Handle textObject, const TextAttributeRecord* record);

} // namespace textdlg
