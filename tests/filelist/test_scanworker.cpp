#include "filelist/scanworker.h"

#include "filelist/sort.h"
#include "test_tree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace
{
// The list as the window keeps it: rows arrive on the user-interface thread and
// are sorted there when the worker asks.
class CListSink : public IScanSink
{
public:
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        EXPECT_EQ(QThread::currentThread(), m_pUiThread);
        EXPECT_FALSE(m_bSorted) << "rows after the sort";
        for (auto& pRow : rows)
        {
            m_vecArrival.push_back(pRow->m_strName);
            m_vecRows.push_back(std::move(pRow));
        }
    }
    void OnScanFolder(const std::string& strPath) override
    {
        EXPECT_EQ(QThread::currentThread(), m_pUiThread);
        m_vecFolders.push_back(strPath);
    }
    void OnScanError(const std::string& strPath, int nErrno) override
    {
        EXPECT_EQ(QThread::currentThread(), m_pUiThread);
        m_vecErrors.emplace_back(strPath, nErrno);
    }
    void OnScanClear() override
    {
        m_vecRows.clear();
        m_vecArrival.clear();
        m_vecFolders.clear();
        m_bSorted = false;
        ++m_nClears;
    }
    void OnScanSort() override
    {
        EXPECT_EQ(QThread::currentThread(), m_pUiThread);
        SortItems(m_state, m_vecRows);
        m_bSorted = true;
    }
    bool IsSorted() const
    {
        for (size_t i = 1; i < m_vecRows.size(); ++i)
            if (CompareItems(m_state, *m_vecRows[i - 1], *m_vecRows[i]) > 0)
                return false;
        return true;
    }

    QThread* m_pUiThread = QThread::currentThread();
    CSortState m_state {COL_NAME, true, false, false};
    std::vector<std::unique_ptr<CFileItem>> m_vecRows;
    std::vector<std::string> m_vecArrival;
    std::vector<std::string> m_vecFolders;
    std::vector<std::pair<std::string, int>> m_vecErrors;
    bool m_bSorted = false;
    int m_nClears = 0;
};

class ScanWorkerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int s_argc = 1;
        static char s_szName[] = "filelist_tests";
        static char* s_argv[] = {s_szName, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(s_argc, s_argv);
    }

    // Runs the event loop until pred holds or thirty seconds pass.
    template <typename Pred> static bool WaitFor(Pred pred)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;)
        {
            if (pred())
                return true;
            if (timer.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::usleep(500);
        }
    }

    CTempTree m_tree;
    CListSink m_sink;
};
} // namespace

TEST_F(ScanWorkerTest, FolderThatCannotBeReadReachesTheSinkAndTheSignal)
{
    m_tree.Folder("locked");
    m_tree.File("locked/x");
    m_tree.File("a");
    m_tree.Lock("locked");
    // Taken before the worker starts: its thread inherits the dropped capability.
    CNoPermissionOverride noOverride;
    CScanWorker worker(m_sink);
    std::vector<std::pair<std::string, int>> vecSignalled;
    bool bFinished = false;
    QObject::connect(&worker, &CScanWorker::ScanFolderError,
                     [&](const std::string& strPath, int nErrno)
                     { vecSignalled.emplace_back(strPath, nErrno); });
    QObject::connect(&worker, &CScanWorker::ScanFinished, [&] { bFinished = true; });
    ASSERT_TRUE(worker.StartScan(m_tree.Root(), "*", true, true, true, false, "", false, false));
    ASSERT_TRUE(WaitFor([&] { return bFinished; }));
    const std::vector<std::pair<std::string, int>> vecExpected {{m_tree.Path("locked"), EACCES}};
    EXPECT_EQ(m_sink.m_vecErrors, vecExpected);
    EXPECT_EQ(vecSignalled, vecExpected);
    EXPECT_EQ(m_sink.m_vecRows.size(), 2u) << "the locked folder is a row, its entry is not";
}

