// A page in its stream: written and read back whole, read from bytes laid out by hand after
// the format, and refused whole when the bytes are not ours, newer, cut short or damaged.

#include "page_engine_fixture.h"

#include "engines/pagewin/io/page_stream.h"

#include <QCryptographicHash>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using pagewin::Handle;
using pagewin::Kind;
using pagewin::PageStreamResult;

namespace {

// A storage root has to be opened for exclusive use, and STGM_DELETEONRELEASE removes its file
// once the last reference is released.
constexpr DWORD kRootCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE;

// Reads a whole seed file in binary mode. Without CORVIDA_TEST_DATA the path is relative, so the
// tests must then run from the directory that holds tests/data. A file that cannot be opened gives
// an empty string, not a failure here.
std::string Seed(const char* name) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    std::ifstream in(std::string(data ? data : "tests/data") + "/fuzz/page_stream/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A stream around a payload, with the header the format gives.
std::string Framed(const std::string& payload, std::uint16_t version = 1) {
    // The digest covers the payload alone, so changing the version leaves it valid.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(payload.data(), static_cast<qsizetype>(payload.size())), QCryptographicHash::Sha256);
    // The header takes 20 bytes: 4 of signature, 2 of version, 2 of zero, 4 of payload length and
    // the first 8 of the SHA-256 digest.
    std::string out = "CVPG";
    // Appends the raw bytes of a value at the width of its type, hence the explicit types and
    // casts at the calls: a plain 0 would add four bytes instead of two.
    auto put = [&out](auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(version);
    put(std::uint16_t{0});
    put(static_cast<std::uint32_t>(payload.size()));
    out.append(digest.constData(), 8);
    return out + payload;
}

// One object with one u32 attribute, as payload bytes.
std::string Object(std::uint8_t kind, std::uint32_t parent, std::uint16_t code, std::uint32_t value) {
    // Gives 13 bytes: kind 1, parent 4, attribute count 2, code 2, value 4. Fields are appended
    // one by one, since a struct copied whole could bring padding with it. A parent is the 1-based
    // position of an object in the stream, and 0 for the page itself.
    std::string out;
    auto put = [&out](auto v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(kind);
    put(parent);
    put(std::uint16_t{1});
    put(code);
    put(value);
    return out;
}

// The object count that opens a payload, ahead of the objects.
std::string Count(std::uint32_t n) {
    return std::string(reinterpret_cast<const char*>(&n), 4);
}

// Gives each test an empty page; graph_ stays 0 until FillPage has run.
class PageStream : public PageEngineTest {
protected:
    void SetUp() override {
        PageEngineTest::SetUp();
        page_ = Store().Create(Kind::Page, 0);
    }
    // A page with a graph of two plots, a title text and changed attributes of every type.
    void FillPage() {
        // The plot kind goes in the high word and the graph type in the low one, so 1 << 16 | 1 is
        // 0x10001.
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageCreateGraph, 1 << 16 | 1), pagewin::kResultOk);
        graph_ = static_cast<Handle>(Get(page_, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphAddPlot, 2), pagewin::kResultOk);
        // Adding a plot makes it the current one, so the first is selected again here. The symbol
        // colour below then goes to the first plot, and the stream has to keep a current plot that
        // is not the last.
        ASSERT_EQ(setAttribute_(graph_, pagewin::kGraphCurrentPlot, 0), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(graph_, pagewin::kSymbolColour, 0x123456), pagewin::kResultOk);
        // Left, top, right, bottom with Y growing upwards: the top must be above the bottom or the
        // rectangle is refused.
        const pagewin::Rectangle frame{-2500, 2000, 2600, -1900};
        ASSERT_EQ(setAttribute_(graph_, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame)),
                  pagewin::kResultOk);
        const Handle x = static_cast<Handle>(Get(graph_, pagewin::kGraphAxis, 0));
        const double to = 1234.5;
        ASSERT_EQ(setAttribute_(x, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to)), pagewin::kResultOk);
        ASSERT_EQ(setAttribute_(x, pagewin::kAxisTitle, reinterpret_cast<LPARAM>("Dose \xc2\xb5g")),
                  pagewin::kResultOk);
        const Handle text = Store().Create(Kind::Text, page_);
        ASSERT_EQ(setAttribute_(text, pagewin::kTextString, reinterpret_cast<LPARAM>("Figure 1")),
                  pagewin::kResultOk);
        // The low bit asks for the other bits to be set and is not kept, so the word reads back as
        // 0x10.
        ASSERT_EQ(setAttribute_(page_, pagewin::kPageDisplay, 0x10 | 1), pagewin::kResultOk);
    }

