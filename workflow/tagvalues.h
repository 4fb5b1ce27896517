#pragma once

#include "engine/renamecriteria.h"
#include "filelist/fileitem.h"
#include "filelist/preview.h"
#include "tags/tagcache.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

// What criteria's tokens read: the sources, and the EXIF names and exiv2 keys.
struct CTagNeeds
{
    unsigned m_nSources = 0;
    std::vector<std::string> m_vecKeys;
    bool Empty() const { return m_nSources == 0 && m_vecKeys.empty(); }
};
CTagNeeds TagNeedsOf(const CRenameCriteria& criteria);

// Each row's values from cache. With bRead a row not read yet is read there and then
// (on the caller's thread: the command line's way); without, it has no values until
// ReadRowTags has read it (the window's way, so that typing never waits on a file).
// Without bRead, onLacking (when given) gets the path of each row whose values the cache
// lacks, from the threads naming them.
RowTagLookup CachedTagLookup(const CRenameCriteria& criteria, CTagCache& cache, bool bRead,
                             std::function<void(std::string&& strPath)> onLacking = {});

// Reads into cache what criteria's tokens need of each file row not read yet, on up
// to nThreads threads. progress(nDone, nTotal) is called now and then from those
// threads; stop, once set, ends the read early. Returns the rows read or found read.
size_t ReadRowTags(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                   CTagCache& cache, unsigned nThreads,
                   const std::function<void(size_t nDone, size_t nTotal)>& progress = {},
                   const std::atomic<bool>* pStop = nullptr);

// Reads as ReadRowTags does and names rows from what was read, without looking their
// files up again (the command line's way); a row not among rows is read when named.
RowTagLookup
ReadRowTagLookup(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                 CTagCache& cache, unsigned nThreads,
                 const std::function<void(size_t nDone, size_t nTotal)>& progress = {});

// The same for files given by path.
size_t ReadPathTags(const CRenameCriteria& criteria, std::span<const std::string> paths,
                    CTagCache& cache, unsigned nThreads,
                    const std::function<void(size_t nDone, size_t nTotal)>& progress = {},
                    const std::atomic<bool>* pStop = nullptr);

// The paths of the file rows whose values criteria's tokens need and cache lacks.
std::vector<std::string> PathsLackingTags(const CRenameCriteria& criteria,
                                          std::span<const CFileItem* const> rows, CTagCache& cache);

// "Reading tags: 120 of 2000"
std::string ReadingTagsMessage(size_t nDone, size_t nTotal);
