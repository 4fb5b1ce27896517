#pragma once

#include "workflow/apply.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CFileListModel;

// The row statuses (PreviewStatuses) of the refreshes. Those of a large selection are
// computed on a thread of their own, so that typing never waits for them (they read
// the disk, and plan the whole run); the latest request wins, and a result reaches
// the model only when no row or name changed since its request.
class CTargetStatusPass : public QObject
{
    Q_OBJECT

public:
    explicit CTargetStatusPass(CFileListModel& model, QObject* pParent = nullptr);
    ~CTargetStatusPass() override;

    // Selections up to this size get their statuses in the refresh itself.
    void SetSyncRows(size_t nRows) { m_nSyncRows = nRows; }
    size_t SyncRows() const { return m_nSyncRows; }
    // The folder reads kept for the statuses computed in the refresh.
    CFolderListings& SyncListings() { return *m_pSyncListings; }

    // vecRows[k] is the row of work's job k; the model's generation is taken now.
    void Request(std::vector<int> vecRows, CStatusWork work);

private:
    struct CRequest
    {
        uint64_t m_nGeneration = 0;
        std::vector<int> m_vecRows;
        CStatusWork m_work;
    };
    void ThreadProc();

    CFileListModel& m_model;
    size_t m_nSyncRows = 20000;
    std::unique_ptr<CFolderListings> m_pSyncListings;
    std::unique_ptr<CFolderListings> m_pThreadListings;
    std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::optional<CRequest> m_request;
    bool m_bStop = false;
    std::thread m_thread;
};