    Handle page_ = 0;
    Handle graph_ = 0;
};

TEST_F(PageStream, APageReadsBackWhole) {
    FillPage();
    const std::string bytes = pagewin::EncodePage(Store(), page_);
    const Handle copy = Store().Create(Kind::Page, 0);
    ASSERT_EQ(pagewin::DecodePage(bytes, Store(), copy), PageStreamResult::Done);
    // The copy has handles of its own, so equal bytes also show that the stream holds positions of
    // objects and not their handles.
    EXPECT_EQ(pagewin::EncodePage(Store(), copy), bytes);
    EXPECT_EQ(Store().Descendants(copy).size(), Store().Descendants(page_).size());

    // Objects named by attributes name the copies.
    const Handle graph = static_cast<Handle>(Get(copy, pagewin::kPageCurrentGraph));
    EXPECT_EQ(Get(graph, pagewin::kParent), static_cast<LPARAM>(copy));
    const Handle plot = static_cast<Handle>(Get(graph, pagewin::kGraphCurrentPlot));
    EXPECT_EQ(plot, static_cast<Handle>(Get(graph, pagewin::kGraphPlot, 0)));
    EXPECT_EQ(Get(graph, pagewin::kSymbolColour), 0x123456);
    pagewin::Rectangle frame;
    Get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    EXPECT_EQ(frame, (pagewin::Rectangle{-2500, 2000, 2600, -1900}));
    double to = 0;
    Get(static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0)), pagewin::kAxisTo,
        reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(to, 1234.5);
    EXPECT_EQ(Get(copy, pagewin::kPageDisplay), 0x10);

    // Through a storage, as the page item saves it.
    IStorage* root = nullptr;
    // With no name given, the storage is a temporary file with a unique name.
    ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate, 0, &root), S_OK);
    ASSERT_EQ(pagewin::SavePage(Store(), page_, root), PageStreamResult::Done);
    const Handle loaded = Store().Create(Kind::Page, 0);
    ASSERT_EQ(pagewin::LoadPage(root, Store(), loaded), PageStreamResult::Done);
    EXPECT_EQ(pagewin::EncodePage(Store(), loaded), bytes);
    // Drops the last reference, which closes the temporary file and deletes it.
    root->Release();
}

