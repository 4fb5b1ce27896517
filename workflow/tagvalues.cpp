#include "workflow/tagvalues.h"

#include "filelist/chunks.h"

#include <algorithm>

CTagNeeds TagNeedsOf(const CRenameCriteria& criteria)
{
    CTagNeeds needs;
    for (const std::string& strName : UsedTagTokens(criteria))
    {
        const unsigned nSources = TagSourcesOf(strName);
        if (strName.find('.') != std::string::npos && (nSources & kTagExif))
            needs.m_vecKeys.push_back(strName);
        else
            needs.m_nSources |= nSources;
    }
    return needs;
}

RowTagLookup CachedTagLookup(const CRenameCriteria& criteria, CTagCache& cache, bool bRead)
{
    const CTagNeeds needs = TagNeedsOf(criteria);
    return [needs, &cache, bRead](const CFileItem& item) -> TagLookup
    {
        // Folders have no tags of their own.
        if (item.m_bFolder || needs.Empty())
            return {};
        const std::string strPath = item.ItemPath();
        std::shared_ptr<const CFileTags> pTags =
            bRead ? cache.Get(strPath, needs.m_nSources, needs.m_vecKeys) : cache.Peek(strPath);
        if (!pTags)
            return {};
        return [pTags](const CTagToken& token, std::string& strValue)
        { return FormatTagValue(*pTags, token, strValue); };
    };
}

size_t ReadRowTags(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                   CTagCache& cache, unsigned nThreads,
                   const std::function<void(size_t nDone, size_t nTotal)>& progress,
                   const std::atomic<bool>* pStop)
{
    const CTagNeeds needs = TagNeedsOf(criteria);
    if (needs.Empty())
        return rows.size();
    std::atomic<size_t> nDone {0};
    const size_t nRanges = std::clamp<size_t>(rows.size() / 16, 1, std::max(nThreads, 1u));
    RunRanges(rows.size(), nRanges,
              [&](size_t, size_t nBegin, size_t nEnd)
              {
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      if (pStop && pStop->load(std::memory_order_relaxed))
                          return;
                      if (!rows[i]->m_bFolder)
                          cache.Get(rows[i]->ItemPath(), needs.m_nSources, needs.m_vecKeys);
                      const size_t n = nDone.fetch_add(1, std::memory_order_relaxed) + 1;
                      if (progress && (n % 64 == 0 || n == rows.size()))
                          progress(n, rows.size());
                  }
              });
    return nDone.load();
}

size_t RowsLackingTags(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                       CTagCache& cache)
{
    const CTagNeeds needs = TagNeedsOf(criteria);
    if (needs.Empty())
        return 0;
    return static_cast<size_t>(
        std::count_if(rows.begin(), rows.end(),
                      [&](const CFileItem* pItem) {
                          return !pItem->m_bFolder &&
                                 !cache.Has(pItem->ItemPath(), needs.m_nSources, needs.m_vecKeys);
                      }));
}

std::string ReadingTagsMessage(size_t nDone, size_t nTotal)
{
    return "Reading tags: " + std::to_string(nDone) + " of " + std::to_string(nTotal);
}
