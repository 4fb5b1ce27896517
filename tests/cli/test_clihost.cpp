#include "cli/clihost.h"
#include "cli/output.h"
#include "ops/journalfile.h"
#include "ops/renamerun.h"
#include "tests/common/files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Something else writes into the folder while the run is being aborted.
class CInterferingHost : public CCliRenameHost
{
public:
    CInterferingHost(CJournalFile& journal, CProgress& progress, std::vector<fs::path> vecBlockers)
        : CCliRenameHost(true, &journal, false, progress, vecBlockers.size()),
          m_vecBlockers(std::move(vecBlockers))
    {
    }
    bool AskIgnoreError(const std::string& strPrompt) override
    {
        for (const fs::path& blocker : m_vecBlockers)
            WriteFile(blocker, "newcomer");
        return CCliRenameHost::AskIgnoreError(strPrompt);
    }

private:
    std::vector<fs::path> m_vecBlockers;
};

TEST(CliHost, JournalKeepsExactlyTheMovesAReversalCouldNotUndo)
{
    QTemporaryDir tempDir;
    ASSERT_TRUE(tempDir.isValid());
    const fs::path folder = tempDir.path().toStdString();
    for (const char* pszName : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"})
        WriteFile(folder / pszName, pszName);
    WriteFile(folder / "new-5.txt", "in the way");
    const std::string strJournal = (folder / "journal.tsv").string();

    CJournalFile journal;
    std::string strError;
    ASSERT_TRUE(journal.Open(strJournal, strError)) << strError;
    CProgress progress(false);
    CInterferingHost host(journal, progress, {folder / "2.txt", folder / "4.txt"});
    CUndoJournal undoJournal;
    CRenameOptions options;
    options.m_bWarningMessage = false;
    options.m_bConfirmationMessage = false;
    CRenameRun run(host, undoJournal, options);
    std::vector<CRenameRow> vecRows;
    for (int i = 1; i <= 5; ++i)
    {
        const std::string strName = std::to_string(i) + ".txt";
        vecRows.push_back({strName, "new-" + strName, folder.string(), false, false, i - 1});
    }
    EXPECT_EQ(run.OnRename(vecRows, "").m_nEnd, ERenameEnd::Aborted);
    journal.Finish(true);

    // 1 and 3 went back; 2 and 4 could not, so theirs are the lines left.
    EXPECT_EQ(ReadFile(folder / "1.txt"), "1.txt");
    EXPECT_EQ(ReadFile(folder / "3.txt"), "3.txt");
    EXPECT_EQ(ReadFile(folder / "new-2.txt"), "2.txt");
    EXPECT_EQ(ReadFile(folder / "new-4.txt"), "4.txt");
    ASSERT_TRUE(ReadFile(strJournal).starts_with(kJournalHeader));
    std::string strExpected;
    for (const char* pszName : {"2.txt", "4.txt"})
        strExpected += (folder / pszName).string() + "\t" +
                       (folder / (std::string("new-") + pszName)).string() + "\n";
    std::string strJournalText;
    const std::string strText = ReadFile(strJournal).substr(kJournalHeader.size());
    for (std::string_view rest = strText; !rest.empty();)
    {
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        if (!line.empty()) // where a reversed move's line was blanked
            strJournalText += std::string(line.substr(0, line.rfind('\t'))) + "\n";
        rest = nEnd == std::string_view::npos ? std::string_view() : rest.substr(nEnd + 1);
    }
    EXPECT_EQ(strJournalText, strExpected);
}

// The journal's lines without their identities, and without the empty lines left where
// lines were cut out.
std::string JournalPaths(const std::string& strJournal)
{
    std::string strPaths;
    const std::string strText = ReadFile(strJournal).substr(kJournalHeader.size());
    for (std::string_view rest = strText; !rest.empty();)
    {
        const size_t nEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, nEnd);
        if (!line.empty())
            strPaths += std::string(line.substr(0, line.rfind('\t'))) + "\n";
        rest = nEnd == std::string_view::npos ? std::string_view() : rest.substr(nEnd + 1);
    }
    return strPaths;
}

