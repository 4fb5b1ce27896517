/*
 * Keeps the tags of files in memory under an identity taken from stat, bounded by an estimate of
 * their size. Get reads a file when the cached tags do not cover the request; Peek and Has only
 * look. Find works under the shared lock and Store under the exclusive one, and files are read
 * with no lock held. Results are shared pointers to const tags, so they outlive an eviction.
 */
#include "tags/tagcache.h"

#include "engine/usertext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

bool FileIdentityOf(const std::string& strPath, CFileIdentity& identity)
{
    struct stat st
    {
    };
    if (stat(strPath.c_str(), &st) != 0)
        return false;
    identity.m_nDevice = st.st_dev;
    identity.m_nInode = st.st_ino;
    identity.m_nSize = st.st_size;
    // Widened before multiplying, so the product is 64-bit: 1 s and 5 ns give 1000000005.
    identity.m_nModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.m_bRegular = S_ISREG(st.st_mode);
    return true;
}

bool HasTags(const CFileTags& tags, unsigned nSources, const std::vector<std::string>& vecKeys)
{
    // Every requested bit must be set: asking for 3 when 1 was read gives 1, not 3, and fails. An
    // empty vecKeys asks for no keys and passes.
    if ((tags.m_nSourcesRead & nSources) != nSources)
        return false;
    return std::all_of(vecKeys.begin(), vecKeys.end(),
                       [&](const std::string& strKey)
                       {
                           return std::find(tags.m_vecKeysRead.begin(), tags.m_vecKeysRead.end(),
                                            strKey) != tags.m_vecKeysRead.end();
                       });
}

CTagCache::CTagCache(size_t nMaxBytes) : m_nMaxBytes(nMaxBytes) {}

std::shared_ptr<const CFileTags> CTagCache::Find(const CFileIdentity& identity)
{
    std::shared_lock lock(m_mutex);
    const auto it = m_entries.find(identity);
    if (it == m_entries.end())
        return nullptr;
    // Many readers may stamp entries at once under the shared lock, hence the atomics. Relaxed
    // order is enough, as the stamps only rank entries for eviction.
    it->second.m_nLastUse.store(m_nClock.fetch_add(1, std::memory_order_relaxed),
                                std::memory_order_relaxed);
    return it->second.m_pTags;
}

// The caller holds the exclusive lock and the map is not empty. Of 20 entries 2 go, of 5 entries
// 1.
void CTagCache::EvictOldest()
{
    std::vector<std::pair<uint64_t, const CFileIdentity*>> vecUse;
    vecUse.reserve(m_entries.size());
    for (const auto& [identity, entry] : m_entries)
        vecUse.emplace_back(entry.m_nLastUse.load(std::memory_order_relaxed), &identity);
    // An eighth at a time, so that a cache at its bound sorts once per many stores.
    const size_t nEvict = std::max<size_t>(1, vecUse.size() / 8);
    // Moves the nEvict smallest stamps to the front, in no particular order, without a full sort.
    std::nth_element(vecUse.begin(), vecUse.begin() + static_cast<ptrdiff_t>(nEvict - 1),
                     vecUse.end());
    // vecUse points at keys inside the map, which erase destroys; the copies stay valid.
    std::vector<CFileIdentity> vecGone;
    for (size_t i = 0; i < nEvict; ++i)
        vecGone.push_back(*vecUse[i].second);
    for (const CFileIdentity& identity : vecGone)
    {
        const auto it = m_entries.find(identity);
        m_nBytes -= it->second.m_nBytes;
        m_entries.erase(it);
    }
}

void CTagCache::Store(const CFileIdentity& identity, std::shared_ptr<const CFileTags> pTags)
{
    const size_t nBytes = pTags->Bytes() + sizeof(CEntry) + 2 * sizeof(CFileIdentity);
    std::unique_lock lock(m_mutex);
    ++m_nReads;
    auto [it, bNew] = m_entries.try_emplace(identity);
    // The replaced entry's size comes off first, so m_nBytes stays the sum over the entries.
    if (!bNew)
        m_nBytes -= it->second.m_nBytes;
    it->second.m_pTags = std::move(pTags);
    it->second.m_nBytes = nBytes;
    // Newer than any while the others go, so it stays even when it alone is over the bound.
    it->second.m_nLastUse.store(UINT64_MAX, std::memory_order_relaxed);
    m_nBytes += nBytes;
    while (m_nBytes > m_nMaxBytes && m_entries.size() > 1)
        EvictOldest();
    // A normal stamp replaces the maximum, or this entry would keep ranking as the newest.
    m_entries.find(identity)->second.m_nLastUse.store(
        m_nClock.fetch_add(1, std::memory_order_relaxed), std::memory_order_relaxed);
}

std::shared_ptr<const CFileTags> CTagCache::Get(const std::string& strPath, unsigned nSources,
                                                const std::vector<std::string>& vecKeys)
{
    CFileIdentity identity;
    if (!FileIdentityOf(strPath, identity))
        return nullptr;
    std::shared_ptr<const CFileTags> pTags = Find(identity);
    if (!identity.m_bRegular)
    {
        // A FIFO or a device could block a read for good, and holds no tags.
        if (pTags)
            return pTags;
        auto pNone = std::make_shared<CFileTags>();
        pNone->m_vecErrors.push_back(UserText("CFileTags", "not a regular file"));
        Store(identity, pNone);
        return pNone;
    }
    if (pTags && HasTags(*pTags, nSources, vecKeys))
        return pTags;
    // Another thread may read the same file meanwhile; either result is the same.
    auto pNew = pTags ? std::make_shared<CFileTags>(*pTags) : std::make_shared<CFileTags>();
    // pNew is still private to this thread. Cached tags are copied rather than extended in place,
    // because other callers may be reading them.
    ReadFileTags(strPath, nSources, vecKeys, *pNew);
    Store(identity, pNew);
    return pNew;
}

// Returns cached tags even when they cover only part of the request; *pLacking then tells that Get
// would read the file.
std::shared_ptr<const CFileTags> CTagCache::Peek(const std::string& strPath, unsigned nSources,
                                                 const std::vector<std::string>& vecKeys,
                                                 bool* pLacking)
{
    CFileIdentity identity;
    if (pLacking)
        *pLacking = false;
    if (!FileIdentityOf(strPath, identity))
        return nullptr;
    std::shared_ptr<const CFileTags> pTags = Find(identity);
    if (pLacking && identity.m_bRegular)
        *pLacking = !pTags || !HasTags(*pTags, nSources, vecKeys);
    return pTags;
}

bool CTagCache::Has(const std::string& strPath, unsigned nSources,
                    const std::vector<std::string>& vecKeys)
{
    CFileIdentity identity;
    // True where Get would read nothing: stat failed, or the file is not regular.
    if (!FileIdentityOf(strPath, identity) || !identity.m_bRegular)
        return true;
    const std::shared_ptr<const CFileTags> pTags = Find(identity);
    return pTags && HasTags(*pTags, nSources, vecKeys);
}

size_t CTagCache::Bytes() const
{
    std::shared_lock lock(m_mutex);
    return m_nBytes;
}

size_t CTagCache::Reads() const
{
    std::shared_lock lock(m_mutex);
    return m_nReads;
}