TEST_F(PageStream, BytesLaidOutByTheFormatAreRead) {
    ASSERT_EQ(pagewin::DecodePage(Seed("page_only"), Store(), page_), PageStreamResult::Done);
    EXPECT_EQ(Get(page_, pagewin::kPageWidth), 8500);
    EXPECT_EQ(Get(page_, pagewin::kPageHeight), 11000);
    EXPECT_EQ(Get(page_, pagewin::kPageDisplay), 0x10);

    // Decoding into the page already filled above replaces its content: the width goes from 8500
    // to 6000.
    ASSERT_EQ(pagewin::DecodePage(Seed("graph_page"), Store(), page_), PageStreamResult::Done);
    EXPECT_EQ(Get(page_, pagewin::kPageWidth), 6000);
    const Handle graph = static_cast<Handle>(Get(page_, pagewin::kPageCurrentGraph));
    ASSERT_EQ(getKind_(graph), static_cast<int>(Kind::Graph));
    const Handle plot = static_cast<Handle>(Get(graph, pagewin::kGraphCurrentPlot));
    ASSERT_EQ(getKind_(plot), static_cast<int>(Kind::Plot));
    EXPECT_EQ(Get(plot, pagewin::kSymbolType), 3);
    EXPECT_EQ(Get(plot, pagewin::kSymbolColour), 0xFF);
    const Handle x = static_cast<Handle>(Get(graph, pagewin::kGraphAxis, 0));
    EXPECT_EQ(Get(x, pagewin::kAxisType), static_cast<LPARAM>(pagewin::AxisType::Log10));
    char title[64] = {};
    Get(x, pagewin::kAxisTitle, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Dose");
    // Attributes left out keep their initial values.
    EXPECT_EQ(Get(page_, pagewin::kPageHeight), 11000);
}

TEST_F(PageStream, BadStreamsAreRefusedWhole) {
    FillPage();
    // The page as it stands before any bad stream; encoding it again after each refusal must give
    // the same bytes.
    const std::string before = pagewin::EncodePage(Store(), page_);
    // A valid page record, the first object in many of the cases below.
    const std::string page = Object(1, 0, pagewin::kPageWidth, 5000);
    struct Case {
        const char* what;
        std::string bytes;
        PageStreamResult expected;
    };
    // Framed gives a payload a correct length and checksum, so those cases get past the header and
    // are refused for their objects. The "not ours" text is longer than the 20-byte header, so its
    // signature decides and not its length. In "parent after child" the page is object 1 and
    // object 2 names object 3, which has not been read yet. "Count past the end" announces 1000
    // objects where 13 bytes follow, and "names no object" points to object 7 of one.
    const Case cases[] = {
        {"empty", "", PageStreamResult::Truncated},
        {"not ours", "PK\x03\x04 and more bytes than a header", PageStreamResult::NotAPage},
        {"newer", Seed("newer_version"), PageStreamResult::Newer},
        {"checksum", Seed("damaged_checksum"), PageStreamResult::Damaged},
        {"truncated", Seed("truncated"), PageStreamResult::Truncated},
        {"trailing bytes", Seed("page_only") + "x", PageStreamResult::Damaged},
        {"no objects", Framed(Count(0)), PageStreamResult::Damaged},
        {"count past the end", Framed(Count(1000) + page), PageStreamResult::Damaged},
        {"first is no page", Framed(Count(1) + Object(5, 0, pagewin::kTextSize, 100)),
         PageStreamResult::Damaged},
        {"parent after child",
         Framed(Count(3) + page + Object(5, 3, pagewin::kTextSize, 100) +
                Object(5, 1, pagewin::kTextSize, 100)),
         PageStreamResult::Damaged},
        {"foreign object", Framed(Count(2) + page + Object(11, 1, 0xB08, 5)), PageStreamResult::Damaged},
        {"code of another kind", Framed(Count(1) + Object(1, 0, pagewin::kTextSize, 100)),
         PageStreamResult::Damaged},
        {"value out of range", Framed(Count(1) + Object(1, 0, pagewin::kPageWidth, 0)),
         PageStreamResult::Damaged},
        {"names no object", Framed(Count(1) + Object(1, 0, pagewin::kPageCurrentGraph, 7)),
         PageStreamResult::Damaged},
        {"text past the end", Framed(Count(2) + page + Object(5, 1, pagewin::kTextString, 0x7FFFFFFF)),
         PageStreamResult::Damaged},
    };
    // All cases decode into the same filled page, so a refusal that changed anything shows up at
    // once in the bytes compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pagewin::DecodePage(c.bytes, Store(), page_), c.expected);
        EXPECT_EQ(pagewin::EncodePage(Store(), page_), before);
    }
    // Every cut of a good stream is refused.
    const std::string good = Seed("graph_page");
    // Stops one byte short of the full length, which would load. Only Done is ruled out, as the
    // reason for refusal may differ with the place of the cut.
    for (std::size_t length = 0; length < good.size(); ++length)
        ASSERT_NE(pagewin::DecodePage(good.substr(0, length), Store(), page_), PageStreamResult::Done)
            << length;
    EXPECT_EQ(pagewin::EncodePage(Store(), page_), before);
    // The valid stream of a valid page with a text below it loads.
    ASSERT_EQ(
        pagewin::DecodePage(Framed(Count(2) + page + Object(5, 1, pagewin::kTextSize, 100)), Store(), page_),
        PageStreamResult::Done);
    // The width comes from the same page record the refused cases use, so their refusal was due to
    // what was put around it.
    EXPECT_EQ(Get(page_, pagewin::kPageWidth), 5000);
}

} // namespace
