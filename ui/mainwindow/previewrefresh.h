#pragma once

#include "engine/renamecriteria.h"
#include "filelist/preview.h"
#include "ui/filelist/targetstatuspass.h"
#include "workflow/apply.h"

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
