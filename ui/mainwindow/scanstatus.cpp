#include "ui/mainwindow/scanstatus.h"

#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"

#include <utility>

CScanStatus::CScanStatus(CShellListCtrl& list, std::function<std::string()> fnFolder,
                         QObject* pParent)
    : QObject(pParent), m_list(list), m_fnFolder(std::move(fnFolder))
{
    connect(&m_list, &CShellListCtrl::ScanFolderNotice, this, &CScanStatus::OnFolderNotice);
    connect(&m_list, &CShellListCtrl::ScanFinished, this, &CScanStatus::OnFinished);
    connect(&m_list, &CShellListCtrl::ScanFolderError, this, [this] { ++m_nErrors; });
    connect(m_list.Model(), &QAbstractItemModel::rowsInserted, this, &CScanStatus::OnRowsAdded);
}

bool CScanStatus::StopScan()
{
    return m_list.StopScan();
}

void CScanStatus::StartScan(const ScanParams& params)
{
    m_nErrors = 0;
    m_bScanning = m_list.StartScan(params);
    if (m_bScanning)
        m_strScanningFolder = params.m_strRoot;
}

void CScanStatus::ShowStarted()
{
    // Shown before the scan's thread sends its first notice, so the first frame
    // already says what the empty list is waiting for.
    if (m_bScanning)
        ShowProgress();
    else
    {
        m_timerStatus.start();
        emit CountsChanged();
    }
}

void CScanStatus::OnFolderNotice()
{
    m_strScanningFolder = m_list.CurrentPath();
    ShowProgress();
}

void CScanStatus::ShowProgress()
{
    m_timerStatus.restart();
    // One arg() call: a "%2" in the folder's name stays as it is.
    emit Message(tr("Scanning Folder %1... %2 found")
                     .arg(QString::fromStdString(m_strScanningFolder),
                          QString::number(m_list.GetItemCount())));
    emit CountsChanged();
}

void CScanStatus::OnRowsAdded()
{
    // A few updates a second are progress enough; the rows come in batches.
    if (!m_strScanningFolder.empty() && m_timerStatus.isValid() && m_timerStatus.elapsed() >= 100)
        ShowProgress();
}

void CScanStatus::OnFinished()
{
    m_strScanningFolder.clear();
    m_bScanning = false;
    emit Finished();
    QString strMessage = tr("Folder: %1").arg(QString::fromStdString(m_fnFolder()));
    if (m_nErrors > 0)
        strMessage += tr(" - %1 folders could not be read").arg(m_nErrors);
    if (!m_strNotice.isEmpty())
        strMessage += QStringLiteral(" - ") + std::exchange(m_strNotice, QString());
    emit Message(strMessage);
}
