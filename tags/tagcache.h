#pragma once

#include "tags/tagreader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A file as the cache knows it: a change to any of these reads it again.
struct CFileIdentity
{
    uint64_t m_nDevice = 0;
    uint64_t m_nInode = 0;
    int64_t m_nSize = 0;
    int64_t m_nModifiedNs = 0;
    bool m_bRegular = true; // follows from the others; not hashed
    bool operator==(const CFileIdentity&) const = default;
};

struct CFileIdentityHash
{
    size_t operator()(const CFileIdentity& id) const
    {
        uint64_t n = id.m_nInode * 0x9E3779B97F4A7C15ull;
        n ^= id.m_nDevice + 0x632BE59BD9B4E019ull + (n << 6) + (n >> 2);
        n ^= static_cast<uint64_t>(id.m_nModifiedNs) + (n << 6) + (n >> 2);
        n ^= static_cast<uint64_t>(id.m_nSize) + (n << 6) + (n >> 2);
        return static_cast<size_t>(n);
    }
};

// Tag values by file identity (so a renamed file keeps its values), bounded in memory:
// over the bound, the least recently used eighth goes. Safe to use from several
// threads; lookups share the lock, and reads of files happen outside it.
class CTagCache
{
public:
    explicit CTagCache(size_t nMaxBytes = size_t(64) << 20);

    // The tags of strPath with at least nSources and vecKeys read; nullptr when the
    // file cannot be found (no identity).
    std::shared_ptr<const CFileTags> Get(const std::string& strPath, unsigned nSources,
                                         const std::vector<std::string>& vecKeys);
    // What is cached of strPath, however much that is; reads nothing. *pLacking, when
    // given, tells whether Get would read (as Has does), from the same look.
    std::shared_ptr<const CFileTags> Peek(const std::string& strPath, unsigned nSources = 0,
                                          const std::vector<std::string>& vecKeys = {},
                                          bool* pLacking = nullptr);
    // True when Get would read nothing.
    bool Has(const std::string& strPath, unsigned nSources,
             const std::vector<std::string>& vecKeys);

    size_t Bytes() const;
    size_t Reads() const; // files read so far (for tests and the status line)

private:
    struct CEntry
    {
        std::shared_ptr<const CFileTags> m_pTags;
        size_t m_nBytes = 0;
        std::atomic<uint64_t> m_nLastUse {0}; // m_nClock when last found or stored
    };
    std::shared_ptr<const CFileTags> Find(const CFileIdentity& identity);
    void Store(const CFileIdentity& identity, std::shared_ptr<const CFileTags> pTags);

    void EvictOldest(); // with the lock held for writing

    mutable std::shared_mutex m_mutex;
    std::atomic<uint64_t> m_nClock {0};
    size_t m_nMaxBytes;
    size_t m_nBytes = 0;
    size_t m_nReads = 0;
    std::unordered_map<CFileIdentity, CEntry, CFileIdentityHash> m_entries;
};

bool FileIdentityOf(const std::string& strPath, CFileIdentity& identity);
// True when tags hold everything asked for.
bool HasTags(const CFileTags& tags, unsigned nSources, const std::vector<std::string>& vecKeys);
