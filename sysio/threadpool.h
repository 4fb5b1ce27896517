#pragma once

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

// The CPUs this process may run on (taskset narrows them), at least 1.
inline size_t UsableCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int nCpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return nCpus < 1 ? 1 : static_cast<size_t>(nCpus);
}

// A few threads that run queued tasks, urgent ones first. The process shares one
// (Shared()), kept until it exits, so a keystroke's preview or a sort starts no thread
// of its own. Its threads carry the credentials of the thread that first used it: work
// whose file access depends on the caller's (capabilities, file-system user) keeps
// threads of its own.
class CThreadPool
{
public:
    // One thread less than the CPUs the process may run on at its first use: with the
    // thread that waits for the work, one per CPU.
    static CThreadPool& Shared()
    {
        static CThreadPool s_pool(UsableCpus() - 1);
        return s_pool;
    }

    // Fewer threads when the system will not start them all.
    explicit CThreadPool(size_t nThreads) : m_nPid(::getpid()), m_pQueue(std::make_unique<CQueue>())
    {
        try
        {
            for (size_t i = 0; i < nThreads; ++i)
                m_vecThreads.emplace_back([pQueue = m_pQueue.get()](std::stop_token stop)
                                          { pQueue->Loop(stop); });
        }
        catch (const std::system_error&)
        {
        }
    }
    // The threads end after the task they are in; tasks still queued are dropped.
    ~CThreadPool()
    {
        if (!Forked())
        {
            for (std::jthread& thread : m_vecThreads)
                thread.request_stop();
            m_vecThreads.clear(); // joined while the queue is still there
            return;
        }
        // A forked child has none of the threads, and the queue's lock may have been held
        // when it was made: neither is touched, not even to be destroyed. Kept where a leak
        // checker still finds them.
        static std::vector<std::jthread>* s_pForkedThreads =
            new std::vector<std::jthread>(std::move(m_vecThreads));
        static CQueue* s_pForkedQueue = m_pQueue.release();
        (void)s_pForkedThreads;
        (void)s_pForkedQueue;
    }
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // None in a child forked from the process that started them.
    size_t Threads() const { return Forked() ? 0 : m_vecThreads.size(); }

    // False, and task dropped, when the pool has no thread.
    bool Post(std::function<void()> task, bool bUrgent = false)
    {
        if (Threads() == 0)
            return false;
        {
            const std::lock_guard lock(m_pQueue->m_mutex);
            (bUrgent ? m_pQueue->m_queUrgent : m_pQueue->m_queNormal).push_back(std::move(task));
        }
        m_pQueue->m_cvWork.notify_one();
        return true;
    }

private:
    struct CQueue
    {
        std::mutex m_mutex;
        std::condition_variable_any m_cvWork;
        std::deque<std::function<void()>> m_queUrgent;
        std::deque<std::function<void()>> m_queNormal;

        void Loop(std::stop_token stop)
        {
            for (;;)
            {
                std::function<void()> task;
                {
                    std::unique_lock lock(m_mutex);
                    if (!m_cvWork.wait(lock, stop,
                                       [this]
                                       { return !m_queUrgent.empty() || !m_queNormal.empty(); }))
                        return;
                    auto& queue = m_queUrgent.empty() ? m_queNormal : m_queUrgent;
                    task = std::move(queue.front());
                    queue.pop_front();
                }
                task();
            }
        }
    };

    bool Forked() const { return ::getpid() != m_nPid; }

    const pid_t m_nPid;
    std::unique_ptr<CQueue> m_pQueue;
    std::vector<std::jthread> m_vecThreads;
};

// The tasks one piece of work hands to a pool, so that it can wait for them: a task
// may use what the group's owner holds until Wait returns. On destruction the tasks not
// yet begun are dropped and the running ones waited for.
class CTaskGroup
{
public:
    explicit CTaskGroup(CThreadPool& pool = CThreadPool::Shared()) : m_pool(pool) {}
    ~CTaskGroup()
    {
        Cancel();
        Wait();
    }
    CTaskGroup(const CTaskGroup&) = delete;
    CTaskGroup& operator=(const CTaskGroup&) = delete;

    size_t Threads() const { return m_pool.Threads(); }

    // False, and task dropped, when the pool has no thread or the group was cancelled:
    // the caller then does the work itself.
    bool Post(std::function<void()> task, bool bUrgent = false)
    {
        {
            const std::lock_guard lock(m_pState->m_mutex);
            if (m_pState->m_bCancelled)
                return false;
            ++m_pState->m_nQueued;
        }
        auto run = [pState = m_pState, task = std::move(task)]
        {
            {
                const std::lock_guard lock(pState->m_mutex);
                --pState->m_nQueued;
                if (pState->m_bCancelled)
                {
                    pState->m_cvDone.notify_all();
                    return;
                }
                ++pState->m_nRunning;
            }
            task();
            const std::lock_guard lock(pState->m_mutex);
            --pState->m_nRunning;
            pState->m_cvDone.notify_all();
        };
        if (m_pool.Post(std::move(run), bUrgent))
            return true;
        const std::lock_guard lock(m_pState->m_mutex);
        --m_pState->m_nQueued;
        return false;
    }

    // Tasks not yet begun will not run, and no more are taken.
    void Cancel()
    {
        const std::lock_guard lock(m_pState->m_mutex);
        m_pState->m_bCancelled = true;
    }

    // Until every task posted has ended, or after Cancel every task that had begun.
    void Wait()
    {
        std::unique_lock lock(m_pState->m_mutex);
        m_pState->m_cvDone.wait(lock,
                                [this] {
                                    return m_pState->m_nRunning == 0 &&
                                           (m_pState->m_bCancelled || m_pState->m_nQueued == 0);
                                });
    }

private:
    // Shared with the queued tasks, which may outlive the group.
    struct CState
    {
        std::mutex m_mutex;
        std::condition_variable m_cvDone;
        size_t m_nQueued = 0;
        size_t m_nRunning = 0;
        bool m_bCancelled = false;
    };

    CThreadPool& m_pool;
    std::shared_ptr<CState> m_pState = std::make_shared<CState>();
};
