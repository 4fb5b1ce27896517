#include "ops/renamerun.h"

#include "engine/utf8.h"
#include "ops/fsops.h"
#include "sysio/chunks.h"
#include "sysio/fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_map>

namespace
{

// Whether targets exist, asked of the disk: one lstat each, or, for a folder many
// targets go to, one read of the folder (far cheaper than a call per name).
class CExistence
{
public:
    static constexpr size_t kListFrom = 64;

    // The folder's names as read (nullptr: it could not be read, so ask name by name).
    void Listed(const std::string& strFolder, const CNameSet* pNames, bool bFolding)
    {
        m_mapFolders[strFolder] = {pNames, bFolding};
    }

    bool Exists(const std::string& strFolder, const std::string& strName)
    {
        if (!m_pLast || m_pLast->first != strFolder)
        {
            const auto it = m_mapFolders.find(strFolder);
            m_pLast = it == m_mapFolders.end() ? nullptr : &*it;
        }
        if (m_pLast && m_pLast->second.m_pNames)
        {
            const CFolder& folder = m_pLast->second;
            if (!(folder.m_bFolding ? folder.m_pNames->Contains(LowerText(strName))
                                    : folder.m_pNames->Contains(strName)))
                return false;
        }
        return fsops::Exists(strFolder + strName);
    }

private:
    struct CFolder
    {
        const CNameSet* m_pNames = nullptr;
        bool m_bFolding = false;
    };
    std::unordered_map<std::string, CFolder> m_mapFolders; // nodes stay put
    // Rows come folder by folder: the last one asked for is mostly the one asked again.
    const std::pair<const std::string, CFolder>* m_pLast = nullptr;
};

// The target folders enough jobs may land in that one read beats a call per name.
std::vector<std::string> FoldersToList(const std::vector<CRenameJob>& vecJobs,
                                       const std::vector<unsigned char>& vecInvalid,
                                       const std::string& strTargetFolder)
{
    std::unordered_map<std::string, size_t> mapCounts;
    std::pair<const std::string, size_t>* pLast = nullptr;
    std::vector<std::string> vecFolders;
    for (size_t i = 0; i < vecJobs.size(); ++i)
    {
        const CRenameJob& job = vecJobs[i];
        if (vecInvalid[i] || (strTargetFolder.empty() && job.m_strName == job.m_strNewName))
            continue;
        const std::string& strFolder = strTargetFolder.empty() ? job.m_strFolder : strTargetFolder;
        if (!pLast || pLast->first != strFolder)
            pLast = &*mapCounts.try_emplace(strFolder, 0).first;
        if (++pLast->second == CExistence::kListFrom)
            vecFolders.push_back(strFolder);
    }
    return vecFolders;
}

bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

struct CFolderListings::CListing
{
    dev_t m_nDevice = 0;
    ino_t m_nInode = 0;
    timespec m_timeModified {};
    timespec m_timeChanged {};
    bool m_bTrusted = false; // no change could have slipped in unseen
    bool m_bFolding = false;
    size_t m_nLastPass = 0; // the pass that last asked for it
    CNameSet m_names;
};

CFolderListings::CFolderListings() = default;
CFolderListings::~CFolderListings() = default;

const CNameSet* CFolderListings::Names(const std::string& strFolder, bool bFolding)
{
    struct stat info
    {
    };
    CFd folder(fsops::OpenFolder(strFolder, O_RDONLY | O_NONBLOCK));
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0)
    {
        m_mapListings.erase(strFolder);
        return nullptr;
    }
    std::unique_ptr<CListing>& pListing = m_mapListings[strFolder];
    if (pListing && pListing->m_bTrusted && pListing->m_bFolding == bFolding &&
        pListing->m_nDevice == info.st_dev && pListing->m_nInode == info.st_ino &&
        pListing->m_timeModified == info.st_mtim && pListing->m_timeChanged == info.st_ctim)
    {
        pListing->m_nLastPass = m_nPass;
        return &pListing->m_names;
    }
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    DIR* pDir = ::fdopendir(folder.Get());
    if (pDir)
        folder.Release(); // closedir closes it
    if (!pDir)
    {
        m_mapListings.erase(strFolder);
        return nullptr; // asked name by name then
    }
    auto pNew = std::make_unique<CListing>();
    pNew->m_nDevice = info.st_dev;
    pNew->m_nInode = info.st_ino;
    pNew->m_timeModified = info.st_mtim;
    pNew->m_timeChanged = info.st_ctim;
    pNew->m_bFolding = bFolding;
    pNew->m_nLastPass = m_nPass;
    // A change after the stat above stamps the folder with a later time, unless the
    // folder's time is so recent that the file system's coarse clock could repeat it.
    pNew->m_bTrusted = info.st_mtim.tv_sec + 1 < now.tv_sec && info.st_ctim.tv_sec + 1 < now.tv_sec;
    pNew->m_names.Reserve(pListing ? pListing->m_names.Size() : 0);
    while (const dirent* pEntry = ::readdir(pDir))
    {
        if (bFolding)
            pNew->m_names.Add(LowerText(pEntry->d_name));
        else
            pNew->m_names.Add(pEntry->d_name);
    }
    ::closedir(pDir);
    pNew->m_names.Seal();
    pListing = std::move(pNew);
    return &pListing->m_names;
}

