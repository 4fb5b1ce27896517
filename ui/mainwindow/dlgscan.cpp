// The main window's side of the folder scan: starting it, its progress in the
// status bar, and the list's selection changes.
#include "ui/mainwindow/moxtanedlg.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/statusbar.h"
#include "workflow/listing.h"

#include <utility>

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
    ReadControls(m_controls, m_criteria);
    // A stop already in progress: this request came in while it waits, and is dropped.
    if (!m_pList->StopScan())
        return;
    m_nScanErrors = 0;
    ScanParams params =
        ScanParamsFor(m_criteria, SelectedFolder(), m_preferences.Values().m_bDisplayIcons,
                      m_preferences.Values().m_bAutoSelect);
    if (m_pOnlyEntries)
    {
        params.m_pOnlyEntries = m_pOnlyEntries;
        params.m_bAutoSelect = true;
    }
    m_bScanning = m_pList->StartScan(params);
    if (m_bInitialised)
        RefreshPreview();
    if (m_bScanning)
    {
        // Shown before the scan's thread sends its first notice, so the first frame
        // already says what the empty list is waiting for. After the preview, which
        // clears the message when its criteria are sound.
        m_strScanningFolder = params.m_strRoot;
        ShowScanProgress();
    }
    else
    {
        m_timerScanStatus.start();
        UpdateSelectionStatus();
    }
}

void CMoxtaneDlg::OnScanFolderNotice()
{
    m_strScanningFolder = m_pList->CurrentPath();
    ShowScanProgress();
}

void CMoxtaneDlg::ShowScanProgress()
{
    m_timerScanStatus.restart();
    // One arg() call: a "%2" in the folder's name stays as it is.
    SetStatusMessage(tr("Scanning Folder %1... %2 found")
                         .arg(QString::fromStdString(m_strScanningFolder),
                              QString::number(m_pList->GetItemCount())));
    UpdateSelectionStatus();
}

void CMoxtaneDlg::OnScanRowsAdded()
{
    // A few updates a second are progress enough; the rows come in batches.
    if (!m_strScanningFolder.empty() && m_timerScanStatus.isValid() &&
        m_timerScanStatus.elapsed() >= 100)
        ShowScanProgress();
}

void CMoxtaneDlg::OnScanFinished()
{
    m_strScanningFolder.clear();
    m_bScanning = false;
    // The rows are sorted now: number them in their final order.
    if (m_bInitialised)
        RefreshPreview();
    UpdateSelectionStatus();
    QString strMessage = tr("Folder: %1").arg(QString::fromStdString(SelectedFolder()));
    if (m_nScanErrors > 0)
        strMessage += tr(" - %1 folders could not be read").arg(m_nScanErrors);
    if (!m_strScanNotice.isEmpty())
        strMessage += QStringLiteral(" - ") + std::exchange(m_strScanNotice, QString());
    SetStatusMessage(strMessage);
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
