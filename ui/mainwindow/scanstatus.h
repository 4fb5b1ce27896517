#pragma once

#include "filelist/scan.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class CShellListCtrl;

// The window's side of the folder scan: starting and stopping it through the list,
// and what the status bar says while it runs and once it ends.
class CScanStatus : public QObject
{
    Q_OBJECT

public:
    // fnFolder names the folder the finished message reports.
    CScanStatus(CShellListCtrl& list, std::function<std::string()> fnFolder,
                QObject* pParent = nullptr);

    // False while a stop is already in progress: the caller's scan is to be dropped.
    bool StopScan();
    // Starts the scan (after StopScan); what it shows waits for ShowStarted, so the
    // preview between the two can clear the message first.
    void StartScan(const ScanParams& params);
    void ShowStarted();
    bool IsScanning() const { return m_bScanning; }

    // Added to the message of the next listing's end, once.
    void SetNotice(const QString& strText) { m_strNotice = strText; }
    const QString& Notice() const { return m_strNotice; }

signals:
    void Message(const QString& strText);
    void CountsChanged();
    // The listing has ended; its message follows.
    void Finished();

private:
    void OnFolderNotice();
    void OnRowsAdded();
    void OnFinished();
    void ShowProgress();

    CShellListCtrl& m_list;
    std::function<std::string()> m_fnFolder;
    std::string m_strScanningFolder; // while a scan runs
    QElapsedTimer m_timerStatus;
    bool m_bScanning = false;
    int m_nErrors = 0; // folders the running or last scan could not read
    QString m_strNotice;
};
