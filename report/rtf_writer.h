// Writes a QTextDocument as rich text (RTF 1.x) that other programs read.
#pragma once
#include <string>

class QTextDocument;

namespace rtf {

std::string WriteRtf(const QTextDocument& document);

}
