#pragma once
// A session test with a configuration folder of its own: the profile files and the registry
// tree of one test never meet another's.

#include "platform/classlib/testing/session.h"
#include "platform/win/scratch_config.h"

#include <gtest/gtest.h>

#include <string>

class ConfigTest : public testing::WithScratchConfig<testing::Session> {
protected:
    void SetUp() override {
        WithScratchConfig::SetUp();
        folder_ = config_->folder();
    }

    std::string PathOf(const std::string& name) const { return config_->PathOf(name); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        config_->WriteFile(name, bytes);
    }
    std::string ReadFile(const std::string& name) const { return config_->ReadFile(name); }

    std::string folder_;
};
