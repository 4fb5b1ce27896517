#include "sysio/chunks.h"
#include "sysio/threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <latch>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

TEST(ThreadPool, ChunksRunOnceEachWhateverThePoolHolds)
{
    // From none to many more chunks than the pool has threads.
    for (size_t nChunks : {0u, 1u, 2u, 8u, 64u})
    {
        std::vector<std::atomic<int>> vecRuns(nChunks);
        RunChunks(nChunks, [&](size_t i) { ++vecRuns[i]; });
        for (size_t i = 0; i < nChunks; ++i)
            EXPECT_EQ(vecRuns[i].load(), 1) << "chunk " << i << " of " << nChunks;
    }
}

TEST(ThreadPool, ChunksInsidePoolTasksDoNotWaitForEachOther)
{
    // Every pool thread runs chunks that cut their own work into chunks again: the
    // inner ones must be done by their callers when no pool thread is free.
    const size_t nOuter = CThreadPool::Shared().Threads() * 2 + 2;
    std::atomic<size_t> nInner {0};
    RunChunks(nOuter, [&](size_t) { RunChunks(8, [&](size_t) { ++nInner; }); });
    EXPECT_EQ(nInner.load(), nOuter * 8);
}

TEST(ThreadPool, CancelledGroupDropsWhatHasNotBegun)
{
    CThreadPool pool(1);
    std::promise<void> release;
    std::latch started(1);
    std::atomic<int> nRan {0};
    CTaskGroup group(pool);
    ASSERT_TRUE(group.Post(
        [&]
        {
            started.count_down();
            release.get_future().wait();
            ++nRan;
        }));
    started.wait();
    // Queued behind the running task, on the pool's only thread.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(group.Post([&] { nRan += 100; }));
    group.Cancel();
    EXPECT_FALSE(group.Post([&] { nRan += 100; }));
    release.set_value();
    group.Wait(); // the running task only
    EXPECT_EQ(nRan.load(), 1);
}

TEST(ThreadPool, WaitEndsWhenEveryTaskHasRun)
{
    CThreadPool pool(3);
    std::atomic<int> nRan {0};
    CTaskGroup group(pool);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(group.Post([&] { ++nRan; }, i % 2 == 0));
    group.Wait();
    EXPECT_EQ(nRan.load(), 100);
}

TEST(ThreadPool, PoolWithoutThreadsRefusesTasks)
{
    CThreadPool pool(0);
    CTaskGroup group(pool);
    EXPECT_FALSE(group.Post([] {}));
    group.Wait();
}

TEST(ThreadPool, ForkedChildWorksWithoutThePoolsThreads)
{
    // Its threads busy while the fork is made, so the queue's lock may be held then.
    std::atomic<bool> bStop {false};
    std::atomic<size_t> nSpun {0};
    CTaskGroup busy;
    for (size_t i = 0; i < CThreadPool::Shared().Threads(); ++i)
        busy.Post(
            [&]
            {
                while (!bStop)
                    ++nSpun;
            });
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        std::atomic<int> nRuns {0};
        RunChunks(8, [&](size_t) { ++nRuns; });
        std::exit(CThreadPool::Shared().Threads() == 0 && nRuns == 8 ? 0 : 1);
    }
    bStop = true;
    int nStatus = 0;
    ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
}

} // namespace
