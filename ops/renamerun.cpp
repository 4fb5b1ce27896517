#include "ops/renamerun.h"

#include "engine/namerules.h"
#include "engine/usertext.h"
#include "engine/utf8.h"
#include "ops/fsops.h"
#include "sysio/chunks.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{

// The host's wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    explicit CWaitCursor(IRenameHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~CWaitCursor() { m_host.EndWaitCursor(); }

private:
    IRenameHost& m_host;
};

// The threads that keep moves in flight: they wait on the file system, not on a CPU, so
// there are as many as moves in flight (the run's own thread is one of them).
CThreadPool& MovePool()
{
    static CThreadPool s_pool(kMovesInFlight - 1);
    return s_pool;
}

} // namespace

std::string FolderWithSlash(std::string strPath)
{
    if (!strPath.empty() && strPath.back() != '/')
        strPath += '/';
    return strPath;
}

std::string FormatRenameSummary(int nProcessed, int nSucceeded, int nFailed, bool bCopied)
{
    std::string strText;
    if (nProcessed == nSucceeded)
        strText =
            bCopied
                ? UserText("CRenameRun", "%n Entries successfully copied.", nullptr, nSucceeded)
                : UserText("CRenameRun", "%n Entries successfully renamed.", nullptr, nSucceeded);
    else
        strText = FillText(
            bCopied ? UserText("CRenameRun", "%1 Entries processed, %2 entries copied. %3 entries "
                                             "required no changes.")
                    : UserText("CRenameRun", "%1 Entries processed, %2 entries renamed. %3 entries "
                                             "required no changes."),
            {std::to_string(nProcessed), std::to_string(nSucceeded),
             std::to_string(nProcessed - nSucceeded)});
    if (nFailed > 0)
        strText += UserText("CRenameRun", " %n failed.", nullptr, nFailed);
    return strText;
}

std::string ItemNotRenamedText(const std::string& strOld)
{
    return FillText(UserText("CRenameRun", "Item '%1' could not be renamed."), {strOld});
}

std::string IgnoreErrorQuestion()
{
    return UserText("CRenameRun", "Ignore this error and continue processing?");
}

std::vector<CRenameJob> MakeRenameJobs(const std::vector<CRenameRow>& vecRows)
{
    std::vector<CRenameJob> vecJobs;
    vecJobs.reserve(vecRows.size());
    for (const CRenameRow& row : vecRows)
        vecJobs.push_back({row.m_nIndex, FolderWithSlash(row.m_strFolder), row.m_strName,
                           row.m_strNewName, row.m_bFolder});
    return vecJobs;
}

