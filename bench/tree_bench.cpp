// Opening a folder of 1,000 / 10,000 / 100,000 sub-folders (every tenth with a
// sub-folder of its own) in the folder tree, offscreen: the listing alone, and the
// listing turned into tree items. find lists the same folders as the peer.
//
//   tree_bench --dir WORK [benchmark flags]     (WORK is filled on the first run)
#include "filelist/subfolders.h"
#include "ui/foldertree/shelltreectrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Set by main from --dir before any benchmark runs; Folder builds its paths below it.
std::string g_strWork;

// Returns the folder for this run's size, filling it if its "done" marker is missing. The marker
// is made last, so a fill that was cut short is taken up again, and mkdir on a folder that already
// exists simply fails and is ignored. The marker is a sub-folder too: size 1,000 leaves 1,001 on
// disk.
std::string Folder(const benchmark::State& state)
{
    const std::string strPath = g_strWork + "/folders" + std::to_string(state.range(0));
    struct stat st;
    if (stat((strPath + "/done").c_str(), &st) != 0)
    {
        mkdir(g_strWork.c_str(), 0755);
        mkdir(strPath.c_str(), 0755);
        for (int64_t i = 0; i < state.range(0); ++i)
        {
            const std::string strChild = strPath + "/Folder " + std::to_string(i);
            mkdir(strChild.c_str(), 0755);
            if (i % 10 == 0)
                mkdir((strChild + "/inner").c_str(), 0755);
        }
        mkdir((strPath + "/done").c_str(), 0755);
    }
    return strPath;
}

void BM_Find(benchmark::State& state)
{
    // Built ahead of the loop so that filling the folder is not timed. Starting the shell and find
    // is part of each pass.
    const std::string strCommand =
        "find '" + Folder(state) +
        "' -mindepth 1 -maxdepth 1 -type d -printf '%f %n\\n' >/dev/null";
    for (auto _ : state)
        if (system(strCommand.c_str()) != 0)
            state.SkipWithError("find failed");
}

void BM_ListSubFolders(benchmark::State& state)
{
    const std::string strPath = Folder(state);
    // Read once, outside the timing, so the passes measure the listing and not the reading of the
    // mount table.
    const CMountTable mounts = CMountTable::Current();
    std::vector<CSubFolder> vecFolders;
    for (auto _ : state)
    {
        ListSubFolders(strPath, mounts, vecFolders);
        benchmark::DoNotOptimize(vecFolders.data());
    }
    state.counters["folders"] = static_cast<double>(vecFolders.size());
}

void BM_OpenInTree(benchmark::State& state)
{
    const std::string strPath = Folder(state);
    CShellTreeCtrl tree;
    tree.resize(300, 600);
    tree.show();
    tree.PopulateRoot();
    // The roots must be populated before the path is looked up; without an item there is nothing
    // to expand, and the run ends with an error.
    QTreeWidgetItem* pItem = tree.FindPath(strPath);
    if (!pItem)
    {
        state.SkipWithError("folder not in the tree");
        return;
    }
    for (auto _ : state)
    {
        // Expanding an item that is already open does nothing in Qt, so it is closed first. Both
        // steps are timed, as are the events they leave behind.
        pItem->setExpanded(false);
        pItem->setExpanded(true); // each opening lists afresh
        QApplication::processEvents();
    }
    state.counters["items"] = pItem->childCount();
}

BENCHMARK(BM_Find)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSubFolders)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Stops one short of the end so that argv[i + 1] is a real argument; if --dir is given twice,
    // the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--dir") == 0)
            g_strWork = argv[i + 1];
    if (g_strWork.empty())
    {
        fprintf(stderr, "usage: tree_bench --dir WORK [benchmark flags]\n");
        return 2;
    }
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
