/*
 * Draws random trees and rename batches from one fixed seed, puts them through CRenameRun and its
 * undo on real files, and checks that nothing is lost or left under a temporary name.
 * RandomBatches builds a tree with CBatch, makes rows with RowsOf, then takes one of three paths:
 * a copy run, two runs at once steered by CTurnHost, or one run and its undo, either of which
 * CInjection may make fail. Contents are unique within a tree, so WhereIsEverything finds an entry
 * by its content wherever it went. Counters kept on the way must pass minimums at the end.
 */
#include "ops/renamerun.h"

#include "opstest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace
{

// An entry as it was created, not updated after a run, so the checks can compare the disk with it.
// Its content is built from its first path, which makes it unique in the tree and a lasting
// identity for the entry.
struct CEntry
{
    std::string m_strFolder; // relative, "" or ending in "/"
    std::string m_strName;
    bool m_bFolder = false;
    bool m_bSelected = false;
    std::string m_strNewName;
    std::string m_strContent; // a file's content, or a folder's marker content
};

// One random batch: a small tree with nested folders, a random selection with new names
// drawn to make chains, cycles, duplicates, case changes and targets that exist.
class CBatch
{
public:
    // The order matters: mkdir makes one level, so d0 comes before d0/e0, and the selection must
    // be drawn before NameFolder, which names selected entries only. The generator is held by
    // reference, so the draws here move the caller's sequence on.
    CBatch(std::mt19937& rng, const std::string& strRoot) : m_rng(rng), m_strRoot(strRoot)
    {
        Folder("", "d0");
        Folder("", "d1");
        Folder("d0/", "e0");
        for (const std::string strFolder : {"", "d0/", "d1/", "d0/e0/"})
        {
            for (int i = 0; i < 4; ++i)
                File(strFolder, "f" + std::to_string(i));
            File(strFolder, "x" + std::to_string(m_rng() % 3)); // never selected
        }
        for (CEntry& entry : m_vecEntries)
            entry.m_bSelected = entry.m_strName[0] != 'x' && Chance(75);
        for (const std::string strFolder : {"", "d0/", "d1/", "d0/e0/"})
            NameFolder(strFolder);
    }

    bool Chance(int nPercent) { return int(m_rng() % 100) < nPercent; }

    std::vector<CEntry> m_vecEntries;

private:
    void Folder(const std::string& strFolder, const std::string& strName)
    {
        ASSERT_EQ(::mkdir((m_strRoot + "/" + strFolder + strName).c_str(), 0755), 0);
        // A folder has no content to know it by, so a file .m inside it travels along and tells
        // where it went. The text has no trailing slash, for example "marker of d0/e0", and the
        // lookup in RandomBatches builds the same text.
        const std::string strMarker = "marker of " + strFolder + strName;
        WriteFile(m_strRoot + "/" + strFolder + strName + "/.m", strMarker);
        m_vecEntries.push_back({strFolder, strName, true, false, strName, strMarker});
    }
    void File(const std::string& strFolder, const std::string& strName)
    {
        const std::string strContent = "content of " + strFolder + strName;
        WriteFile(m_strRoot + "/" + strFolder + strName, strContent);
        m_vecEntries.push_back({strFolder, strName, false, false, strName, strContent});
    }

    void NameFolder(const std::string& strFolder)
    {
        std::vector<CEntry*> vecJobs, vecAll;
        for (CEntry& entry : m_vecEntries)
            if (entry.m_strFolder == strFolder)
            {
                vecAll.push_back(&entry);
                if (entry.m_bSelected)
                    vecJobs.push_back(&entry);
            }
        std::shuffle(vecJobs.begin(), vecJobs.end(), m_rng);
        size_t nNext = 0;
        if (vecJobs.size() >= 2 && Chance(40))
        { // a cycle of 2 to 4
            // The draw gives 2, 3 or 4, capped by the jobs there are: three jobs and a draw of 4
            // make a cycle of 3.
            const size_t nLength = std::min<size_t>(vecJobs.size(), 2 + m_rng() % 3);
            // Each job takes the old name of the next and the last that of the first, so f0, f1,
            // f2 become f1, f2, f0. No name in the cycle is free to start with, which forces a
            // temporary name.
            for (size_t k = 0; k < nLength; ++k)
                vecJobs[k]->m_strNewName = vecJobs[(k + 1) % nLength]->m_strName;
            nNext = nLength;
        }
        for (; nNext < vecJobs.size(); ++nNext)
        {
            // Bands of the draw for jobs outside the cycle: 25% from the pool n0 to n7, 25% the
            // name of a sibling, 10% a change of case, 10% no change and 30% a name nobody else
            // gets. A sibling's name may be the job's own, since vecAll holds the job too.
            CEntry& job = *vecJobs[nNext];
            const int nPick = int(m_rng() % 100);
            if (nPick < 25)
                job.m_strNewName = "n" + std::to_string(m_rng() % 8); // small pool: duplicates
            else if (nPick < 50) // another entry's name: a chain, or a target that exists
                job.m_strNewName = vecAll[m_rng() % vecAll.size()]->m_strName;
            else if (nPick < 60)
            {
                job.m_strNewName = job.m_strName;
                job.m_strNewName[0] = char(std::toupper(job.m_strNewName[0]));
            }
            else if (nPick < 70)
                job.m_strNewName = job.m_strName;
            else
                job.m_strNewName = "u" + std::to_string(m_nUnique++);
        }
    }

    std::mt19937& m_rng;
    std::string m_strRoot;
    int m_nUnique = 0;
};

// One renameat2 call of a run fails with EIO; whether a temporary name held an entry
// then tells that the failure fell inside a cycle.
struct CInjected
{
    int m_nFailAt = 0; // 0: none
    int m_nCalls = 0;
    bool m_bFired = false;
    bool m_bInCycle = false;
    // Temporary paths that hold an entry right now: added when a move onto one succeeds, taken out
    // when a move away from it does.
    std::set<std::string> m_setTemps;
};
CInjected g_injected;

bool IsTemp(const char* pszPath)
{
    return std::string_view(pszPath).find("/.moxtane-") != std::string_view::npos;
}

std::mutex g_injectedMutex; // moves in flight call from several threads

int InjectingRenameat2(int nFrom, const char* pszFrom, int nTo, const char* pszTo, unsigned nFlags)
{
    {
        const std::lock_guard lock(g_injectedMutex);
        // The failing call returns before the real one is made, so nothing moves on disk. The
        // count goes on rising past m_nFailAt, so later calls, a retry included, reach the real
        // one.
        if (++g_injected.m_nCalls == g_injected.m_nFailAt)
        {
            g_injected.m_bFired = true;
            g_injected.m_bInCycle = !g_injected.m_setTemps.empty();
            errno = EIO;
            return -1;
        }
    }
    // Made outside the lock, so that moves of several threads can overlap. It goes through
    // RealSysCalls because the SysCalls table points back to this function while a CInjection
    // lives.
    const int nResult = fsops::RealSysCalls().m_pfnRenameat2(nFrom, pszFrom, nTo, pszTo, nFlags);
    if (nResult == 0)
    {
        const std::lock_guard lock(g_injectedMutex);
        g_injected.m_setTemps.erase(pszFrom);
        if (IsTemp(pszTo))
            g_injected.m_setTemps.insert(pszTo);
    }
    return nResult;
}

// Puts the failing call in place for the length of a scope. The destructor resets the whole table,
// so a nested one would end the outer one's effect too.
class CInjection
{
public:
    explicit CInjection(int nFailAt)
    {
        g_injected = {};
        g_injected.m_nFailAt = nFailAt;
        fsops::SysCalls().m_pfnRenameat2 = InjectingRenameat2;
    }
    // g_injected keeps its values, and RandomBatches reads m_bFired after the scope has ended.
    ~CInjection() { fsops::SysCalls() = fsops::RealSysCalls(); }
};

std::vector<CRenameRow> RowsOf(const std::vector<const CEntry*>& vecEntries,
                               const std::string& strRoot)
{
    std::vector<CRenameRow> vecRows;
    for (const CEntry* pEntry : vecEntries)
        vecRows.push_back({pEntry->m_strName, pEntry->m_strNewName,
                           strRoot + "/" + pEntry->m_strFolder, pEntry->m_bFolder, false,
                           int(vecRows.size())});
    return vecRows;
}

// No content twice, none under a temporary name; content -> path.
std::map<std::string, std::string> WhereIsEverything(const Tree& after)
{
    // The checks use EXPECT because ASSERT can't stand in a function that returns a value; callers
    // follow up with HasFailure to stop.
    std::map<std::string, std::string> mapWhere;
    for (const auto& [strPath, strContent] : after)
    {
        EXPECT_EQ(strPath.find(".moxtane"), std::string::npos) << strPath;
        if (strContent != "<dir>")
        {
            EXPECT_TRUE(mapWhere.emplace(strContent, strPath).second) << "copied: " << strContent;
        }
    }
    return mapWhere;
}

// A host whose run lets the test know once it holds its folders, and can be held there
// until another run waits for them.
class CTurnHost : public CScriptHost
{
public:
    // Guards m_bLocked and m_bWaited; m_cv is notified after either changes, and by the test once
    // the first run has ended.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bLocked = false; // this run made its first move
    // This and the next two point to m_bWaited, m_mutex and m_cv of the other host. Null means
    // that this run doesn't hold back; if both hosts had them set, each could wait for the other.
    bool* m_pOtherWaited = nullptr;
    std::mutex* m_pOtherMutex = nullptr;
    std::condition_variable* m_pOtherCv = nullptr;
    std::atomic<int>* m_pSequence = nullptr;
    int m_nFirstMove = 0; // sequence number of this run's first move

    int OnBeforeJournalledMove(const CUndoEntry& entry) override
    {
        // True for the first move alone, since a number of 1 or more is stored right away. The run
        // announces itself before it holds back, so the test can start the second run that it is
        // to wait for.
        if (m_nFirstMove == 0)
        {
            m_nFirstMove = ++*m_pSequence;
            {
                std::lock_guard lock(m_mutex);
                m_bLocked = true;
            }
            m_cv.notify_all();
            if (m_pOtherWaited)
            {
                std::unique_lock lock(*m_pOtherMutex);
                // The condition is checked before sleeping, so a second run that waited early
                // isn't missed. The limit of 30 seconds lets the test go on when the second run
                // never has to wait.
                m_pOtherCv->wait_for(lock, std::chrono::seconds(30),
                                     [&] { return *m_pOtherWaited; });
            }
        }
        return CScriptHost::OnBeforeJournalledMove(entry);
    }
    // The flag is set ahead of the base call, because the first run holds back until it sees it;
    // if the base call waited first, both runs would stand still.
    bool WaitForFolder(const std::string& strFolder) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_bWaited = true;
        }
        m_cv.notify_all();
        return CScriptHost::WaitForFolder(strFolder);
    }
    bool m_bWaited = false;
};

