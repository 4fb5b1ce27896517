#include "ops/renamerun.h"

#include "engine/namerules.h"
#include "engine/utf8.h"
#include "ops/fsops.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace
{

std::string WithSlash(std::string strPath)
{
    if (!strPath.empty() && strPath.back() != '/')
        strPath += '/';
    return strPath;
}

// The host's wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    explicit CWaitCursor(IRenameHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~CWaitCursor() { m_host.EndWaitCursor(); }

private:
    IRenameHost& m_host;
};

} // namespace

std::string FormatRenameSummary(int nProcessed, int nSucceeded, int nFailed, const char* pszDone)
{
    char szText[200];
    if (nProcessed == nSucceeded)
        std::snprintf(szText, sizeof szText, "%d Entries successfully %s.", nSucceeded, pszDone);
    else
        std::snprintf(szText, sizeof szText,
                      "%d Entries processed, %d entries %s. %d entries required no changes.",
                      nProcessed, nSucceeded, pszDone, nProcessed - nSucceeded);
    std::string strText = szText;
    if (nFailed > 0)
    {
        strText += ' ';
        strText += std::to_string(nFailed);
        strText += " failed.";
    }
    return strText;
}

std::vector<CRenameJob> MakeRenameJobs(const std::vector<CRenameRow>& vecRows)
{
    std::vector<CRenameJob> vecJobs;
    vecJobs.reserve(vecRows.size());
    for (const CRenameRow& row : vecRows)
        vecJobs.push_back({row.m_nIndex, WithSlash(row.m_strFolder), row.m_strName,
                           row.m_strNewName, row.m_bFolder});
    return vecJobs;
}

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
    if (::stat(strFolder.c_str(), &info) != 0)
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
    DIR* pDir = ::opendir(strFolder.c_str());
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
    const std::string strTargetFolder = WithSlash(strNewLocation);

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
    std::jthread reader;
    if (!vecToList.empty())
    {
        try
        {
            reader = std::jthread(readFolders);
        }
        catch (const std::system_error&)
        {
            readFolders();
        }
    }
    const CRenamePlan plan = MakeRenamePlan(vecJobs, strTargetFolder, isCaseFolding);
    if (reader.joinable())
        reader.join();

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
        else if (strFolder == job.m_strFolder && job.m_strName == job.m_strNewName)
            vecStatus[i] = ETargetStatus::Same;
        else if (plan.m_vecTargetOutside[i] && existence.Exists(strFolder, job.m_strNewName) &&
                 !fsops::IsSameEntry(job.m_strFolder + job.m_strName, strFolder + job.m_strNewName))
            vecStatus[i] = ETargetStatus::Exists;
    }
    listings.EndPass();
    return vecStatus;
}

bool CRenameRun::ConfirmRename(int nCount)
{
    if (!m_options.m_bWarningMessage)
        return false;
    const CDialogAnswer answer = m_host.ShowRenameWarning(
        "You are about to rename " + std::to_string(nCount) + " files and/or folders!");
    if (!answer.m_bOk)
        return true;
    m_options.m_bWarningMessage = answer.m_bShowAgain;
    return false;
}

namespace
{

// The folders a run changes: each job's own, or the New Location for copies.
std::vector<std::string> FoldersOfRun(const std::vector<CRenameJob>& vecJobs,
                                      const std::string& strTargetFolder)
{
    if (!strTargetFolder.empty())
        return {strTargetFolder};
    std::vector<std::string> vecFolders;
    std::unordered_set<std::string> setSeen;
    for (const CRenameJob& job : vecJobs)
        if ((vecFolders.empty() || vecFolders.back() != job.m_strFolder) &&
            setSeen.insert(job.m_strFolder).second)
            vecFolders.push_back(job.m_strFolder);
    return vecFolders;
}

// One run's file operations in the plan's order.
class CRunner
{
public:
    CRunner(IRenameHost& host, CUndoJournal& journal, const CRenameOptions& options,
            const std::vector<CRenameJob>& vecJobs, const CRenamePlan& plan,
            const std::string& strTargetFolder)
        : m_host(host), m_journal(journal), m_options(options), m_vecJobs(vecJobs), m_plan(plan),
          m_strTargetFolder(strTargetFolder), m_vecTemp(vecJobs.size())
    {
    }

