#include "ui/filelist/selectedblocks.h"

#include <algorithm>

std::vector<std::pair<int, int>> SelectedBlocks(const QItemSelection& selection)
{
    std::vector<std::pair<int, int>> vecBlocks;
    vecBlocks.reserve(static_cast<size_t>(selection.size()));
    for (const QItemSelectionRange& range : selection)
        vecBlocks.emplace_back(range.top(), range.bottom());
    // Mostly in order already (one block after Select All, one per batch while a scan
    // selects what it lists).
    if (!std::is_sorted(vecBlocks.begin(), vecBlocks.end()))
        std::sort(vecBlocks.begin(), vecBlocks.end());
    size_t nKept = 0;
    for (const auto& block : vecBlocks)
    {
        if (block.first > block.second)
            continue;
        if (nKept > 0 && block.first <= vecBlocks[nKept - 1].second + 1)
            vecBlocks[nKept - 1].second = std::max(vecBlocks[nKept - 1].second, block.second);
        else
            vecBlocks[nKept++] = block;
    }
    vecBlocks.resize(nKept);
    return vecBlocks;
}
