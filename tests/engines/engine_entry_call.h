#pragma once
// An engine's entry reached through the module table as the program reaches it; a test that
// calls an entry the engine lacks fails there.

#include "engines/entry.h"

#include <gtest/gtest.h>

namespace engines_test {

template <auto O>
auto Call() {
    auto entry = engines::Entry<O>();
    EXPECT_NE(entry, nullptr) << static_cast<int>(O);
    return entry;
}

} // namespace engines_test
