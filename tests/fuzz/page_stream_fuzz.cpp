// The page stream reader on arbitrary bytes: it refuses or loads, never crashes, and a page it
// loads writes back to a stream that loads again to the same bytes.

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/model/object_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    pagewin::ObjectStore store;
    const pagewin::Handle page = store.Create(pagewin::Kind::Page, 0);
    if (pagewin::DecodePage(bytes, store, page) == pagewin::PageStreamResult::Done) {
        const std::string written = pagewin::EncodePage(store, page);
        pagewin::ObjectStore again;
        const pagewin::Handle copy = again.Create(pagewin::Kind::Page, 0);
        if (pagewin::DecodePage(written, again, copy) != pagewin::PageStreamResult::Done ||
            pagewin::EncodePage(again, copy) != written)
            std::abort();
    }
    return 0;
}
