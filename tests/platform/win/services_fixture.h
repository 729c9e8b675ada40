#pragma once
// A fresh configuration folder for each test of the platform services, with helpers to read
// and write its files directly.

#include "platform/win/locale.h"
#include "platform/win/scratch_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class ServicesTest : public testing::WithScratchConfig<::testing::Test> {
protected:
    void SetUp() override {
        WithScratchConfig::SetUp();
        folder_ = config_->folder();
        win::ClearLocaleOverride();
    }

    void TearDown() override {
        win::ClearLocaleOverride();
        WithScratchConfig::TearDown();
    }

    std::string PathOf(const std::string& name) const { return config_->PathOf(name); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        config_->WriteFile(name, bytes);
    }
    std::string ReadFile(const std::string& name) const { return config_->ReadFile(name); }

    // Names of the files in the folder, sorted.
    std::string Listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        for (const std::string& n : all) {
            names += n + ";";
        }
        return names;
    }

    std::string folder_;
};
