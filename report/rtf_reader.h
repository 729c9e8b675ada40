// Reads rich text (RTF 1.x) into a QTextDocument, which Qt cannot read itself.
#pragma once
#include <string>
#include <string_view>

class QTextDocument;

namespace rtf {

struct ReadResult {
    bool ok = false; // false only when the bytes are not RTF at all or nothing could be read
    bool damaged =
        false; // true when the input was damaged (unbalanced groups, truncated...) but text was kept
    std::string message; // what went wrong, for the user, when !ok or damaged
    // What was read differently from the file, for the user: paragraphs divided because they
    // were too long to edit, pictures left out because they were damaged or in a format the
    // report cannot show.
    int paragraphsDivided = 0;
    int picturesLeftOut = 0;
};

// Replaces the document's contents with the rich text in bytes.
ReadResult ReadRtf(std::string_view bytes, QTextDocument& document);

// Whether the first bytes of a file start a rich text document ("{\rtf").
bool LooksLikeRtf(std::string_view firstBytes);

} // namespace rtf
