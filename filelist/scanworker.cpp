#include "filelist/scanworker.h"

#include <QEventLoop>

// Runs on the worker thread: packs each call into an event for the worker object,
// so the sink sees it on the user-interface thread, in the order the scan made it.
class CScanWorker::CThreadSink : public IScanSink
{
public:
    explicit CThreadSink(CScanWorker* pWorker) : m_pWorker(pWorker) {}

    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        auto pRows = std::make_shared<std::vector<std::unique_ptr<CFileItem>>>(std::move(rows));
        CScanWorker* pWorker = m_pWorker;
        QMetaObject::invokeMethod(
            pWorker, [pWorker, pRows] { pWorker->OnThreadRows(*pRows); }, Qt::QueuedConnection);
    }

    void OnScanFolder(const std::string& strPath) override
    {
        CScanWorker* pWorker = m_pWorker;
        QMetaObject::invokeMethod(
            pWorker, [pWorker, strPath] { pWorker->OnThreadFolder(strPath); },
            Qt::QueuedConnection);
    }

    void OnScanError(const std::string& strPath, int nErrno) override
    {
        CScanWorker* pWorker = m_pWorker;
        QMetaObject::invokeMethod(
            pWorker, [pWorker, strPath, nErrno] { pWorker->OnThreadError(strPath, nErrno); },
            Qt::QueuedConnection);
    }

private:
    CScanWorker* m_pWorker;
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
    m_scanThread = std::thread([this] { ScanThreadProc(); });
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
        // The worker's last act waits for OnThreadDone on this thread, so keep
        // handling events; anything that re-enters here sees the stop flag.
        QEventLoop loop;
        m_pStopLoop = &loop;
        loop.exec();
        m_pStopLoop = nullptr;
    }
    // Past OnThreadDone the thread only returns, so this wait is short.
    m_scanThread.join();
    m_nState = EState::Idle;
    return true;
}

void CScanWorker::ScanThreadProc()
{
    const ScanParams params = m_params;
    CThreadSink sink(this);
    RunScan(params, sink, &m_bStopScan);
    // Blocking: the thread ends only after the sort and the finished notice, and
    // every batch queued before this call has been delivered by then.
    QMetaObject::invokeMethod(
        this, [this] { OnThreadDone(); }, Qt::BlockingQueuedConnection);
}

void CScanWorker::OnThreadRows(std::vector<std::unique_ptr<CFileItem>>& rows)
{
    m_sink.OnScanRows(std::move(rows));
}

void CScanWorker::OnThreadFolder(const std::string& strPath)
{
    m_strCurrentPath = strPath;
    m_sink.OnScanFolder(strPath);
    emit ScanFolderNotice();
}

void CScanWorker::OnThreadError(const std::string& strPath, int nErrno)
{
    m_sink.OnScanError(strPath, nErrno);
    emit ScanFolderError(strPath, nErrno);
}

void CScanWorker::OnThreadDone()
{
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