    // False when a prompt was answered No.
    bool Run(CRenameResult& result)
    {
        for (const CPlanStep& step : m_plan.m_vecSteps)
        {
            const size_t nJob = step.m_nJob;
            const CRenameJob& job = m_vecJobs[nJob];
            const std::string strFolder = CurrentFolder(job.m_strFolder);
            const std::string strOld = strFolder + job.m_strName;
            const std::string strNew =
                (m_strTargetFolder.empty() ? strFolder : m_strTargetFolder) + job.m_strNewName;
            int nError = 0;
            switch (step.m_nKind)
            {
            case EStepKind::ToTemporary:
                m_cycle = CCycle();
                m_cycle.m_nStart = nJob;
                nError = MoveToTemporary(strOld, strFolder, m_vecTemp[nJob]);
                if (nError == 0)
                {
                    m_cycle.m_vecMoves.push_back({nJob, strOld, m_vecTemp[nJob]});
                    continue;
                }
                m_cycle.m_nError = nError;
                m_cycle.m_nFailedJob = nJob;
                break;
            case EStepKind::FromTemporary:
                if (m_cycle.m_nError != 0)
                {
                    // The cycle stands as it was before the run; its first job fails with it.
                    if (m_cycle.m_nFailedJob != nJob)
                        Skipped(job, strOld, strNew, m_cycle.m_nError, result);
                    m_cycle = {};
                    continue;
                }
                nError = JournalledMove(m_vecTemp[nJob], strNew, false);
                if (nError == 0)
                    m_vecTemp[nJob].clear();
                break;
            case EStepKind::Move:
                if (m_cycle.m_nError != 0)
                {
                    Skipped(job, strOld, strNew, m_cycle.m_nError, result);
                    continue;
                }
                if (strOld == strNew)
                {
                    ++result.m_nProcessed;
                    continue;
                }
                nError = MoveOrCopy(nJob, strOld, strNew, strFolder);
                if (nError == 0 && m_cycle.InCycle())
                    m_cycle.m_vecMoves.push_back({nJob, strOld, strNew});
                break;
            }

            std::string strNote;
            if (nError != 0 && m_cycle.InCycle() && m_cycle.m_nError == 0)
            {
                m_cycle.m_nError = nError;
                m_cycle.m_nFailedJob = nJob;
                strNote = RollBackCycle(nError, result);
            }
            if (step.m_nKind == EStepKind::FromTemporary)
                m_cycle = {};

            m_host.OnJobDone(job.m_nIndex, strOld, strNew, nError);
            if (nError == 0)
            {
                Succeeded(job, result);
                continue;
            }
            ++result.m_nFailed;
            if (!AskIgnore(strOld, strNew, nError, strNote))
            {
                RestoreTemporaries();
                return false;
            }
        }
        return true;
    }

private:
    // Where an entry's folder is now, with every folder moved so far by its new name.
    std::string CurrentFolder(const std::string& strFolder)
    {
        if (m_mapMovedFolders.empty())
            return strFolder;
        const auto it = m_mapCurrent.find(strFolder);
        if (it != m_mapCurrent.end())
            return it->second;
        std::string strCurrent = strFolder;
        const size_t nSlash =
            strFolder.size() >= 2 ? strFolder.rfind('/', strFolder.size() - 2) : std::string::npos;
        if (nSlash != std::string::npos)
        {
            const auto itMoved = m_mapMovedFolders.find(strFolder);
            strCurrent = CurrentFolder(strFolder.substr(0, nSlash + 1)) +
                         (itMoved != m_mapMovedFolders.end()
                              ? itMoved->second
                              : strFolder.substr(nSlash + 1, strFolder.size() - nSlash - 2)) +
                         "/";
        }
        m_mapCurrent.emplace(strFolder, strCurrent);
        return strCurrent;
    }

