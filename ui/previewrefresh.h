#pragma once

#include "engine/renamecriteria.h"
#include "filelist/preview.h"

#include <QObject>

#include <functional>
#include <vector>

class CShellListCtrl;

// The preview-refresh request: Post queues one call of the refresh unless one is
// waiting already, so a burst of requests costs one refresh. The refresh drops what
// is waiting when it starts (Drop), and a request made during it queues the next.
class CRefreshRequest : public QObject
{
    Q_OBJECT

public:
    CRefreshRequest(std::function<void()> fnRefresh, QObject* pParent = nullptr);

    void Post();
    void Drop() { m_bPending = false; }
    bool IsPending() const { return m_bPending; }

private:
    void OnPosted();

    std::function<void()> m_fnRefresh;
    bool m_bPending = false;
};

// Below this many rows the walk stays on the calling thread.
inline constexpr size_t kParallelPreviewRows = 2048;

// Computes the new names of vecRows (selected rows in list order; the k-th is
// numbered Start + k * Incr) and stores them in the list. Rows are independent, so
// a long walk is cut into parts computed on several threads.
CPreviewResult RefreshRowNames(CShellListCtrl& list, const std::vector<int>& vecRows,
                               const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                               const PreviewClock& clock = SystemClockNow);
