/*
 * Checks the opening bytes before any parsing, so input that is not rich text returns with ok
 * false and leaves the document untouched.
 */
#include "report/rtf_reader.h"

#include "report/rtf_document_reader.h"

namespace rtf {

bool LooksLikeRtf(std::string_view firstBytes) {
    return firstBytes.substr(0, 5) == "{\\rtf";
}

ReadResult ReadRtf(std::string_view bytes, QTextDocument& document) {
    if (!LooksLikeRtf(bytes)) {
        ReadResult result;
        result.message = "The file is not a Rich Text Format document.";
        return result;
    }
    return detail::DocumentReader(bytes, document).Run();
}

} // namespace rtf
