// cfbtool: looks inside compound files.
//   cfbtool ls FILE         the tree: storages with their class ids, streams with sizes
//   cfbtool cat FILE PATH   a stream's bytes to standard output; PATH separates storages
//                           with "/", and "\xNN" stands for a byte in a name (\x01CompObj)
//   cfbtool put FILE PATH   replaces an existing stream's bytes with standard input, of any
//                           length, and writes the file again (for making damaged files)
// A damaged file, or a missing element, ends the tool with a one-line message and exit
// status 1; wrong arguments give status 2.

#include "platform/ole/file_root.h"
#include "platform/ole/storage.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// STG_E_FILEALREADYEXISTS is what opening a storage gives for a file that exists but is not a
// compound file, hence its text. Codes without a case read "failed" and can be told apart by the
// number that Fail prints.
const char* ResultName(HRESULT hr) {
    switch (hr) {
    case STG_E_FILENOTFOUND:
        return "not found";
    case STG_E_PATHNOTFOUND:
        return "folder not found";
    case STG_E_ACCESSDENIED:
        return "access denied";
    case STG_E_FILEALREADYEXISTS:
        return "not a compound file";
    case STG_E_DOCFILECORRUPT:
        return "damaged compound file";
    case STG_E_READFAULT:
        return "read error";
    case STG_E_INVALIDNAME:
        return "invalid element name";
    case STG_E_INSUFFICIENTMEMORY:
    case E_OUTOFMEMORY:
        return "out of memory";
    default:
        return "failed";
    }
}

// Returns the exit status, so callers can end with "return Fail(...)".
int Fail(const std::string& what, HRESULT hr) {
    std::fprintf(stderr, "cfbtool: %s: %s (0x%08X)\n", what.c_str(), ResultName(hr),
                 static_cast<unsigned>(hr));
    return 1;
}