// Ten moves in one wave, two of which find their target taken: with skip the journal
// keeps exactly the eight that happened, and undoes them; with abort the whole wave had
// been issued, so all eight are recorded and moved back, and the journal ends empty.
TEST(CliHost, MovesInFlightJournalWhatHappenedAndAbortMovesTheWaveBack)
{
    for (const bool bAbort : {false, true})
    {
        SCOPED_TRACE(bAbort ? "abort" : "skip");
        QTemporaryDir tempDir;
        ASSERT_TRUE(tempDir.isValid());
        const fs::path folder = tempDir.path().toStdString() + "/photos";
        fs::create_directory(folder);
        std::vector<CRenameRow> vecRows;
        for (int i = 1; i <= 10; ++i)
        {
            const std::string strName = std::to_string(i) + ".jpg";
            WriteFile(folder / strName, strName);
            vecRows.push_back({strName, "new-" + strName, folder.string(), false, false, i - 1});
        }
        WriteFile(folder / "new-3.jpg", "in the way");
        WriteFile(folder / "new-7.jpg", "in the way");
        const Tree before = Snapshot(folder.string());
        const std::string strJournal = tempDir.path().toStdString() + "/journal.tsv";

        CJournalFile journal;
        std::string strError;
        ASSERT_TRUE(journal.Open(strJournal, strError)) << strError;
        CProgress progress(false);
        CCliRenameHost host(bAbort, &journal, false, progress, vecRows.size());
        CUndoJournal undoJournal;
        CRenameOptions options;
        options.m_bWarningMessage = false;
        options.m_bConfirmationMessage = false;
        options.m_nMovesInFlight = kMovesInFlight;
        CRenameRun run(host, undoJournal, options);
        const CRenameResult result = run.OnRename(vecRows, "");
        journal.Finish(true);

        if (bAbort)
        {
            EXPECT_EQ(result.m_nEnd, ERenameEnd::Aborted);
            EXPECT_TRUE(result.m_bReversed);
            EXPECT_EQ(result.m_reversal.m_nReversed, 8);
            EXPECT_EQ(Snapshot(folder.string()), before);
            EXPECT_EQ(ReadFile(strJournal), kJournalHeader);
            continue;
        }
        EXPECT_EQ(result.m_nEnd, ERenameEnd::Completed);
        EXPECT_EQ(result.m_nSucceeded, 8);
        EXPECT_EQ(result.m_nFailed, 2);
        std::string strExpected;
        for (int i = 1; i <= 10; ++i)
            if (i != 3 && i != 7)
                strExpected += (folder / (std::to_string(i) + ".jpg")).string() + "\t" +
                               (folder / ("new-" + std::to_string(i) + ".jpg")).string() + "\n";
        EXPECT_EQ(JournalPaths(strJournal), strExpected);
        CUndoResult undo;
        ASSERT_TRUE(UndoJournalFile(strJournal, nullptr, undo, strError)) << strError;
        EXPECT_TRUE(undo.IsComplete()) << undo.Message();
        EXPECT_EQ(Snapshot(folder.string()), before);
    }
}

