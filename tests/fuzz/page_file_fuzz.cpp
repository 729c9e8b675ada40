// Any bytes as the program's own page file: the import filter's check opens them as a
// compound file, looks for the worksheet stream and the page storage and refuses what does not
// hold, without reading past the file or crashing.
#include "filters/impfilter/page_file_import.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/page-file-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    impfilter::IsPageFile(path.c_str());
    return 0;
}
