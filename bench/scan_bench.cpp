// Folder scan into records against find over the same trees, in one run.
//
//   scan_bench [--dir WORK] [benchmark flags]   Google Benchmark run; the trees are
//                                               made under WORK (default: a new
//                                               temporary folder, removed at exit)
//   scan_bench --make WORK                      only make the trees
//   scan_bench --hold DIR [--recursive]         scan DIR, keep the records, exit
//                                               (for /usr/bin/time -v)
//   scan_bench --empty                          do nothing (the memory floor)
#include "filelist/scan.h"
#include "filelist/sort.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
// Makes two trees of empty files, with the same 100,000 names once in one folder and once spread
// over 1,000, and times the folder scan and the sort against find and a bare readdir pass. main
// either does one small job and exits, or makes the trees and runs the registered benchmarks.
// MakeTrees sets the two global paths that the benchmarks read, so it has to come before them. The
// benchmark argument picks the flat folder (0) or the tree with recursion (1), except in
// BM_SortByName, where it picks the kind of sort.
constexpr int FILE_COUNT = 100000;
constexpr int FOLDER_COUNT = 1000;
std::string g_strFlat;
std::string g_strTree;

// Takes over the records of each batch and gathers them in one vector, in the order they arrive.
// Scan moves that vector out when RunScan has returned.
class CVectorSink : public IScanSink
{
public:
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        for (auto& pRow : rows)
            m_vecRows.push_back(std::move(pRow));
    }
    std::vector<std::unique_ptr<CFileItem>> m_vecRows;
};

// Names of 20 bytes, four kinds of file.
std::string FileName(int i)
{
    static const char* const s_apszExt[] = {"txt", "png", "pdf", "mp3"};
    char sz[32];
    // Number 7 gives "file_00000000007.mp3": 5 + 11 + 1 + 3 = 20 bytes, well inside the buffer.
    snprintf(sz, sizeof sz, "file_%011d.%s", i, s_apszExt[i % 4]);
    return sz;
}

void MakeFiles(const std::string& strDir, int nFirst, int nCount)
{
    for (int i = nFirst; i < nFirst + nCount; ++i)
    {
        const std::string strPath = strDir + "/" + FileName(i);
        // Without O_TRUNC or O_EXCL a file that is already there is opened and left as it is, so a
        // half-made tree can be filled up.
        const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (nFd >= 0)
            close(nFd);
    }
}

