#include "ops/renamerun.h"

#include "opstest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <set>

namespace
{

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
            const size_t nLength = std::min<size_t>(vecJobs.size(), 2 + m_rng() % 3);
            for (size_t k = 0; k < nLength; ++k)
                vecJobs[k]->m_strNewName = vecJobs[(k + 1) % nLength]->m_strName;
            nNext = nLength;
        }
        for (; nNext < vecJobs.size(); ++nNext)
        {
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

TEST(RenameProperty, RandomBatchesLoseNothingAndUndoRestores)
{
    const unsigned nSeed = 20261221;
    std::mt19937 rng(nSeed);
    CTempDir dir;
    int nCompleted = 0, nConflicts = 0, nAborted = 0, nReplaced = 0, nFailedJobs = 0,
        nTemporaries = 0;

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
        std::vector<CRenameRow> vecRows;
        for (const CEntry* pEntry : vecSelected)
            vecRows.push_back({pEntry->m_strName, pEntry->m_strNewName,
                               strRoot + "/" + pEntry->m_strFolder, pEntry->m_bFolder, false,
                               int(vecRows.size())});

        // Where everything ends up if every job succeeds: duplicates are refused.
        std::map<std::string, std::string> mapFinalFolder {{"", ""}};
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
            bDuplicate |= !setFinal.insert(mapFinalFolder[pEntry->m_strFolder] + strName).second;
        }

        CUndoJournal journal;
        CRenameOptions options;
        options.m_bOverwrite = batch.Chance(50);
        options.m_bWarningMessage = false;
        options.m_bConfirmationMessage = false;
        CScriptHost host;
        for (size_t i = 0; i < vecRows.size(); ++i)
            host.m_dqIgnoreAnswers.push_back(batch.Chance(80));
        host.m_bReverseAnswer = batch.Chance(50);
        CRenameRun run(host, journal, options);
        run.SetCaseFolding([bFolding](const std::string&) { return bFolding; });
        const CRenameResult result = run.OnRename(vecRows, "");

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
        std::map<std::string, std::string> mapWhere;
        for (const auto& [strPath, strContent] : after)
        {
            ASSERT_EQ(strPath.find(".moxtane"), std::string::npos) << strPath;
            if (strContent != "<dir>")
            {
                ASSERT_TRUE(mapWhere.emplace(strContent, strPath).second)
                    << "copied: " << strContent;
            }
        }
        auto folderNow = [&](const std::string& strFolder) -> std::string
        {
            if (strFolder.empty())
                return "";
            const std::string strMarker = "marker of " + strFolder.substr(0, strFolder.size() - 1);
            const std::string& strPath = mapWhere[strMarker];
            return strPath.substr(0, strPath.size() - 2); // drop ".m"
        };
        size_t nFiles = 0;
        std::set<std::string> setReplaced; // paths before the run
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
            const std::string strFolder = folderNow(entry.m_strFolder);
            const std::string strAt =
                entry.m_bFolder ? it->second.substr(0, it->second.size() - 3) : it->second;
            if (strAt == strFolder + entry.m_strName)
                continue;
            ASSERT_TRUE(entry.m_bSelected && strAt == strFolder + entry.m_strNewName)
                << entry.m_strFolder << entry.m_strName << " is at " << strAt;
        }
        size_t nFilesAfter = 0;
        for (const auto& [strPath, strContent] : after)
            nFilesAfter += strContent != "<dir>";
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

        const CUndoResult undo = run.OnUndoRename();
        ASSERT_TRUE(undo.IsComplete()) << undo.Message();
        auto expected = before;
        for (const std::string& strPath : setReplaced)
            expected.erase(strPath);
        ASSERT_EQ(SnapshotWithTimes(strRoot), expected);
        std::filesystem::remove_all(strRoot);
    }
    // The draw must reach every outcome, or the test proves little.
    EXPECT_GT(nCompleted, 100);
    EXPECT_GT(nConflicts, 100);
    EXPECT_GT(nAborted, 50) << nCompleted << " completed, " << nConflicts << " refused, "
                            << nReplaced << " replaced, " << nFailedJobs << " failed jobs, "
                            << nTemporaries << " temporaries";
    EXPECT_GT(nReplaced, 50);
    EXPECT_GT(nFailedJobs, 200);
    EXPECT_GT(nTemporaries, 100);
}

} // namespace
