#pragma once

#include "engine/renamecriteria.h"
#include "filelist/preview.h"
#include "workflow/apply.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CFileListModel;
class CShellListCtrl;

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

// The preview-refresh request: Post queues one call of the refresh unless one is
// waiting already, so a burst of requests costs one refresh. The refresh drops what
// is waiting when it starts (Drop), and a request made during it queues the next.
class CRefreshRequest : public QObject
{
    Q_OBJECT

public:
    CRefreshRequest(std::function<void()> fnRefresh, QObject* pParent = nullptr);

    // nDelayMs > 0: the call comes after that long instead of at once.
    void Post(int nDelayMs = 0);
    void Drop() { m_bPending = false; }
    bool IsPending() const { return m_bPending; }

private:
    void OnPosted();

    std::function<void()> m_fnRefresh;
    bool m_bPending = false;
};

// Computes the new names of vecRows (selected rows in list order; the k-th is
// numbered Start + k * Incr), on every core when there are many, and stores them in
// the list in one update, with what each comes to (PreviewStatuses, through the
// list's CTargetStatusPass).
// With the criteria's tag tokens on, tags gives each row's values and the rows lacking
// some say which in their tooltips.
CPreviewResult RefreshRowNames(CShellListCtrl& list, const std::vector<int>& vecRows,
                               const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                               const PreviewClock& clock = SystemClockNow,
                               const RowTagLookup& tags = {});
