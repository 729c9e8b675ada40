// The main of test binaries that run in the window-layer session.
#include "platform/classlib/testing/session.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ::testing::SessionEnvironment);
    return RUN_ALL_TESTS();
}
