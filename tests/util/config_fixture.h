#pragma once
// A session test with a configuration folder of its own: the profile files and the registry
// tree of one test never meet another's.

#include "platform/classlib/testing/session.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ConfigTest : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        if (const char* previous = std::getenv("CORVIDA_CONFIG")) {
            previous_ = previous;
        }
        char pattern[] = "/tmp/corvida-util-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ::setenv("CORVIDA_CONFIG", folder_.c_str(), 1);
        win::ReloadRegistry();
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        if (previous_.empty()) {
            ::unsetenv("CORVIDA_CONFIG");
        } else {
            ::setenv("CORVIDA_CONFIG", previous_.c_str(), 1);
        }
        win::ReloadRegistry();
        testing::Session::TearDown();
    }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder_;

private:
    std::string previous_;
};
