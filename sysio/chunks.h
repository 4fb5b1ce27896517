#pragma once

#include "sysio/threadpool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

// Chunks worth cutting nItems into, one per thread: each at least nMinChunk items, no
// more than nMaxThreads, nor more than the CPUs this process may run on.
inline size_t ChunkCount(size_t nItems, size_t nMinChunk, size_t nMaxThreads)
{
    if (nItems < 2 * nMinChunk)
        return 1;
    return std::clamp<size_t>(std::min({UsableCpus(), nItems / nMinChunk, nMaxThreads}), 1,
                              nMaxThreads);
}

// Runs work(i) for every chunk i < nChunks: chunk 0 on this thread, the others on the
// process's thread pool (or *pPool), or on this thread too where no pool thread has begun
// them. One chunk never starts the process's pool: a short run keeps its start cheap.
template <typename Work> void RunChunks(size_t nChunks, Work work, CThreadPool* pPool = nullptr)
{
    if (nChunks < 2)
    {
        if (nChunks == 1)
            work(0);
        return;
    }
    CThreadPool& pool = pPool ? *pPool : CThreadPool::Shared();
    std::vector<std::atomic<bool>> vecClaimed(nChunks);
    auto runOne = [&](size_t i)
    {
        if (!vecClaimed[i].exchange(true))
            work(i);
    };
    CTaskGroup group(pool);
    for (size_t i = 1; i < nChunks; ++i)
        if (!group.Post([&runOne, i] { runOne(i); }, true))
            break;
    for (size_t i = 0; i < nChunks; ++i)
        runOne(i);
    // Every chunk is claimed now: only those begun on the pool are waited for.
    group.Cancel();
    group.Wait();
}

// Runs work(nChunk, nBegin, nEnd) over nChunks near-equal ranges of nItems, as
// RunChunks does.
template <typename Work>
void RunRanges(size_t nItems, size_t nChunks, Work work, CThreadPool* pPool = nullptr)
{
    RunChunks(
        nChunks,
        [&](size_t nChunk)
        { work(nChunk, nItems * nChunk / nChunks, nItems * (nChunk + 1) / nChunks); },
        pPool);
}