void CFolderListings::EndPass()
{
    // A pass with nothing to look up (the names typed away again) keeps them all.
    ++m_nPass;
    std::erase_if(m_mapListings, [&](const auto& entry)
                  { return entry.second->m_nLastPass + kKeptPasses < m_nPass; });
}

size_t CFolderListings::FolderCount() const
{
    return m_mapListings.size();
}

std::vector<ETargetStatus> ComputeTargetStatuses(const std::vector<CRenameRow>& vecRows,
                                                 const std::string& strNewLocation,
                                                 const CaseFoldingFn& isCaseFolding,
                                                 CFolderListings* pListings)
{
    std::vector<unsigned char> vecInvalid(vecRows.size());
    for (size_t i = 0; i < vecRows.size(); ++i)
        vecInvalid[i] = vecRows[i].m_bInvalid;
    return ComputeTargetStatuses(MakeRenameJobs(vecRows), vecInvalid, strNewLocation, isCaseFolding,
                                 pListings);
}

std::vector<ETargetStatus> ComputeTargetStatuses(const std::vector<CRenameJob>& vecJobs,
                                                 const std::vector<unsigned char>& vecInvalid,
                                                 const std::string& strNewLocation,
                                                 const CaseFoldingFn& isCaseFolding,
                                                 CFolderListings* pListings)
{
    CFolderListings ownListings;
    CFolderListings& listings = pListings ? *pListings : ownListings;
    const std::string strTargetFolder = FolderWithSlash(strNewLocation);

    // The folders are read while the plan is made: each costs about as much as the plan.
    const std::vector<std::string> vecToList = FoldersToList(vecJobs, vecInvalid, strTargetFolder);
    std::vector<unsigned char> vecFolding(vecToList.size());
    for (size_t i = 0; i < vecToList.size(); ++i)
        vecFolding[i] = isCaseFolding && isCaseFolding(vecToList[i]);
    std::vector<const CNameSet*> vecNames(vecToList.size());
    auto readFolders = [&]
    {
        for (size_t i = 0; i < vecToList.size(); ++i)
            vecNames[i] = listings.Names(vecToList[i], vecFolding[i]);
    };
    CRenamePlan plan;
    RunChunks(vecToList.empty() ? 1 : 2,
              [&](size_t nChunk)
              {
                  if (nChunk == 0)
                      plan = MakeRenamePlan(vecJobs, strTargetFolder, isCaseFolding);
                  else
                      readFolders();
              });

    CExistence existence;
    for (size_t i = 0; i < vecToList.size(); ++i)
        existence.Listed(vecToList[i], vecNames[i], vecFolding[i]);
    std::vector<ETargetStatus> vecStatus(vecJobs.size(), ETargetStatus::New);
    for (size_t i = 0; i < vecJobs.size(); ++i)
    {
        const CRenameJob& job = vecJobs[i];
        const std::string& strFolder = strTargetFolder.empty() ? job.m_strFolder : strTargetFolder;
        if (vecInvalid[i])
            vecStatus[i] = ETargetStatus::Invalid;
        else if (plan.m_vecConflict[i])
            vecStatus[i] = ETargetStatus::Conflict;
        else if (job.m_strName == job.m_strNewName &&
                 (strFolder == job.m_strFolder ||
                  (!plan.m_vecTargetOutside[i] &&
                   fsops::IsSameEntry(job.m_strFolder + job.m_strName,
                                      strFolder + job.m_strNewName))))
            vecStatus[i] = ETargetStatus::Same;
        else if (plan.m_vecTargetOutside[i] && existence.Exists(strFolder, job.m_strNewName) &&
                 !fsops::IsSameEntry(job.m_strFolder + job.m_strName, strFolder + job.m_strNewName))
            vecStatus[i] = ETargetStatus::Exists;
    }
    listings.EndPass();
    return vecStatus;
}
