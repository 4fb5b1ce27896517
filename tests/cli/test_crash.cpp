// The command line killed in the middle of a run, or of its undo: the journal it leaves
// must always let --undo give back the folder exactly as it was.

#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

struct CRun
{
    bool bKilled = false;
    int nExit = -1;
    std::string strErr;
};

CRun Finish(QProcess& process)
{
    if (process.state() != QProcess::NotRunning)
    {
        EXPECT_TRUE(process.waitForFinished(120000));
    }
    CRun run;
    run.bKilled = process.exitStatus() != QProcess::NormalExit;
    run.nExit = run.bKilled ? -1 : process.exitCode();
    run.strErr = process.readAllStandardError().toStdString();
    return run;
}

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> vecLines;
    for (size_t nStart = 0; nStart < strText.size();)
    {
        const size_t nEnd = std::min(strText.find('\n', nStart), strText.size());
        vecLines.push_back(strText.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return vecLines;
}

QStringList Args(const std::vector<std::string>& vecArgs)
{
    QStringList args;
    for (const std::string& strArg : vecArgs)
        args << QString::fromStdString(strArg);
    return args;
}

CRun RunCli(const std::vector<std::string>& vecArgs)
{
    QProcess process;
    process.start(MOXTANE_CLI, Args(vecArgs));
    return Finish(process);
}

// strace with vecAll. LeakSanitizer cannot work under ptrace (a sanitized build would
// fail every traced run for it), so leaks are looked for in the untraced runs only.
void StartTraced(QProcess& process, const std::vector<std::string>& vecAll)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString strAsan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", strAsan + (strAsan.isEmpty() ? "" : ":") + "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start("strace", Args(vecAll));
}

// The command under strace, killed at the nth call of strSyscall. bKilled tells whether
// it got that far.
CRun RunKilledAt(const std::string& strSyscall, int nCall, const std::vector<std::string>& vecArgs)
{
    std::vector<std::string> vecAll = {
        "-f",       "-qq",
        "-o",       "/dev/null",
        "-e",       "trace=" + strSyscall,
        "-e",       "inject=" + strSyscall + ":signal=SIGKILL:when=" + std::to_string(nCall),
        MOXTANE_CLI};
    vecAll.insert(vecAll.end(), vecArgs.begin(), vecArgs.end());
    QProcess process;
    StartTraced(process, vecAll);
    CRun run = Finish(process);
    // strace exits with the tracee's status: 128 + 9 for a kill.
    run.bKilled = run.nExit == 128 + 9 || run.nExit == -1;
    return run;
}

// The command under strace with the given injections ("renameat2:error=EIO:when=3"); killed
// tells whether one of them was a SIGKILL that fired.
CRun RunInjected(const std::vector<std::string>& vecInjections,
                 const std::vector<std::string>& vecArgs)
{
    std::string strTrace = "trace=";
    std::vector<std::string> vecAll = {"-f", "-qq", "-o", "/dev/null"};
    for (const std::string& strInjection : vecInjections)
    {
        strTrace +=
            (strTrace.back() == '=' ? "" : ",") + strInjection.substr(0, strInjection.find(':'));
        vecAll.push_back("-e");
        vecAll.push_back("inject=" + strInjection);
    }
    vecAll.insert(vecAll.begin() + 4, {"-e", strTrace});
    vecAll.push_back(MOXTANE_CLI);
    vecAll.insert(vecAll.end(), vecArgs.begin(), vecArgs.end());
    QProcess process;
    StartTraced(process, vecAll);
    CRun run = Finish(process);
    run.bKilled = run.nExit == 128 + 9 || run.nExit == -1;
    return run;
}

