/*
 * Computes the new names of a selection with one CPreviewPass shared by the naming threads. Both
 * entry points first prepare the pass on the calling thread, with its tags and the per-folder
 * numbering over all rows, then let NameRanges split the rows into contiguous ranges. Results
 * leave through a store callback: PreviewSelection collects them in vectors indexed like the rows,
 * PreviewRows writes them into the rows. DescribePatternError stands apart and compiles the
 * pattern only to word its error.
 */
#include "workflow/preview.h"

#include "engine/regex.h"
#include "engine/usertext.h"
#include "sysio/chunks.h"

#include <algorithm>

namespace
{
// Below this a thread costs more than it saves.
constexpr size_t kRowsPerThread = 2048;

// Names the rows over contiguous ranges on up to nThreads threads; store(i, name,
// invalid) gets row i's, each i from one thread only.
template <typename Store>
CPreviewCounts NameRanges(const CPreviewPass& pass, std::span<const CFileItem* const> rows,
                          unsigned nThreads, Store store)
{
    // 5000 rows give 2 ranges when nThreads is 2 or more; fewer than 4096 give one. The inner max
    // turns nThreads 0 into 1, as std::clamp needs an upper bound not below the lower one.
    const size_t nRanges =
        std::clamp<size_t>(rows.size() / kRowsPerThread, 1, std::max(nThreads, 1u));
    // One slot per range lets the threads count without a lock; the slots are summed after
    // RunRanges.
    std::vector<CPreviewCounts> vecCounts(nRanges);
    RunRanges(rows.size(), nRanges,
              [&](size_t nRange, size_t nBegin, size_t nEnd)
              {
                  if (nBegin == nEnd)
                      return;
                  // Compute reports k from the start of its subspan, so nBegin is added back: k 3
                  // in a range starting at 2500 is row 2503.
                  vecCounts[nRange] =
                      pass.Compute(rows.subspan(nBegin, nEnd - nBegin), nBegin,
                                   [&](size_t k, std::string&& strNewName, bool bInvalid)
                                   { store(nBegin + k, std::move(strNewName), bInvalid); });
              });
    CPreviewCounts total;
    for (const CPreviewCounts& counts : vecCounts)
    {
        total.m_nInvalidNames += counts.m_nInvalidNames;
        total.m_nMatchLimitNames += counts.m_nMatchLimitNames;
    }
    return total;
}
} // namespace

CSelectionPreview PreviewSelection(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                                   std::span<const CFileItem* const> rows, unsigned nThreads,
                                   const PreviewClock& clock, const RowTagLookup& tags)
{
    CPreviewPass pass(criteria, bIgnoreFolderExt, clock);
    pass.NumberPerFolder(rows);
    CSelectionPreview preview;
    if (pass.UsesTags())
    {
        preview.m_vecMissingTags.resize(rows.size());
        pass.SetTags(tags, [&preview](size_t i, std::string&& strMissing)
                     { preview.m_vecMissingTags[i] = std::move(strMissing); });
    }
    preview.m_bPatternInvalid = pass.PatternInvalid();
    preview.m_strPatternError = pass.PatternError();
    preview.m_nPatternErrorOffset = pass.PatternErrorOffset();
    preview.m_vecNewNames.resize(rows.size());
    // One byte per row: a vector of bool packs its flags into shared words, so threads writing
    // neighbouring rows would race.
    preview.m_vecInvalid.resize(rows.size());
    const CPreviewCounts counts = NameRanges(pass, rows, nThreads,
                                             [&](size_t i, std::string&& strNewName, bool bInvalid)
                                             {
                                                 preview.m_vecNewNames[i] = std::move(strNewName);
                                                 preview.m_vecInvalid[i] = bInvalid;
                                             });
    preview.m_nInvalidNames = counts.m_nInvalidNames;
    preview.m_nMatchLimitNames = counts.m_nMatchLimitNames;
    return preview;
}

std::string DescribePatternError(const CRenameCriteria& criteria)
{
    if (criteria.m_strRxMatch.empty())
        return {};
    CRegexError error;
    if (CRegex::Compile(criteria.m_strRxMatch, &error))
        return {};
    return FillText(
        UserText("DescribePatternError", "Regular expression is invalid at offset %1: %2"),
        {std::to_string(error.m_nOffset), error.m_strMessage});
}

CPreviewResult PreviewRows(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           std::span<CFileItem* const> rows, const RowTagLookup& tags)
{
    CPreviewPass pass(criteria, bIgnoreFolderExt);
    pass.SetTags(tags);
    pass.NumberPerFolder({rows.data(), rows.size()});
    CPreviewResult result;
    result.m_bPatternInvalid = pass.PatternInvalid();
    result.m_strPatternError = pass.PatternError();
    result.m_nPatternErrorOffset = pass.PatternErrorOffset();
    // The store writes into the items from the naming threads, so no item may be listed twice in
    // rows.
    const CPreviewCounts counts =
        NameRanges(pass, {rows.data(), rows.size()}, ChunkCount(rows.size(), kRowsPerThread, 8),
                   [&](size_t i, std::string&& strNewName, bool bInvalid)
                   { StoreNewName(*rows[i], std::move(strNewName), bInvalid); });
    result.m_nInvalidNames = counts.m_nInvalidNames;
    result.m_nMatchLimitNames = counts.m_nMatchLimitNames;
    return result;
}
