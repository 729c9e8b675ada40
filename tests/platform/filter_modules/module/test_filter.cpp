// A filter module as the module table loads them: entries by name are exported C symbols,
// the entry of ordinal N is "Ordinal<N>". It links nothing of the program.
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) unsigned IdentifyDLLVersion(char* buffer, unsigned) {
    std::strcpy(buffer, "Test filter 2.05");
    return (2u << 16) | 5u;
}

__attribute__((visibility("default"))) int IsImportableData(const char* path) {
    const std::size_t n = std::strlen(path);
    return n > 4 && std::strcmp(path + n - 4, ".txt") == 0;
}

__attribute__((visibility("default"))) short Ordinal2(int value) {
    return static_cast<short>(value * 2);
}

} // extern "C"
