#include "workflow/preview.h"

#include <algorithm>
#include <thread>

namespace
{
// Below this a thread costs more than it saves.
constexpr size_t kRowsPerThread = 2048;
} // namespace

CSelectionPreview PreviewSelection(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                                   std::span<const CFileItem* const> rows, unsigned nThreads,
                                   const PreviewClock& clock)
{
    const CPreviewPass pass(criteria, bIgnoreFolderExt, clock);
    CSelectionPreview preview;
    preview.m_bPatternInvalid = pass.PatternInvalid();
    preview.m_vecNewNames.resize(rows.size());
    const size_t nRanges =
        std::clamp<size_t>(rows.size() / kRowsPerThread, 1, std::max(nThreads, 1u));
    const size_t nPerRange = (rows.size() + nRanges - 1) / nRanges;
    std::vector<size_t> vecInvalid(nRanges, 0);
    auto nameRange = [&](size_t nRange)
    {
        const size_t nFirst = nRange * nPerRange;
        if (nFirst >= rows.size())
            return;
        const size_t nCount = std::min(nPerRange, rows.size() - nFirst);
        vecInvalid[nRange] =
            pass.Compute(rows.subspan(nFirst, nCount), nFirst,
                         [&](size_t k, std::string&& strNewName)
                         { preview.m_vecNewNames[nFirst + k] = std::move(strNewName); });
    };
    std::vector<std::thread> vecThreads;
    for (size_t nRange = 1; nRange < nRanges; ++nRange)
        vecThreads.emplace_back(nameRange, nRange);
    nameRange(0);
    for (std::thread& thread : vecThreads)
        thread.join();
    for (size_t nInvalid : vecInvalid)
        preview.m_nInvalidNames += nInvalid;
    return preview;
}

CPreviewResult PreviewRows(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           std::span<CFileItem* const> rows)
{
    return ComputePreview(criteria, bIgnoreFolderExt, rows);
}