// Lines of a wave dropped from its middle and its end: those at the end are cut off, one
// before a line that stays becomes empty lines in place (no line that stays moves, so a
// kill at any point leaves only whole lines), and a later line goes after them.
TEST(JournalFile, LinesOfAWaveThatFailedAreCutOut)
{
    QTemporaryDir tempDir;
    ASSERT_TRUE(tempDir.isValid());
    const std::string strJournal = tempDir.path().toStdString() + "/journal.tsv";
    CJournalFile journal;
    std::string strError;
    ASSERT_TRUE(journal.Open(strJournal, strError)) << strError;
    ASSERT_EQ(journal.BeforeMove({"/x/first", "/x/1", {}}), 0);
    std::vector<CUndoEntry> vecWave;
    for (const char* pszName : {"a", "bb", "ccc", "dddd", "e"})
        vecWave.push_back({std::string("/x/") + pszName, std::string("/y/") + pszName, {}});
    ASSERT_EQ(journal.BeforeMoves(vecWave), 0);
    journal.DropLastOf({false, true, false, true, true});
    ASSERT_EQ(journal.BeforeMove({"/x/last", "/x/2", {}}), 0);
    journal.DropLastOf({true, false}); // "ccc" goes, "last" stays
    journal.Finish(true);
    EXPECT_EQ(ReadFile(strJournal), std::string(kJournalHeader) + "/x/first\t/x/1\n/x/a\t/y/a\n" +
                                        std::string(12 + 14, '\n') + "/x/last\t/x/2\n");
    CUndoResult undo;
    ASSERT_TRUE(UndoJournalFile(strJournal, nullptr, undo, strError)) << strError;
    EXPECT_EQ(undo.m_nTotal, 3);
}

TEST(JournalFile, AJournalThatCouldNotStartRefusesEveryMoveForThatReason)
{
    QTemporaryDir tempDir;
    ASSERT_TRUE(tempDir.isValid());
    const std::string strJournal = tempDir.path().toStdString() + "/journal.tsv";
    CJournalFile journal;
    std::string strError;
    ASSERT_TRUE(journal.Open(strJournal, strError)) << strError;
    const CUndoEntry entry {"/x/a", "/x/b", {}};

    // A file size limit below the first line: its write comes up short, as on a full disk.
    const sighandler_t oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    limit.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int nFirst = journal.BeforeMove(entry);
    const std::string strFirst = journal.LastError();
    const int nSecond = journal.BeforeMove(entry);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(nFirst, ENOSPC);
    EXPECT_EQ(nSecond, nFirst);
    EXPECT_EQ(journal.LastError(), strFirst);
    EXPECT_EQ(strFirst, "Cannot write journal '" + strJournal + "': " + std::strerror(ENOSPC));
    EXPECT_EQ(ReadFile(strJournal), "");
}

} // namespace

// The listing's times, written by hand, read as "%04u-%02u-%02u %02u:%02u:%02u" would:
// widths are minimums, and fields are not range-tested (an Exif date may hold 60 minutes).
TEST(CliOutput, ListTimeLikePrintf)
{
    const SystemTime times[] = {
        {2004, 7, 4, 15, 13, 45, 9, 0},      {1, 1, 0, 1, 0, 0, 0, 0},
        {65535, 12, 0, 31, 23, 59, 59, 999}, {7, 100, 0, 3, 0, 60, 9, 0},
        {1000, 1, 0, 1, 0, 0, 0, 0},         {9999, 99, 0, 99, 99, 99, 99, 0},
        {999, 1, 0, 1, 0, 0, 0, 0},          {2004, 7, 0, 4, 100, 0, 0, 0}};
    for (const SystemTime& time : times)
    {
        char szExpected[64];
        std::snprintf(szExpected, sizeof szExpected, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear,
                      time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
        EXPECT_EQ(FormatListTime(time), szExpected);
        std::string strLine = "x\t";
        AppendListTime(strLine, time);
        EXPECT_EQ(strLine, std::string("x\t") + szExpected);
    }
    EXPECT_EQ(FormatListTime(SystemTime()), "") << "no date";
}

// A translated message takes its file names as bytes, in the translation's order; a
// name that holds "%2" is not filled in again, and a placeholder without a text stays.
TEST(CliOutput, FillKeepsBytesAndOrder)
{
    EXPECT_EQ(Fill(QStringLiteral("'%2' von '%1'"), {"a\xff", "b%2"}), "'b%2' von 'a\xff'");
    EXPECT_EQ(Fill(QString::fromUtf8("Ordner „%1“: 100%"), {"x"}),
              "Ordner \xe2\x80\x9ex\xe2\x80\x9c: 100%");
    EXPECT_EQ(Fill(QStringLiteral("%1 %3 %"), {"a"}), "a %3 %");
}
