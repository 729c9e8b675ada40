// The compound-file lister, run as a program: the tree it lists for a file we write, the
// bytes of a stream it copies out, and one line on standard error with a failing status for
// a damaged file, a missing stream and wrong arguments.

#include "ole_test_util.h"

#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace oletest;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the arguments (each quoted for the shell), its two outputs kept apart.
ToolRun Tool(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = std::string("'") + CFBTOOL_PATH + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    const std::string out = dir.File("tool.out");
    const std::string err = dir.File("tool.err");
    ToolRun run;
    std::string ignored;
    run.status = RunCommand("(" + command + " >'" + out + "' 2>'" + err + "')", &ignored);
    const auto outBytes = ReadFileBytes(out);
    const auto errBytes = ReadFileBytes(err);
    run.out.assign(outBytes.begin(), outBytes.end());
    run.err.assign(errBytes.begin(), errBytes.end());
    return run;
}

// The files of the folder, but for the tool's outputs.
std::set<std::string> Listing(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    names.erase("tool.out");
    names.erase("tool.err");
    return names;
}

bool OneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

std::string DamagedFile(const std::string& name) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    const std::filesystem::path folder =
        data != nullptr ? std::filesystem::path(data) / "cfb-damaged"
                        : std::filesystem::path(__FILE__).parent_path() / "../../data/cfb-damaged";
    return (folder / (name + ".cfb")).lexically_normal().string();
}

class CfbTool : public ::testing::Test {
protected:
    // Root {01234567-89AB-CDEF-0123-456789ABCDEF} holding "Big" (5000 bytes), "Empty",
    // "Small" (100 bytes) and the storage "Item 1" {0000AAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE},
    // which holds the storage "Sub" (no class id) with "Leaf", and "\1CompObj".
    void SetUp() override {
        path_ = dir_.File("sample.cfb");
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path_.c_str(), kRootCreate, 0, root.Out()), S_OK);
        ASSERT_EQ(
            root->SetClass({0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}}),
            S_OK);
        small_ = Pattern(100, 7);
        small_[0] = 0;
        small_[1] = '\n';
        small_[2] = 0xFF;
        ASSERT_EQ(PutStream(root.get(), "Small", small_), S_OK);
        ASSERT_EQ(PutStream(root.get(), "Big", Pattern(5000, 8)), S_OK);
        ASSERT_EQ(PutStream(root.get(), "Empty", {}), S_OK);
        Ref<IStorage> item;
        ASSERT_EQ(root->CreateStorage("Item 1", kDirectCreate, 0, 0, item.Out()), S_OK);
        ASSERT_EQ(
            item->SetClass({0x0000AAAA, 0xBBBB, 0xCCCC, {0xDD, 0xDD, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}}),
            S_OK);
        ASSERT_EQ(PutStream(item.get(), "\001CompObj", Pattern(76, 9)), S_OK);
        Ref<IStorage> sub;
        ASSERT_EQ(item->CreateStorage("Sub", kDirectCreate, 0, 0, sub.Out()), S_OK);
        leaf_ = Pattern(10, 10);
        ASSERT_EQ(PutStream(sub.get(), "Leaf", leaf_), S_OK);
        sub.Reset();
        item.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }

    TempDir dir_;
    std::string path_;
    std::vector<std::uint8_t> small_;
    std::vector<std::uint8_t> leaf_;
};

} // namespace

// Storages end in "/" and show a class id when they have one; streams show their size.
// Each level lists its elements in the format's order: shorter names first, then by the
// upper-cased names.
TEST_F(CfbTool, ListsTheTree) {
    const ToolRun run = Tool(dir_, {"ls", path_});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "/  {01234567-89AB-CDEF-0123-456789ABCDEF}\n"
                       "  Big  5000\n"
                       "  Empty  0\n"
                       "  Small  100\n"
                       "  Item 1/  {0000AAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n"
                       "    Sub/\n"
                       "      Leaf  10\n"
                       "    \\x01CompObj  76\n");
}

TEST_F(CfbTool, CopiesAStreamOut) {
    ToolRun run = Tool(dir_, {"cat", path_, "Small"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::vector<std::uint8_t>(run.out.begin(), run.out.end()), small_);
    run = Tool(dir_, {"cat", path_, "Item 1/Sub/Leaf"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::vector<std::uint8_t>(run.out.begin(), run.out.end()), leaf_);
    run = Tool(dir_, {"cat", path_, "Item 1/\\x01CompObj"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::vector<std::uint8_t>(run.out.begin(), run.out.end()), Pattern(76, 9));
    run = Tool(dir_, {"cat", path_, "Big"});
    EXPECT_EQ(std::vector<std::uint8_t>(run.out.begin(), run.out.end()), Pattern(5000, 8));
    run = Tool(dir_, {"cat", path_, "Empty"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(CfbTool, FailuresGiveOneLineAndAStatus) {
    struct Row {
        std::vector<std::string> args;
        int status;
    };
    const std::string damaged = dir_.File("damaged.cfb");
    const std::string header = dir_.File("header.cfb");
    std::filesystem::copy_file(DamagedFile("directory-loop"), damaged);
    std::filesystem::copy_file(DamagedFile("truncated-header"), header);
    const std::string streamDamaged = dir_.File("stream-damaged.cfb");
    std::filesystem::copy_file(DamagedFile("fat-cycle"), streamDamaged);
    const Row rows[] = {
        {{"ls", damaged}, 1},
        {{"ls", header}, 1},
        {{"cat", damaged, "Small"}, 1},
        {{"cat", streamDamaged, "Big"}, 1}, // the file opens; the stream's chain is damaged
        {{"cat", path_, "Missing"}, 1},
        {{"cat", path_, "Item 1/Nothing/Leaf"}, 1},
        {{"ls", dir_.File("no such file.cfb")}, 1},
        {{"ls"}, 2},
        {{"cat", path_}, 2},
        {{"list", path_}, 2},
    };
    const std::set<std::string> before = Listing(dir_);
    for (const Row& row : rows) {
        std::string shown;
        for (const auto& arg : row.args)
            shown += " " + arg;
        const ToolRun run = Tool(dir_, row.args);
        EXPECT_EQ(run.status, row.status) << shown;
        EXPECT_TRUE(OneLine(run.err)) << shown << ": " << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
    // The lister changes nothing and leaves nothing beside the files it reads.
    EXPECT_EQ(ReadFileBytes(damaged), ReadFileBytes(DamagedFile("directory-loop")));
    EXPECT_EQ(Listing(dir_), before);
}
