/*
 * Turns the tag tokens of the criteria into cache requests and hands the values to the naming code
 * as lookups. TagNeedsOf works out what has to be read, and ReadEach fetches it for many files on
 * several threads, for rows or for plain paths. A lookup takes an item and returns a second
 * function that formats one token from that item's tags. The lookups refer to the cache without
 * owning it, so it must outlive them.
 */
#include "workflow/tagvalues.h"

#include "engine/usertext.h"
#include "sysio/chunks.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

CTagNeeds TagNeedsOf(const CRenameCriteria& criteria)
{
    CTagNeeds needs;
    for (const std::string& strName : UsedTagTokens(criteria))
    {
        // A photo's values are read by name, the others by source.
        const unsigned nSources = TagSourcesOf(strName);
        // A token with only the EXIF source leaves m_nSources at 0 and adds a key, which is why
        // Empty() tests both.
        if (nSources & kTagExif)
            needs.m_vecKeys.push_back(strName);
        needs.m_nSources |= nSources & ~kTagExif;
    }
    return needs;
}

RowTagLookup CachedTagLookup(const CRenameCriteria& criteria, CTagCache& cache, bool bRead,
                             std::function<void(std::string&& strPath)> onLacking)
{
    // Worked out once and copied into the lookup, so criteria changed later need a new lookup.
    const CTagNeeds needs = TagNeedsOf(criteria);
    return [needs, &cache, bRead, onLacking](const CFileItem& item) -> TagLookup
    {
        // Folders have no tags of their own.
        if (item.m_bFolder || needs.Empty())
            return {};
        std::string strPath = item.ItemPath();
        bool bLacking = false;
        // Only Peek is given bLacking, so with bRead onLacking is not called.
        std::shared_ptr<const CFileTags> pTags =
            bRead ? cache.Get(strPath, needs.m_nSources, needs.m_vecKeys)
                  : cache.Peek(strPath, needs.m_nSources, needs.m_vecKeys, &bLacking);
        if (bLacking && onLacking)
            onLacking(std::move(strPath));
        if (!pTags)
            return {};
        // The captured shared_ptr keeps the tags alive for as long as the returned function
        // exists.
        return [pTags](const CTagToken& token, std::string& strValue)
        { return FormatTagValue(*pTags, token, strValue); };
    };
}

namespace
{
// Reads pathOf(i) for every i < nCount on up to nThreads threads; store(i, tags) gets
// what was read of each.
template <typename PathOf, typename Store>
size_t ReadEach(const CTagNeeds& needs, size_t nCount, PathOf pathOf, CTagCache& cache,
                unsigned nThreads, const std::function<void(size_t, size_t)>& progress,
                const std::atomic<bool>* pStop, Store store)
{
    // With nothing to read all rows count as done, without a call to progress.
    if (needs.Empty())
        return nCount;
    std::atomic<size_t> nDone {0};
    // 100 files on 4 threads give 4 ranges, 40 files give 2, and fewer than 32 give one.
    const size_t nRanges = std::clamp<size_t>(nCount / 16, 1, std::max(nThreads, 1u));
    RunRanges(nCount, nRanges,
              [&](size_t, size_t nBegin, size_t nEnd)
              {
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      // Tested before each file, so a read already begun is finished and the count
                      // returned can be below nCount.
                      if (pStop && pStop->load(std::memory_order_relaxed))
                          return;
                      // An empty path, as RowPath gives for a folder, is not read but still
                      // counted, so that n can reach nCount.
                      if (const std::string strPath = pathOf(i); !strPath.empty())
                          store(i, cache.Get(strPath, needs.m_nSources, needs.m_vecKeys));
                      // fetch_add gives each thread its own n, so just one of them sees n ==
                      // nCount. For 150 files progress gets 64, 128 and 150, though calls from
                      // different threads may overlap or arrive out of order.
                      const size_t n = nDone.fetch_add(1, std::memory_order_relaxed) + 1;
                      if (progress && (n % 64 == 0 || n == nCount))
                          progress(n, nCount);
                  }
              });
    return nDone.load();
}

std::string RowPath(const CFileItem* pItem)
{
    return pItem->m_bFolder ? std::string() : pItem->ItemPath();
}

void Ignore(size_t, const std::shared_ptr<const CFileTags>&) {}
} // namespace

size_t ReadRowTags(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                   CTagCache& cache, unsigned nThreads,
                   const std::function<void(size_t nDone, size_t nTotal)>& progress,
                   const std::atomic<bool>* pStop)
{
    return ReadEach(
        TagNeedsOf(criteria), rows.size(), [&](size_t i) { return RowPath(rows[i]); }, cache,
        nThreads, progress, pStop, Ignore);
}

RowTagLookup ReadRowTagLookup(const CRenameCriteria& criteria,
                              std::span<const CFileItem* const> rows, CTagCache& cache,
                              unsigned nThreads,
                              const std::function<void(size_t nDone, size_t nTotal)>& progress)
{
    // Each thread fills only its own slots; the map is built afterwards on one thread, as
    // unordered_map allows no concurrent inserts.
    std::vector<std::shared_ptr<const CFileTags>> vecTags(rows.size());
    ReadEach(
        TagNeedsOf(criteria), rows.size(), [&](size_t i) { return RowPath(rows[i]); }, cache,
        nThreads, progress, nullptr,
        [&](size_t i, std::shared_ptr<const CFileTags> pTags) { vecTags[i] = std::move(pTags); });
    // Shared so that copies of the lookup use one map, which is no longer changed once the lookup
    // is returned.
    auto pByRow =
        std::make_shared<std::unordered_map<const CFileItem*, std::shared_ptr<const CFileTags>>>();
    pByRow->reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (vecTags[i])
            pByRow->emplace(rows[i], std::move(vecTags[i]));
    return
        [pByRow, other = CachedTagLookup(criteria, cache, true)](const CFileItem& item) -> TagLookup
    {
        // Found by address, not by path: the items must stay where they are, and a copy of an item
        // goes to the other lookup, as do rows without stored tags.
        const auto it = pByRow->find(&item);
        if (it == pByRow->end())
            return other(item);
        return [pTags = it->second](const CTagToken& token, std::string& strValue)
        { return FormatTagValue(*pTags, token, strValue); };
    };
}

size_t ReadPathTags(const CRenameCriteria& criteria, std::span<const std::string> paths,
                    CTagCache& cache, unsigned nThreads,
                    const std::function<void(size_t nDone, size_t nTotal)>& progress,
                    const std::atomic<bool>* pStop)
{
    return ReadEach(
        TagNeedsOf(criteria), paths.size(), [&](size_t i) { return paths[i]; }, cache, nThreads,
        progress, pStop, Ignore);
}

std::vector<std::string> PathsLackingTags(const CRenameCriteria& criteria,
                                          std::span<const CFileItem* const> rows, CTagCache& cache)
{
    std::vector<std::string> vecPaths;
    const CTagNeeds needs = TagNeedsOf(criteria);
    if (needs.Empty())
        return vecPaths;
    for (const CFileItem* pItem : rows)
    {
        if (pItem->m_bFolder)
            continue;
        std::string strPath = pItem->ItemPath();
        // Only asks the cache and reads no file; a path listed twice in rows is returned twice.
        if (!cache.Has(strPath, needs.m_nSources, needs.m_vecKeys))
            vecPaths.push_back(std::move(strPath));
    }
    return vecPaths;
}

std::string ReadingTagsMessage(size_t nDone, size_t nTotal)
{
    return FillText(UserText("ReadingTagsMessage", "Reading tags: %1 of %2"),
                    {std::to_string(nDone), std::to_string(nTotal)});
}