// The command killed at the nth call of strCall counted over all its threads (killat);
// bKilled tells whether it got that far.
CRun RunKilledAcrossThreadsAt(const std::string& strCall, int nCall,
                              const std::vector<std::string>& vecArgs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", KILLAT_LIB);
    environment.insert("KILLAT_CALL", QString::fromStdString(strCall));
    environment.insert("KILLAT_N", QString::number(nCall));
    // A sanitized build wants its runtime first; killat only passes calls on.
    const QString strAsan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       strAsan + (strAsan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(MOXTANE_CLI, Args(vecArgs));
    return Finish(process);
}

// Files named by zero-padded numbers, renamed to their place in descending order: a mix
// of chains and swaps (which go through a temporary name).
void MakeNumbered(const std::string& strFolder, const std::vector<int>& vecNumbers, int nPad)
{
    for (int n : vecNumbers)
    {
        char szName[32];
        std::snprintf(szName, sizeof szName, "%0*d.txt", nPad, n);
        WriteFile(strFolder + "/" + szName, "content " + std::to_string(n));
    }
}

std::vector<std::string> Renumber(const std::string& strFolder, const std::string& strJournal,
                                  int nPad)
{
    return {"--apply",
            "--no-progress",
            "--journal",
            strJournal,
            "--sort",
            "name",
            "--desc",
            "-s",
            "Filename/Mode=1",
            "-s",
            "Auto-Number/Mode=1",
            "-s",
            "Auto-Number/Separator=",
            "-s",
            "Auto-Number/Pad=" + std::to_string(nPad),
            "-s",
            "Selections/Folders=0",
            strFolder};
}

class CrashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFolder = m_dir / "photos";
        m_strJournal = m_dir / "journal.tsv";
        ASSERT_EQ(::mkdir(m_strFolder.c_str(), 0755), 0);
    }

    // --undo gives the original tree back; bKillUndo: a first --undo is killed half-way.
    void ExpectUndoRestores(const Tree& before, int nKillUndoAt, const std::string& strWhere)
    {
        if (nKillUndoAt > 0)
            RunKilledAt("renameat2", nKillUndoAt, {"--undo", m_strJournal, "-q"});
        const CRun undo = RunCli({"--undo", m_strJournal, "-q"});
        EXPECT_EQ(undo.nExit, 0) << strWhere << ": " << undo.strErr;
        EXPECT_EQ(SnapshotWithTimes(m_strFolder, true), before) << strWhere;
    }

    using KillAt = CRun (*)(const std::string&, int, const std::vector<std::string>&);
    // The run of vecArgs killed at each of its moves, journal writes, cuts and syncs in
    // turn (runKilled counts them), each followed by an undo that must restore before;
    // every other kill point also has its undo killed once on the way. The kills made;
    // strCounts gets them by call.
    int KillAtEachCall(const Tree& before, const std::vector<std::string>& vecArgs,
                       KillAt runKilled, std::string& strCounts)
    {
        int nKills = 0;
        for (const char* pszSyscall : {"renameat2", "pwrite64", "ftruncate", "fdatasync"})
        {
            const int nBefore = nKills;
            for (int nCall = 1;; ++nCall)
            {
                const std::string strWhere = std::string(pszSyscall) + " #" + std::to_string(nCall);
                const CRun run = runKilled(pszSyscall, nCall, vecArgs);
                if (!run.bKilled)
                {
                    // Ran to its end: past the last call. The run itself must have worked.
                    EXPECT_EQ(run.nExit, 1) << strWhere << ": " << run.strErr;
                    ExpectUndoRestores(before, 0, strWhere);
                    strCounts += " " + std::to_string(nKills - nBefore) + " at " + pszSyscall;
                    break;
                }
                ++nKills;
                ExpectUndoRestores(before, nCall % 2 ? 1 + nCall / 4 : 0, strWhere);
                if (HasFailure())
                    return nKills;
            }
        }
        return nKills;
    }

    void KillAnInFlightRunAtEachCall(bool bForce);

    CTempDir m_dir;
    std::string m_strFolder;
    std::string m_strJournal;
};

TEST_F(CrashTest, KilledAtEachMoveJournalWriteAndCutUndoRestores)
{
    // 12->01->08 is a chain; 09->02->07->03->06 one too; 05<->04 a swap; 08.txt is a
    // folder that is no entry, so 01->08 fails and its journal line is cut again.
    MakeNumbered(m_strFolder, {1, 2, 3, 4, 5, 7, 9, 12}, 2);
    ASSERT_EQ(::mkdir((m_strFolder + "/08.txt").c_str(), 0755), 0);
    const Tree before = SnapshotWithTimes(m_strFolder, true);
    const std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 2);

    std::string strCounts;
    const int nKills = KillAtEachCall(before, vecArgs, RunKilledAt, strCounts);
    if (HasFailure())
        return;
    EXPECT_GT(nKills, 15);
    std::printf("%d kills in small runs:%s\n", nKills, strCounts.c_str());
}

