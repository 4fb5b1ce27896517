// A header click on a long list: rows in name order sorted by another column, for each
// column, at 100,000 and 1,000,000 rows (items/s = rows/s).
//   sort_bench [--benchmark_filter=/1000000]
#include "filelist/sort.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace
{
// Days stop at 28 so that each month and day drawn together make a real date, February included.
// The fields are drawn one statement at a time, so a given generator state yields the same time on
// each run.
SystemTime RandomTime(std::mt19937& random)
{
    SystemTime t;
    t.wYear = static_cast<uint16_t>(2000 + random() % 25);
    t.wMonth = static_cast<uint16_t>(1 + random() % 12);
    t.wDay = static_cast<uint16_t>(1 + random() % 28);
    t.wHour = static_cast<uint16_t>(random() % 24);
    t.wMinute = static_cast<uint16_t>(random() % 60);
    t.wSecond = static_cast<uint16_t>(random() % 60);
    return t;
}

// A photo archive: 1,000 folders, a few kinds of file, names and new names that differ
// from the tenth character on, dates spread over 25 years.
const std::vector<std::unique_ptr<CFileItem>>& Rows(size_t nRows)
{
    // Rows are built once per row count and then shared by the runs for all nine columns. A
    // std::map does not move its values when another size is added, so the references handed out,
    // and the raw pointers taken from the rows, stay valid until exit.
    static std::map<size_t, std::vector<std::unique_ptr<CFileItem>>> cache;
    auto& vecRows = cache[nRows];
    if (!vecRows.empty())
        return vecRows;
    // With a fixed seed and plain remainders in place of a library distribution, each run sorts
    // the same data, so timings can be compared.
    std::mt19937 random(2024);
    std::vector<std::shared_ptr<const CFolderRef>> vecFolders;
    for (int i = 0; i < 1000; ++i)
    {
        const std::string strName = "roll" + std::to_string(1000 + i);
        vecFolders.push_back(std::make_shared<const CFolderRef>(
            CFolderRef {"/archive/" + strName, strName, "/" + strName}));
    }
    const std::shared_ptr<const CTypeInfo> types[] = {
        std::make_shared<const CTypeInfo>(CTypeInfo {"JPEG image", "image-jpeg", ""}),
        std::make_shared<const CTypeInfo>(CTypeInfo {"PNG image", "image-png", ""}),
        std::make_shared<const CTypeInfo>(CTypeInfo {"Raw image", "image-x-raw", ""}),
        std::make_shared<const CTypeInfo>(CTypeInfo {"Text", "text-plain", ""})};
    vecRows.reserve(nRows);
    for (size_t i = 0; i < nRows; ++i)
    {
        auto pItem = std::make_unique<CFileItem>();
        pItem->m_pFolder = vecFolders[random() % vecFolders.size()];
        pItem->m_pType = types[random() % 4];
        // The number is not padded and can repeat: 42 gives "IMG_42.JPG", and another row may draw
        // 42 too, so the sort can meet equal names.
        pItem->m_strName = "IMG_" + std::to_string(random() % 100000000) + ".JPG";
        // The shared start "2024-IMG_" is nine characters, so comparing two new names has to reach
        // the tenth to find a difference.
        pItem->m_strNewName = "2024-" + pItem->m_strName;
        pItem->m_nNewNameLength = static_cast<int32_t>(pItem->m_strNewName.size());
        pItem->m_nSize = static_cast<int64_t>(random() % 20000000);
        pItem->m_timeCreated = RandomTime(random);
        pItem->m_timeModified = RandomTime(random);
        // About half the rows have a taken time; the others keep the time a new item starts with.
        pItem->m_bHasTaken = random() % 2;
        if (pItem->m_bHasTaken)
            pItem->m_timeTaken = RandomTime(random);
        vecRows.push_back(std::move(pItem));
    }
    return vecRows;
}

void BM_SortByColumn(benchmark::State& state)
{
    const int nColumn = static_cast<int>(state.range(0));
    const auto& vecRows = Rows(static_cast<size_t>(state.range(1)));
    std::vector<CFileItem*> vecNameOrder;
    vecNameOrder.reserve(vecRows.size());
    // The pointers are borrowed: the cache in Rows owns the items, and sorting only rearranges
    // this vector.
    for (const auto& pItem : vecRows)
        vecNameOrder.push_back(pItem.get());
    CSortState byName;
    SetSortColumn(byName, COL_NAME, true);
    SortItems(byName, vecNameOrder);
    CSortState byColumn;
    SetSortColumn(byColumn, nColumn, true);
    std::vector<CFileItem*> vecRowsNow;
    for (auto _ : state)
    {
        // Each pass must start from name order again, or from the second pass on the sort would be
        // given its own sorted result. The copy is made with the clock stopped, so only SortItems
        // counts.
        state.PauseTiming();
        vecRowsNow = vecNameOrder;
        state.ResumeTiming();
        SortItems(byColumn, vecRowsNow);
        benchmark::DoNotOptimize(vecRowsNow.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}
} // namespace

// Nine columns times two sizes make 18 runs. The order of the lists fixes the meaning of the
// arguments: the column is range(0) and the row count range(1).
BENCHMARK(BM_SortByColumn)
    ->ArgNames({"column", "rows"})
    ->ArgsProduct({{COL_NAME, COL_NEWNAME, COL_SUBDIR, COL_TYPE, COL_SIZE, COL_CREATED,
                    COL_MODIFIED, COL_LENGTH, COL_TAKEN},
                   {100000, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