bool CRenameRun::ConfirmRename(int nCount)
{
    if (!m_options.m_bWarningMessage)
        return false;
    const CDialogAnswer answer = m_host.ShowRenameWarning(UserText(
        "CRenameRun", "You are about to rename %n files and/or folders!", nullptr, nCount));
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

// Who each job's entry is, read before the first move, so a plain move costs the rename
// alone. Many entries are read on a few threads: the reads do not wait on each other.
// The new names are looked up too: the folder remembers a name it does not hold, so the
// rename, which runs one at a time per folder, no longer searches the folder for it.
// On a network file system every read is a round trip, so many more go side by side, on
// the threads of the moves, and the look-ups (which such a folder does not remember) are left out.
std::vector<fsops::CEntryIdentity> ReadIdentities(const std::vector<CRenameJob>& vecJobs,
                                                  bool bNetwork = false)
{
    std::vector<fsops::CEntryIdentity> vecIds(vecJobs.size());
    const size_t nParts = bNetwork ? std::clamp<size_t>(vecJobs.size() / 32, 1, kMovesInFlight)
                                   : ChunkCount(vecJobs.size(), 1024, 4);
    RunRanges(
        vecJobs.size(), nParts,
        [&](size_t, size_t nBegin, size_t nEnd)
        {
            for (size_t i = nBegin; i < nEnd; ++i)
            {
                const CRenameJob& job = vecJobs[i];
                vecIds[i] = fsops::ReadIdentity(job.m_strFolder + job.m_strName);
                if (!bNetwork && nParts > 1 && job.m_strNewName != job.m_strName)
                    fsops::Exists(job.m_strFolder + job.m_strNewName);
            }
        },
        bNetwork ? &MovePool() : nullptr);
    return vecIds;
}

// Whether any folder of the run lies on a network file system.
bool AnyNetworkFolder(const std::vector<std::string>& vecFolders)
{
    return std::any_of(vecFolders.begin(), vecFolders.end(), fsops::IsNetworkFileSystem);
}

// Moves of a wave that may go side by side: names compared without regard to ASCII case,
// so a folder that folds case without saying so still keeps a chain in order.
std::string WaveKey(const std::string& strFolderKey, const std::string& strName)
{
    std::string strKey = strFolderKey;
    strKey += '/';
    for (const char c : strName)
        strKey += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return strKey;
}

// One run's file operations in the plan's order. bInFlight: independent moves may go in
// flight together (forced, or a folder of the run is on a network file system).
class CRunner
{
public:
    CRunner(IRenameHost& host, CUndoJournal& journal, const CRenameOptions& options,
            const std::vector<CRenameJob>& vecJobs, const CRenamePlan& plan,
            const std::string& strTargetFolder, std::vector<fsops::CEntryIdentity> vecReplaceable,
            std::vector<fsops::CEntryIdentity> vecIdentity, CaseFoldingFn isCaseFolding,
            bool bInFlight)
        : m_host(host), m_journal(journal), m_options(options), m_vecJobs(vecJobs), m_plan(plan),
          m_strTargetFolder(strTargetFolder), m_vecReplaceable(std::move(vecReplaceable)),
          m_vecTemp(vecJobs.size()),
          m_vecIdentity(strTargetFolder.empty() ? std::move(vecIdentity)
                                                : std::vector<fsops::CEntryIdentity>()),
          m_isCaseFolding(std::move(isCaseFolding))
    {
        if (bInFlight)
        {
            m_bForced = options.m_nMovesInFlight > 1;
            m_nInFlight =
                m_bForced ? std::min(options.m_nMovesInFlight, kMaxMovesInFlight) : kMovesInFlight;
        }
    }

    // False when a prompt was answered No.
    bool Run(CRenameResult& result)
    {
        const std::vector<CPlanStep>& vecSteps = m_plan.m_vecSteps;
        for (size_t nStep = 0; nStep < vecSteps.size(); ++nStep)
        {
            if (const size_t nEnd = InFlightEnd(nStep); nEnd > nStep + 1)
            {
                if (!RunInFlight(nStep, nEnd, result))
                    return false;
                nStep = nEnd - 1;
                continue;
            }
            const CPlanStep& step = vecSteps[nStep];
            const CRenameJob& job = m_vecJobs[step.m_nJob];
            const std::string strFolder = CurrentFolder(job.m_strFolder);
            const std::string strOld = strFolder + job.m_strName;
            const std::string strNew =
                (m_strTargetFolder.empty() ? strFolder : m_strTargetFolder) + job.m_strNewName;
            const std::optional<int> nError = DoStep(step, strFolder, strOld, strNew, result);
            if (nError && !Settle(step, strOld, strNew, *nError, result))
            {
                RestoreTemporaries();
                return false;
            }
        }
        return true;
    }

private:
    // The step's file operation and its error; nullopt for a step that is settled
    // without one (a cycle's move to a temporary name, a skipped job, a move onto
    // itself).
    std::optional<int> DoStep(const CPlanStep& step, const std::string& strFolder,
                              const std::string& strOld, const std::string& strNew,
                              CRenameResult& result)
    {
        const size_t nJob = step.m_nJob;
        const CRenameJob& job = m_vecJobs[nJob];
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
                return std::nullopt;
            }
            m_cycle.m_nError = nError;
            m_cycle.m_nFailedJob = nJob;
            return nError;
        case EStepKind::FromTemporary:
            if (m_cycle.m_nError != 0)
            {
                // The cycle stands as it was before the run; its first job fails with it.
                if (m_cycle.m_nFailedJob != nJob)
                    Skipped(job, strOld, strNew, m_cycle.m_nError, result);
                m_cycle = {};
                return std::nullopt;
            }
            nError = JournalledMove(m_vecTemp[nJob], strNew, false);
            if (nError == 0)
                m_vecTemp[nJob].clear();
            return nError;
        case EStepKind::Move:
            if (m_cycle.m_nError != 0)
            {
                Skipped(job, strOld, strNew, m_cycle.m_nError, result);
                return std::nullopt;
            }
            // A copy onto its own source, the folder spelt otherwise, is no copy either.
            if (strOld == strNew ||
                (!m_strTargetFolder.empty() && job.m_strName == job.m_strNewName &&
                 !m_plan.m_vecTargetOutside[nJob] && fsops::IsSameEntry(strOld, strNew)))
            {
                ++result.m_nProcessed;
                return std::nullopt;
            }
            nError = MoveOrCopy(nJob, strOld, strNew, strFolder);
            if (nError == 0 && m_cycle.InCycle())
                m_cycle.m_vecMoves.push_back({nJob, strOld, strNew});
            return nError;
        }
        return nError;
    }

    // Rolls back the cycle a failed step belongs to, reports the step, and after an
    // error asks whether to go on: false when the answer is No.
    bool Settle(const CPlanStep& step, const std::string& strOld, const std::string& strNew,
                int nError, CRenameResult& result)
    {
        const CRenameJob& job = m_vecJobs[step.m_nJob];
        std::string strNote;
        if (nError != 0 && m_cycle.InCycle() && m_cycle.m_nError == 0)
        {
            m_cycle.m_nError = nError;
            m_cycle.m_nFailedJob = step.m_nJob;
            strNote = RollBackCycle(nError, result);
        }
        if (step.m_nKind == EStepKind::FromTemporary)
            m_cycle = {};

        m_host.OnJobDone(job.m_nIndex, strOld, strNew, nError);
        if (nError == 0)
        {
            Succeeded(job, result);
            return true;
        }
        ++result.m_nFailed;
        return AskIgnore(strOld, strNew, nError, strNote);
    }

    struct CFolderInfo
    {
        std::string m_strKey; // the folder's device and inode
        bool m_bInFlight = false;
    };

    const CFolderInfo& FolderInfo(const std::string& strFolder)
    {
        auto it = m_mapFolderInfo.find(strFolder);
        if (it != m_mapFolderInfo.end())
            return it->second;
        CFolderInfo info;
        // By identity, so a folder listed under two spellings (a link to it) is one folder.
        const fsops::CEntryIdentity id = fsops::ReadIdentity(strFolder);
        if (id.m_bKnown)
        {
            info.m_strKey = std::to_string(id.m_nDevice) + ':' + std::to_string(id.m_nInode);
            info.m_bInFlight =
                !m_isCaseFolding(strFolder) && (m_bForced || fsops::IsNetworkFileSystem(strFolder));
        }
        return m_mapFolderInfo.emplace(strFolder, std::move(info)).first->second;
    }

    // The folder key of step nStep and its two names' keys, when it may go in flight:
    // a plain move outside a cycle, of no folder (the paths after it change), within a
    // folder that takes moves in flight. Overwrite's replacing move checks its target
    // first, so it goes alone.
    bool InFlightKeys(size_t nStep, std::string& strFolderKey, std::string& strOldKey,
                      std::string& strNewKey)
    {
        const CPlanStep& step = m_plan.m_vecSteps[nStep];
        const CRenameJob& job = m_vecJobs[step.m_nJob];
        if (step.m_nKind != EStepKind::Move || job.m_bFolder || job.m_strName == job.m_strNewName ||
            (m_options.m_bOverwrite && m_plan.m_vecTargetOutside[step.m_nJob]))
            return false;
        const CFolderInfo& folder = FolderInfo(CurrentFolder(job.m_strFolder));
        if (!folder.m_bInFlight)
            return false;
        strFolderKey = folder.m_strKey;
        strOldKey = WaveKey(folder.m_strKey, job.m_strName);
        strNewKey = WaveKey(folder.m_strKey, job.m_strNewName);
        return strOldKey != strNewKey; // a change of case alone goes through a temporary
    }

    // Where the steps from nStep on that may go in flight end.
    size_t InFlightEnd(size_t nStep)
    {
        if (m_nInFlight < 2 || m_cycle.InCycle() || m_cycle.m_nError != 0)
            return nStep;
        std::string strFolderKey, strOldKey, strNewKey;
        size_t nEnd = nStep;
        while (nEnd < m_plan.m_vecSteps.size() &&
               InFlightKeys(nEnd, strFolderKey, strOldKey, strNewKey))
            ++nEnd;
        return nEnd;
    }

    // Steps [nStep, nEnd) in waves of up to m_nInFlight moves. A move in place never
    // leaves its folder, so moves of different folders do not depend on each other; the
    // moves of one folder keep the plan's order, and a wave takes several of one folder
    // only while none takes or leaves a name another of the wave takes or leaves (the plan
    // orders a chain so). A wave draws from as many folders as it can: the kernel lets
    // only one rename into a folder at a time. False when a prompt was answered No.
    bool RunInFlight(size_t nStep, size_t nEnd, CRenameResult& result)
    {
        std::vector<std::deque<CQueuedMove>> vecQueues = FolderQueues(nStep, nEnd);
        std::vector<size_t> vecActive(vecQueues.size());
        for (size_t q = 0; q < vecActive.size(); ++q)
            vecActive[q] = q;
        const size_t nInFlight = static_cast<size_t>(m_nInFlight);
        while (!vecActive.empty())
        {
            std::vector<size_t> vecWave;
            std::vector<size_t> vecFrom; // each wave step's queue
            TakeWave(vecQueues, vecActive, vecWave, vecFrom);
            size_t nTaken = vecWave.size();
            if (!RunWave(vecWave, nTaken, result))
                return false;
            // Steps the host refused to journal yet go back, in their order.
            for (size_t i = vecWave.size(); i-- > nTaken;)
                vecQueues[vecFrom[i]].push_front(QueuedMove(vecWave[i]));
            std::erase_if(vecActive, [&](size_t q) { return vecQueues[q].empty(); });
            // The folders that had their turn go to the back, so more than m_nInFlight
            // folders all get theirs.
            if (vecActive.size() > nInFlight)
                std::rotate(vecActive.begin(), vecActive.begin() + nInFlight, vecActive.end());
        }
        return true;
    }

    struct CQueuedMove
    {
        size_t m_nStep;
        std::string m_strOldKey, m_strNewKey;
    };

    CQueuedMove QueuedMove(size_t nStep)
    {
        std::string strFolderKey, strOldKey, strNewKey;
        InFlightKeys(nStep, strFolderKey, strOldKey, strNewKey);
        return {nStep, std::move(strOldKey), std::move(strNewKey)};
    }

    // Steps [nStep, nEnd) by folder, each folder's in the plan's order.
    std::vector<std::deque<CQueuedMove>> FolderQueues(size_t nStep, size_t nEnd)
    {
        std::vector<std::deque<CQueuedMove>> vecQueues;
        std::unordered_map<std::string, size_t> mapQueue;
        for (size_t i = nStep; i < nEnd; ++i)
        {
            std::string strFolderKey, strOldKey, strNewKey;
            InFlightKeys(i, strFolderKey, strOldKey, strNewKey);
            const auto [it, bNew] = mapQueue.try_emplace(strFolderKey, vecQueues.size());
            if (bNew)
                vecQueues.emplace_back();
            vecQueues[it->second].push_back({i, std::move(strOldKey), std::move(strNewKey)});
        }
        return vecQueues;
    }

    // The next wave: from the front of each active queue in turn, an even share each,
    // while no two moves of the wave share a name. The steps taken leave their queues.
    void TakeWave(std::vector<std::deque<CQueuedMove>>& vecQueues,
                  const std::vector<size_t>& vecActive, std::vector<size_t>& vecWave,
                  std::vector<size_t>& vecFrom) const
    {
        const size_t nInFlight = static_cast<size_t>(m_nInFlight);
        std::unordered_set<std::string_view> setNames;
        const size_t nEach = std::max<size_t>(1, nInFlight / vecActive.size());
        for (size_t q : vecActive)
        {
            std::deque<CQueuedMove>& queue = vecQueues[q];
            for (size_t nTaken = 0;
                 nTaken < queue.size() && nTaken < nEach && vecWave.size() < nInFlight; ++nTaken)
            {
                const CQueuedMove& move = queue[nTaken];
                if (setNames.count(move.m_strOldKey) || setNames.count(move.m_strNewKey))
                    break;
                setNames.insert(move.m_strOldKey);
                setNames.insert(move.m_strNewKey);
                vecWave.push_back(move.m_nStep);
                vecFrom.push_back(q);
            }
            if (vecWave.size() == nInFlight)
                break;
        }
        // The keys live in the queues until the wave is made.
        setNames.clear();
        for (size_t i = 0; i < vecWave.size(); ++i)
            vecQueues[vecFrom[i]].pop_front();
    }

    // The steps vecWave as one wave: their journal lines first, all together, then the
    // moves side by side, then each job's outcome in the wave's order as a move alone
    // reports it. After an abort the rest of the wave, done already, is still recorded,
    // so a reversal moves it back. nCount comes back as the steps taken: fewer when the
    // host refused a line (that step fails with its error, the rest is left for later).
    // False when a prompt was answered No.
    bool RunWave(const std::vector<size_t>& vecWave, size_t& nCount, CRenameResult& result)
    {
        std::vector<CUndoEntry> vecEntries = WaveEntries(vecWave);
        nCount = vecEntries.size();
        int nRefused = 0;
        const size_t nAccepted = m_host.OnBeforeJournalledMoves(vecEntries, nRefused);
        std::vector<CUndoEntry> vecRefused;
        if (nAccepted < nCount)
        {
            nCount = nAccepted + 1;
            vecRefused.push_back(std::move(vecEntries[nAccepted]));
            vecEntries.resize(nAccepted);
        }
        std::vector<int> vecErrors(vecEntries.size(), 0);
        IssueMoves(vecEntries, vecErrors);
        if (!vecEntries.empty())
            m_host.OnJournalledMovesDone(vecEntries, vecErrors);
        for (size_t i = 0; i < vecEntries.size(); ++i)
            if (vecErrors[i] == 0)
                m_journal.Append(vecEntries[i].m_strOldPath, vecEntries[i].m_strNewPath,
                                 vecEntries[i].m_identity);

        bool bGoOn = true;
        for (size_t i = 0; i < nCount; ++i)
        {
            const bool bIssued = i < nAccepted;
            const CUndoEntry& entry = bIssued ? vecEntries[i] : vecRefused.front();
            const CRenameJob& job = m_vecJobs[m_plan.m_vecSteps[vecWave[i]].m_nJob];
            if (!SettleWaveStep(job, entry, bIssued ? vecErrors[i] : nRefused, bIssued, bGoOn,
                                result))
                bGoOn = false;
        }
        if (!bGoOn)
            RestoreTemporaries();
        return bGoOn;
    }

    // The journal lines of a wave's moves, in its order.
    std::vector<CUndoEntry> WaveEntries(const std::vector<size_t>& vecWave)
    {
        std::vector<CUndoEntry> vecEntries;
        vecEntries.reserve(vecWave.size());
        for (const size_t nStep : vecWave)
        {
            const size_t nJob = m_plan.m_vecSteps[nStep].m_nJob;
            const CRenameJob& job = m_vecJobs[nJob];
            const std::string strFolder = CurrentFolder(job.m_strFolder);
            std::string strOld = strFolder + job.m_strName;
            const fsops::CEntryIdentity identity =
                m_vecIdentity[nJob].m_bKnown ? m_vecIdentity[nJob] : fsops::ReadIdentity(strOld);
            vecEntries.push_back({std::move(strOld), strFolder + job.m_strNewName, identity});
        }
        return vecEntries;
    }

    // One job of a wave, reported as a move alone reports it. After a No (bGoOn false) the
    // rest is only reported. False when the prompt for this job was answered No.
    bool SettleWaveStep(const CRenameJob& job, const CUndoEntry& entry, int nError, bool bIssued,
                        bool bGoOn, CRenameResult& result)
    {
        // The target is the entry itself, a hard link of it: through a temporary name,
        // as a move alone goes.
        if (bGoOn && bIssued && nError == EEXIST &&
            fsops::IsSameEntry(entry.m_strOldPath, entry.m_strNewPath))
        {
            std::string strTemp;
            nError = MoveToTemporary(entry.m_strOldPath, CurrentFolder(job.m_strFolder), strTemp);
            if (nError == 0)
                nError = FromTemporary(strTemp, entry.m_strOldPath, entry.m_strNewPath);
        }
        m_host.OnJobDone(job.m_nIndex, entry.m_strOldPath, entry.m_strNewPath, nError);
        if (nError == 0)
        {
            Succeeded(job, result);
            return true;
        }
        ++result.m_nFailed;
        return !bGoOn || AskIgnore(entry.m_strOldPath, entry.m_strNewPath, nError, "");
    }

    // The moves of a wave, each on its own thread of MovePool (the first on this one), or
    // on this thread where no pool thread has begun it.
    static void IssueMoves(const std::vector<CUndoEntry>& vecEntries, std::vector<int>& vecErrors)
    {
        RunChunks(
            vecEntries.size(),
            [&](size_t i) {
                vecErrors[i] =
                    fsops::MoveNoReplace(vecEntries[i].m_strOldPath, vecEntries[i].m_strNewPath);
            },
            &MovePool());
    }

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
                strNote += '\n' + FillText(UserText("CRenameRun", "Entry '%1' could not be moved "
                                                                  "back to '%2': %3."),
                                           {move.m_strTo, move.m_strFrom,
                                            fsops::FormatSystemError(nBack)});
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
                m_mapFolderInfo.clear();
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
            m_host.SetStatusMessage(
                UserText("CRenameRun", "Processed %n files...", nullptr, result.m_nProcessed));
        if (!m_strTargetFolder.empty())
            return;
        m_host.SetItemName(job.m_nIndex, job.m_strNewName);
        if (job.m_bFolder)
        {
            result.m_bFolderMoved = true;
            m_mapMovedFolders[job.m_strFolder + job.m_strName + "/"] = job.m_strNewName;
            m_mapCurrent.clear();
            m_mapFolderInfo.clear();
        }
    }

    // One real move of the run, journalled once it happened. bBack: an entry goes back from
    // a temporary name to its own; that happens even when the host cannot record it, as
    // an undo finds such an entry back already.
    // pKnown: the entry's identity read before the run, for a plain move; a move to or from
    // a temporary name reads it at the move, so what a temporary holds is always journalled
    // as itself.
    int JournalledMove(const std::string& strFrom, const std::string& strTo, bool bReplace,
                       bool bBack = false, const fsops::CEntryIdentity* pKnown = nullptr)
    {
        CUndoEntry entry {strFrom, strTo,
                          pKnown && pKnown->m_bKnown ? *pKnown : fsops::ReadIdentity(strFrom)};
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
        const bool bReplace = !job.m_bFolder && m_options.m_bOverwrite &&
                              m_plan.m_vecTargetOutside[nJob] &&
                              (bCopy || CompareNoCase(strOld, strNew) != 0) &&
                              !fsops::IsSameEntry(strOld, strNew) && IsPlannedTarget(nJob, strNew);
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
        const int nError = JournalledMove(strOld, strNew, bReplace, false, &m_vecIdentity[nJob]);
        if (nError != EEXIST || !fsops::IsSameEntry(strOld, strNew))
            return nError;
        // The target is the entry itself: a case change on a case-folding file system, or
        // a hard link of the file. Through a temporary name; both moves are journalled.
        std::string strTemp;
        if (const int nStep = MoveToTemporary(strOld, strFolder, strTemp))
            return nStep;
        return FromTemporary(strTemp, strOld, strNew);
    }

    // Whether strNew still holds what was there when the run was planned: only that may
    // be replaced.
    bool IsPlannedTarget(size_t nJob, const std::string& strNew) const
    {
        const fsops::CEntryIdentity& planned = m_vecReplaceable[nJob];
        return planned.m_bKnown && fsops::IsSameIdentity(planned, fsops::ReadIdentity(strNew));
    }

    bool AskIgnore(const std::string& strOld, const std::string& strNew, int nError,
                   const std::string& strNote)
    {
        std::string strPrompt = ItemNotRenamedText(strOld);
        if (fsops::IsAlreadyExists(nError))
            strPrompt += '\n' + FillText(UserText("CRenameRun", "Target item '%1' already exists."),
                                         {strNew});
        else
            strPrompt += '\n' + FillText(UserText("CRenameRun", "Error Code: %1"),
                                         {fsops::FormatSystemError(nError)});
        strPrompt += strNote;
        strPrompt += '\n' + IgnoreErrorQuestion();
        return m_host.AskIgnoreError(strPrompt);
    }

    IRenameHost& m_host;
    CUndoJournal& m_journal;
    const CRenameOptions& m_options;
    const std::vector<CRenameJob>& m_vecJobs;
    const CRenamePlan& m_plan;
    const std::string& m_strTargetFolder;
    std::vector<fsops::CEntryIdentity> m_vecReplaceable; // per job: what Overwrite may replace
    std::vector<std::string> m_vecTemp; // per job: its temporary name between two halves
    const std::vector<fsops::CEntryIdentity> m_vecIdentity; // per job, before the first move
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
    CaseFoldingFn m_isCaseFolding;
    int m_nInFlight = 1;    // moves a wave holds at most
    bool m_bForced = false; // waves on any file system, not only on network ones
    std::unordered_map<std::string, CFolderInfo> m_mapFolderInfo; // by current folder path
};

