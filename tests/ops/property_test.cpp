#include "ops/renamerun.h"

#include "opstest.h"

#include <random>
#include <set>

namespace
{

// Random batches over one folder, names drawn from a pool small enough that targets
// collide, swap and repeat. Nothing may be lost, and the undo must give the folder back.
TEST(RenameProperty, RandomBatchesLoseNothingAndUndoRestores)
{
    CTempDir dir;
    const int nFiles = 30;
    const int nPool = 60;
    auto poolName = [](int n) { return "n" + std::to_string(n); };
    for (int i = 0; i < nFiles; ++i)
        WriteFile(dir / poolName(i), "content " + std::to_string(i));

    std::mt19937 rng(20240517);
    CUndoJournal journal;
    CRenameOptions options;
    options.m_bWarningMessage = false;
    options.m_bConfirmationMessage = false;

    int nMoves = 0, nFailures = 0, nAborts = 0;
    for (int nBatch = 0; nBatch < 300; ++nBatch) {
        const auto before = Snapshot(dir.Path());
        ASSERT_EQ(before.size(), size_t(nFiles));

        std::vector<CRenameRow> vecRows;
        int nIndex = 0;
        for (const auto& [strName, strContent] : before) {
            if (rng() % 3 == 0)
                continue;
            CRenameRow row;
            row.m_strName = strName;
            row.m_strNewName = poolName(int(rng() % nPool));
            row.m_strFolder = dir.Path();
            row.m_nIndex = nIndex++;
            vecRows.push_back(row);
        }
        // Swaps: pair up neighbours now and then.
        for (size_t i = 0; i + 1 < vecRows.size(); i += 2)
            if (rng() % 4 == 0) {
                vecRows[i].m_strNewName = vecRows[i + 1].m_strName;
                vecRows[i + 1].m_strNewName = vecRows[i].m_strName;
            }

        CScriptHost host;
        for (size_t i = 0; i < vecRows.size(); ++i)
            host.m_dqIgnoreAnswers.push_back(rng() % 40 != 0);
        host.m_bReverseAnswer = rng() % 2 == 0;
        CRenameRun run(host, journal, options);
        const CRenameResult result = run.OnRename(vecRows, "");

        const auto after = Snapshot(dir.Path());
        std::multiset<std::string> setBefore, setAfter;
        for (const auto& [strName, strContent] : before)
            setBefore.insert(strContent);
        for (const auto& [strName, strContent] : after)
            setAfter.insert(strContent);
        ASSERT_EQ(after.size(), before.size()) << "batch " << nBatch;
        ASSERT_EQ(setAfter, setBefore) << "batch " << nBatch;
        ASSERT_EQ(journal.Size(), size_t(result.m_bReversed ? 0 : result.m_nSucceeded));

        nMoves += result.m_nSucceeded;
        nFailures += int(host.m_vecPrompts.size());
        nAborts += result.m_nEnd == ERenameEnd::Aborted;

        run.OnUndoRename();
        ASSERT_EQ(Snapshot(dir.Path()), before) << "batch " << nBatch;

        // Leave the folder shuffled for the next batch: redo without undo, all Yes.
        CScriptHost shuffle;
        shuffle.m_dqIgnoreAnswers.assign(vecRows.size(), true);
        CRenameRun(shuffle, journal, options).OnRename(vecRows, "");
    }
    // The pool must actually produce all three outcomes, or the test proves little.
    EXPECT_GT(nMoves, 1000) << nFailures << " failures, " << nAborts << " aborts";
    EXPECT_GT(nFailures, 1000);
    EXPECT_GT(nAborts, 20);
}

} // namespace