// A run of 50 files in m_strFolder with moves in flight (bForce: forced on, as on a local
// folder they are off), killed at each call: 01-10 move to 41-50 while 99-91 wait to take
// their names, 89-60 go side by side to 11-40, and 45.txt is a folder in the way, so one
// move of a wave fails (and with it 94 -> 06) and its line is cut out of the middle of the
// wave's lines.
void CrashTest::KillAnInFlightRunAtEachCall(bool bForce)
{
    std::vector<int> vecNumbers;
    for (int n = 1; n <= 10; ++n)
        vecNumbers.push_back(n);
    for (int n = 60; n <= 99; ++n)
        vecNumbers.push_back(n);
    MakeNumbered(m_strFolder, vecNumbers, 2);
    ASSERT_EQ(::mkdir((m_strFolder + "/45.txt").c_str(), 0755), 0);
    const Tree before = SnapshotWithTimes(m_strFolder, true);
    std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 2);
    if (bForce)
        vecArgs.insert(vecArgs.begin(), {"--moves-in-flight", "16"});

    std::string strCounts;
    const int nKills = KillAtEachCall(before, vecArgs, RunKilledAcrossThreadsAt, strCounts);
    if (HasFailure())
        return;
    EXPECT_GT(nKills, 55);
    std::printf("%d kills in a run with moves in flight:%s\n", nKills, strCounts.c_str());
}

TEST_F(CrashTest, MovesInFlightKilledAtEachCallUndoRestores)
{
    KillAnInFlightRunAtEachCall(true);
}

// The same through the bench file system (MOXTANE_SLOWFS names its binary, built with the
// benchmarks; mounting needs /dev/fuse), where the moves go in flight by themselves.
TEST_F(CrashTest, MovesInFlightOnTheBenchFileSystemKilledAtEachCallUndoRestores)
{
    const char* pszSlowfs = std::getenv("MOXTANE_SLOWFS");
    if (!pszSlowfs)
        GTEST_SKIP() << "set MOXTANE_SLOWFS to the bench file system's binary to run it";
    const std::string strSource = m_dir / "source", strMount = m_dir / "mount";
    ASSERT_EQ(::mkdir(strSource.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(strMount.c_str(), 0755), 0);
    if (QProcess::execute(pszSlowfs, Args({"--delay-us=100", strSource, strMount})) != 0)
        GTEST_SKIP() << "the bench file system could not be mounted";
    struct CUnmount
    {
        std::string m_strMount;
        ~CUnmount() { QProcess::execute("fusermount3", Args({"-u", m_strMount})); }
    } unmount {strMount};
    m_strFolder = strMount + "/photos";
    ASSERT_EQ(::mkdir(m_strFolder.c_str(), 0755), 0);
    KillAnInFlightRunAtEachCall(false);
}

TEST_F(CrashTest, KilledInsideACycleItsRollbackOrItsUndoUndoRestores)
{
    // 3 -> 1, 2 stays, 1 -> 3: a swap, so 1 -> temporary, 3 -> 1, temporary -> 3 (or the
    // other way round).
    MakeNumbered(m_strFolder, {1, 2, 3}, 1);
    const Tree before = SnapshotWithTimes(m_strFolder, true);
    const std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 1);

    int nKills = 0;
    // The cycle's last move fails, so the two before it are moved back: killed before,
    // between and after the moves back (each is journalled first), and at the cut of the
    // failed move's line.
    for (const char* pszKill : {"pwrite64", "ftruncate"})
        for (int nCall = 1;; ++nCall)
        {
            const std::string strWhere =
                std::string("rollback, ") + pszKill + " #" + std::to_string(nCall);
            const CRun run = RunInjected(
                {"renameat2:error=EIO:when=3",
                 std::string(pszKill) + ":signal=SIGKILL:when=" + std::to_string(nCall)},
                vecArgs);
            if (!run.bKilled)
            {
                EXPECT_EQ(run.nExit, 1) << strWhere << ": " << run.strErr;
                EXPECT_EQ(run.strErr.find(".moxtane-"), std::string::npos) << run.strErr;
                for (const auto& [strPath, strContent] : Snapshot(m_strFolder))
                    EXPECT_EQ(strPath.find(".moxtane-"), std::string::npos) << strPath;
                ExpectUndoRestores(before, 0, strWhere);
                break;
            }
            ++nKills;
            ExpectUndoRestores(before, 0, strWhere);
            if (HasFailure())
                return;
        }
    EXPECT_GE(nKills, 5) << "kills around the rollback";

    // The undo of the whole cycle, killed at each of its moves and cuts, then run again.
    int nUndoKills = 0;
    for (const char* pszKill : {"renameat2", "ftruncate"})
        for (int nCall = 1;; ++nCall)
        {
            const std::string strWhere =
                std::string("undo, ") + pszKill + " #" + std::to_string(nCall);
            const CRun run = RunCli(vecArgs);
            ASSERT_EQ(run.nExit, 0) << run.strErr;
            const CRun undo = RunKilledAt(pszKill, nCall, {"--undo", m_strJournal, "-q"});
            if (!undo.bKilled)
            {
                EXPECT_EQ(undo.nExit, 0) << strWhere << ": " << undo.strErr;
                EXPECT_EQ(SnapshotWithTimes(m_strFolder, true), before) << strWhere;
                break;
            }
            ++nUndoKills;
            ExpectUndoRestores(before, 0, strWhere);
            if (HasFailure())
                return;
        }
    EXPECT_GE(nUndoKills, 4) << "kills inside the undo of the cycle";
    std::printf("%d kills around a cycle's rollback, %d inside its undo\n", nKills, nUndoKills);
}

