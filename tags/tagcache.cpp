#include "tags/tagcache.h"

#include <sys/stat.h>

#include <algorithm>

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
    identity.m_nModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.m_bRegular = S_ISREG(st.st_mode);
    return true;
}

bool HasTags(const CFileTags& tags, unsigned nSources, const std::vector<std::string>& vecKeys)
{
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
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(identity);
    if (it == m_entries.end())
        return nullptr;
    m_use.splice(m_use.begin(), m_use, it->second.m_itUse);
    return it->second.m_pTags;
}

void CTagCache::Store(const CFileIdentity& identity, std::shared_ptr<const CFileTags> pTags)
{
    const size_t nBytes = pTags->Bytes() + sizeof(CEntry) + 2 * sizeof(CFileIdentity);
    std::lock_guard lock(m_mutex);
    ++m_nReads;
    auto [it, bNew] = m_entries.try_emplace(identity);
    if (bNew)
    {
        m_use.push_front(identity);
        it->second.m_itUse = m_use.begin();
    }
    else
    {
        m_nBytes -= it->second.m_nBytes;
        m_use.splice(m_use.begin(), m_use, it->second.m_itUse);
    }
    it->second.m_pTags = std::move(pTags);
    it->second.m_nBytes = nBytes;
    m_nBytes += nBytes;
    // The entry just stored stays even when it alone is over the bound.
    while (m_nBytes > m_nMaxBytes && m_use.size() > 1)
    {
        const auto itOld = m_entries.find(m_use.back());
        m_nBytes -= itOld->second.m_nBytes;
        m_entries.erase(itOld);
        m_use.pop_back();
    }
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
        pNone->m_vecErrors.push_back("not a regular file");
        Store(identity, pNone);
        return pNone;
    }
    if (pTags && HasTags(*pTags, nSources, vecKeys))
        return pTags;
    // Another thread may read the same file meanwhile; either result is the same.
    auto pNew = pTags ? std::make_shared<CFileTags>(*pTags) : std::make_shared<CFileTags>();
    ReadFileTags(strPath, nSources, vecKeys, *pNew);
    Store(identity, pNew);
    return pNew;
}

std::shared_ptr<const CFileTags> CTagCache::Peek(const std::string& strPath)
{
    CFileIdentity identity;
    return FileIdentityOf(strPath, identity) ? Find(identity) : nullptr;
}

bool CTagCache::Has(const std::string& strPath, unsigned nSources,
                    const std::vector<std::string>& vecKeys)
{
    CFileIdentity identity;
    if (!FileIdentityOf(strPath, identity) || !identity.m_bRegular)
        return true;
    const std::shared_ptr<const CFileTags> pTags = Find(identity);
    return pTags && HasTags(*pTags, nSources, vecKeys);
}

size_t CTagCache::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_nBytes;
}

size_t CTagCache::Reads() const
{
    std::lock_guard lock(m_mutex);
    return m_nReads;
}