TEST_F(ScanWorkerTest, RunsToFinishedThenIdle)
{
    for (int i = 0; i < 30; ++i)
        m_tree.File("f" + std::to_string(i));
    m_tree.Folder("sub");
    m_tree.File("sub/g");

    CScanWorker worker(m_sink);
    int nFinished = 0;
    int nNotices = 0;
    std::vector<std::string> vecNoticePaths;
    QObject::connect(&worker, &CScanWorker::ScanFinished,
                     [&]
                     {
                         EXPECT_TRUE(m_sink.m_bSorted)
                             << "the sort comes before the finished notice";
                         ++nFinished;
                     });
    QObject::connect(&worker, &CScanWorker::ScanFolderNotice,
                     [&]
                     {
                         ++nNotices;
                         vecNoticePaths.push_back(worker.CurrentPath());
                     });

    EXPECT_EQ(worker.State(), CScanWorker::EState::Idle);
    ASSERT_TRUE(worker.StartScan(m_tree.Root(), "*", true, true, true, false, "", false, true));
    EXPECT_EQ(m_sink.m_nClears, 1);
    EXPECT_TRUE(worker.Params().m_bAutoSelect);
    ASSERT_TRUE(WaitFor([&] { return nFinished > 0; }));
    EXPECT_EQ(worker.State(), CScanWorker::EState::Finished);
    EXPECT_FALSE(worker.StartScan(m_tree.Root(), "*", true, true, true, false, "", false, false))
        << "a finished worker is still there until StopScan";
    EXPECT_EQ(m_sink.m_nClears, 1);

    EXPECT_EQ(m_sink.m_vecRows.size(), 32u);
    EXPECT_TRUE(m_sink.IsSorted());
    EXPECT_EQ(m_sink.m_vecRows.front()->m_strName, "sub");
    EXPECT_EQ(nNotices, 2);
    EXPECT_EQ(vecNoticePaths, m_sink.m_vecFolders);

    EXPECT_TRUE(worker.StopScan());
    EXPECT_EQ(worker.State(), CScanWorker::EState::Idle);
    EXPECT_TRUE(worker.StopScan()) << "nothing to stop";
    EXPECT_EQ(nFinished, 1);

    // The next scan starts from a cleared list.
    ASSERT_TRUE(
        worker.StartScan(m_tree.Path("sub"), "*", true, true, false, false, "", false, false));
    EXPECT_EQ(m_sink.m_nClears, 2);
    EXPECT_TRUE(worker.StopScan());
    EXPECT_EQ(nFinished, 2) << "stopped or not, the finished notice is sent";
    EXPECT_LE(m_sink.m_vecRows.size(), 1u);
}

