// The class id of a storage and the "\1CompObj" and "\1Ole" streams, laid out as the public
// description of the OLE data structures gives them.

#include "ole_test_util.h"

#include "platform/ole/compobj.h"
#include "platform/ole/storage.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <map>

using namespace oletest;

namespace {

constexpr CLIPFORMAT kText = 1; // a standard format

class CompObj : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, root_.Out()), S_OK);
        registered_ = static_cast<CLIPFORMAT>(RegisterClipboardFormat("Corvida Data"));
        ASSERT_GE(registered_, 0xC000);
    }
    Ref<IStorage> root_;
    CLIPFORMAT registered_ = 0;
};

// Reads the fields after the 28-byte header one by one.
struct Reader {
    const std::vector<std::uint8_t>& b;
    std::size_t at = 28;
    std::uint32_t U32() {
        const std::uint32_t v = b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
                                (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
        at += 4;
        return v;
    }
    std::string Bytes(std::size_t n) {
        std::string s(b.begin() + static_cast<std::ptrdiff_t>(at),
                      b.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }
};

std::string Wide(const std::u16string& text) {
    std::string bytes;
    for (char16_t u : text) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

} // namespace

TEST_F(CompObj, ClassIdOfAStorage) {
    const CLSID clsid{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    CLSID read;
    ASSERT_EQ(ReadClassStg(root_.get(), &read), S_OK);
    EXPECT_EQ(read, CLSID_NULL);
    ASSERT_EQ(WriteClassStg(root_.get(), clsid), S_OK);
    ASSERT_EQ(ReadClassStg(root_.get(), &read), S_OK);
    EXPECT_EQ(read, clsid);
}

// A registered format is kept by name, a user type in both Windows-1252 and UTF-16.
TEST_F(CompObj, RegisteredFormatAndUserTypeLayout) {
    ASSERT_EQ(WriteFmtUserTypeStg(root_.get(), registered_, "Größe Notebook"), S_OK);
    const auto bytes = GetStream(root_.get(), "\001CompObj");
    Reader r{bytes};
    EXPECT_EQ(r.U32(), 15u); // AnsiUserType: length with the terminator
    EXPECT_EQ(r.Bytes(15), std::string("Gr\xF6\xDF"
                                       "e Notebook\0",
                                       15));
    EXPECT_EQ(r.U32(), 13u); // AnsiClipboardFormat: a name
    EXPECT_EQ(r.Bytes(13), std::string("Corvida Data\0", 13));
    EXPECT_EQ(r.U32(), 0u);          // no ProgID
    EXPECT_EQ(r.U32(), 0x71B239F4u); // the Unicode marker
    EXPECT_EQ(r.U32(), 15u);
    EXPECT_EQ(r.Bytes(30), Wide(std::u16string(u"Größe Notebook\0", 15)));
    EXPECT_EQ(r.U32(), 13u);
    EXPECT_EQ(r.Bytes(26), Wide(std::u16string(u"Corvida Data\0", 13)));
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_EQ(r.at, bytes.size());

    CLIPFORMAT cf = 0;
    LPOLESTR userType = nullptr;
    ASSERT_EQ(ReadFmtUserTypeStg(root_.get(), &cf, &userType), S_OK);
    EXPECT_EQ(cf, registered_);
    ASSERT_NE(userType, nullptr);
    EXPECT_STREQ(userType, "Größe Notebook");
    CoTaskMemFree(userType);
}

TEST_F(CompObj, StandardFormatAndNoFormat) {
    ASSERT_EQ(WriteFmtUserTypeStg(root_.get(), kText, "Text"), S_OK);
    auto bytes = GetStream(root_.get(), "\001CompObj");
    Reader r{bytes};
    EXPECT_EQ(r.U32(), 5u);
    r.Bytes(5);
    const std::uint32_t marker = r.U32();
    EXPECT_TRUE(marker == 0xFFFFFFFFu || marker == 0xFFFFFFFEu);
    EXPECT_EQ(r.U32(), kText);
    CLIPFORMAT cf = 0;
    ASSERT_EQ(ReadFmtUserTypeStg(root_.get(), &cf, nullptr), S_OK);
    EXPECT_EQ(cf, kText);

    ASSERT_EQ(WriteFmtUserTypeStg(root_.get(), 0, nullptr), S_OK);
    bytes = GetStream(root_.get(), "\001CompObj");
    Reader empty{bytes};
    EXPECT_EQ(empty.U32(), 0u); // no user type
    EXPECT_EQ(empty.U32(), 0u); // no format
    ASSERT_EQ(ReadFmtUserTypeStg(root_.get(), &cf, nullptr), S_OK);
    EXPECT_EQ(cf, 0);
}

// A format stored by name is registered as it is read, even by a process that never
// registered it; a name the table cannot take is refused.
TEST_F(CompObj, FormatNamesReadAreRegistered) {
    auto withFormatName = [](const std::string& name) {
        std::vector<std::uint8_t> bytes = {0x01, 0x00, 0xFE, 0xFF, 0x03, 0x0A,
                                           0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
        bytes.resize(28, 0);                     // the null class id
        bytes.insert(bytes.end(), {0, 0, 0, 0}); // no user type
        const auto length = static_cast<std::uint32_t>(name.size() + 1);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(0);
        return bytes;
    };
    ASSERT_EQ(PutStream(root_.get(), "\001CompObj", withFormatName("Corvida Fresh Format")), S_OK);
    CLIPFORMAT cf = 0;
    ASSERT_EQ(ReadFmtUserTypeStg(root_.get(), &cf, nullptr), S_OK);
    ASSERT_GE(cf, 0xC000);
    char name[64];
    ASSERT_GT(GetClipboardFormatName(cf, name, sizeof name), 0);
    EXPECT_STREQ(name, "Corvida Fresh Format");
    EXPECT_EQ(RegisterClipboardFormat("corvida fresh format"), cf);

    ASSERT_EQ(PutStream(root_.get(), "\001CompObj", withFormatName(std::string(300, 'n'))), S_OK);
    EXPECT_EQ(ReadFmtUserTypeStg(root_.get(), &cf, nullptr), DV_E_CLIPFORMAT);
    LPOLESTR userType = nullptr;
    EXPECT_EQ(ReadFmtUserTypeStg(root_.get(), nullptr, &userType), S_OK) << "the user type alone still reads";
    EXPECT_EQ(userType, nullptr);
}

TEST_F(CompObj, UnregisteredFormatAndDamage) {
    // Numbers are handed out upwards from 0xC000: this one was never registered.
    EXPECT_EQ(WriteFmtUserTypeStg(root_.get(), 0xFFFE, "x"), DV_E_CLIPFORMAT);
    EXPECT_EQ(ReadFmtUserTypeStg(root_.get(), nullptr, nullptr), STG_E_FILENOTFOUND);
    // A stream that ends inside a field is refused.
    PutStream(root_.get(), "\001CompObj", std::vector<std::uint8_t>(30, 0xFF));
    EXPECT_EQ(ReadFmtUserTypeStg(root_.get(), nullptr, nullptr), STG_E_DOCFILECORRUPT);
}

TEST_F(CompObj, ConvertBit) {
    EXPECT_EQ(GetConvertStg(root_.get()), S_FALSE);
    EXPECT_EQ(SetConvertStg(root_.get(), FALSE), S_OK);
    EXPECT_EQ(Names(root_.get()), std::vector<std::string>{}); // nothing to clear, nothing made
    ASSERT_EQ(SetConvertStg(root_.get(), TRUE), S_OK);
    EXPECT_EQ(GetConvertStg(root_.get()), S_OK);
    const auto bytes = GetStream(root_.get(), "\001Ole");
    ASSERT_EQ(bytes.size(), 20u);
    Reader r{bytes, 0};
    EXPECT_EQ(r.U32(), 0x02000001u); // version
    EXPECT_NE(r.U32(), 0u);          // flags with the convert bit
    EXPECT_EQ(r.U32(), 0u);          // link update option
    EXPECT_EQ(r.U32(), 0u);          // reserved
    EXPECT_EQ(r.U32(), 0u);          // no moniker
    ASSERT_EQ(SetConvertStg(root_.get(), FALSE), S_OK);
    EXPECT_EQ(GetConvertStg(root_.get()), S_FALSE);

    // Other flags (here the link flag) are kept.
    std::vector<std::uint8_t> linked = {0x01, 0, 0, 0x02, 0x01, 0, 0, 0};
    linked.resize(20, 0);
    ASSERT_EQ(PutStream(root_.get(), "\001Ole", linked), S_OK);
    ASSERT_EQ(SetConvertStg(root_.get(), TRUE), S_OK);
    ASSERT_EQ(SetConvertStg(root_.get(), FALSE), S_OK);
    EXPECT_EQ(GetStream(root_.get(), "\001Ole"), linked);
    ASSERT_EQ(PutStream(root_.get(), "\001Ole", {1, 2, 3}), S_OK);
    EXPECT_EQ(GetConvertStg(root_.get()), STG_E_OLDFORMAT);
}
