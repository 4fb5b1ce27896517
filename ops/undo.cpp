#include "ops/renamerun.h"

#include "engine/usertext.h"
#include "ops/fsops.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

std::string CUndoFailure::Reason() const
{
    switch (m_nOutcome)
    {
    case EUndoOutcome::SourceMissing: return UserText("CUndoResult", "it no longer exists");
    case EUndoOutcome::NotTheEntry:
        return UserText("CUndoResult", "another entry holds that name now");
    case EUndoOutcome::RolledBack:
        return UserText("CUndoResult",
                        "its cycle could not be completed, so it was left where it stood");
    case EUndoOutcome::Reversed: return "";
    case EUndoOutcome::Failed: break;
    }
    if (fsops::IsAlreadyExists(m_nError))
        return UserText("CUndoResult", "its old name is taken");
    return fsops::FormatSystemError(m_nError);
}

std::string CUndoResult::Message(bool bFirstFailure) const
{
    if (m_bBusy)
        return UserText("CUndoResult", "Another rename is running; nothing was moved back.");
    if (IsComplete())
        return UserText("CUndoResult", "Previous changes successfully reversed.");
    std::string strText =
        FillText(UserText("CUndoResult", "%1 of %2 changes reversed; %3 could not be moved back."),
                 {std::to_string(m_nReversed), std::to_string(m_nTotal),
                  std::to_string(m_nTotal - m_nReversed)});
    // The first failure that is not only the consequence of another.
    const auto itFirst = std::find_if(m_vecFailures.begin(), m_vecFailures.end(),
                                      [](const CUndoFailure& failure)
                                      { return failure.m_nOutcome != EUndoOutcome::RolledBack; });
    if (bFirstFailure && !m_vecFailures.empty())
    {
        const CUndoFailure& first =
            itFirst != m_vecFailures.end() ? *itFirst : m_vecFailures.front();
        strText +=
            '\n' +
            FillText(UserText("CUndoResult", "Item '%1' could not be moved back to '%2': %3."),
                     {first.m_entry.m_strNewPath, first.m_entry.m_strOldPath, first.Reason()});
    }
    if (m_vecStood.empty())
        return strText;
    constexpr size_t kNamed = 5;
    std::string strNames;
    for (size_t i = 0; i < m_vecStood.size() && i < kNamed; ++i)
        strNames += (i ? ", '" : "'") + m_vecStood[i] + "'";
    if (m_vecStood.size() > kNamed)
        strNames = FillText(UserText("CUndoResult", "%1 and %2 more"),
                            {strNames, std::to_string(m_vecStood.size() - kNamed)});
    strText +=
        '\n' + FillText(UserText("CUndoResult", "Left as they stood, as their cycle could not be "
                                                "completed: %1."),
                        {strNames});
    return strText;
}

namespace
{

std::vector<std::string> FoldersOfUndo(const std::vector<CUndoEntry>& vecEntries)
{
    std::vector<std::string> vecFolders;
    std::unordered_set<std::string> setSeen;
    for (const CUndoEntry& entry : vecEntries)
        for (const std::string* pPath : {&entry.m_strOldPath, &entry.m_strNewPath})
            if (std::string strFolder = fsops::FolderOf(*pPath); setSeen.insert(strFolder).second)
                vecFolders.push_back(std::move(strFolder));
    return vecFolders;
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
        if (fsops::IsTemporaryPath(entry.m_strNewPath))
            ++mapOpen[entry.m_strNewPath];
        if (mapOpen.empty())
            vecGroups.emplace_back(nStart, i + 1);
    }
    if (!mapOpen.empty())
        vecGroups.emplace_back(nStart, vecEntries.size());
    return vecGroups;
}

// The folders of a journal that are back under their old names already (an undo cut
// short moved them): the entries after such a folder's line name its entries by the
// folder's new name, which no longer exists. Read once, when first needed.
class CFoldersBack
{
public:
    explicit CFoldersBack(const std::vector<CUndoEntry>& vecEntries) : m_vecEntries(vecEntries) {}

