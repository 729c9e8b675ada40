// Any bytes read as a table of text data: the reader never reads past the text, never keeps
// more than the limits allow, and every column it gives is no longer than the records it read.
#include "filters/impfilter/text_table.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = impfilter::DecodeText(std::string(reinterpret_cast<const char*>(data), size));
    const impfilter::TextLayout layout = impfilter::GuessLayout(text);
    impfilter::LooksLikeTextData(text);
    const impfilter::TextLimits limits{50, 20};
    const impfilter::TextTable table = impfilter::ReadTextTable(text, layout, limits);
    if (table.columns.size() > limits.columns || table.records > limits.rows)
        std::abort();
    for (const auto& column : table.columns)
        if (column.size() > table.records)
            std::abort();
    return 0;
}
