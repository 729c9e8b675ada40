// Events and waits across threads.
#include "platform/win/sync.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Checks events within one thread and as a handshake between two. A manual-reset event stays set
// until ResetEvent, while an automatic one is cleared by the wait it satisfies. The first test
// carries the state of its two handles from step to step, so the order of its calls matters.
TEST(Events, ManualResetEventsStaySetAndAutomaticOnesReleaseOneWait) {
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 10), WAIT_TIMEOUT);

    HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

    HANDLE both[] = {manual, automatic};
    // Both events are clear here, so only the automatic one can end the wait: its index is 1, and
    // that wait clears it again.
    SetEvent(automatic);
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, INFINITE, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
    SetEvent(automatic);
    // This timeout must leave the automatic event set, since only the manual one is set before the
    // next wait for both.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 0, 0), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 0, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT) << "waiting for all reset the automatic one";

    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(automatic));
    EXPECT_FALSE(CloseHandle(manual));
    EXPECT_FALSE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, INFINITE), WAIT_FAILED) << "a closed handle never blocks";
}

TEST(Events, AnotherThreadWakesAWait) {
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE reply = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The events are captured by reference and closed only after join. SetEvent(ready) may come
    // before the thread waits, as a manual-reset event stays set.
    std::thread other([&] {
        WaitForSingleObject(ready, INFINITE);
        SetEvent(reply);
    });
    SetEvent(ready);
    EXPECT_EQ(WaitForSingleObject(reply, INFINITE), WAIT_OBJECT_0);
    other.join();
    CloseHandle(ready);
    CloseHandle(reply);
}

} // namespace