    // entry (line nEntry)'s paths with each such folder before it by its old name, the
    // latest first; false when none of them is below one.
    bool Rewrite(size_t nEntry, CUndoEntry& entry)
    {
        if (!m_bRead)
            Read();
        bool bChanged = false;
        for (auto it = m_vecBack.rbegin(); it != m_vecBack.rend(); ++it)
        {
            if (it->m_nEntry >= nEntry)
                continue;
            for (std::string* pPath : {&entry.m_strOldPath, &entry.m_strNewPath})
                if (pPath->size() > it->m_strNew.size() && pPath->starts_with(it->m_strNew) &&
                    (*pPath)[it->m_strNew.size()] == '/')
                {
                    *pPath = it->m_strOld + pPath->substr(it->m_strNew.size());
                    bChanged = true;
                }
        }
        return bChanged;
    }

private:
    void Read()
    {
        m_bRead = true;
        // A folder is back when it is where its first move took it from; then each of its
        // moves is. A folder inside one that is back is looked for where that one is now.
        std::map<std::pair<unsigned long long, unsigned long long>, bool> mapBack;
        for (size_t i = 0; i < m_vecEntries.size(); ++i)
        {
            const CUndoEntry& entry = m_vecEntries[i];
            if (!entry.m_identity.m_bKnown)
                continue;
            const auto [it, bFirst] =
                mapBack.try_emplace({entry.m_identity.m_nDevice, entry.m_identity.m_nInode}, false);
            if (bFirst)
            {
                CUndoEntry now = entry;
                Rewrite(i, now);
                it->second =
                    fsops::IsFolder(now.m_strOldPath) &&
                    fsops::IsSameIdentity(entry.m_identity, fsops::ReadIdentity(now.m_strOldPath));
            }
            if (it->second)
                m_vecBack.push_back({i, entry.m_strNewPath, entry.m_strOldPath});
        }
    }

    struct CBack
    {
        size_t m_nEntry;
        std::string m_strNew;
        std::string m_strOld;
    };
    const std::vector<CUndoEntry>& m_vecEntries;
    std::vector<CBack> m_vecBack;
    bool m_bRead = false;
};