    // An abort in the middle of a cycle: the entries waiting under a temporary name get
    // their old names back, so an abort without reversal leaves no hidden file behind.
    void RestoreTemporaries()
    {
        for (size_t nJob = 0; nJob < m_vecTemp.size(); ++nJob)
            if (!m_vecTemp[nJob].empty())
            {
                const CRenameJob& job = m_vecJobs[nJob];
                JournalledMove(m_vecTemp[nJob], CurrentFolder(job.m_strFolder) + job.m_strName,
                               false, true);
                m_vecTemp[nJob].clear();
            }
    }

    // A job of a cycle that failed: it was never tried, or it was moved back.
    void Skipped(const CRenameJob& job, const std::string& strOld, const std::string& strNew,
                 int nError, CRenameResult& result)
    {
        ++result.m_nFailed;
        m_host.OnJobDone(job.m_nIndex, strOld, strNew, nError);
    }

    // A step of a cycle failed: the steps of the cycle done so far are moved back, last
    // first, so no entry is left under a temporary name or under the name of another.
    // What could not be moved back is named, for the prompt.
    std::string RollBackCycle(int nError, CRenameResult& result)
    {
        std::string strNote;
        for (size_t k = m_cycle.m_vecMoves.size(); k-- > 0;)
        {
            const CCycleMove& move = m_cycle.m_vecMoves[k];
            const CRenameJob& job = m_vecJobs[move.m_nJob];
            const int nBack = JournalledMove(move.m_strTo, move.m_strFrom, false, true);
            if (nBack != 0)
            {
                strNote += "\nEntry '" + move.m_strTo + "' could not be moved back to '" +
                           move.m_strFrom + "': " + fsops::FormatSystemError(nBack) + ".";
                continue;
            }
            if (k == 0)
            {
                m_vecTemp[move.m_nJob].clear();
                continue;
            }
            --result.m_nSucceeded;
            --result.m_nProcessed;
            m_host.SetItemName(job.m_nIndex, job.m_strName);
            if (job.m_bFolder)
            {
                m_mapMovedFolders.erase(job.m_strFolder + job.m_strName + "/");
                m_mapCurrent.clear();
            }
            Skipped(job, move.m_strFrom, move.m_strTo, nError, result);
        }
        m_cycle.m_vecMoves.clear();
        return strNote;
    }

    void Succeeded(const CRenameJob& job, CRenameResult& result)
    {
        ++result.m_nSucceeded;
        ++result.m_nProcessed;
        if (result.m_nProcessed % 10 == 0)
            m_host.SetStatusMessage("Processed " + std::to_string(result.m_nProcessed) +
                                    " files...");
        if (!m_strTargetFolder.empty())
            return;
        m_host.SetItemName(job.m_nIndex, job.m_strNewName);
        if (job.m_bFolder)
        {
            result.m_bFolderMoved = true;
            m_mapMovedFolders[job.m_strFolder + job.m_strName + "/"] = job.m_strNewName;
            m_mapCurrent.clear();
        }
    }

    // One real move of the run, journalled once it happened. bBack: an entry goes back from
    // a temporary name to its own; that happens even when the host cannot record it, as
    // an undo finds such an entry back already.
    int JournalledMove(const std::string& strFrom, const std::string& strTo, bool bReplace,
                       bool bBack = false)
    {
        CUndoEntry entry {strFrom, strTo, fsops::ReadIdentity(strFrom)};
        const int nRefused = m_host.OnBeforeJournalledMove(entry);
        if (nRefused != 0 && !bBack)
            return nRefused;
        const int nError = bReplace ? fsops::MoveReplacingFile(strFrom, strTo)
                                    : fsops::MoveNoReplace(strFrom, strTo);
        if (nRefused != 0)
            return nError;
        m_host.OnMoveDone(strFrom, strTo, nError == 0);
        if (nError == 0)
            m_journal.Append(std::move(entry.m_strOldPath), std::move(entry.m_strNewPath),
                             entry.m_identity);
        return nError;
    }

