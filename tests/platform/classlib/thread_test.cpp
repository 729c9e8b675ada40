// The class library's worker threads: started at once or resumed, their handles signalled
// when their procedures return.
#include "platform/classlib/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Shared by the tests, so each sets it to 0 before starting its thread.
std::atomic<int> ran{0};

// The parameter points at a local of the test, which must outlive the read here.
UINT Count(LPVOID parameter) {
    ran += *static_cast<int*>(parameter);
    return 0;
}

TEST(Threads, AKeptThreadSignalsItsHandleWhenItsProcedureReturns) {
    int step = 5;
    ran = 0;
    CWinThread* thread = AfxBeginThread(Count, &step, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    // Must be set before the thread resumes; otherwise the object could delete itself while the
    // test still uses its handle.
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 20), WAIT_TIMEOUT) << "suspended";
    EXPECT_EQ(ran, 0);
    // The result is the previous suspend count.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ran, 5);
    delete thread;
}

TEST(Threads, AnAutoDeletedThreadRunsAtOnce) {
    int step = 1;
    ran = 0;
    AfxBeginThread(Count, &step);
    // The thread owns itself, so the test polls the counter and not a handle, giving up after 2000
    // sleeps of a millisecond.
    for (int i = 0; i < 2000 && ran == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, 1);
}

TEST(Threads, AThreadDeletedBeforeItWasResumedNeverRuns) {
    int step = 7;
    ran = 0;
    CWinThread* thread = AfxBeginThread(Count, &step, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    delete thread;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran, 0);
}

} // namespace
