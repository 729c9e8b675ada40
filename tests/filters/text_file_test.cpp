// Reading data files: the importability probe reads a bounded start of a file however long its
// records are, and the whole-file read stops when it is cancelled.
#include "filters/impfilter/text_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class TextFile : public testing::Test {
protected:
    TextFile() {
        folder_ = std::filesystem::temp_directory_path() / ("corvida-textfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~TextFile() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(TextFile, TheProbeReadsNoMoreThanItsBound) {
    const std::string longLine(impfilter::kMaxProbeBytes * 2, 'a');
    const struct {
        const char* name;
        std::string bytes;
        bool cut;
        std::size_t atMost;
    } cases[] = {
        {"short.csv", "x,y\n1,2\n", false, 8},
        // One record longer than the bound: the probe stops at it and says so.
        {"one-line.csv", longLine + ",1\n", true, impfilter::kMaxProbeBytes},
        // A NUL shows binary data before the bound: no need to read on.
        {"binary.dat", std::string("ab\0cd", 5) + longLine, false, impfilter::kMaxProbeBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        bool cut = !c.cut;
        ASSERT_TRUE(impfilter::ReadTextSample(Write(c.name, c.bytes).c_str(), text, cut));
        EXPECT_EQ(cut, c.cut);
        EXPECT_LE(text.size(), c.atMost);
        EXPECT_EQ(text, c.bytes.substr(0, text.size())) << "the sample is the file's start";
    }
}

TEST_F(TextFile, ACancelledReadStopsAndKeepsNothing) {
    const std::string path = Write("data.csv", "x,y\n1,2\n");
    std::string bytes;
    std::atomic<bool> cancel{false};
    EXPECT_EQ(impfilter::ReadWholeFile(path.c_str(), bytes, &cancel), impfilter::FileReadResult::Ok);
    EXPECT_EQ(bytes, "x,y\n1,2\n");
    cancel = true;
    EXPECT_EQ(impfilter::ReadWholeFile(path.c_str(), bytes, &cancel), impfilter::FileReadResult::Cancelled);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(impfilter::FileReadMessage(impfilter::FileReadResult::Cancelled, path.c_str()), "")
        << "a cancel is not a failure to tell";
}

} // namespace