// Counts the direct children only. The error_code forms don't throw: a folder that can't be read
// ends the loop with the count so far.
bool HasEntries(const std::string& strDir, size_t nCount)
{
    std::error_code error;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(strDir, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++n;
    return n == nCount;
}

void MakeTrees(const std::string& strWork)
{
    g_strFlat = strWork + "/flat";
    g_strTree = strWork + "/tree";
    std::filesystem::create_directories(g_strFlat);
    std::filesystem::create_directories(g_strTree);
    // Trees left by an earlier run are used again. The flat one is known by its 100,000 files, the
    // other by its 1,000 folders.
    if (!HasEntries(g_strFlat, FILE_COUNT))
        MakeFiles(g_strFlat, 0, FILE_COUNT);
    if (!HasEntries(g_strTree, FOLDER_COUNT))
        for (int nFolder = 0; nFolder < FOLDER_COUNT; ++nFolder)
        {
            char sz[32];
            snprintf(sz, sizeof sz, "/dir_%04d", nFolder);
            const std::string strDir = g_strTree + sz;
            std::filesystem::create_directories(strDir);
            // 100 files a folder: folder 3 gets numbers 300 to 399, so the numbers run on without
            // a gap or a repeat.
            MakeFiles(strDir, nFolder * (FILE_COUNT / FOLDER_COUNT), FILE_COUNT / FOLDER_COUNT);
        }
}

std::vector<std::unique_ptr<CFileItem>> Scan(const std::string& strDir, bool bRecursive)
{
    CVectorSink sink;
    RunScan(MakeScanParams(strDir, "*", true, true, bRecursive, false, "0", false, false), sink);
    // A member of a local object is not moved by itself on return, and a vector of unique_ptr
    // can't be copied.
    return std::move(sink.m_vecRows);
}

const std::string& Dir(const benchmark::State& state)
{
    return state.range(0) ? g_strTree : g_strFlat;
}

void BM_Find(benchmark::State& state)
{
    // Asking for size and both times makes find fetch the attributes of each entry, not just its
    // name. The time includes starting the shell and find.
    const std::string strCommand =
        "find " + Dir(state) + " -printf '%f\\t%s\\t%T@\\t%C@\\n' >/dev/null";
    for (auto _ : state)
        if (system(strCommand.c_str()) != 0)
            state.SkipWithError("find failed");
}

// The floor: one readdir pass and one statx per entry, nothing kept.
void ReaddirStatx(int nDirFd, int64_t& nEntries)
{
    // From here the stream owns nDirFd, and closedir closes it. A descriptor of -1, from an open
    // that failed in the caller, makes this return null and ends the branch.
    DIR* pDir = fdopendir(nDirFd);
    if (!pDir)
        return;
    while (const dirent* pEntry = readdir(pDir))
    {
        // Leaves out "." and ".." along with hidden names; without this the function would call
        // itself on the same folder again and again.
        if (pEntry->d_name[0] == '.')
            continue;
        struct statx stx;
        statx(nDirFd, pEntry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &stx);
        ++nEntries;
        // Links are not followed above, so a link to a folder does not count as one here and can't
        // lead into a loop.
        if (S_ISDIR(stx.stx_mode))
            ReaddirStatx(openat(nDirFd, pEntry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                         nEntries);
    }
    closedir(pDir);
}

void BM_ReaddirStatx(benchmark::State& state)
{
    for (auto _ : state)
    {
        int64_t nEntries = 0;
        // Opened anew in each iteration, because the callee closes it.
        ReaddirStatx(open(Dir(state).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), nEntries);
        benchmark::DoNotOptimize(nEntries);
    }
}

void BM_ScanIntoRecords(benchmark::State& state)
{
    size_t nRows = 0;
    for (auto _ : state)
    {
        auto rows = Scan(Dir(state), state.range(0) != 0);
        nRows = rows.size();
        // Freeing the records is kept out of the time. Left to the end of the loop body, it would
        // happen after the clock runs again.
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(nRows);
}

// What the list does with a scan: rows appended as they come, then sorted by name.
void BM_ScanFillAndSort(benchmark::State& state)
{
    // The third value chooses logical order, as BM_SortByName shows; here it is the ordinary one.
    CSortState sort {COL_NAME, true, false, false};
    for (auto _ : state)
    {
        auto rows = Scan(Dir(state), state.range(0) != 0);
        SortItems(sort, rows);
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
}

void BM_SortByName(benchmark::State& state)
{
    auto rows = Scan(g_strFlat, false);
    // Plain pointers are shuffled and sorted, while rows keeps owning the records and has to
    // outlive them.
    std::vector<CFileItem*> vecRows;
    for (const auto& pRow : rows)
        vecRows.push_back(pRow.get());
    CSortState sort {COL_NAME, true, static_cast<bool>(state.range(0)), false};
    std::mt19937 generator(7);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Without a new shuffle, every iteration after the first would sort a list already in
        // order.
        std::shuffle(vecRows.begin(), vecRows.end(), generator);
        state.ResumeTiming();
        SortItems(sort, vecRows);
    }
    state.SetLabel(state.range(0) ? "logical" : "ordinary");
}

// Wall-clock time, because find works in a child process whose processor time is not counted in
// this one.
BENCHMARK(BM_Find)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReaddirStatx)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScanIntoRecords)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScanFillAndSort)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SortByName)
    ->ArgName("logical")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    // Tested before anything else, so the process holds nothing but what starting it costs.
    if (argc >= 2 && strcmp(argv[1], "--empty") == 0)
        return 0;
    if (argc >= 3 && strcmp(argv[1], "--hold") == 0)
    {
        const bool bRecursive = argc >= 4 && strcmp(argv[3], "--recursive") == 0;
        // The records live until the return below, so the peak memory of the process includes all
        // of them.
        auto rows = Scan(argv[2], bRecursive);
        printf("%zu rows\n", rows.size());
        return 0;
    }
    if (argc >= 3 && strcmp(argv[1], "--make") == 0)
    {
        MakeTrees(argv[2]);
        return 0;
    }

    std::string strWork;
    bool bRemove = false;
    std::vector<char*> vecArgs;
    for (int i = 0; i < argc; ++i)
    {
        // "--dir" and its value are kept from the benchmark library; the rest, program name
        // included, is passed on.
        if (strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            strWork = argv[++i];
        else
            vecArgs.push_back(argv[i]);
    }
    if (strWork.empty())
    {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "scan_bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change.
        if (!mkdtemp(strTemplate.data()))
            return 1;
        strWork = strTemplate;
        // Set only for a folder made here; one given with "--dir" stays for the next run.
        bRemove = true;
    }
    MakeTrees(strWork);

    int nArgs = static_cast<int>(vecArgs.size());
    benchmark::Initialize(&nArgs, vecArgs.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bRemove)
        std::filesystem::remove_all(strWork);
    return 0;
}
