// Writes a QTextDocument as rich text (RTF 1.x) that other programs read.
#pragma once
#include <string>

class QTextDocument;

namespace rtf {

std::string WriteRtf(const QTextDocument& document);

// Whether the document holds more than its text: whether its rich text differs from that
// of its plain text in its default font (what a save as text would lose).
bool HoldsFormatting(const QTextDocument& document);

} // namespace rtf
