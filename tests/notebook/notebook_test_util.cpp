/*
 * Builds the inputs of the notebook tests and the values their results are compared with. TestItem
 * keeps one text in a stream of its own sub-storage; a save either rewrites that sub-storage or
 * fills a new one under another root and leaves it pending. The Put functions append to a byte
 * vector, and ExpectedPropertySet combines them into a whole stream computed without the
 * notebook's code. WriteCompoundFile makes input files, while ReadWithOlefile runs python and
 * parses its tab-separated output. Failed checks inside the helpers are reported through gtest, so
 * they must run within a test.
 */
#include "notebook_test_util.h"

#include "external_programs.h"

#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace nbtest {

namespace {

constexpr DWORD kNewSubStorage = STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr const char* kContents = "ONBContents";

// Creating with modeCreate replaces an earlier stream, so a shorter text saved in place leaves no
// tail of the longer one. A failure leaves as an exception, which is why SaveItem has no result to
// check.
void WriteContents(IStorage* storage, const std::string& contents) {
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(storage, kContents, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                           &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError);
    file.Write(contents.data(), static_cast<UINT>(contents.size()));
    file.Close();
}

} // namespace

TestItem::TestItem(ONotebookDoc* doc, int kind, std::string contents)
    : OPlainDocItem(doc, kCurrentMajorVersion, kCurrentMinorVersion), kind(kind),
      contents(std::move(contents)) {}

// The notebook is told only while the item still has one. A pending storage is still held here
// when a save was neither adopted nor dropped, so it is released separately from the item's own
// storage.
TestItem::~TestItem() {
    if (ONotebookDoc* doc = GetNotebookDoc())
        doc->ForgetItem(this);
    CloseStorage();
    if (m_lpPendingStorage)
        m_lpPendingStorage->Release();
}

void TestItem::CreateIn(ONotebookEntry* entry) {
    SetNameString(entry->GetName());
    SetStorage(GetDocument()->CreateItemStorage(entry->GetStorageName()));
}

// The name has to be set first: OpenStorage gets no entry, so the name is the item's only link to
// it.
bool TestItem::LoadFrom(ONotebookEntry* entry) {
    SetNameString(entry->GetName());
    if (OpenStorage(nullptr) != S_OK)
        return false;
    m_nNewItem = 0;
    COleStreamFile file;
    // A sub-storage without the stream still counts as loaded; contents then keeps what the
    // constructor was given.
    if (!file.OpenStream(m_lpStorage, kContents, CFile::modeRead | CFile::shareExclusive, nullptr))
        return true;
    // Read fills existing memory, so the string takes the stream's length first.
    contents.assign(static_cast<std::size_t>(file.GetLength()), '\0');
    file.Read(contents.data(), static_cast<UINT>(contents.size()));
    return true;
}

void TestItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    // The flag is cleared before the throw, so one request fails one save and a retry goes
    // through. Nothing has been created or written yet, and modified and saves keep their values.
    if (failNextSave) {
        failNextSave = false;
        AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(STG_E_ACCESSDENIED));
    }
    ONotebookDoc* doc = GetDocument();
    ONotebookEntry* entry = doc->FindEntry(GetName());
    IStorage* target = m_lpStorage;
    // In place needs both the flag and an open storage. Otherwise the sub-storage is created in
    // pStorage under the entry's storage name, and m_lpStorage is not changed here.
    if (!bSameAsLoad || !target) {
        target = nullptr;
        const HRESULT hr = pStorage->CreateStorage(entry->GetStorageName(), kNewSubStorage, 0, 0, &target);
        if (FAILED(hr))
            AfxThrowOleException(hr);
        SetPendingStorage(target);
    }
    WriteContents(target, contents);
    doc->SaveStream(target, kStreamVersion, nullptr, &m_version);
    doc->SaveStream(target, kStreamSummary, nullptr, entry->GetSummary());
    // Reached only when all writes succeeded; an exception above leaves the item modified and the
    // save uncounted.
    modified = FALSE;
    m_nNewItem = 0;
    ++saves;
}

