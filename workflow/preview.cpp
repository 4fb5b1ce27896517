#include "workflow/preview.h"

#include "engine/regex.h"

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
    preview.m_strPatternError = pass.PatternError();
    preview.m_nPatternErrorOffset = pass.PatternErrorOffset();
    preview.m_vecNewNames.resize(rows.size());
    preview.m_vecInvalid.resize(rows.size());
    const size_t nRanges =
        std::clamp<size_t>(rows.size() / kRowsPerThread, 1, std::max(nThreads, 1u));
    const size_t nPerRange = (rows.size() + nRanges - 1) / nRanges;
    std::vector<CPreviewCounts> vecCounts(nRanges);
    auto nameRange = [&](size_t nRange)
    {
        const size_t nFirst = nRange * nPerRange;
        if (nFirst >= rows.size())
            return;
        const size_t nCount = std::min(nPerRange, rows.size() - nFirst);
        vecCounts[nRange] = pass.Compute(rows.subspan(nFirst, nCount), nFirst,
                                         [&](size_t k, std::string&& strNewName, bool bInvalid)
                                         {
                                             preview.m_vecNewNames[nFirst + k] =
                                                 std::move(strNewName);
                                             preview.m_vecInvalid[nFirst + k] = bInvalid;
                                         });
    };
    std::vector<std::thread> vecThreads;
    for (size_t nRange = 1; nRange < nRanges; ++nRange)
        vecThreads.emplace_back(nameRange, nRange);
    nameRange(0);
    for (std::thread& thread : vecThreads)
        thread.join();
    for (const CPreviewCounts& counts : vecCounts)
    {
        preview.m_nInvalidNames += counts.m_nInvalidNames;
        preview.m_nMatchLimitNames += counts.m_nMatchLimitNames;
    }
    return preview;
}

std::string DescribePatternError(const CRenameCriteria& criteria)
{
    if (criteria.m_strRxMatch.empty())
        return {};
    CRegexError error;
    if (CRegex::Compile(criteria.m_strRxMatch, &error))
        return {};
    return "Regular expression is invalid at offset " + std::to_string(error.m_nOffset) + ": " +
           error.m_strMessage;
}

CPreviewResult PreviewRows(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           std::span<CFileItem* const> rows)
{
    return ComputePreview(criteria, bIgnoreFolderExt, rows);
}