struct CReversal
{
    EUndoOutcome m_nOutcome = EUndoOutcome::Reversed;
    int m_nError = 0;
    bool m_bMoved = false;          // this undo moved it (else it was back already, or skipped)
    std::string m_strFrom, m_strTo; // the move made, when m_bMoved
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

CReversal ReverseOne(IRenameHost* pHost, const CUndoEntry& entry, size_t nEntry,
                     CFoldersBack* pBack)
{
    CReversal reversal;
    const fsops::CEntryIdentity atNew = fsops::ReadIdentity(entry.m_strNewPath);
    const bool bKnown = entry.m_identity.m_bKnown;
    if (atNew.m_bKnown && (!bKnown || fsops::IsSameIdentity(entry.m_identity, atNew)))
    {
        reversal.m_nError = HostedMove(pHost, entry.m_strNewPath, entry.m_strOldPath);
        reversal.m_bMoved = reversal.m_nError == 0;
        reversal.m_strFrom = entry.m_strNewPath;
        reversal.m_strTo = entry.m_strOldPath;
        if (reversal.m_nError != 0)
            reversal.m_nOutcome = EUndoOutcome::Failed;
    }
    else if (bKnown &&
             fsops::IsSameIdentity(entry.m_identity, fsops::ReadIdentity(entry.m_strOldPath)))
    {
        // Moved back already: an undo cut short, or a move that never happened.
    }
    else if (CUndoEntry rewritten = entry; pBack && pBack->Rewrite(nEntry, rewritten))
    {
        return ReverseOne(pHost, rewritten, nEntry, nullptr);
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
bool IsGroupBack(const std::vector<CUndoEntry>& vecEntries, size_t nBegin, size_t nEnd,
                 CFoldersBack& back)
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
                       [&](const CUndoEntry* pFirst)
                       {
                           fsops::CEntryIdentity atOld = fsops::ReadIdentity(pFirst->m_strOldPath);
                           CUndoEntry rewritten = *pFirst;
                           if (!fsops::IsSameIdentity(pFirst->m_identity, atOld) &&
                               back.Rewrite(size_t(pFirst - vecEntries.data()), rewritten))
                               atOld = fsops::ReadIdentity(rewritten.m_strOldPath);
                           return fsops::IsSameIdentity(pFirst->m_identity, atOld);
                       });
}

// Reverses the group's moves, last first, into vecDone; the entry whose reversal
// failed and stopped a cycle, or SIZE_MAX.
size_t ReverseGroup(IRenameHost* pHost, const std::vector<CUndoEntry>& vecEntries, size_t nBegin,
                    size_t nEnd, CFoldersBack& back, std::vector<CReversal>& vecDone)
{
    CReversal notReached; // a move of a cycle after the one that failed
    notReached.m_nOutcome = EUndoOutcome::RolledBack;
    vecDone.assign(nEnd - nBegin, notReached);
    const bool bBack = nEnd - nBegin > 1 && IsGroupBack(vecEntries, nBegin, nEnd, back);
    for (size_t nEntry = nEnd; nEntry-- > nBegin;)
    {
        if (bBack)
        {
            vecDone[nEntry - nBegin] = {};
            continue;
        }
        CReversal& done = vecDone[nEntry - nBegin];
        done = ReverseOne(pHost, vecEntries[nEntry], nEntry, &back);
        if (done.m_nOutcome == EUndoOutcome::Failed && nEnd - nBegin > 1)
            return nEntry;
    }
    return SIZE_MAX;
}

// The cycle cannot be completed: what this undo moved of it goes back, last first, so
// every entry stands where the run left it and none keeps a temporary name. The
// entries whose way back failed too.
std::vector<CUndoFailure> RollBackGroup(IRenameHost* pHost,
                                        const std::vector<CUndoEntry>& vecEntries, size_t nFailed,
                                        size_t nBegin, size_t nEnd, std::vector<CReversal>& vecDone)
{
    std::vector<CUndoFailure> vecStranded;
    for (size_t nEntry = nFailed + 1; nEntry < nEnd; ++nEntry)
    {
        CReversal& done = vecDone[nEntry - nBegin];
        const CUndoEntry& entry = vecEntries[nEntry];
        if (done.m_bMoved)
        {
            if (const int nError = HostedMove(pHost, done.m_strTo, done.m_strFrom))
                vecStranded.push_back({{done.m_strFrom, done.m_strTo, entry.m_identity},
                                       EUndoOutcome::Failed,
                                       nError});
        }
        if (done.m_nOutcome == EUndoOutcome::Reversed)
            done.m_nOutcome = EUndoOutcome::RolledBack;
    }
    return vecStranded;
}

void CountGroup(const std::vector<CUndoEntry>& vecEntries, size_t nBegin, size_t nEnd,
                bool bStopped, const std::vector<CReversal>& vecDone,
                const std::function<void(size_t nEntry, EUndoOutcome)>& fnAfter,
                CUndoResult& result)
{
    for (size_t nEntry = nEnd; nEntry-- > nBegin;)
    {
        const CReversal& done = vecDone[nEntry - nBegin];
        const CUndoEntry& entry = vecEntries[nEntry];
        const bool bHalf = fsops::IsTemporaryPath(entry.m_strNewPath);
        if (bStopped && !bHalf)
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
    CFoldersBack back(vecEntries);
    for (size_t nGroup = vecGroups.size(); nGroup-- > 0;)
    {
        const auto [nBegin, nEnd] = vecGroups[nGroup];
        const size_t nFailed = ReverseGroup(pHost, vecEntries, nBegin, nEnd, back, vecDone);
        std::vector<CUndoFailure> vecStranded;
        if (nFailed != SIZE_MAX)
            vecStranded = RollBackGroup(pHost, vecEntries, nFailed, nBegin, nEnd, vecDone);
        CountGroup(vecEntries, nBegin, nEnd, nFailed != SIZE_MAX, vecDone, fnAfter, result);
        // An entry whose way back failed too is named where it is and where it belongs.
        result.m_vecFailures.insert(result.m_vecFailures.end(), vecStranded.begin(),
                                    vecStranded.end());
    }
    return result;
}