    int MoveToTemporary(const std::string& strFrom, const std::string& strFolder,
                        std::string& strTemp)
    {
        int nError = EEXIST;
        for (int nTry = 0; nTry < 100 && nError == EEXIST; ++nTry)
        {
            strTemp = fsops::TempNameIn(strFolder);
            if (!m_plan.m_setTargets.count(strTemp))
                nError = JournalledMove(strFrom, strTemp, false);
        }
        if (nError != 0)
            strTemp.clear();
        return nError;
    }

    // The second half of a move through a temporary name; when it fails the entry goes
    // back to its old name, so a failed job is left as it was.
    int FromTemporary(std::string& strTemp, const std::string& strOld, const std::string& strNew)
    {
        const int nError = JournalledMove(strTemp, strNew, false);
        if (nError != 0)
            JournalledMove(strTemp, strOld, false, true);
        strTemp.clear();
        return nError;
    }

    int MoveOrCopy(size_t nJob, const std::string& strOld, const std::string& strNew,
                   const std::string& strFolder)
    {
        const CRenameJob& job = m_vecJobs[nJob];
        const bool bCopy = !m_strTargetFolder.empty();
        // Overwrite replaces only what is no entry of the run, in the same step as the move
        // or copy (a failed step keeps the target), and never the entry itself under
        // another spelling.
        const bool bReplace =
            !job.m_bFolder && m_options.m_bOverwrite && m_plan.m_vecTargetOutside[nJob] &&
            (bCopy || CompareNoCase(strOld, strNew) != 0) && !fsops::IsSameEntry(strOld, strNew);
        if (bCopy)
        {
            int nError = m_host.OnBeforeMove(strOld, strNew);
            if (nError == 0)
            {
                nError = fsops::CopyInto(strOld, strNew, bReplace);
                m_host.OnMoveDone(strOld, strNew, nError == 0);
            }
            return nError;
        }
        const int nError = JournalledMove(strOld, strNew, bReplace);
        if (nError != EEXIST || !fsops::IsSameEntry(strOld, strNew))
            return nError;
        // The target is the entry itself: a case change on a case-folding file system, or
        // a hard link of the file. Through a temporary name; both moves are journalled.
        std::string strTemp;
        if (const int nStep = MoveToTemporary(strOld, strFolder, strTemp))
            return nStep;
        return FromTemporary(strTemp, strOld, strNew);
    }

    bool AskIgnore(const std::string& strOld, const std::string& strNew, int nError,
                   const std::string& strNote)
    {
        std::string strPrompt = "Item '" + strOld + "' could not be renamed.";
        if (fsops::IsAlreadyExists(nError))
            strPrompt += "\nTarget item '" + strNew + "' already exists.";
        else
            strPrompt += "\nError Code: " + fsops::FormatSystemError(nError);
        strPrompt += strNote;
        strPrompt += "\nIgnore this error and continue processing?";
        return m_host.AskIgnoreError(strPrompt);
    }

    IRenameHost& m_host;
    CUndoJournal& m_journal;
    const CRenameOptions& m_options;
    const std::vector<CRenameJob>& m_vecJobs;
    const CRenamePlan& m_plan;
    const std::string& m_strTargetFolder;
    std::vector<std::string> m_vecTemp; // per job: its temporary name between two halves
    struct CCycleMove
    {
        size_t m_nJob;
        std::string m_strFrom;
        std::string m_strTo;
    };
    // The cycle under way: from its move to a temporary name to the move from it.
    struct CCycle
    {
        size_t m_nStart = SIZE_MAX;
        std::vector<CCycleMove> m_vecMoves; // done so far, in order
        int m_nError = 0;                   // a step failed: the rest of the cycle is skipped
        size_t m_nFailedJob = SIZE_MAX;
        bool InCycle() const { return m_nStart != SIZE_MAX; }
    };
    CCycle m_cycle;
    std::unordered_map<std::string, std::string> m_mapMovedFolders; // old path + "/" -> new name
    std::unordered_map<std::string, std::string> m_mapCurrent;
};

} // namespace