// A run that cannot happen: a New Location that is no folder, or names the target
// refuses. The end it comes to, after telling the user; nullopt when it may go on.
std::optional<ERenameEnd> RefuseRun(IRenameHost& host, const std::vector<CRenameRow>& vecRows,
                                    const std::string& strNewLocation)
{
    if (!strNewLocation.empty() && !fsops::Exists(strNewLocation))
    {
        host.ShowExclamation(
            FillText(UserText("CRenameRun", "%1 is not a valid Folder - please correct or clear."),
                     {strNewLocation}));
        host.SetStatusMessage(
            UserText("CRenameRun", "New Location is invalid. Please correct or clear."));
        host.FocusNewLocation();
        return ERenameEnd::InvalidLocation;
    }
    host.SetStatusMessage("");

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
    if (!bInvalid)
        return std::nullopt;
    host.ShowExclamation(InvalidNamesMessage(rules));
    return ERenameEnd::InvalidName;
}

// Overwrite replaces what a target name holds now, as the run is about to start; not a
// file another run puts there while this one waits for its turn.
std::vector<fsops::CEntryIdentity> ReplaceableTargets(const std::vector<CRenameJob>& vecJobs,
                                                      const CRenamePlan& plan,
                                                      const std::string& strTargetFolder)
{
    std::vector<fsops::CEntryIdentity> vecReplaceable(vecJobs.size());
    for (size_t i = 0; i < vecJobs.size(); ++i)
        if (plan.m_vecTargetOutside[i])
            vecReplaceable[i] = fsops::ReadIdentity(
                (strTargetFolder.empty() ? vecJobs[i].m_strFolder : strTargetFolder) +
                vecJobs[i].m_strNewName);
    return vecReplaceable;
}