// An abort whose reversal could not move the last entry back keeps that line and drops
// the one before it. A long line kept after a short one dropped: a kill while the journal
// drops it must leave no piece of the long line that reads as a move of a relative path
// (undo would take the photo out of its folder into its own working folder).
TEST_F(CrashTest, KilledWhileTheAbortsReversalDropsALineBeforeAKeptOneUndoRestores)
{
    const std::string strLong = "b" + std::string(80, 'x');
    for (const std::string& strName :
         {std::string("a"), strLong, std::string("c"), std::string("d")})
        WriteFile(m_strFolder + "/" + strName, strName);
    const Tree before = SnapshotWithTimes(m_strFolder, true);
    std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 1);
    vecArgs.insert(vecArgs.begin(), {"--on-error", "abort"});
    const std::string strWorkDir = m_dir / "elsewhere";
    ASSERT_EQ(::mkdir(strWorkDir.c_str(), 0755), 0);
    const std::string strBack = std::filesystem::current_path();
    std::filesystem::current_path(strWorkDir);
    struct CGoBack
    {
        std::string m_strPath;
        ~CGoBack() { std::filesystem::current_path(m_strPath); }
    } goBack {strBack};

    // d -> 1, c -> 2, b... -> 3, then a -> 4 fails: the abort moves 3 back (fails too,
    // its line stays), then 2 and 1.
    int nKills = 0;
    for (const char* pszKill : {"pwrite64", "ftruncate"})
        for (int nCall = 1;; ++nCall)
        {
            const std::string strWhere =
                std::string("reversal, ") + pszKill + " #" + std::to_string(nCall);
            const CRun run = RunInjected(
                {"renameat2:error=EIO:when=4..5",
                 std::string(pszKill) + ":signal=SIGKILL:when=" + std::to_string(nCall)},
                vecArgs);
            if (run.bKilled)
                ++nKills;
            else
                EXPECT_EQ(run.nExit, 1) << strWhere << ": " << run.strErr;
            ExpectUndoRestores(before, 0, strWhere);
            EXPECT_TRUE(std::filesystem::is_empty(strWorkDir)) << strWhere;
            if (HasFailure() || !run.bKilled)
                break;
        }
    EXPECT_GE(nKills, 3) << "kills around the reversal";
}

