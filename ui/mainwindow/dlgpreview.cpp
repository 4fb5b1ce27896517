// The main window's preview: refresh requests, the panel marks and colouring, and
// the resets of the panels.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/colourref.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/previewrefresh.h"
#include "ui/mainwindow/tagreading.h"
#include "workflow/tagvalues.h"

#include <QLineEdit>
#include <QPushButton>

void CMoxtaneDlg::RequestRefresh()
{
    // While a scan fills the list, each batch of rows changes the selection: naming
    // the growing list after every batch would cost more than the scan. A few times a
    // second is enough to watch, and the finished scan names them all once more.
    m_pRefreshRequest->Post(m_bScanning ? kScanRefreshDelayMs : 0);
}

void CMoxtaneDlg::RefreshPreview()
{
    ++m_nRefreshCount;
    ReadControls(m_controls, m_criteria);
    m_pRefreshRequest->Drop();
    // The colours follow the record as just read, before the panels repaint.
    UpdatePanelColours();

    const std::vector<int> vecRows = m_pList->GetSelectedRows();
    const RowTagLookup tags = PrepareTags();
    const CPreviewResult result =
        RefreshRowNames(*m_pList, vecRows, m_criteria, m_preferences.Values().m_bIgnoreFolderExt,
                        SystemClockNow, tags);
    ReadLackingTags();
    if (result.m_bPatternInvalid)
        SetStatusMessage(tr("Regular Expression is invalid"));
    else if (result.m_nMatchLimitNames > 0)
        SetStatusMessage(QString::fromStdString(MatchLimitMessage(result.m_nMatchLimitNames)));
    else if (tags && m_pTagReading->IsReading())
        SetStatusMessage(
            tr("Reading tags: %1 of %2").arg(m_pTagReading->Done()).arg(m_pTagReading->Total()));
    else
        SetStatusMessage(QString());
    UpdateSelectionStatus(static_cast<int>(vecRows.size()));
}

void CMoxtaneDlg::MarkPanelChanged(int nGroupId)
{
    if (!m_bInitialised)
        return;
    if (const CPanelDef* pPanel = PanelByGroup(nGroupId))
    {
        m_controls.Control(pPanel->m_nGroupId)->update();
        m_controls.Control(pPanel->m_nResetId)->update();
    }
    RequestRefresh();
}

void CMoxtaneDlg::UpdatePanelColours()
{
    for (const CPanelDef& panel : CriteriaPanels())
    {
        if (CPanelGroupBox* pGroup = m_controls.Group(panel.m_nGroupId))
            pGroup->SetHighlight(IsPanelHighlighted(panel.m_nPanel),
                                 ColourFromRef(m_preferences.Values().m_crActiveBack));
    }
}

bool CMoxtaneDlg::IsPanelHighlighted(int nPanel) const
{
    return m_preferences.Values().m_bHighlightActive && nPanel != 11 &&
           IsPanelActive(m_criteria, nPanel);
}

void CMoxtaneDlg::ResetPanel(int nPanel, bool bRefresh)
{
    const CPanelDef* pPanel = PanelByNumber(nPanel);
    if (!pPanel)
        return;
    // What was typed since the last refresh belongs to the other panels: keep it.
    if (!m_bResettingAll)
        ReadControls(m_controls, m_criteria);
    const CRenameCriteria before = m_criteria;
    ::ResetPanel(m_criteria, nPanel);
    m_bPanel11Reset =
        m_bPanel11Reset || (nPanel == 11 && (before.m_strFilter != m_criteria.m_strFilter ||
                                             before.m_bFolders != m_criteria.m_bFolders ||
                                             before.m_bFiles != m_criteria.m_bFiles ||
                                             before.m_bHidden != m_criteria.m_bHidden ||
                                             before.m_bRecursive != m_criteria.m_bRecursive ||
                                             before.m_strMinLength != m_criteria.m_strMinLength));
    MarkPanelChanged(pPanel->m_nGroupId);
    if (!bRefresh)
        return;
    WriteControls(m_controls, m_criteria);
    RequestRefresh();
    // The list follows a reset of its selection rules at once.
    if (m_bPanel11Reset && m_bInitialised)
    {
        m_bPanel11Reset = false;
        RefreshFileList();
    }
    m_bPanel11Reset = false;
}

void CMoxtaneDlg::OnResetAll()
{
    ReadControls(m_controls, m_criteria);
    m_bResettingAll = true;
    for (int nPanel = 1; nPanel <= 11; ++nPanel)
        ResetPanel(nPanel, false);
    ResetPanel(12, true);
    m_bResettingAll = false;
}

void CMoxtaneDlg::OnFromToEdited(bool bFrom)
{
    QLineEdit* pFrom = m_controls.Edit(IDC_REMOVE_FROM);
    QLineEdit* pTo = m_controls.Edit(IDC_REMOVE_TO);
    std::string strFrom = pFrom->text().toStdString();
    std::string strTo = pTo->text().toStdString();
    KeepFromToOrdered(strFrom, strTo, bFrom);
    QLineEdit* pOther = bFrom ? pTo : pFrom;
    const QString strOther = QString::fromStdString(bFrom ? strTo : strFrom);
    if (pOther->text() != strOther)
        pOther->setText(strOther);
}
