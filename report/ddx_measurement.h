#pragma once
// Dialog data exchange of a length in twips through an edit control, shown and read as a
// measurement of the editor's current unit ("1.5\"", "2 cm"). A text that is no measurement
// fails the exchange with message 5194; a text left as it was shown keeps the exact value.

class CDataExchange;

void DDX_Measurement(CDataExchange* pDX, int nIDC, int& twips);