// A power cut keeps only what was synced: the journal must be on the disk, with the
// folder entry of a new journal, before the run's first move, and before each move to a
// temporary name (here the swap of 02 and 03, after the chain 01 -> 04, 05 -> 01).
TEST_F(CrashTest, JournalReachesTheDiskBeforeTheFirstMoveAndEachMoveToATemporary)
{
    MakeNumbered(m_strFolder, {1, 2, 3, 5}, 2);
    const std::string strTrace = m_dir / "trace.txt";
    std::vector<std::string> vecAll = {
        "-f", "-qq", "-o", strTrace, "-e", "trace=openat,fdatasync,fsync,renameat2", MOXTANE_CLI};
    const std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 2);
    vecAll.insert(vecAll.end(), vecArgs.begin(), vecArgs.end());
    QProcess process;
    StartTraced(process, vecAll);
    const CRun run = Finish(process);
    ASSERT_EQ(run.nExit, 0) << run.strErr;

    std::string strJournalFd; // from the openat that makes the journal
    bool bFolderSynced = false, bSyncedSinceMove = false;
    int nMoves = 0, nToTemporary = 0, nUnsynced = 0;
    for (const std::string& strLine : Lines(ReadFile(strTrace)))
    {
        if (strLine.find("openat(") != std::string::npos &&
            strLine.find("journal.tsv") != std::string::npos &&
            strLine.find("O_EXCL") != std::string::npos)
            strJournalFd = strLine.substr(strLine.rfind("= ") + 2);
        else if (!strJournalFd.empty() &&
                 strLine.find("fdatasync(" + strJournalFd + ")") != std::string::npos)
            bSyncedSinceMove = true;
        else if (strLine.find("fsync(") != std::string::npos)
            bFolderSynced = bFolderSynced || nMoves == 0;
        else if (strLine.find("renameat2(") != std::string::npos)
        {
            // The target is the second quoted argument.
            std::vector<std::string> vecQuoted;
            for (size_t nOpen = strLine.find('"'); nOpen != std::string::npos;)
            {
                const size_t nClose = strLine.find('"', nOpen + 1);
                vecQuoted.push_back(strLine.substr(nOpen + 1, nClose - nOpen - 1));
                nOpen = nClose == std::string::npos ? nClose : strLine.find('"', nClose + 1);
            }
            const std::string strTarget = vecQuoted.size() >= 2 ? vecQuoted[1] : "";
            const bool bToTemporary = strTarget.find(".moxtane-") != std::string::npos;
            nToTemporary += bToTemporary;
            nUnsynced += (nMoves == 0 || bToTemporary) && !bSyncedSinceMove;
            bSyncedSinceMove = false;
            ++nMoves;
        }
    }
    EXPECT_FALSE(strJournalFd.empty()) << ReadFile(strTrace);
    EXPECT_EQ(nMoves, 5) << ReadFile(strTrace);
    EXPECT_EQ(nToTemporary, 1) << ReadFile(strTrace);
    EXPECT_EQ(nUnsynced, 0) << ReadFile(strTrace);
    EXPECT_TRUE(bFolderSynced) << ReadFile(strTrace);
}

// Long (half a minute): run only with MOXTANE_CRASH_SERIES=1.
TEST_F(CrashTest, SeriesKilledAtRandomPointsOfA10000FileRun)
{
    if (!std::getenv("MOXTANE_CRASH_SERIES"))
        GTEST_SKIP() << "set MOXTANE_CRASH_SERIES=1 to run the 10,000-file kill series";
    const unsigned nSeed = 7031;
    std::mt19937 rng(nSeed);
    std::set<int> setNumbers;
    while (setNumbers.size() < 10000)
        setNumbers.insert(1 + int(rng() % 12000));
    MakeNumbered(m_strFolder, {setNumbers.begin(), setNumbers.end()}, 5);
    const Tree before = SnapshotWithTimes(m_strFolder, true);
    const std::vector<std::string> vecArgs = Renumber(m_strFolder, m_strJournal, 5);

    // How long an uninterrupted run takes, so kills fall across the whole of it.
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunCli(vecArgs).nExit, 0);
    const auto nFullMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    ExpectUndoRestores(before, 0, "uninterrupted");

    int nKills = 0, nKilledUndos = 0, nMidMoves = 0; // kills that left moves to undo
    for (int nTry = 0; nKills < 32 && nTry < 150 && !HasFailure(); ++nTry)
    {
        const std::string strWhere =
            "seed " + std::to_string(nSeed) + ", try " + std::to_string(nTry);
        QProcess process;
        process.start(MOXTANE_CLI, Args(vecArgs));
        ASSERT_TRUE(process.waitForStarted());
        const int nDelayMs = int(rng() % unsigned(nFullMs * 9 / 10 + 1));
        if (!process.waitForFinished(nDelayMs))
        {
            process.kill();
            ++nKills;
        }
        Finish(process);
        // More than the first line, which a run writes before anything else.
        nMidMoves += ReadFile(m_strJournal).find('\n') + 1 < ReadFile(m_strJournal).size() &&
                     process.exitStatus() != QProcess::NormalExit;
        if (nTry % 3 == 0)
        {
            // Kill the undo too, somewhere in its moves back.
            QProcess undo;
            undo.start(MOXTANE_CLI, Args({"--undo", m_strJournal, "-q"}));
            if (!undo.waitForFinished(int(rng() % unsigned(nFullMs / 2 + 10))))
            {
                undo.kill();
                ++nKilledUndos;
            }
            Finish(undo);
        }
        ExpectUndoRestores(before, 0, strWhere);
    }
    EXPECT_GE(nKills, 30);
    EXPECT_GE(nMidMoves, 10);
    std::printf("%d runs killed (%d with moves done), %d undos killed\n", nKills, nMidMoves,
                nKilledUndos);
}

} // namespace