// Control characters in names are shown as \xNN.
std::string Shown(const char* name) {
    std::string out;
    for (const char* p = name; *p != '\0'; ++p) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test below 0x20
        // and be escaped by mistake.
        const auto c = static_cast<unsigned char>(*p);
        // The backslash is escaped as well (\x5C), so that a listed name can be given back as a
        // PATH and Unescaped restores it.
        if (c < 0x20 || c == '\\') {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

// Turns "\x01CompObj" into the byte 1 followed by "CompObj". A backslash that does not begin a
// complete escape is kept as an ordinary character.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape takes four characters, so index i + 3 must exist: in "\x01" alone, i is 0 and
        // 3 < 4 holds.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const std::string hex = text.substr(i + 2, 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            // Both characters must have been used up as a number; "0g" stops after one and stays
            // as typed. After a match i moves by 3, and the loop's own step passes the fourth
            // character.
            if (end == hex.c_str() + 2) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool IsNullClass(const CLSID& clsid) {
    return clsid == CLSID_NULL;
}

// Walks depth first: a child storage is opened, listed and released before the next element is
// read. The first failure ends the loops at every level and is returned to main; the storage
// passed in stays the caller's to release.
HRESULT List(IStorage* storage, int depth) {
    IEnumSTATSTG* items = nullptr;
    HRESULT hr = storage->EnumElements(0, nullptr, 0, &items);
    if (FAILED(hr))
        return hr;
    STATSTG stat;
    ULONG got = 0;
    // Next marks the end with S_FALSE, which is a success code, so the result is compared with
    // S_OK.
    while (SUCCEEDED(hr) && items->Next(1, &stat, &got) == S_OK && got == 1) {
        const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
        if (stat.type == STGTY_STREAM) {
            std::printf("%s%s  %llu\n", indent.c_str(), Shown(stat.pwcsName).c_str(),
                        static_cast<unsigned long long>(stat.cbSize.QuadPart));
        } else {
            std::printf("%s%s/", indent.c_str(), Shown(stat.pwcsName).c_str());
            if (!IsNullClass(stat.clsid))
                std::printf("  %s", ole::GuidToString(stat.clsid).c_str());
            std::printf("\n");
            IStorage* child = nullptr;
            // OLE demands exclusive sharing for a storage opened inside another one.
            hr = storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                      &child);
            if (SUCCEEDED(hr)) {
                hr = List(child, depth + 1);
                child->Release();
            }
        }
        // The enumerator allocates the name and the caller frees it. This also runs after a failed
        // open, since hr is not tested again until the loop condition.
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
    return hr;
}

// The storages and the stream of a PATH argument.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // After a trailing slash start equals the size; that last round finds an empty part and ends
    // the loop.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are dropped, so "/a//b/" gives a and b. Escapes are resolved after the
        // split, so \x2F puts a slash inside a name instead of separating two.
        if (!part.empty())
            parts.push_back(Unescaped(part));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// put: the stream's bytes replaced through transacted storages, each committed in turn.
int Put(const std::string& file, const std::string& path) {
    const std::vector<std::string> parts = PathParts(path);
    // Checked before standard input is read or the file opened; a path without names counts as a
    // wrong argument, hence status 2.
    if (parts.empty()) {
        std::fprintf(stderr, "cfbtool: no stream named\n");
        return 2;
    }
    std::string bytes;
    // The input is gathered whole before the file is opened, so its length is known when the
    // stream is resized.
    std::vector<char> buffer(1 << 16);
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), stdin)) > 0;)
        bytes.append(buffer.data(), got);
    constexpr DWORD kMode = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    IStorage* root = nullptr;
    HRESULT hr = StgOpenStorage(file.c_str(), nullptr,
                                STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_DENY_WRITE, nullptr, 0, &root);
    if (FAILED(hr))
        return Fail(file, hr);
    // Holds the root first and then each child after its parent, so back() is the innermost
    // storage opened so far.
    std::vector<IStorage*> storages{root};
    // All parts but the last name storages. With a single part the loop does not run and the
    // stream is looked up in the root.
    for (std::size_t i = 0; i + 1 < parts.size() && SUCCEEDED(hr); ++i) {
        IStorage* child = nullptr;
        hr = storages.back()->OpenStorage(parts[i].c_str(), nullptr, kMode, nullptr, 0, &child);
        if (SUCCEEDED(hr))
            storages.push_back(child);
    }
    IStream* stream = nullptr;
    if (SUCCEEDED(hr))
        hr = storages.back()->OpenStream(parts.back().c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                         0, &stream);
    if (SUCCEEDED(hr)) {
        ULARGE_INTEGER size{};
        size.QuadPart = bytes.size();
        // Resizing first cuts off the old tail when the new bytes are fewer. Empty input leaves a
        // stream of length 0 and skips the write.
        hr = stream->SetSize(size);
        ULONG written = 0;
        if (SUCCEEDED(hr) && !bytes.empty())
            hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
        stream->Release();
    }
    // Goes from the innermost storage to the root, because committing a transacted child only
    // hands its changes to its parent; the root's commit puts them in the file. After a failure
    // the remaining commits are skipped, but every storage is still released.
    for (auto it = storages.rbegin(); it != storages.rend(); ++it) {
        if (SUCCEEDED(hr))
            hr = (*it)->Commit(STGC_DEFAULT);
        (*it)->Release();
    }
    return FAILED(hr) ? Fail(file + ": " + path, hr) : 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool list = argc == 3 && std::strcmp(argv[1], "ls") == 0;
    const bool cat = argc == 4 && std::strcmp(argv[1], "cat") == 0;
    const bool put = argc == 4 && std::strcmp(argv[1], "put") == 0;
    if (!list && !cat && !put) {
        std::fprintf(stderr, "usage: cfbtool ls FILE | cfbtool cat FILE PATH | cfbtool put FILE PATH\n");
        return 2;
    }
    const std::string file = argv[2];
    if (put)
        return Put(file, argv[3]);
    IStorage* root = nullptr;
    HRESULT hr = ole::OpenStorageForInspection(file.c_str(), &root);
    if (FAILED(hr))
        return Fail(file, hr);

    if (std::strcmp(argv[1], "ls") == 0) {
        STATSTG stat;
        // With STATFLAG_NONAME no name is allocated, so there is none to free.
        root->Stat(&stat, STATFLAG_NONAME);
        std::printf("/");
        if (!IsNullClass(stat.clsid))
            std::printf("  %s", ole::GuidToString(stat.clsid).c_str());
        std::printf("\n");
        // The root is printed as "/" at the margin, so its elements start at depth 1, two spaces
        // in.
        hr = List(root, 1);
        root->Release();
        return FAILED(hr) ? Fail(file, hr) : 0;
    }

    // cat: walk the storages, then copy the stream out.
    const std::string path = argv[3];
    const std::vector<std::string> parts = PathParts(path);
    if (parts.empty()) {
        // The root is already open here, unlike in Put, and has to be released on this way out
        // too.
        root->Release();
        std::fprintf(stderr, "cfbtool: no stream named\n");
        return 2;
    }
    IStorage* storage = root;
    // Holds the child storages only; the root is released separately at the end.
    std::vector<IStorage*> opened;
    for (std::size_t i = 0; i + 1 < parts.size() && SUCCEEDED(hr); ++i) {
        IStorage* child = nullptr;
        hr = storage->OpenStorage(parts[i].c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                  &child);
        if (SUCCEEDED(hr)) {
            opened.push_back(child);
            storage = child;
        }
    }
    IStream* stream = nullptr;
    if (SUCCEEDED(hr))
        hr = storage->OpenStream(parts.back().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    std::vector<char> buffer(1 << 16);
    // Skipped when a storage or the stream could not be opened, so stream is not null inside the
    // loop.
    while (SUCCEEDED(hr)) {
        ULONG got = 0;
        hr = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got);
        // A read at the end of the stream succeeds with 0 bytes, and that ends the copy with hr
        // still a success.
        if (FAILED(hr) || got == 0)
            break;
        // A short write, as on a full disk, becomes a failure code, so the tool ends with status 1
        // instead of leaving a cut output unnoticed.
        if (std::fwrite(buffer.data(), 1, got, stdout) != got) {
            hr = STG_E_WRITEFAULT;
            break;
        }
    }
    if (stream != nullptr)
        stream->Release();
    // Children are released before their parents, and the root last.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        (*it)->Release();
    root->Release();
    return FAILED(hr) ? Fail(file + ": " + path, hr) : 0;
}
