// The main window's side of its parts: the folder scan, the preview and the panels,
// each a class of its own that the window starts and forwards to.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/previewcontroller.h"
#include "ui/mainwindow/scanstatus.h"
#include "workflow/listing.h"

void CMoxtaneDlg::SelectFolder(const std::string& strFolder)
{
    // The tree's selection change rescans.
    m_pTree->SelectPath(strFolder);
}

std::string CMoxtaneDlg::SelectedFolder() const
{
    return m_pTree->GetSelectedPath();
}

void CMoxtaneDlg::RefreshFileList()
{
    m_pPanels->Read();
    // A stop already in progress: this request came in while it waits, and is dropped.
    if (!m_pScanStatus->StopScan())
        return;
    ScanParams params =
        ScanParamsFor(m_pPanels->Criteria(), SelectedFolder(), m_bDisplayIcons, m_bAutoSelect);
    if (m_pOnlyEntries)
    {
        params.m_pOnlyEntries = m_pOnlyEntries;
        params.m_bAutoSelect = true;
    }
    m_pScanStatus->StartScan(params);
    if (m_bInitialised)
        RefreshPreview();
    // After the preview, which clears the message when its criteria are sound.
    m_pScanStatus->ShowStarted();
}

void CMoxtaneDlg::OnScanFinished()
{
    // The rows are sorted now: number them in their final order.
    if (m_bInitialised)
        RefreshPreview();
    UpdateSelectionStatus();
}

void CMoxtaneDlg::SetScanNotice(const QString& strText)
{
    m_pScanStatus->SetNotice(strText);
}

const QString& CMoxtaneDlg::ScanNotice() const
{
    return m_pScanStatus->Notice();
}

void CMoxtaneDlg::OnListItemChanged(const QList<int>& vecDeselected)
{
    // A row that is no longer selected shows its own name again at once.
    if (!vecDeselected.isEmpty())
    {
        const std::vector<int> vecRows(vecDeselected.begin(), vecDeselected.end());
        std::vector<std::string> vecNames;
        vecNames.reserve(vecRows.size());
        for (int nRow : vecRows)
            vecNames.push_back(m_pList->GetItemName(nRow));
        m_pList->Model()->SetItemNewNames(vecRows, std::move(vecNames));
    }
    UpdateSelectionStatus();
    RequestRefresh();
}

void CMoxtaneDlg::RequestRefresh()
{
    m_pPreview->Request(m_pScanStatus->IsScanning());
}

void CMoxtaneDlg::RefreshPreview()
{
    m_pPreview->Refresh();
}

int CMoxtaneDlg::RefreshCount() const
{
    return m_pPreview->RefreshCount();
}

CTagReading* CMoxtaneDlg::TagReading() const
{
    return m_pPreview->TagReading();
}

const CRenameCriteria& CMoxtaneDlg::Criteria() const
{
    return m_pPanels->Criteria();
}

bool CMoxtaneDlg::IsPanelHighlighted(int nPanel) const
{
    return m_pPanels->IsHighlighted(nPanel, m_bHighlightActive);
}

void CMoxtaneDlg::ResetPanel(int nPanel, bool bRefresh)
{
    m_pPanels->ResetPanel(nPanel, bRefresh);
}

void CMoxtaneDlg::OnResetAll()
{
    m_pPanels->ResetAll();
}
