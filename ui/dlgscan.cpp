// The main window's side of the folder scan: starting it, its progress in the
// status bar, and the list's selection changes.
#include "ui/moxtanedlg.h"

#include "ui/criteriapanels.h"
#include "ui/filelistmodel.h"
#include "ui/shelllistctrl.h"
#include "ui/statusbar.h"

#include <QDir>
#include <QSignalBlocker>

namespace
{
QString Show(const std::string& str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}
} // namespace

void CMoxtaneDlg::SelectFolder(const std::string& strFolder)
{
    m_strSelectedFolder = strFolder;
    if (m_bInitialised)
        RefreshFileList();
}

std::string CMoxtaneDlg::SelectedFolder() const
{
    if (!m_strSelectedFolder.empty())
        return m_strSelectedFolder;
    return QDir::homePath().toStdString();
}

void CMoxtaneDlg::RefreshFileList()
{
    ReadControls(m_controls, m_criteria);
    // A stop already in progress: this request came in while it waits, and is dropped.
    if (!m_pList->StopScan())
        return;
    m_strSelectedFolder = SelectedFolder();
    m_pList->StartScan(m_strSelectedFolder, m_criteria.m_strFilter, m_criteria.m_bFiles != 0,
                       m_criteria.m_bFolders != 0, m_criteria.m_bRecursive != 0,
                       m_criteria.m_bHidden != 0, m_criteria.m_strMinLength, m_bDisplayIcons,
                       m_bAutoSelect);
    m_timerScanStatus.start();
    UpdateSelectionStatus();
    if (m_bInitialised)
        RefreshPreview();
}

void CMoxtaneDlg::OnScanFolderNotice()
{
    m_strScanningFolder = m_pList->CurrentPath();
    ShowScanProgress();
}

void CMoxtaneDlg::ShowScanProgress()
{
    m_timerScanStatus.restart();
    SetStatusMessage(QStringLiteral("Scanning Folder %1... %2 found")
                         .arg(Show(m_strScanningFolder))
                         .arg(m_pList->GetItemCount()));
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
    // The rows are sorted now: number them in their final order.
    if (m_bInitialised)
        RefreshPreview();
    UpdateSelectionStatus();
    SetStatusMessage(QStringLiteral("Folder: ") + Show(SelectedFolder()));
}

void CMoxtaneDlg::OnListItemChanged(const QList<int>& vecDeselected)
{
    if (!vecDeselected.isEmpty())
    {
        const QSignalBlocker blocker(m_pList->Model());
        for (int nRow : vecDeselected)
            m_pList->SetItemNewName(nRow);
    }
    if (!vecDeselected.isEmpty())
        m_pList->viewport()->update();
    UpdateSelectionStatus();
    RequestRefresh();
}