// Takes the locks of the run's folders and reads the entries' identities under them
// (what the moves journal). False, after telling the user, when the wait was given up
// or the run waited for was given entries of this one.
bool LockRun(IRenameHost& host, CFolderLocks& locks, const std::vector<CRenameJob>& vecJobs,
             const std::string& strTargetFolder, bool bInFlight,
             std::vector<fsops::CEntryIdentity>& vecIdentity)
{
    // A run that waits for another was planned from names the other may move: once its
    // turn comes it goes on only if every entry is still the one that was listed.
    std::vector<fsops::CEntryIdentity> vecBeforeWait;
    bool bWaited = false;
    if (!locks.Lock(FoldersOfRun(vecJobs, strTargetFolder),
                    [&](const std::string& strFolder)
                    {
                        if (!bWaited)
                            vecBeforeWait = ReadIdentities(vecJobs);
                        bWaited = true;
                        return host.WaitForFolder(strFolder);
                    }))
    {
        host.SetStatusMessage(UserText("CRenameRun", "Rename Operation Cancelled"));
        return false;
    }
    if (strTargetFolder.empty() || bWaited)
        vecIdentity = ReadIdentities(vecJobs, bInFlight);
    if (bWaited && vecIdentity != vecBeforeWait)
    {
        host.ShowExclamation(UserText("CRenameRun",
                                      "The rename this one waited for moved or replaced entries of "
                                      "this one; nothing was changed. List the folder again."));
        host.SetStatusMessage(UserText("CRenameRun", "Rename Operation Cancelled"));
        return false;
    }
    return true;
}

} // namespace

