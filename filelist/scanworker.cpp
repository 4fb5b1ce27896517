#include "filelist/scanworker.h"

#include <QEventLoop>

// Runs on the worker thread: packs each call into an event for the worker object,
// so the sink sees it on the user-interface thread, in the order the scan made it.
class CScanWorker::CThreadSink : public IScanSink
{
public:
    CThreadSink(CScanWorker* pWorker, uint64_t nGeneration)
        : m_pWorker(pWorker), m_nGeneration(nGeneration)
    {
    }

    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        auto pRows = std::make_shared<std::vector<std::unique_ptr<CFileItem>>>(std::move(rows));
        Post([pRows](CScanWorker* pWorker, uint64_t nGeneration)
             { pWorker->OnThreadRows(nGeneration, *pRows); });
    }

    void OnScanFolder(const std::string& strPath) override
    {
        Post([strPath](CScanWorker* pWorker, uint64_t nGeneration)
             { pWorker->OnThreadFolder(nGeneration, strPath); });
    }

    void OnScanError(const std::string& strPath, int nErrno) override
    {
        Post([strPath, nErrno](CScanWorker* pWorker, uint64_t nGeneration)
             { pWorker->OnThreadError(nGeneration, strPath, nErrno); });
    }

    void OnDone()
    {
        Post([](CScanWorker* pWorker, uint64_t nGeneration)
             { pWorker->OnThreadDone(nGeneration); });
    }

private:
    template <typename Fn> void Post(Fn fn)
    {
        QMetaObject::invokeMethod(
            m_pWorker,
            [pWorker = m_pWorker, nGeneration = m_nGeneration, fn = std::move(fn)]
            { fn(pWorker, nGeneration); },
            Qt::QueuedConnection);
    }

    CScanWorker* m_pWorker;
    uint64_t m_nGeneration;
};

CScanWorker::CScanWorker(IScanSink& sink, QObject* pParent) : QObject(pParent), m_sink(sink) {}

CScanWorker::~CScanWorker()
{
    StopScan();
}

bool CScanWorker::StartScan(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                            bool bFolders, bool bRecursive, bool bHidden,
                            const std::string& strMinLength, bool bDisplayIcons, bool bAutoSelect)
{
    return StartScan(MakeScanParams(strRoot, strFilter, bFiles, bFolders, bRecursive, bHidden,
                                    strMinLength, bDisplayIcons, bAutoSelect));
}

bool CScanWorker::StartScan(const ScanParams& params)
{
    if (m_scanThread.joinable())
        return false;
    m_sink.OnScanClear();
    m_params = params;
    m_bStopScan.store(false);
    m_bThreadDone = false;
    m_nState = EState::Running;
    // A std::thread, not a QThread: join returns only once the thread has gone, Qt's
    // per-thread data included, where QThread::wait returns a little before.
    m_scanThread =
        std::thread([this, nGeneration = ++m_nGeneration] { ScanThreadProc(nGeneration); });
    return true;
}

bool CScanWorker::StopScan()
{
    if (!m_scanThread.joinable())
        return true;
    if (m_bStopScan.load() || m_bInThreadDone)
        return false;
    m_bStopScan.store(true);
    if (m_nState == EState::Running)
        m_nState = EState::Stopping;
    if (!m_bThreadDone)
    {
        // The stopped scan still hands over what it found, sorts and says it has
        // finished; anything that re-enters here sees the stop flag.
        QEventLoop loop;
        m_pStopLoop = &loop;
        loop.exec();
        m_pStopLoop = nullptr;
    }
    // The thread posted its last call before OnThreadDone ran, so this wait is short.
    m_scanThread.join();
    ++m_nGeneration;
    m_nState = EState::Idle;
    return true;
}

void CScanWorker::ScanThreadProc(uint64_t nGeneration)
{
    const ScanParams params = m_params;
    CThreadSink sink(this, nGeneration);
    RunScan(params, sink, &m_bStopScan);
    // Queued behind every batch: they have all been delivered when it runs.
    sink.OnDone();
}

void CScanWorker::OnThreadRows(uint64_t nGeneration, std::vector<std::unique_ptr<CFileItem>>& rows)
{
    if (IsCurrent(nGeneration))
        m_sink.OnScanRows(std::move(rows));
}

void CScanWorker::OnThreadFolder(uint64_t nGeneration, const std::string& strPath)
{
    if (!IsCurrent(nGeneration))
        return;
    m_strCurrentPath = strPath;
    m_sink.OnScanFolder(strPath);
    emit ScanFolderNotice();
}

void CScanWorker::OnThreadError(uint64_t nGeneration, const std::string& strPath, int nErrno)
{
    if (!IsCurrent(nGeneration))
        return;
    m_sink.OnScanError(strPath, nErrno);
    emit ScanFolderError(strPath, nErrno);
}

void CScanWorker::OnThreadDone(uint64_t nGeneration)
{
    if (!IsCurrent(nGeneration))
        return;
    m_bInThreadDone = true;
    m_sink.OnScanSort();
    if (m_nState == EState::Running)
        m_nState = EState::Finished;
    m_bThreadDone = true;
    emit ScanFinished();
    m_bInThreadDone = false;
    if (m_pStopLoop)
        m_pStopLoop->quit();
}
