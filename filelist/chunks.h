#pragma once

#include <sched.h>

#include <algorithm>
#include <cstddef>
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

// Chunks worth cutting nItems into, one per thread: each at least nMinChunk items, no
// more than nMaxThreads, nor more than the CPUs this process may run on.
inline size_t ChunkCount(size_t nItems, size_t nMinChunk, size_t nMaxThreads)
{
    if (nItems < 2 * nMinChunk)
        return 1;
    return std::clamp<size_t>(std::min({UsableCpus(), nItems / nMinChunk, nMaxThreads}), 1,
                              nMaxThreads);
}

// Runs work(i) for every chunk i < nChunks, each on a thread of its own; chunk 0,
// and any chunk no thread could be started for, on this one.
template <typename Work> void RunChunks(size_t nChunks, Work work)
{
    std::vector<std::thread> vecThreads;
    try
    {
        for (size_t i = 1; i < nChunks; ++i)
            vecThreads.emplace_back(work, i);
    }
    catch (const std::system_error&)
    {
    }
    work(0);
    for (size_t i = vecThreads.size() + 1; i < nChunks; ++i)
        work(i);
    for (std::thread& thread : vecThreads)
        thread.join();
}

// Runs work(nChunk, nBegin, nEnd) over nChunks near-equal ranges of nItems, as
// RunChunks does.
template <typename Work> void RunRanges(size_t nItems, size_t nChunks, Work work)
{
    RunChunks(nChunks, [&](size_t nChunk)
              { work(nChunk, nItems * nChunk / nChunks, nItems * (nChunk + 1) / nChunks); });
}