// bInFlight: every run keeps up to kMovesInFlight moves in flight, as on a network share.
void RandomBatches(bool bInFlight)
{
    const int nInFlight = bInFlight ? kMovesInFlight : 0;
    int nWaves = 0;
    const unsigned nSeed = 20261221;
    // One sequence feeds all batches, so an added or removed draw changes what follows it, and
    // with it the counts at the end. To repeat a failing batch, run from the first one: its number
    // alone isn't enough.
    std::mt19937 rng(nSeed);
    CTempDir dir;
    int nCompleted = 0, nConflicts = 0, nAborted = 0, nReplaced = 0, nFailedJobs = 0,
        nTemporaries = 0, nEdited = 0, nCycleFaults = 0, nUndoCycleFaults = 0, nCopies = 0,
        nConcurrent = 0, nWaited = 0;
    std::set<std::string> setSpellingsTried;

    for (int nBatch = 0; nBatch < 1000; ++nBatch)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed) + ", batch " + std::to_string(nBatch));
        const std::string strRoot = dir / ("b" + std::to_string(nBatch));
        ASSERT_EQ(::mkdir(strRoot.c_str(), 0755), 0);
        CBatch batch(rng, strRoot);
        const auto before = SnapshotWithTimes(strRoot);

        std::vector<const CEntry*> vecSelected;
        for (const CEntry& entry : batch.m_vecEntries)
            if (entry.m_bSelected)
                vecSelected.push_back(&entry);
        std::shuffle(vecSelected.begin(), vecSelected.end(), rng);
        const std::vector<CRenameRow> vecRows = RowsOf(vecSelected, strRoot);
        const int nMode = int(rng() % 100); // < 12 copies, < 22 two runs at once, else one run

        if (nMode < 12)
        {
            // Copies into a listed folder, its name spelt in one of the ways that name it.
            const std::string strFolder = batch.Chance(50) ? strRoot : strRoot + "/d0";
            const std::string strBase = strFolder.substr(strFolder.rfind('/') + 1);
            const std::string strLink = dir / ("l" + std::to_string(nBatch));
            ASSERT_EQ(::symlink(strFolder.c_str(), strLink.c_str()), 0);
            // With strFolder /t/b7/d0 the five are /t/b7/d0/., //t/b7/d0, /t/b7/d0/../d0, the link
            // and /t/b7/d0//. A run that compared paths as plain text would miss that its target
            // is a folder of the list.
            const std::pair<const char*, std::string> spellings[] = {
                {"dot", strFolder + "/."},
                {"double-slash", "/" + strFolder},
                {"dot-dot", strFolder + "/../" + strBase},
                {"link", strLink},
                {"trailing-slashes", strFolder + "//"}};
            const auto& [pszSpelling, strLocation] = spellings[rng() % std::size(spellings)];
            setSpellingsTried.insert(pszSpelling);
            SCOPED_TRACE(strLocation);
            CUndoJournal journal;
            CRenameOptions options;
            options.m_bOverwrite = batch.Chance(75);
            options.m_bWarningMessage = false;
            options.m_bConfirmationMessage = false;
            CScriptHost host;
            // One true for each row, so a copy that can't be made, such as onto an existing name
            // without Overwrite, doesn't keep the run from Completed.
            host.m_dqIgnoreAnswers.assign(vecRows.size(), true);
            CRenameRun run(host, journal, options);
            // Names are compared with case here, as setNames below does; otherwise f1 and F1 would
            // pass that filter and still clash.
            run.SetCaseFolding([](const std::string&) { return false; });
            // One copy per new name, or the run is refused as a clash before any copy.
            std::vector<CRenameRow> vecCopyRows;
            std::set<std::string> setNames;
            for (const CRenameRow& row : vecRows)
                if (setNames.insert(row.m_strNewName).second)
                    vecCopyRows.push_back(row);
            const CRenameResult result = run.OnRename(vecCopyRows, strLocation);
            ASSERT_EQ(result.m_nEnd, ERenameEnd::Completed);
            const Tree after = Snapshot(strRoot);
            // Sources stay as they were; a replaced file is only one no job copies from.
            std::set<std::string> setSources;
            for (const CRenameRow& row : vecCopyRows)
                setSources.insert(row.m_strFolder + row.m_strName);
            // Only rows that passed the filter count as sources. A selected file left out by it
            // may be replaced under Overwrite like a file that isn't in the run.
            for (const CEntry* pEntry : vecSelected)
                if (!pEntry->m_bFolder &&
                    setSources.count(strRoot + "/" + pEntry->m_strFolder + pEntry->m_strName))
                {
                    const auto it = after.find(pEntry->m_strFolder + pEntry->m_strName);
                    ASSERT_TRUE(it != after.end() && it->second == pEntry->m_strContent)
                        << pEntry->m_strFolder << pEntry->m_strName << " replaced";
                }
            for (const auto& [strPath, strContent] : after)
                ASSERT_EQ(strPath.find(".moxtane"), std::string::npos) << strPath;
            nCopies += result.m_nEnd == ERenameEnd::Completed;
            ::unlink(strLink.c_str());
            std::filesystem::remove_all(strRoot);
            continue;
        }

        if (nMode < 22)
        {
            // Two runs at once on one folder: the batch, and every file at the top given a
            // name of its own. Each takes its turn; together they lose nothing, and their
            // undos, the later first, give the folder back.
            std::vector<const CEntry*> vecTop;
            for (const CEntry& entry : batch.m_vecEntries)
                if (entry.m_strFolder.empty() && !entry.m_bFolder)
                    vecTop.push_back(&entry);
            std::vector<CEntry> vecSecond;
            for (const CEntry* pEntry : vecTop)
            {
                vecSecond.push_back(*pEntry);
                // No other draw gives a name starting with c_, so the two runs don't compete for a
                // target.
                vecSecond.back().m_strNewName = "c_" + pEntry->m_strName;
            }
            std::vector<const CEntry*> vecSecondPtrs;
            // A second loop, because push_back may move the elements while vecSecond grows, and
            // pointers taken earlier would dangle.
            for (const CEntry& entry : vecSecond)
                vecSecondPtrs.push_back(&entry);
            const std::vector<CRenameRow> vecSecondRows = RowsOf(vecSecondPtrs, strRoot);

            std::atomic<int> nSequence {0};
            CUndoJournal journal1, journal2;
            CRenameOptions options1, options2;
            for (CRenameOptions* pOptions : {&options1, &options2})
            {
                pOptions->m_bWarningMessage = false;
                pOptions->m_bConfirmationMessage = false;
                pOptions->m_nMovesInFlight = nInFlight;
            }
            CTurnHost host1, host2;
            for (CTurnHost* pHost : {&host1, &host2})
            {
                pHost->m_pSequence = &nSequence;
                pHost->m_dqIgnoreAnswers.assign(40, true);
            }
            // The first run, once it holds the folders, waits for the second to wait.
            host1.m_pOtherWaited = &host2.m_bWaited;
            host1.m_pOtherMutex = &host2.m_mutex;
            host1.m_pOtherCv = &host2.m_cv;
            CRenameRun run1(host1, journal1, options1), run2(host2, journal2, options2);
            for (CRenameRun* pRun : {&run1, &run2})
                pRun->SetCaseFolding([](const std::string&) { return false; });
            // A run that is refused or has nothing to move doesn't set m_bLocked; this flag wakes
            // the test in that case.
            std::atomic<bool> bFirstDone {false};
            std::thread first(
                [&]
                {
                    run1.OnRename(vecRows, "");
                    {
                        // Taken although the flag is atomic: without the lock the change and the
                        // notify could fall between the waiter's check and its sleep, and the
                        // wake-up would be lost.
                        std::lock_guard lock(host1.m_mutex);
                        bFirstDone = true;
                    }
                    host1.m_cv.notify_all();
                });
            {
                std::unique_lock lock(host1.m_mutex);
                host1.m_cv.wait(lock, [&] { return host1.m_bLocked || bFirstDone.load(); });
            }
            std::thread second([&] { run2.OnRename(vecSecondRows, ""); });
            first.join();
            second.join();
            nWaited += host2.m_bWaited;
            nWaves += host1.m_nWaves + host2.m_nWaves;
            ++nConcurrent;

            const Tree after = Snapshot(strRoot);
            const auto mapWhere = WhereIsEverything(after);
            ASSERT_FALSE(::testing::Test::HasFailure());
            for (const CEntry& entry : batch.m_vecEntries)
                ASSERT_TRUE(mapWhere.count(entry.m_strContent)) << "lost: " << entry.m_strContent;
            // First moves 1 and 2 mean run2 went later and is undone first, as it renamed what
            // run1 had left. A run without a move keeps 0 and counts as the earlier; its undo has
            // nothing to put back.
            const bool bSecondLater = host2.m_nFirstMove > host1.m_nFirstMove;
            for (CRenameRun* pRun :
                 bSecondLater ? std::vector {&run2, &run1} : std::vector {&run1, &run2})
            {
                const CUndoResult undo = pRun->OnUndoRename();
                ASSERT_TRUE(undo.IsComplete()) << undo.Message();
            }
            ASSERT_EQ(SnapshotWithTimes(strRoot), before);
            std::filesystem::remove_all(strRoot);
            continue;
        }

        // Where everything ends up if every job succeeds: duplicates are refused.
        std::map<std::string, std::string> mapFinalFolder {{"", ""}};
        // Outer folders come first, so the parent's final path is known when d0/e0/ is reached.
        // With d0 named n3 and e0 named u1, the map takes d0/e0/ to n3/u1/.
        for (const std::string strFolder : {"d0/", "d1/", "d0/e0/"})
            for (const CEntry& entry : batch.m_vecEntries)
                if (entry.m_bFolder && entry.m_strFolder + entry.m_strName + "/" == strFolder)
                    mapFinalFolder[strFolder] =
                        mapFinalFolder[entry.m_strFolder] +
                        (entry.m_bSelected ? entry.m_strNewName : entry.m_strName) + "/";
        // A third of the batches are planned as if the folders folded case: the plan must
        // then also refuse names equal but for case, and chains found without regard to
        // case must still order safely on this file system.
        const bool bFolding = batch.Chance(33);
        std::set<std::string> setFinal;
        bool bDuplicate = false;
        for (const CEntry* pEntry : vecSelected)
        {
            std::string strName = pEntry->m_strNewName;
            if (bFolding)
                std::transform(strName.begin(), strName.end(), strName.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
            // Two jobs for n3 in one folder make a duplicate. Only selected entries go in, so a
            // job aimed at an unselected file isn't one: it meets a target that exists.
            bDuplicate |= !setFinal.insert(mapFinalFolder[pEntry->m_strFolder] + strName).second;
        }

        CUndoJournal journal;
        CRenameOptions options;
        options.m_bOverwrite = batch.Chance(50);
        options.m_bWarningMessage = false;
        options.m_bConfirmationMessage = false;
        options.m_nMovesInFlight = nInFlight;
        CScriptHost host;
        for (size_t i = 0; i < vecRows.size(); ++i)
            host.m_dqIgnoreAnswers.push_back(batch.Chance(80));
        host.m_bReverseAnswer = batch.Chance(50);
        CRenameRun run(host, journal, options);
        run.SetCaseFolding([bFolding](const std::string&) { return bFolding; });
        // A third of the runs have one of their first moves fail, inside a cycle or not.
        const int nFailAt = batch.Chance(33) ? 1 + int(rng() % 12) : 0;
        CRenameResult result;
        {
            // The fault, if drawn, lies between call 1 and 12. A shorter run ends before it, so
            // m_bFired, not nFailAt, says whether it happened.
            CInjection injection(nFailAt);
            result = run.OnRename(vecRows, "");
            nCycleFaults += g_injected.m_bFired && g_injected.m_bInCycle;
        }

        nWaves += host.m_nWaves;
        const auto after = Snapshot(strRoot);
        if (bDuplicate)
        {
            ASSERT_EQ(result.m_nEnd, ERenameEnd::Conflict);
            ASSERT_EQ(SnapshotWithTimes(strRoot), before);
            ++nConflicts;
            continue;
        }
        ASSERT_NE(result.m_nEnd, ERenameEnd::Conflict);

        // Where each file's content and each folder's marker is now.
        std::map<std::string, std::string> mapWhere = WhereIsEverything(after);
        ASSERT_FALSE(::testing::Test::HasFailure());
        auto folderNow = [&](const std::string& strFolder) -> std::string
        {
            if (strFolder.empty())
                return "";
            // For d0/e0/ the marker text is "marker of d0/e0"; found at n3/u1/.m it gives n3/u1/,
            // slash kept.
            const std::string strMarker = "marker of " + strFolder.substr(0, strFolder.size() - 1);
            const std::string& strPath = mapWhere[strMarker];
            return strPath.substr(0, strPath.size() - 2); // drop ".m"
        };
        size_t nFiles = 0;
        std::set<std::string> setReplaced; // paths before the run
        // Folders stand first in m_vecEntries, outer before inner, so a folder's marker has been
        // found before folderNow is asked for that folder.
        for (const CEntry& entry : batch.m_vecEntries)
        {
            ++nFiles; // a file, or a folder's marker
            const auto it = mapWhere.find(entry.m_strContent);
            const bool bNonEntry = !entry.m_bSelected;
            if (it == mapWhere.end())
            {
                // Only a file no job moved may be gone, replaced under Overwrite.
                ASSERT_TRUE(bNonEntry && !entry.m_bFolder && options.m_bOverwrite)
                    << "lost: " << entry.m_strContent;
                ++nReplaced;
                --nFiles;
                setReplaced.insert(entry.m_strFolder + entry.m_strName);
                continue;
            }
            // The parent is looked up where it is now, not where it was to go, because its own job
            // may have failed or never been reached.
            const std::string strFolder = folderNow(entry.m_strFolder);
            const std::string strAt =
                entry.m_bFolder ? it->second.substr(0, it->second.size() - 3) : it->second;
            // A job may be done or not done, but not half done: the old name is accepted for any
            // entry, the new one only for a selected entry.
            if (strAt == strFolder + entry.m_strName)
                continue;
            ASSERT_TRUE(entry.m_bSelected && strAt == strFolder + entry.m_strNewName)
                << entry.m_strFolder << entry.m_strName << " is at " << strAt;
        }
        size_t nFilesAfter = 0;
        for (const auto& [strPath, strContent] : after)
            nFilesAfter += strContent != "<dir>";
        // Catches files with content that belongs to no entry, which the lookups above would pass
        // over.
        ASSERT_EQ(nFilesAfter, nFiles);

        nCompleted += result.m_nEnd == ERenameEnd::Completed;
        nAborted += result.m_nEnd == ERenameEnd::Aborted;
        nFailedJobs += result.m_nFailed;
        for (const CUndoEntry& entry : journal.Entries())
            nTemporaries += entry.m_strNewPath.find("/.moxtane-") != std::string::npos;
        if (result.m_bReversed)
        {
            ASSERT_TRUE(result.m_reversal.IsComplete());
        }

        auto expected = before;
        for (const std::string& strPath : setReplaced)
            expected.erase(strPath);
        // Some photos are edited between the run and its undo: each still goes back to
        // its old name, edits and all.
        std::set<std::string> setEdited; // paths before the run
        if (batch.Chance(30))
            for (const CEntry& entry : batch.m_vecEntries)
            {
                const auto it = mapWhere.find(entry.m_strContent);
                if (entry.m_bFolder || it == mapWhere.end() || !batch.Chance(30))
                    continue;
                // Appends at the path after the run, while setEdited keeps the path from before
                // it, where the undo must put the file. Editing changes the file's time, so times
                // are left out of the comparison below.
                std::ofstream(strRoot + "/" + it->second, std::ios::app) << " edited";
                setEdited.insert(entry.m_strFolder + entry.m_strName);
            }
        nEdited += !setEdited.empty();

        // Some undos have one move fail: what could not be done stays as the run left it,
        // nothing under a temporary name, and a second undo finishes the work.
        const CUndoJournal kept = journal;
        // The copy in kept is made before the undo can change the journal, so a second undo can
        // work from the full list.
        const int nUndoFailAt = batch.Chance(25) ? 1 + int(rng() % 8) : 0;
        {
            CInjection injection(nUndoFailAt);
            const CUndoResult undo = run.OnUndoRename();
            nUndoCycleFaults += g_injected.m_bFired && g_injected.m_bInCycle;
            // Only an undo that didn't meet the fault must be complete; the failed move is allowed
            // to leave work over.
            if (!g_injected.m_bFired)
            {
                ASSERT_TRUE(undo.IsComplete()) << undo.Message();
            }
        }
        if (g_injected.m_bFired)
        {
            WhereIsEverything(Snapshot(strRoot));
            ASSERT_FALSE(::testing::Test::HasFailure());
            // The fault is gone, as the injection's scope has ended. The list still holds moves
            // the first undo already reversed, so these must not count as failures.
            const CUndoResult again = ReverseMoves(nullptr, kept.Entries(), {});
            ASSERT_TRUE(again.IsComplete()) << again.Message();
        }
        if (setEdited.empty())
        {
            ASSERT_EQ(SnapshotWithTimes(strRoot), expected);
        }
        else
        {
            Tree expectedContent = Snapshot(strRoot); // the shape, then the content
            for (auto& [strPath, strValue] : expected)
            {
                // SnapshotWithTimes puts the time after the last '@'; what stands before it is the
                // content. A folder's value is taken whole.
                const size_t nAt = strValue.rfind('@');
                std::string strContent = strValue == "<dir>" ? strValue : strValue.substr(0, nAt);
                if (setEdited.count(strPath))
                    strContent += " edited";
                // expectedContent is the disk as found. A missing path is created here as an empty
                // string, which differs from any expected content, and a path too many shows in
                // the size check below.
                ASSERT_EQ(expectedContent[strPath], strContent) << strPath;
            }
            ASSERT_EQ(expectedContent.size(), expected.size());
        }
        std::filesystem::remove_all(strRoot);
    }
    // The draw must reach every outcome, or the test proves little.
    EXPECT_GT(nCompleted, 80);
    // EXPECT lets one bad run show each count that is too low. The limits lie well under what the
    // draw gives: 12% of 1000 batches are about 120 copy runs against a limit of 40, and 10% about
    // 100 concurrent ones against 60.
    EXPECT_GT(nConflicts, 80);
    EXPECT_GT(nAborted, 40) << nCompleted << " completed, " << nConflicts << " refused, "
                            << nReplaced << " replaced, " << nFailedJobs << " failed jobs, "
                            << nTemporaries << " temporaries";
    EXPECT_GT(nReplaced, 40);
    EXPECT_GT(nFailedJobs, 200);
    EXPECT_GT(nTemporaries, 80);
    EXPECT_GT(nEdited, 50);
    EXPECT_GT(nCycleFaults, 20) << "failures inside a cycle of the run";
    EXPECT_GT(nUndoCycleFaults, 10) << "failures inside a cycle of the undo";
    EXPECT_GT(nCopies, 40) << "copy runs into a listed folder";
    EXPECT_EQ(setSpellingsTried.size(), 5u);
    EXPECT_GT(nConcurrent, 60);
    EXPECT_GT(nWaited, 30) << "second runs that found the folder held";
    if (bInFlight)
    {
        EXPECT_GT(nWaves, 200) << "waves of moves in flight";
    }
    std::printf("%d completed, %d refused, %d aborted, %d replaced, %d failed jobs, %d "
                "temporaries, %d edited, %d faults in a run's cycle, %d in an undo's, %d copy "
                "runs, %d concurrent (%d waited), %d waves\n",
                nCompleted, nConflicts, nAborted, nReplaced, nFailedJobs, nTemporaries, nEdited,
                nCycleFaults, nUndoCycleFaults, nCopies, nConcurrent, nWaited, nWaves);
}

TEST(RenameProperty, RandomBatchesLoseNothingAndUndoRestores)
{
    RandomBatches(false);
}

TEST(RenameProperty, RandomBatchesWithMovesInFlightLoseNothingAndUndoRestores)
{
    RandomBatches(true);
}

} // namespace