// The worker is held inside one entry (a JPEG file under a write lease: opening it for
// reading waits until the lease is given up), the stop is requested, and a refresh
// arrives while StopScan waits.
TEST_F(ScanWorkerTest, StopDuringRecursiveScan)
{
    for (int nFolder = 0; nFolder < 20; ++nFolder)
    {
        const std::string strFolder = "d" + std::to_string(nFolder);
        m_tree.Folder(strFolder);
        for (int i = 0; i < 20; ++i)
            m_tree.File(strFolder + "/f" + std::to_string(i));
    }
    m_tree.Folder("d7/held");
    m_tree.File("d7/held/wait.jpg", "x");
    const std::string strHeld = m_tree.Path("d7/held/wait.jpg");
    signal(SIGIO, SIG_IGN); // the breaking of the lease is signalled to its holder
    const int nLease = open(strHeld.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(nLease, 0);
    if (fcntl(nLease, F_SETLEASE, F_WRLCK) != 0)
    {
        close(nLease);
        GTEST_SKIP() << "no file leases here";
    }

    CScanWorker worker(m_sink);
    int nFinished = 0;
    QObject::connect(&worker, &CScanWorker::ScanFinished, [&] { ++nFinished; });
    ASSERT_TRUE(worker.StartScan(m_tree.Root(), "*", true, true, true, false, "0", false, false));

    // The lease is being broken once the worker tries to open the file.
    const bool bHeld = WaitFor([&] { return fcntl(nLease, F_GETLEASE) == F_RDLCK; });
    if (!bHeld)
        close(nLease);
    ASSERT_TRUE(bHeld);
    EXPECT_EQ(worker.State(), CScanWorker::EState::Running);

    bool bNestedStop = true;
    bool bNestedStart = true;
    CScanWorker::EState nStateDuringWait = CScanWorker::EState::Idle;
    QTimer::singleShot(20,
                       [&]
                       {
                           nStateDuringWait = worker.State();
                           bNestedStop = worker.StopScan();
                           bNestedStart = worker.StartScan(m_tree.Root(), "*", true, true, true,
                                                           false, "0", false, false);
                           fcntl(nLease, F_SETLEASE, F_UNLCK);
                           close(nLease);
                       });
    EXPECT_TRUE(worker.StopScan());

    EXPECT_EQ(nStateDuringWait, CScanWorker::EState::Stopping);
    EXPECT_FALSE(bNestedStop) << "a refresh while a stop is in progress is dropped";
    EXPECT_FALSE(bNestedStart);
    EXPECT_EQ(m_sink.m_nClears, 1);
    EXPECT_EQ(worker.State(), CScanWorker::EState::Idle);
    EXPECT_EQ(nFinished, 1);
    EXPECT_TRUE(m_sink.m_bSorted);
    EXPECT_TRUE(m_sink.IsSorted());
    // The entry in progress was finished, and nothing came after it.
    ASSERT_FALSE(m_sink.m_vecArrival.empty());
    EXPECT_EQ(m_sink.m_vecArrival.back(), "wait.jpg");
}

TEST_F(ScanWorkerTest, DestroyedWhileRunning)
{
    for (int i = 0; i < 200; ++i)
        m_tree.File("f" + std::to_string(i));
    int nFinished = 0;
    {
        CScanWorker worker(m_sink);
        QObject::connect(&worker, &CScanWorker::ScanFinished, [&] { ++nFinished; });
        ASSERT_TRUE(
            worker.StartScan(m_tree.Root(), "*", true, true, false, false, "0", false, false));
    }
    EXPECT_EQ(nFinished, 1);
    EXPECT_TRUE(m_sink.m_bSorted);
}

// The worker waits for the finished notice to be handled, so a refresh made from a
// handler of it cannot wait for the worker: it is dropped, as during a stop.
TEST_F(ScanWorkerTest, RefreshFromTheFinishedNoticeIsDropped)
{
    m_tree.File("a");
    CScanWorker worker(m_sink);
    int nFinished = 0;
    bool bNestedStop = true;
    bool bNestedStart = true;
    QObject::connect(&worker, &CScanWorker::ScanFinished,
                     [&]
                     {
                         if (++nFinished > 1)
                             return;
                         bNestedStop = worker.StopScan();
                         bNestedStart = worker.StartScan(m_tree.Root(), "*", true, true, false,
                                                         false, "0", false, false);
                     });
    ASSERT_TRUE(worker.StartScan(m_tree.Root(), "*", true, true, false, false, "0", false, false));
    ASSERT_TRUE(WaitFor([&] { return nFinished > 0; }));
    EXPECT_FALSE(bNestedStop);
    EXPECT_FALSE(bNestedStart);
    EXPECT_EQ(m_sink.m_nClears, 1);
    EXPECT_EQ(worker.State(), CScanWorker::EState::Finished);
    EXPECT_TRUE(worker.StopScan());
    EXPECT_EQ(worker.State(), CScanWorker::EState::Idle);
    EXPECT_EQ(nFinished, 1);
}
