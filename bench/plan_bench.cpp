// Planning a run of 100,000 jobs: plain renames, and a batch of chains, swaps and a
// renamed folder with its entries. The plan alone touches no disk.
#include "ops/renameplan.h"
#include "ops/renamerun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kJobs = 100000;

std::vector<CRenameJob> PlainJobs()
{
    std::vector<CRenameJob> vecJobs;
    vecJobs.reserve(kJobs);
    for (int i = 0; i < kJobs; ++i)
        vecJobs.push_back({i, "/home/me/Pictures/Holiday/",
                           "IMG_" + std::to_string(10000 + i) + ".JPG",
                           "Holiday - " + std::to_string(i + 1) + ".jpg", false});
    return vecJobs;
}

// Every name moves one up (one long chain), every tenth pair swaps, and a tenth of the
// jobs sit in a folder that is renamed too.
std::vector<CRenameJob> TangledJobs()
{
    std::vector<CRenameJob> vecJobs;
    vecJobs.reserve(kJobs);
    const std::string strTop = "/home/me/Pictures/Holiday/";
    vecJobs.push_back({0, strTop, "Day2", "Day 2", true});
    for (int i = 1; i < kJobs; ++i)
    {
        const bool bInside = i % 10 == 0;
        const std::string strFolder = bInside ? strTop + "Day2/" : strTop;
        int nNew = i + 1;
        if (i % 20 == 1)
            nNew = i + 2; // i+1 -> i below closes the swap
        else if (i % 20 == 2)
            nNew = i - 1;
        vecJobs.push_back(
            {i, strFolder, std::to_string(i) + ".jpg", std::to_string(nNew) + ".jpg", false});
    }
    return vecJobs;
}

void PlanRun(benchmark::State& state, std::vector<CRenameJob> (*fnJobs)())
{
    const std::vector<CRenameJob> vecJobs = fnJobs();
    const CaseFoldingFn notFolding = [](const std::string&) { return false; };
    for (auto _ : state)
    {
        CRenamePlan plan = MakeRenamePlan(vecJobs, "", notFolding);
        benchmark::DoNotOptimize(plan.m_vecSteps.data());
        if (!plan.m_vecClashes.empty())
            state.SkipWithError("clashes in the benchmark's work list");
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

// The preview's row statuses: the plan plus one lstat per target that is no entry.
void TargetStatuses(benchmark::State& state)
{
    std::string strTemplate =
        (std::filesystem::temp_directory_path() / "moxtane-plan-XXXXXX").string();
    if (!::mkdtemp(strTemplate.data()))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<CRenameRow> vecRows;
    vecRows.reserve(kJobs);
    for (int i = 0; i < kJobs; ++i)
        vecRows.push_back({"IMG_" + std::to_string(10000 + i) + ".JPG",
                           "Holiday - " + std::to_string(i + 1) + ".jpg", strTemplate, false, false,
                           i});
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTargetStatuses(vecRows, "").data());
    std::error_code error;
    std::filesystem::remove_all(strTemplate, error);
    state.SetItemsProcessed(state.iterations() * kJobs);
}

BENCHMARK_CAPTURE(PlanRun, plain, PlainJobs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanRun, chains_swaps_folder, TangledJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(TargetStatuses)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
