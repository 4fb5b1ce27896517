#pragma once

#include "filelist/preview.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CCriteriaPanels;
class CRefreshRequest;
class CShellListCtrl;
class CTagReading;

// The options the preview reads at each refresh.
struct CPreviewSettings
{
    bool m_bIgnoreFolderExt = false;
    bool m_bHighlightActive = true;
    QColor m_crActiveBack;
};

// The new names of the selected rows: requests coalesced into one refresh, the names
// made on every core, the rows' statuses, the panels' highlight, and the tag values
// the names wait for.
class CPreviewController : public QObject
{
    Q_OBJECT

public:
    CPreviewController(CShellListCtrl& list, CCriteriaPanels& panels,
                       std::function<CPreviewSettings()> fnSettings, QObject* pParent = nullptr);

    void Refresh();
    // One refresh for a burst of requests; while a scan fills the list, a few a second.
    void Request(bool bScanRunning);
    int RefreshCount() const { return m_nRefreshCount; }

    CTagReading* TagReading() const { return m_pTagReading; }
    // True while values the names need are still being read; rows named while some
    // were missing are named again first, in case that was the last of them.
    bool TagsStillReading();

signals:
    void Message(const QString& strText);
    void Counted(int nSelected);

private:
    // The rows' tag lookup for a refresh, noting the files the cache lacks; after the
    // refresh ReadLackingTags starts reading them.
    RowTagLookup PrepareTags();
    void ReadLackingTags();

    static constexpr int kScanRefreshDelayMs = 250;
    CShellListCtrl& m_list;
    CCriteriaPanels& m_panels;
    std::function<CPreviewSettings()> m_fnSettings;
    CRefreshRequest* m_pRequest = nullptr;
    int m_nRefreshCount = 0;
    CTagReading* m_pTagReading = nullptr;
    std::mutex m_mutexTagsLacking;
    std::vector<std::string> m_vecTagsLacking;
    bool m_bTagsLacked = false; // the last preview named rows without some of their values
};