// For the two worksheet kinds one pointer is set and the other two are cleared, so a single source
// remains. Other kinds leave all three as they were.
void TestItem::ReportDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) {
    if (kind == kEntryWorksheet) {
        *ws = this;
        *xl = nullptr;
        *other = nullptr;
    } else if (kind == kEntryExcelWorksheet) {
        *xl = this;
        *ws = nullptr;
        *other = nullptr;
    }
}

// Only pointers to this item are cleared; another item's report survives.
void TestItem::ClearDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) {
    for (ONotebookItem** pointer : {ws, xl, other}) {
        if (*pointer == this)
            *pointer = nullptr;
    }
}

TempDir::TempDir() {
    // No "-" before the random letters: a path that could read as "-N" or another switch would
    // change what a request or a command line naming a file in the folder means.
    char pattern[] = "/tmp/nbtest_XXXXXX";
    // mkdtemp replaces the X letters in the array itself and returns a pointer into it, so the
    // array must be writable and the path is copied before it goes out of scope.
    const char* made = ::mkdtemp(pattern);
    path_ = made ? made : "";
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Lowest byte first: 0xF29F85E0 is appended as E0 85 9F F2.
void Put32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// The length must stay below 255, because an archived string uses the byte 0xFF to announce a
// wider count.
void PutString(Bytes& out, const std::string& text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));
    PutBytes(out, text);
}

void PutBytes(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A failed ASSERT returns from this function only; the calling test goes on unless it checks for a
// fatal failure.
void WriteCompoundFile(const std::string& path, const std::map<std::string, Bytes>& streams) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              S_OK);
    for (const auto& [name, bytes] : streams) {
        IStorage* parent = root;
        // The extra reference lets the loop release every parent alike, the root included, while
        // root stays valid for the next path.
        parent->AddRef();
        std::string rest = name;
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos;) {
            const std::string part = rest.substr(0, slash);
            rest = rest.substr(slash + 1);
            IStorage* child = nullptr;
            // Opening comes first because several paths may share a storage. For "Data
            // 1/ONBVersion" the loop opens or creates "Data 1" and leaves "ONBVersion" as the
            // stream's name. Each level is released afterwards, since an exclusively opened
            // storage could not be opened again for the next path.
            if (FAILED(parent->OpenStorage(part.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                           nullptr, 0, &child))) {
                ASSERT_EQ(
                    parent->CreateStorage(part.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &child),
                    S_OK);
            }
            parent->Release();
            parent = child;
        }
        IStream* stream = nullptr;
        ASSERT_EQ(parent->CreateStream(rest.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                       0, &stream),
                  S_OK);
        ULONG written = 0;
        ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
        stream->Release();
        parent->Release();
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root->Release();
}

OleFileListing ReadWithOlefile(const std::string& path) {
    // Characters outside printable ASCII, and "%" itself, are shown as % and two hex digits: a
    // name starting with byte 5 is listed with "%05" in front. Tabs are escaped too, so they can
    // separate the fields.
    static const char* kScript = R"PY(
import sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
print("C\t%s" % ole.root.clsid.upper())
for entry in ole.listdir(streams=True, storages=True):
    name = "/".join(entry)
    shown = "".join(c if 32 <= ord(c) < 127 and c != "%" else "%%%02X" % ord(c) for c in name)
    if ole.get_type(entry) == olefile.STGTY_STREAM:
        print("S\t%s\t%s" % (shown, ole.openstream(entry).read().hex()))
    else:
        print("D\t%s" % shown)
)PY";
    OleFileListing listing;
    const ::testing::AssertionResult olefile = testing::HasProgram("python3:olefile");
    EXPECT_TRUE(olefile);
    if (!olefile)
        return listing;
    // The shell gets script and path in single quotes, so neither may contain one.
    const std::string command = "/usr/bin/python3 -c '" + std::string(kScript) + "' '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return listing;
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    // The output is read to its end before pclose waits for python. An exception in the script
    // gives a nonzero status and fails the test here.
    EXPECT_EQ(::pclose(pipe), 0) << "olefile refused " << path;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind, name, hex;
        std::getline(fields, kind, '\t');
        std::getline(fields, name, '\t');
        // Stays empty for "C" and "D" lines and for a stream of no bytes, which is then listed
        // with an empty vector.
        std::getline(fields, hex, '\t');
        if (kind == "C") {
            listing.rootClassId = name;
        } else if (kind == "D") {
            listing.storages.push_back(name);
        } else if (kind == "S") {
            Bytes bytes;
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            listing.streams[name] = bytes;
        }
    }
    return listing;
}

