// The list's model filled from a scan and sorted by name, against find over the
// same trees in the same run. The trees come from "scan_bench --make WORK".
//
//   scan_model_bench --dir WORK [benchmark flags]
#include "filelist/scan.h"
#include "filelist/sort.h"
#include "ui/filelist/filelistmodel.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string g_strWork;

// Hands every batch to the model as the list does on the user-interface thread.
class CModelSink : public IScanSink
{
public:
    explicit CModelSink(CFileListModel& model) : m_model(model) {}
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        m_model.AppendItems(std::move(rows));
    }

private:
    CFileListModel& m_model;
};

std::string Dir(const benchmark::State& state)
{
    return g_strWork + (state.range(0) ? "/tree" : "/flat");
}

void BM_Find(benchmark::State& state)
{
    const std::string strCommand =
        "find " + Dir(state) + " -printf '%f\\t%s\\t%T@\\t%C@\\n' >/dev/null";
    for (auto _ : state)
        if (system(strCommand.c_str()) != 0)
            state.SkipWithError("find failed");
}

void BM_ScanIntoModelAndSort(benchmark::State& state)
{
    const CSortState sort {COL_NAME, true, false, false};
    int nRows = 0;
    for (auto _ : state)
    {
        CFileListModel model;
        CModelSink sink(model);
        RunScan(MakeScanParams(Dir(state), "*", true, true, state.range(0) != 0, false, "0", false,
                               false),
                sink);
        model.SortItems(sort);
        nRows = model.rowCount();
        state.PauseTiming();
        model.Clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = nRows;
}

BENCHMARK(BM_Find)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScanIntoModelAndSort)
    ->ArgName("recursive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> vecArgs;
    for (int i = 0; i < argc; ++i)
    {
        if (strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            g_strWork = argv[++i];
        else
            vecArgs.push_back(argv[i]);
    }
    if (g_strWork.empty())
    {
        fprintf(stderr, "usage: scan_model_bench --dir WORK (trees from scan_bench --make WORK)\n");
        return 2;
    }
    int nArgs = static_cast<int>(vecArgs.size());
    benchmark::Initialize(&nArgs, vecArgs.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
