/*
 * Stands in for the window when commands are tested: a test sets the public fields, runs a command
 * against the context and reads the fields back. Requests such as exit or zoom do nothing but
 * append their command id, so the vector shows them in call order. The folder and criteria setters
 * write the same state that the getters return, so a command sees its own earlier changes. Option
 * changes take another path, through the store's signal, and are turned into command ids with the
 * command table.
 */
#pragma once

#include "persist/preferencestore.h"
#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"
#include "ui/commands/commands.h"

#include <QStringList>
#include <QWidget>

#include <deque>
#include <vector>

// Records what the commands ask of the window, and answers the dialogs from queues.
class CFakeCommandContext : public ICommandContext
{
public:
    // A real widget, so a QApplication has to exist before a context is built.
    QWidget m_window;
    CPreferenceStore m_prefs;
    CRecentFileList m_recent;
    bool m_bLogical = true;
    bool m_bUndo = false;
    bool m_bTagTokens = false;
    int m_nZoomId = 0;
    std::optional<std::string> m_strMarkName;
    std::vector<int> m_vecCommands;
    // Filled from the store's signal in table order. One change can add several ids, when it moves
    // several options or one that several commands share.
    std::vector<int> m_vecOptionsChanged;

    CRenameCriteria m_criteria;
    std::string m_strFolder;
    std::vector<std::string> m_vecSelectedFolders;
    // Empty until SetRecursive() is called, which tells no call at all apart from a call with
    // false.
    std::optional<bool> m_bRecursiveSet;
    bool m_bInitialised = true;
    int m_nRefreshes = 0;
    QString m_strStatus;
    QString m_strFavourite;
    QStringList m_listMessages;
    // An empty optional in a queue is a scripted cancel: {nullopt, "a"} cancels the first dialog
    // and answers "a" to the second.
    std::deque<std::optional<std::string>> m_openAnswers;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::deque<std::optional<uint32_t>> m_colourAnswers;
    // Counted even when no answer is queued, so a cancelled save dialog differs from one that
    // never opened.
    int m_nSaveDialogs = 0;

    // A change of the options is noted as the commands whose option it moved.
    CFakeCommandContext()
    {
        // The lambda keeps this. The connection ends with its sender m_prefs, which is itself a
        // member.
        QObject::connect(
            &m_prefs, &CPreferenceStore::changed,
            [this](const CPreferences& previous)
            {
                // The signal brings the old values, while the new ones are read from the store. A
                // null member pointer marks a command without that kind of option, so it is tested
                // before it is applied.
                const CPreferences& now = m_prefs.Values();
                for (const SCommand& command : CommandTable())
                    if ((command.m_pFlag && now.*command.m_pFlag != previous.*command.m_pFlag) ||
                        (command.m_pColour &&
                         now.*command.m_pColour != previous.*command.m_pColour))
                        m_vecOptionsChanged.push_back(command.m_nId);
            });
    }

    QWidget* Window() override { return &m_window; }
    CPreferenceStore& Preferences() override { return m_prefs; }
    CRecentFileList& RecentFiles() override { return m_recent; }
    bool IsLogicalAvailable() const override { return m_bLogical; }
    bool IsUndoAvailable() const override { return m_bUndo; }
    int GetZoomableEditId() const override { return m_nZoomId; }
    std::optional<std::string> SelectionMarkName() const override { return m_strMarkName; }
    void OnExit() override { m_vecCommands.push_back(Cmd::Exit); }
    void OnSelectAll() override { m_vecCommands.push_back(Cmd::SelectAll); }
    void OnDeselectAll() override { m_vecCommands.push_back(Cmd::DeselectAll); }
    void OnJumpToPath() override { m_vecCommands.push_back(Cmd::JumpToPath); }
    void OnRefreshFiles() override { m_vecCommands.push_back(Cmd::RefreshFiles); }
    void OnRefreshTree() override { m_vecCommands.push_back(Cmd::RefreshTree); }
    void OnUndoRename() override { m_vecCommands.push_back(Cmd::UndoRename); }
    void OnZoom() override { m_vecCommands.push_back(Cmd::Zoom); }
    void OnEditNewNames() override { m_vecCommands.push_back(Cmd::EditNewNames); }
    void OnRandomSort() override { m_vecCommands.push_back(Cmd::RandomSort); }
    void OnTipOfTheDay() override { m_vecCommands.push_back(Cmd::TipOfTheDay); }
    void OnCheckForUpdates() override { m_vecCommands.push_back(Cmd::CheckForUpdates); }
    void OnAbout() override { m_vecCommands.push_back(Cmd::About); }
    bool IsTagTokensOn() const override { return m_bTagTokens; }
    void OnTagTokens() override { m_vecCommands.push_back(Cmd::TagTokens); }
    void OnShowTags() override { m_vecCommands.push_back(Cmd::ShowTags); }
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
        // The criteria change too, so that the next GetCriteria() agrees with what was set.
        m_bRecursiveSet = bRecursive;
        m_criteria.m_bRecursive = bRecursive;
    }
    bool IsInitialised() const override { return m_bInitialised; }
    void RefreshFileList() override { ++m_nRefreshes; }
    void SetStatusMessage(const QString& strText) override { m_strStatus = strText; }
    void SetStatusFavourite(const QString& strText) override { m_strFavourite = strText; }
    // Only the text is kept; the flag is ignored.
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
    // Gives an empty optional both for an empty queue and for a queued cancel, so a test that
    // scripts no answer gets a cancel.
    template <typename T> static std::optional<T> Pop(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        // Copied before pop_front(), which destroys the element that front() refers to.
        std::optional<T> value = queue.front();
        queue.pop_front();
        return value;
    }
};