namespace {
void PutFmtid(Bytes& out) {
    // {F29F85E0-4FF9-1068-AB91-08002B27B3D9}
    Put32(out, 0xF29F85E0);
    Put16(out, 0x4FF9);
    Put16(out, 0x1068);
    for (std::uint8_t b : {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9})
        out.push_back(b);
}

// A string value: type 30, the count with the zero, the bytes, the zero, padding to 4.
void PutValue(Bytes& out, const Bytes& text) {
    // An empty string takes four zero bytes, without count or terminator; valueSize counts the
    // same 4.
    if (text.empty()) {
        Put32(out, 0);
        return;
    }
    Put32(out, 30);
    Put32(out, static_cast<std::uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    // Padding goes by the size of the whole vector, which works because each value starts at a
    // multiple of 4. "abc" takes 12 bytes in all, "abcd" 16.
    while (out.size() % 4 != 0)
        out.push_back(0);
}

} // namespace

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes ExpectedPropertySet(const Bytes& title, const Bytes& author, const Bytes& keywords,
                          const Bytes& comments) {
    Bytes out;
    Put16(out, 0xFFFE);
    Put16(out, 0);
    Put32(out, 0x0004); // Windows 4.0: major 4 in the low byte, minor 0
    PutFmtid(out);
    Put32(out, 1);
    PutFmtid(out);
    // The section's offset, equal to the bytes written so far including this field: 2 + 2 + 4 + 16
    // + 4 + 16 + 4.
    Put32(out, 48);
    Bytes section;
    Bytes values;
    auto valueSize = [](const Bytes& text) -> std::uint32_t {
        return text.empty() ? 4 : static_cast<std::uint32_t>(8 + ((text.size() + 1 + 3) / 4) * 4);
    };
    // The first value follows the size, the count and 18 pairs of id and offset: 8 + 18 * 8 = 152.
    // Id 17 lies after id 19, so offsets do not rise with the ids.
    std::map<std::uint32_t, std::uint32_t> offsets = {{10, 152}, {11, 164}, {12, 176}, {13, 188}, {14, 200},
                                                      {15, 208}, {16, 216}, {19, 224}, {17, 232}};
    const std::vector<std::pair<std::uint32_t, Bytes>> strings = {
        {2, title}, {3, {}}, {4, author}, {5, keywords}, {6, comments}, {7, {}}, {8, {}}, {9, {}}, {18, {}}};
    // Offsets are worked out before any string is written, because the table of ids precedes the
    // values. With the title "abc", id 2 is at 236, id 3 at 248 and id 4 at 252.
    std::uint32_t at = 236;
    for (const auto& [id, text] : strings) {
        offsets[id] = at;
        at += valueSize(text);
    }
    Put32(section, at); // the section's size
    Put32(section, 18);
    for (std::uint32_t id = 2; id <= 19; ++id) {
        Put32(section, id);
        Put32(section, offsets[id]);
    }
    section.resize(236, 0); // ids 10-13, 14-16, 19 and 17 hold zeros
    for (const auto& [id, text] : strings)
        PutValue(section, text);
    // Catches any disagreement between the sizes valueSize predicted and the bytes PutValue wrote.
    EXPECT_EQ(section.size(), at);
    out.insert(out.end(), section.begin(), section.end());
    return out;
}

std::string FixedTimeText() {
    const SYSTEMTIME& t = testing::kSessionWallClock;
    std::tm local{};
    local.tm_year = t.wYear - 1900;
    local.tm_mon = t.wMonth - 1;
    local.tm_mday = t.wDay;
    local.tm_hour = t.wHour;
    local.tm_min = t.wMinute;
    local.tm_sec = t.wSecond;
    // A negative value lets mktime decide whether daylight saving time applies.
    local.tm_isdst = -1;
    std::time_t stamp = std::mktime(&local);
    // The round trip through time_t fills in the weekday, which was not set above and which "%c"
    // may print.
    std::tm normalised = *std::localtime(&stamp);
    char text[128];
    return std::string(text, std::strftime(text, sizeof text, "%c", &normalised));
}

} // namespace nbtest
