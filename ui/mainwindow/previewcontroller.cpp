#include "ui/mainwindow/previewcontroller.h"

#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/previewrefresh.h"
#include "ui/mainwindow/tagreading.h"
#include "workflow/tagvalues.h"

#include <algorithm>

CPreviewController::CPreviewController(CShellListCtrl& list, CCriteriaPanels& panels,
                                       std::function<CPreviewSettings()> fnSettings,
                                       QObject* pParent)
    : QObject(pParent), m_list(list), m_panels(panels), m_fnSettings(std::move(fnSettings)),
      m_pRequest(new CRefreshRequest([this] { Refresh(); }, this)),
      m_pTagReading(new CTagReading(this))
{
    connect(m_pTagReading, &CTagReading::Progress, this,
            [this](qsizetype nDone, qsizetype nTotal)
            { emit Message(tr("Reading tags: %1 of %2").arg(nDone).arg(nTotal)); });
}

void CPreviewController::Request(bool bScanRunning)
{
    // While a scan fills the list, each batch of rows changes the selection: naming
    // the growing list after every batch would cost more than the scan. A few times a
    // second is enough to watch, and the finished scan names them all once more.
    m_pRequest->Post(bScanRunning ? kScanRefreshDelayMs : 0);
}

void CPreviewController::Refresh()
{
    ++m_nRefreshCount;
    m_panels.Read();
    m_pRequest->Drop();
    const CPreviewSettings settings = m_fnSettings();
    // The colours follow the record as just read, before the panels repaint.
    m_panels.ShowHighlights(settings.m_bHighlightActive, settings.m_crActiveBack);

    const std::vector<int> vecRows = m_list.GetSelectedRows();
    const RowTagLookup tags = PrepareTags();
    const CPreviewResult result = RefreshRowNames(
        m_list, vecRows, m_panels.Criteria(), settings.m_bIgnoreFolderExt, SystemClockNow, tags);
    ReadLackingTags();
    if (result.m_bPatternInvalid)
        emit Message(tr("Regular Expression is invalid"));
    else if (result.m_nMatchLimitNames > 0)
        emit Message(QString::fromStdString(MatchLimitMessage(result.m_nMatchLimitNames)));
    else if (tags && m_pTagReading->IsReading())
        emit Message(
            tr("Reading tags: %1 of %2").arg(m_pTagReading->Done()).arg(m_pTagReading->Total()));
    else
        emit Message(QString());
    emit Counted(static_cast<int>(vecRows.size()));
}

RowTagLookup CPreviewController::PrepareTags()
{
    m_vecTagsLacking.clear();
    const CRenameCriteria& criteria = m_panels.Criteria();
    if (UsedTagTokens(criteria).empty())
        return {};
    // Rows not read yet are named without their values, and noted for the read.
    return CachedTagLookup(criteria, m_pTagReading->Cache(), false,
                           [this](std::string&& strPath)
                           {
                               const std::lock_guard lock(m_mutexTagsLacking);
                               m_vecTagsLacking.push_back(std::move(strPath));
                           });
}

void CPreviewController::ReadLackingTags()
{
    m_bTagsLacked = !m_vecTagsLacking.empty();
    if (!m_bTagsLacked)
        return;
    // The naming threads noted them in no particular order.
    std::sort(m_vecTagsLacking.begin(), m_vecTagsLacking.end());
    m_pTagReading->Request(m_panels.Criteria(), std::move(m_vecTagsLacking));
    m_vecTagsLacking.clear();
}

bool CPreviewController::TagsStillReading()
{
    if (UsedTagTokens(m_panels.Criteria()).empty())
        return false;
    if (m_pTagReading->IsReading())
        return true;
    // Names that lacked nothing stay (they may be the ones typed in Edit New Names).
    if (m_bTagsLacked)
        Refresh();
    return m_pTagReading->IsReading();
}