CRenameResult CRenameRun::OnRename(const std::vector<CRenameRow>& vecRows,
                                   const std::string& strNewLocation)
{
    CRenameResult result;

    if (!strNewLocation.empty() && !fsops::Exists(strNewLocation))
    {
        m_host.ShowExclamation(strNewLocation +
                               " is not a valid Folder - please correct or clear.");
        m_host.SetStatusMessage("New Location is invalid. Please correct or clear.");
        m_host.FocusNewLocation();
        result.m_nEnd = ERenameEnd::InvalidLocation;
        return result;
    }
    m_host.SetStatusMessage("");

    // The message names what the target refuses: a copy goes into the New Location, a
    // rename stays in each row's folder.
    bool bInvalid = false;
    ENameRules rules = ENameRules::Posix;
    for (const CRenameRow& row : vecRows)
    {
        if (row.m_bInvalid && rules != ENameRules::FatLike)
        {
            bInvalid = true;
            rules = NameRulesOfFolder(strNewLocation.empty() ? row.m_strFolder : strNewLocation);
        }
    }
    if (bInvalid)
    {
        m_host.ShowExclamation(InvalidNamesMessage(rules));
        result.m_nEnd = ERenameEnd::InvalidName;
        return result;
    }

    // Clashes are refused with the invalid names, before the warning: it never asks about
    // a run that cannot happen.
    const std::string strTargetFolder = WithSlash(strNewLocation);
    const std::vector<CRenameJob> vecJobs = MakeRenameJobs(vecRows);
    const CRenamePlan plan = MakeRenamePlan(vecJobs, strTargetFolder, m_isCaseFolding);
    if (!plan.m_vecClashes.empty())
    {
        // Refused before the journal is cleared: nothing moved, so the last run stays undoable.
        m_host.ShowExclamation(DescribeClashes(plan, vecJobs));
        m_host.SetStatusMessage("Rename Operation Cancelled");
        result.m_nEnd = ERenameEnd::Conflict;
        return result;
    }

    if (ConfirmRename(static_cast<int>(vecRows.size())))
    {
        m_host.SetStatusMessage("Rename Operation Cancelled");
        result.m_nEnd = ERenameEnd::Cancelled;
        return result;
    }

    CWaitCursor wait(m_host);
    CFolderLocks locks;
    if (!locks.Lock(FoldersOfRun(vecJobs, strTargetFolder),
                    [&](const std::string& strFolder) { return m_host.WaitForFolder(strFolder); }))
    {
        m_host.SetStatusMessage("Rename Operation Cancelled");
        result.m_nEnd = ERenameEnd::Busy;
        return result;
    }

    m_journal.Clear();
    if (vecRows.empty())
        return result;

    m_host.SetStatusMessage("Generating list of files for processing...");
    m_host.SetStatusMessage("Renaming Files and Folders...Please Wait...");

    CRunner runner(m_host, m_journal, m_options, vecJobs, plan, strTargetFolder);
    if (!runner.Run(result))
    {
        result.m_nEnd = ERenameEnd::Aborted;
        if (!m_journal.IsEmpty() &&
            m_host.AskReverse(
                "Would you like to reverse all the entries which were successfully renamed?"))
        {
            result.m_reversal = Undo(false);
            result.m_bReversed = true;
        }
        return result;
    }

    result.m_nEnd = ERenameEnd::Completed;
    result.m_strSummary =
        FormatRenameSummary(result.m_nProcessed, result.m_nSucceeded, result.m_nFailed);
    m_host.SetStatusMessage(result.m_strSummary);
    if (m_options.m_bConfirmationMessage)
        m_options.m_bConfirmationMessage =
            m_host.ShowRenameComplete(result.m_strSummary).m_bShowAgain;
    if (result.m_bFolderMoved && m_options.m_bRecursive)
        m_host.RefreshFileList();
    return result;
}

