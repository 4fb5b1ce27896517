/*
 * Puts preview refreshes in a queue of at most one and does the work of a refresh: the rows' items
 * go through PreviewSelection, and the names, missing tags and statuses go back to the list's
 * model. Small selections get their statuses in the same update as the names, larger ones from a
 * later status pass.
 */
#include "ui/mainwindow/previewrefresh.h"

#include "sysio/chunks.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "workflow/apply.h"
#include "workflow/preview.h"

#include <QTimer>

CRefreshRequest::CRefreshRequest(std::function<void()> fnRefresh, QObject* pParent)
    : QObject(pParent), m_fnRefresh(std::move(fnRefresh))
{
}

void CRefreshRequest::Post(int nDelayMs)
{
    // A waiting request keeps its own delay: Post(0) during a 250 ms wait does not bring the
    // refresh forward.
    if (m_bPending)
        return;
    m_bPending = true;
    if (nDelayMs > 0)
        QTimer::singleShot(nDelayMs, this, &CRefreshRequest::OnPosted);
    else
        QMetaObject::invokeMethod(this, &CRefreshRequest::OnPosted, Qt::QueuedConnection);
}

void CRefreshRequest::OnPosted()
{
    // A refresh that ran in between (called directly) took this request along.
    if (!m_bPending)
        return;
    // The flag is still set here. m_fnRefresh has to call Drop as it starts, or every later Post
    // returns early.
    m_fnRefresh();
}

CPreviewResult RefreshRowNames(CShellListCtrl& list, const std::vector<int>& vecRows,
                               const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                               const PreviewClock& clock, const RowTagLookup& tags)
{
    std::vector<const CFileItem*> vecItems;
    vecItems.reserve(vecRows.size());
    const CFileListModel& model = *list.Model();
    for (int nRow : vecRows)
        vecItems.push_back(&model.Item(nRow));
    CSelectionPreview preview = PreviewSelection(criteria, bIgnoreFolderExt, vecItems,
                                                 static_cast<unsigned>(UsableCpus()), clock, tags);
    list.Model()->SetMissingTags(vecRows, preview.m_vecMissingTags);

    CPreviewResult result;
    result.m_bPatternInvalid = preview.m_bPatternInvalid;
    result.m_nInvalidNames = preview.m_nInvalidNames;
    result.m_nMatchLimitNames = preview.m_nMatchLimitNames;
    if (vecRows.empty())
        return result;
    CTargetStatusPass& statuses = list.StatusPass();
    // The statuses are worked out while preview still holds the new names, since storing them
    // moves them out. Above SyncRows the names are stored without statuses.
    if (vecRows.size() <= statuses.SyncRows())
    {
        const std::vector<ETargetStatus> vecStatus =
            PreviewStatuses(criteria, vecItems, preview, &statuses.SyncListings());
        list.Model()->SetItemNewNames(vecRows, std::move(preview.m_vecNewNames),
                                      preview.m_vecInvalid, vecStatus);
        return result;
    }
    list.Model()->SetItemNewNames(vecRows, std::move(preview.m_vecNewNames), preview.m_vecInvalid);
    statuses.Request(vecRows, MakeStatusWork(criteria, vecItems));
    return result;
}
