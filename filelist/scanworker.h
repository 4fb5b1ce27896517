#pragma once

#include "filelist/scan.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class QEventLoop;

// Runs one scan at a time on a thread of its own. The object itself lives on the
// user-interface thread: every sink call (rows, folder notices, clear, sort) and
// both signals happen there, so the list is only ever changed by that thread.
// Each scan's queued calls carry its generation number, and a call of any scan but
// the current one is dropped. The thread's last call is queued like the others, so
// the thread never waits for the window.
//
// Idle --StartScan--> Running --worker ends--> Finished --StopScan--> Idle
//                        \--StopScan--> Stopping --worker ends--> Idle
class CScanWorker : public QObject
{
    Q_OBJECT

public:
    enum class EState
    {
        Idle,     // no worker
        Running,  // worker alive, no stop asked
        Finished, // worker ended by itself (sorted, finished notice sent); not yet reaped
        Stopping, // StopScan waits for the worker
    };

    // sink must outlive the worker object.
    explicit CScanWorker(IScanSink& sink, QObject* pParent = nullptr);
    ~CScanWorker() override; // stops and waits for a running scan

    // False, changing nothing, while a worker still exists (Running, Finished or
    // Stopping): call StopScan first. Otherwise clears the list (OnScanClear),
    // takes the parameters and starts the worker.
    bool StartScan(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                   bool bFolders, bool bRecursive, bool bHidden, const std::string& strMinLength,
                   bool bDisplayIcons, bool bAutoSelect);
    bool StartScan(const ScanParams& params);

    // True when no worker remains afterwards. False when a stop is in progress
    // already: the call came in re-entrantly from the event loop StopScan runs
    // while it waits, and the caller's request is to be dropped. A stopped scan
    // still delivers its rows, sorts and sends ScanFinished before this returns.
    // Also false from inside the sort or a ScanFinished handler: a new scan would
    // clear the list under the handlers still to come.
    bool StopScan();

    EState State() const { return m_nState; }
    // The parameters of the last started scan.
    const ScanParams& Params() const { return m_params; }
    // The folder being listed, as of the last ScanFolderNotice.
    const std::string& CurrentPath() const { return m_strCurrentPath; }

signals:
    // A folder is being listed: read CurrentPath().
    void ScanFolderNotice();
    // A folder could not be opened or read (after the sink's OnScanError).
    void ScanFolderError(const std::string& strPath, int nErrno);
    // The scan has ended (by itself or stopped); the rows are sorted.
    void ScanFinished();

private:
    class CThreadSink;
    void ScanThreadProc(uint64_t nGeneration);
    bool IsCurrent(uint64_t nGeneration) const { return nGeneration == m_nGeneration; }
    void OnThreadRows(uint64_t nGeneration, std::vector<std::unique_ptr<CFileItem>>& rows);
    void OnThreadFolder(uint64_t nGeneration, const std::string& strPath);
    void OnThreadError(uint64_t nGeneration, const std::string& strPath, int nErrno);
    void OnThreadDone(uint64_t nGeneration);

    IScanSink& m_sink;
    ScanParams m_params;
    std::thread m_scanThread;
    std::atomic<bool> m_bStopScan {false};
    uint64_t m_nGeneration = 0; // of the current scan; a stopped one is left behind
    EState m_nState = EState::Idle;
    bool m_bThreadDone = false;        // OnThreadDone ran for the current worker
    bool m_bInThreadDone = false;      // OnThreadDone is running
    QEventLoop* m_pStopLoop = nullptr; // the wait of StopScan, while it runs
    std::string m_strCurrentPath;
};