std::string CUndoFailure::Reason() const
{
    switch (m_nOutcome)
    {
    case EUndoOutcome::SourceMissing: return "it no longer exists";
    case EUndoOutcome::NotTheEntry: return "another entry holds that name now";
    case EUndoOutcome::RolledBack:
        return "its cycle could not be completed, so it was left where it stood";
    case EUndoOutcome::Reversed: return "";
    case EUndoOutcome::Failed: break;
    }
    if (fsops::IsAlreadyExists(m_nError))
        return "its old name is taken";
    return fsops::FormatSystemError(m_nError);
}

std::string CUndoResult::Message() const
{
    if (m_bBusy)
        return "Another rename is running; nothing was moved back.";
    if (IsComplete())
        return "Previous changes successfully reversed.";
    char szText[160];
    std::snprintf(szText, sizeof szText, "%d of %d changes reversed; %d could not be moved back.",
                  m_nReversed, m_nTotal, m_nTotal - m_nReversed);
    std::string strText = szText;
    // The first failure that is not only the consequence of another.
    const auto itFirst = std::find_if(m_vecFailures.begin(), m_vecFailures.end(),
                                      [](const CUndoFailure& failure)
                                      { return failure.m_nOutcome != EUndoOutcome::RolledBack; });
    if (!m_vecFailures.empty())
    {
        const CUndoFailure& first =
            itFirst != m_vecFailures.end() ? *itFirst : m_vecFailures.front();
        strText += "\nItem '" + first.m_entry.m_strNewPath + "' could not be moved back to '" +
                   first.m_entry.m_strOldPath + "': " + first.Reason() + ".";
    }
    constexpr size_t kNamed = 5;
    for (size_t i = 0; i < m_vecStood.size() && i < kNamed; ++i)
        strText += (i ? ", '" : "\nLeft as they stood, as their cycle could not be completed: '") +
                   m_vecStood[i] + "'";
    if (m_vecStood.size() > kNamed)
        strText += " and " + std::to_string(m_vecStood.size() - kNamed) + " more";
    if (!m_vecStood.empty())
        strText += ".";
    return strText;
}