CRenameResult CRenameRun::OnRename(const std::vector<CRenameRow>& vecRows,
                                   const std::string& strNewLocation)
{
    CRenameResult result;
    if (const std::optional<ERenameEnd> nRefused = RefuseRun(m_host, vecRows, strNewLocation))
    {
        result.m_nEnd = *nRefused;
        return result;
    }

    // Clashes are refused with the invalid names, before the warning: it never asks about
    // a run that cannot happen.
    const std::string strTargetFolder = FolderWithSlash(strNewLocation);
    const std::vector<CRenameJob> vecJobs = MakeRenameJobs(vecRows);
    const CRenamePlan plan = MakeRenamePlan(vecJobs, strTargetFolder, m_isCaseFolding);
    if (!plan.m_vecClashes.empty())
    {
        // Refused before the journal is cleared: nothing moved, so the last run stays undoable.
        m_host.ShowExclamation(DescribeClashes(plan, vecJobs));
        m_host.SetStatusMessage(UserText("CRenameRun", "Rename Operation Cancelled"));
        result.m_nEnd = ERenameEnd::Conflict;
        return result;
    }

    if (ConfirmRename(static_cast<int>(vecRows.size())))
    {
        m_host.SetStatusMessage(UserText("CRenameRun", "Rename Operation Cancelled"));
        result.m_nEnd = ERenameEnd::Cancelled;
        return result;
    }

    CWaitCursor wait(m_host);
    std::vector<fsops::CEntryIdentity> vecReplaceable;
    if (m_options.m_bOverwrite)
        vecReplaceable = ReplaceableTargets(vecJobs, plan, strTargetFolder);
    // Copies go one at a time: each is many operations, and nothing journals them.
    const bool bInFlight =
        strTargetFolder.empty() && m_options.m_nMovesInFlight != 1 &&
        (m_options.m_nMovesInFlight > 1 || AnyNetworkFolder(FoldersOfRun(vecJobs, {})));
    CFolderLocks locks;
    std::vector<fsops::CEntryIdentity> vecIdentity;
    if (!LockRun(m_host, locks, vecJobs, strTargetFolder, bInFlight, vecIdentity))
    {
        result.m_nEnd = ERenameEnd::Busy;
        return result;
    }

    m_journal.Clear();
    if (vecRows.empty())
        return result;

    m_host.SetStatusMessage(UserText("CRenameRun", "Generating list of files for processing..."));
    m_host.SetStatusMessage(UserText("CRenameRun", "Renaming Files and Folders...Please Wait..."));

    CRunner runner(m_host, m_journal, m_options, vecJobs, plan, strTargetFolder,
                   std::move(vecReplaceable), std::move(vecIdentity), m_isCaseFolding, bInFlight);
    if (runner.Run(result))
        Completed(result);
    else
        Aborted(result);
    return result;
}

void CRenameRun::Aborted(CRenameResult& result)
{
    result.m_nEnd = ERenameEnd::Aborted;
    if (!m_journal.IsEmpty() &&
        m_host.AskReverse(
            UserText("CRenameRun",
                     "Would you like to reverse all the entries which were successfully renamed?")))
    {
        result.m_reversal = Undo(false);
        result.m_bReversed = true;
    }
}

void CRenameRun::Completed(CRenameResult& result)
{
    result.m_nEnd = ERenameEnd::Completed;
    result.m_strSummary =
        FormatRenameSummary(result.m_nProcessed, result.m_nSucceeded, result.m_nFailed);
    m_host.SetStatusMessage(result.m_strSummary);
    if (m_options.m_bConfirmationMessage)
        m_options.m_bConfirmationMessage =
            m_host.ShowRenameComplete(result.m_strSummary).m_bShowAgain;
    if (result.m_bFolderMoved && m_options.m_bRecursive)
        m_host.RefreshFileList();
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
