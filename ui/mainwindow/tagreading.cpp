/*
 * Reads tag values into m_cache on a pool thread and reports back to the window's thread through
 * queued calls. Request leaves its work in the single slot m_request, and one Drain takes it from
 * there. m_mutex guards the slot and the flags that decide whether Drain runs; the running names,
 * paths and counts belong to the window's thread and need no lock.
 */
#include "ui/mainwindow/tagreading.h"

#include "engine/tagtokens.h"
#include "sysio/chunks.h"
#include "workflow/tagvalues.h"

CTagReading::CTagReading(QObject* pParent)
    : QObject(pParent),
      m_pOwnPool(CThreadPool::Shared().Threads() ? nullptr : std::make_unique<CThreadPool>(1)),
      m_group(m_pOwnPool ? *m_pOwnPool : CThreadPool::Shared())
{
}

CTagReading::~CTagReading()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    // Set after m_bStop: Drain clears this flag only under the lock and while m_bStop is false, so
    // the stop cannot be undone. The wait then keeps the members alive until Drain has left them.
    m_bStopRead = true;
    m_group.Cancel();
    m_group.Wait();
}

void CTagReading::Request(const CRenameCriteria& criteria, std::vector<std::string> vecPaths)
{
    const std::vector<std::string> vecNames = UsedTagTokens(criteria);
    if (m_bReading && vecNames == m_vecRunningNames && vecPaths == m_vecRunningPaths)
        return;
    m_vecRunningNames = vecNames;
    m_vecRunningPaths = vecPaths;
    m_bReading = true;
    m_nDone = 0;
    m_nTotal = vecPaths.size();
    const std::lock_guard lock(m_mutex);
    m_request = CRequest {criteria, std::move(vecPaths)};
    // Set under the same lock as the request. Drain clears it as it takes that request, so this
    // stop ends the old read and not the new one.
    m_bStopRead = true; // the running read, if any, gives way
    PostDrainLocked();
}

void CTagReading::SetPaused(bool bPaused)
{
    const std::lock_guard lock(m_mutex);
    m_bPaused = bPaused;
    PostDrainLocked();
}

void CTagReading::PostDrainLocked()
{
    if (m_bDraining || m_bPaused || m_bStop || !m_request)
        return;
    // Drain locks m_mutex first, so it cannot clear the flag before this assignment is done.
    m_bDraining = m_group.Post([this] { Drain(); });
}

void CTagReading::Drain()
{
    for (;;)
    {
        CRequest request;
        {
            const std::lock_guard lock(m_mutex);
            if (m_bStop || m_bPaused || !m_request)
            {
                // Cleared under the lock that found nothing to do, so a request arriving just
                // after sees false and posts a new Drain.
                m_bDraining = false;
                return;
            }
            request = std::move(*m_request);
            m_request.reset();
            m_bStopRead = false;
        }
        const size_t nTotal = request.m_vecPaths.size();
        ReadPathTags(
            request.m_criteria, request.m_vecPaths, m_cache,
            static_cast<unsigned>(std::min<size_t>(UsableCpus(), 8)),
            [this](size_t nDone, size_t nAll)
            {
                QMetaObject::invokeMethod(
                    this,
                    [this, nDone, nAll]
                    {
                        // Progress still queued from a replaced request is dropped when its total
                        // differs: 40 of 120 is not shown once 50 files are being read.
                        if (m_bReading && nAll == m_nTotal)
                        {
                            m_nDone = nDone;
                            emit Progress(static_cast<qsizetype>(nDone),
                                          static_cast<qsizetype>(nAll));
                        }
                    },
                    Qt::QueuedConnection);
            },
            &m_bStopRead);
        bool bReplaced = false;
        {
            const std::lock_guard lock(m_mutex);
            bReplaced = m_request.has_value() || m_bStop;
        }
        if (bReplaced)
            continue;
        // Only the latest request reports its end; the window names the rows again.
        QMetaObject::invokeMethod(
            this,
            [this, paths = std::move(request.m_vecPaths), nTotal]
            {
                // A request with other paths may have come after the check above, while this call
                // was queued.
                if (paths != m_vecRunningPaths)
                    return;
                m_bReading = false;
                m_nDone = nTotal;
                emit Finished();
            },
            Qt::QueuedConnection);
    }
}