namespace
{

std::string FolderOfPath(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

std::vector<std::string> FoldersOfUndo(const std::vector<CUndoEntry>& vecEntries)
{
    std::vector<std::string> vecFolders;
    std::unordered_set<std::string> setSeen;
    for (const CUndoEntry& entry : vecEntries)
        for (const std::string* pPath : {&entry.m_strOldPath, &entry.m_strNewPath})
            if (std::string strFolder = FolderOfPath(*pPath); setSeen.insert(strFolder).second)
                vecFolders.push_back(std::move(strFolder));
    return vecFolders;
}

bool IsTemporaryPath(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return std::string_view(strPath)
        .substr(nSlash == std::string::npos ? 0 : nSlash + 1)
        .starts_with(fsops::kTempPrefix);
}

// The journal cut into what is reversed as one, as [begin, end) ranges in journal order:
// a move to a temporary name with everything up to the move from it (a cycle of the run,
// or its reversal), or a single move. A range left open (a run killed inside a cycle)
// reaches the end.
std::vector<std::pair<size_t, size_t>> UndoGroups(const std::vector<CUndoEntry>& vecEntries)
{
    std::vector<std::pair<size_t, size_t>> vecGroups;
    std::unordered_map<std::string, int> mapOpen; // temporaries that hold an entry
    size_t nStart = 0;
    for (size_t i = 0; i < vecEntries.size(); ++i)
    {
        if (mapOpen.empty())
            nStart = i;
        const CUndoEntry& entry = vecEntries[i];
        if (const auto it = mapOpen.find(entry.m_strOldPath);
            it != mapOpen.end() && --it->second == 0)
            mapOpen.erase(it);
        if (IsTemporaryPath(entry.m_strNewPath))
            ++mapOpen[entry.m_strNewPath];
        if (mapOpen.empty())
            vecGroups.emplace_back(nStart, i + 1);
    }
    if (!mapOpen.empty())
        vecGroups.emplace_back(nStart, vecEntries.size());
    return vecGroups;
}

struct CReversal
{
    EUndoOutcome m_nOutcome = EUndoOutcome::Reversed;
    int m_nError = 0;
    bool m_bMoved = false; // this undo moved it (else it was back already, or skipped)
};

int HostedMove(IRenameHost* pHost, const std::string& strFrom, const std::string& strTo)
{
    int nError = pHost ? pHost->OnBeforeMove(strFrom, strTo) : 0;
    if (nError == 0)
    {
        nError = fsops::MoveNoReplace(strFrom, strTo);
        if (pHost)
            pHost->OnMoveDone(strFrom, strTo, nError == 0);
    }
    return nError;
}

CReversal ReverseOne(IRenameHost* pHost, const CUndoEntry& entry)
{
    CReversal reversal;
    const fsops::CEntryIdentity atNew = fsops::ReadIdentity(entry.m_strNewPath);
    const bool bKnown = entry.m_identity.m_bKnown;
    if (atNew.m_bKnown && (!bKnown || fsops::IsSameIdentity(entry.m_identity, atNew)))
    {
        reversal.m_nError = HostedMove(pHost, entry.m_strNewPath, entry.m_strOldPath);
        reversal.m_bMoved = reversal.m_nError == 0;
        if (reversal.m_nError != 0)
            reversal.m_nOutcome = EUndoOutcome::Failed;
    }
    else if (bKnown &&
             fsops::IsSameIdentity(entry.m_identity, fsops::ReadIdentity(entry.m_strOldPath)))
    {
        // Moved back already: an undo cut short, or a move that never happened.
    }
    else
    {
        reversal.m_nOutcome =
            atNew.m_bKnown ? EUndoOutcome::NotTheEntry : EUndoOutcome::SourceMissing;
    }
    return reversal;
}

// Whether every entry of a cycle is back where it was before the run (an undo that was
// cut short after it): its entries then have no name of the cycle to be moved back from.
bool IsGroupBack(const std::vector<CUndoEntry>& vecEntries, size_t nBegin, size_t nEnd)
{
    std::vector<const CUndoEntry*> vecFirst; // each entry's first move of the group
    for (size_t i = nBegin; i < nEnd; ++i)
    {
        const CUndoEntry& entry = vecEntries[i];
        if (!entry.m_identity.m_bKnown)
            return false;
        if (std::none_of(vecFirst.begin(), vecFirst.end(),
                         [&](const CUndoEntry* pFirst)
                         { return pFirst->m_identity == entry.m_identity; }))
            vecFirst.push_back(&entry);
    }
    return std::all_of(vecFirst.begin(), vecFirst.end(),
                       [](const CUndoEntry* pFirst) {
                           return fsops::IsSameIdentity(pFirst->m_identity,
                                                        fsops::ReadIdentity(pFirst->m_strOldPath));
                       });
}

} // namespace

CUndoResult ReverseMoves(IRenameHost* pHost, const std::vector<CUndoEntry>& vecEntries,
                         const std::function<void(size_t nEntry, EUndoOutcome)>& fnAfter,
                         bool bLock)
{
    CUndoResult result;
    result.m_nTotal = static_cast<int>(vecEntries.size());
    CFolderLocks locks;
    if (bLock && !locks.Lock(FoldersOfUndo(vecEntries), [&](const std::string& strFolder)
                             { return !pHost || pHost->WaitForFolder(strFolder); }))
    {
        result.m_bBusy = true;
        return result;
    }
    const std::vector<std::pair<size_t, size_t>> vecGroups = UndoGroups(vecEntries);
    std::vector<CReversal> vecDone;
    for (size_t nGroup = vecGroups.size(); nGroup-- > 0;)
    {
        const auto [nBegin, nEnd] = vecGroups[nGroup];
        vecDone.assign(nEnd - nBegin, CReversal {EUndoOutcome::RolledBack});
        size_t nFailed = SIZE_MAX;
        const bool bBack = nEnd - nBegin > 1 && IsGroupBack(vecEntries, nBegin, nEnd);
        for (size_t nEntry = nEnd; nEntry-- > nBegin;)
        {
            if (bBack)
            {
                vecDone[nEntry - nBegin] = {};
                continue;
            }
            CReversal& done = vecDone[nEntry - nBegin];
            done = ReverseOne(pHost, vecEntries[nEntry]);
            if (done.m_nOutcome == EUndoOutcome::Failed && nEnd - nBegin > 1)
            {
                nFailed = nEntry;
                break;
            }
        }
        std::vector<CUndoFailure> vecStranded;
        if (nFailed != SIZE_MAX)
        {
            // The cycle cannot be completed: what this undo moved of it goes back, last
            // first, so every entry stands where the run left it and none keeps a
            // temporary name.
            for (size_t nEntry = nFailed + 1; nEntry < nEnd; ++nEntry)
            {
                CReversal& done = vecDone[nEntry - nBegin];
                const CUndoEntry& entry = vecEntries[nEntry];
                if (done.m_bMoved)
                {
                    if (const int nError =
                            HostedMove(pHost, entry.m_strOldPath, entry.m_strNewPath))
                        vecStranded.push_back(
                            {{entry.m_strNewPath, entry.m_strOldPath, entry.m_identity},
                             EUndoOutcome::Failed,
                             nError});
                }
                if (done.m_nOutcome == EUndoOutcome::Reversed)
                    done.m_nOutcome = EUndoOutcome::RolledBack;
            }
        }
        for (size_t nEntry = nEnd; nEntry-- > nBegin;)
        {
            const CReversal& done = vecDone[nEntry - nBegin];
            const CUndoEntry& entry = vecEntries[nEntry];
            const bool bHalf = IsTemporaryPath(entry.m_strNewPath);
            if (nFailed != SIZE_MAX && !bHalf)
                result.m_vecStood.push_back(entry.m_strNewPath);
            if (done.m_nOutcome == EUndoOutcome::Reversed)
                ++result.m_nReversed;
            else
            {
                const bool bFailed = done.m_nOutcome == EUndoOutcome::Failed ||
                                     done.m_nOutcome == EUndoOutcome::RolledBack;
                ++(bFailed ? result.m_nFailed : result.m_nSkipped);
                // The move to a temporary name of a cycle left as it stood names no entry.
                if (!(bHalf && done.m_nOutcome == EUndoOutcome::RolledBack))
                    result.m_vecFailures.push_back({entry, done.m_nOutcome, done.m_nError});
            }
            if (fnAfter)
                fnAfter(nEntry, done.m_nOutcome);
        }
        // An entry whose way back failed too is named where it is and where it belongs.
        result.m_vecFailures.insert(result.m_vecFailures.end(), vecStranded.begin(),
                                    vecStranded.end());
    }
    return result;
}

CUndoResult CRenameRun::OnUndoRename()
{
    return Undo(true);
}

CUndoResult CRenameRun::Undo(bool bLock)
{
    CWaitCursor wait(m_host);
    const std::vector<CUndoEntry>& vecEntries = m_journal.Entries();
    const CUndoResult result = ReverseMoves(
        &m_host, vecEntries,
        [&](size_t nEntry, EUndoOutcome nOutcome)
        { m_host.OnUndoStep(vecEntries[nEntry], static_cast<int>(nOutcome)); },
        bLock);
    if (result.m_bBusy)
    {
        m_host.SetStatusMessage(result.Message());
        return result; // the journal stays for a later undo
    }
    m_journal.Clear();
    m_host.RefreshFileList();
    m_host.SetStatusMessage(result.Message());
    return result;
}
