#pragma once

#include "persist/preferencestore.h"
#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"

#include <QStringList>
#include <QWidget>

#include <deque>
#include <vector>

// Records what the commands ask of the window, and answers the dialogs from queues.
class CFakeCommandContext : public ICommandContext
{
public:
    QWidget m_window;
    CPreferenceStore m_prefs;
    CRecentFileList m_recent;
    bool m_bLogical = true;
    bool m_bUndo = false;
    int m_nZoomId = 0;
    std::optional<std::string> m_strMarkName;
    std::vector<int> m_vecCommands;
    std::vector<int> m_vecOptionsChanged;

    CRenameCriteria m_criteria;
    std::string m_strFolder;
    std::vector<std::string> m_vecSelectedFolders;
    std::optional<bool> m_bRecursiveSet;
    bool m_bInitialised = true;
    int m_nRefreshes = 0;
    QString m_strStatus;
    QString m_strFavourite;
    QStringList m_listMessages;
    std::deque<std::optional<std::string>> m_openAnswers;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::deque<std::optional<uint32_t>> m_colourAnswers;
    int m_nSaveDialogs = 0;

    QWidget* Window() override { return &m_window; }
    CPreferenceStore& Preferences() override { return m_prefs; }
    CRecentFileList& RecentFiles() override { return m_recent; }
    bool IsLogicalAvailable() const override { return m_bLogical; }
    bool IsUndoAvailable() const override { return m_bUndo; }
    int GetZoomableEditId() const override { return m_nZoomId; }
    std::optional<std::string> SelectionMarkName() const override { return m_strMarkName; }
    void OnCommand(int nId) override { m_vecCommands.push_back(nId); }
    void OnOptionChanged(int nId) override { m_vecOptionsChanged.push_back(nId); }
    CRenameCriteria GetCriteria() override { return m_criteria; }
    void SetCriteria(const CRenameCriteria& criteria) override { m_criteria = criteria; }
    std::string SelectedFolder() override { return m_strFolder; }
    void SelectFolder(const std::string& strPath) override
    {
        m_strFolder = strPath;
        m_vecSelectedFolders.push_back(strPath);
    }
    void SetRecursive(bool bRecursive) override
    {
        m_bRecursiveSet = bRecursive;
        m_criteria.m_bRecursive = bRecursive;
    }
    bool IsInitialised() const override { return m_bInitialised; }
    void RefreshFileList() override { ++m_nRefreshes; }
    void SetStatusMessage(const QString& strText) override { m_strStatus = strText; }
    void SetStatusFavourite(const QString& strText) override { m_strFavourite = strText; }
    void ShowMessage(const QString& strText, bool) override { m_listMessages << strText; }
    std::optional<std::string> AskOpenFavourite(const std::string&) override
    {
        return Pop(m_openAnswers);
    }
    std::optional<std::string> AskSaveFavourite(const std::string&) override
    {
        ++m_nSaveDialogs;
        return Pop(m_saveAnswers);
    }
    std::optional<uint32_t> AskColour(uint32_t) override { return Pop(m_colourAnswers); }

private:
    template <typename T> static std::optional<T> Pop(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        std::optional<T> value = queue.front();
        queue.pop_front();
        return value;
    }
};
