#pragma once

#include "engine/renamecriteria.h"
#include "sysio/threadpool.h"
#include "tags/tagcache.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Reads the tag values the tokens need on the process's thread pool, so that typing
// never waits for a file nor starts a thread; the window names rows from the cache
// meanwhile. One request at a time: a newer one replaces what is waiting and stops the
// one running.
class CTagReading : public QObject
{
    Q_OBJECT

public:
    explicit CTagReading(QObject* pParent = nullptr);
    ~CTagReading() override;

    CTagCache& Cache() { return m_cache; }
    // Reads what criteria's tokens need of vecPaths. The same request while it runs
    // changes nothing.
    void Request(const CRenameCriteria& criteria, std::vector<std::string> vecPaths);
    bool IsReading() const { return m_bReading; }
    // Seam for tests: a paused reader takes requests but starts none until resumed.
    void SetPaused(bool bPaused);
    size_t Done() const { return m_nDone; }
    size_t Total() const { return m_nTotal; }

signals:
    void Progress(qsizetype nDone, qsizetype nTotal);
    void Finished();

private:
    struct CRequest
    {
        CRenameCriteria m_criteria;
        std::vector<std::string> m_vecPaths;
    };
    // On a pool thread: the requests, one after the other, until none waits.
    void Drain();
    // With m_mutex held.
    void PostDrainLocked();

    CTagCache m_cache;
    std::mutex m_mutex;
    std::optional<CRequest> m_request;
    bool m_bDraining = false;                   // a Drain is queued or running
    std::vector<std::string> m_vecRunningPaths; // the window thread's copy
    std::vector<std::string> m_vecRunningNames;
    std::atomic<bool> m_bStopRead {false};
    bool m_bStop = false;
    bool m_bPaused = false;
    // Window-thread state, changed by the queued notices.
    bool m_bReading = false;
    size_t m_nDone = 0;
    size_t m_nTotal = 0;
    // A pool of one where the shared one has no thread (a single CPU): the read still
    // must not run on the window's thread.
    std::unique_ptr<CThreadPool> m_pOwnPool;
    CTaskGroup m_group;
};
