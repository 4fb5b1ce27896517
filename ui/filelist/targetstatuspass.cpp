/*
 * Computes row statuses on a worker thread, one request at a time, and posts each result back to
 * this object's own thread. Request puts the work into a single slot and wakes ThreadProc, which
 * empties the slot and computes without holding the lock. The mutex guards the slot and the stop
 * flag, which both threads use.
 */
#include "ui/filelist/targetstatuspass.h"

#include "ui/filelist/filelistmodel.h"

CTargetStatusPass::CTargetStatusPass(CFileListModel& model, QObject* pParent)
    : QObject(pParent), m_model(model), m_pSyncListings(std::make_unique<CFolderListings>()),
      m_pThreadListings(std::make_unique<CFolderListings>())
{
}

CTargetStatusPass::~CTargetStatusPass()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_bStop = true;
    }
    m_cvWork.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CTargetStatusPass::Request(std::vector<int> vecRows, CStatusWork work)
{
    {
        const std::lock_guard lock(m_mutex);
        // Replaces a request still waiting in the slot; one already being computed is not
        // interrupted.
        m_request = CRequest {m_model.Generation(), std::move(vecRows), std::move(work)};
    }
    m_cvWork.notify_one();
    // Started with the first request: a list that never sees a large selection has
    // no thread waiting.
    if (!m_thread.joinable())
        m_thread = std::thread(&CTargetStatusPass::ThreadProc, this);
}

void CTargetStatusPass::ThreadProc()
{
    for (;;)
    {
        CRequest request;
        {
            std::unique_lock lock(m_mutex);
            m_cvWork.wait(lock, [this] { return m_bStop || m_request.has_value(); });
            if (m_bStop)
                return;
            request = std::move(*m_request);
            m_request.reset();
        }
        std::vector<ETargetStatus> vecStatus =
            PreviewStatuses(request.m_work, m_pThreadListings.get());
        // Queued to this object: dropped with it when the list goes first.
        QMetaObject::invokeMethod(
            this,
            [this, nGeneration = request.m_nGeneration, vecRows = std::move(request.m_vecRows),
             vecStatus = std::move(vecStatus)]
            { m_model.SetTargetStatuses(nGeneration, vecRows, vecStatus); },
            Qt::QueuedConnection);
    }
}
