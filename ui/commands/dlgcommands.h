#pragma once

#include "persist/preferencestore.h"
#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"

#include <QObject>

class CFileListInteraction;
class CMainMenu;
class CMoxtaneDlg;
class CWindowOptions;
class QSettings;

// The main window's command context: the menus, the accelerators, the context menu,
// the file list's interactions and the profile, wired into the dialog. The options
// are the dialog's store; what must follow a change at once follows its signal here.
class CDialogCommands : public QObject, public ICommandContext
{
    Q_OBJECT

public:
    explicit CDialogCommands(CMoxtaneDlg& dlg);
    ~CDialogCommands() override;

    CMainMenu& Menu() const { return *m_pMenu; }
    CFileListInteraction& ListInteraction() const { return *m_pListInteraction; }

    // Section "Preferences" read into the window, the list options applied, the last
    // favourite read again, the sort state set.
    void LoadPreferences(QSettings& settings);
    // The close request: the options written, then the favourite auto-saved.
    void SavePreferences(QSettings& settings);
    // On every way out: window placement, column widths, the recent files.
    void SaveWindowState(QSettings& settings);
    // The stored placement and topmost state; nothing without a valid placement.
    void RestoreWindowState(QSettings& settings);
    void ExamineCommandLine(const QString& strArguments);
    // The folder the last favourite or the command line chose while the window starts.
    const std::string& StartFolder() const { return m_strStartFolder; }
    // A second start's command line: a favourite opens, a folder is selected.
    void OpenCommandLine(const QString& strArguments);

    void OnLabelEdited(int nRow, const std::string& strText);
    void OnNewLocationPicker();

    // ICommandContext
    QWidget* Window() override;
    CPreferenceStore& Preferences() override;
    CRecentFileList& RecentFiles() override { return m_recent; }
    bool IsLogicalAvailable() const override { return m_bLogicalAvailable; }
    bool IsUndoAvailable() const override;
    int GetZoomableEditId() const override;
    std::optional<std::string> SelectionMarkName() const override;
    void OnExit() override;
    void OnSelectAll() override;
    void OnDeselectAll() override;
    void OnJumpToPath() override;
    void OnRefreshFiles() override;
    void OnRefreshTree() override;
    void OnUndoRename() override;
    void OnZoom() override;
    void OnEditNewNames() override;
    void OnRandomSort() override;
    void OnTipOfTheDay() override;
    void OnCheckForUpdates() override;
    void OnAbout() override;
    bool IsTagTokensOn() const override;
    void OnTagTokens() override;
    void OnShowTags() override;
    CRenameCriteria GetCriteria() override;
    void SetCriteria(const CRenameCriteria& criteria) override;
    std::string SelectedFolder() override;
    void SelectFolder(const std::string& strPath) override;
    void SetRecursive(bool bRecursive) override;
    bool IsInitialised() const override;
    void RefreshFileList() override;
    void SetStatusMessage(const QString& strText) override;
    void SetStatusFavourite(const QString& strText) override;
    void ShowMessage(const QString& strText, bool bWarning) override;
    std::optional<std::string> AskOpenFavourite(const std::string& strInitial) override;
    std::optional<std::string> AskSaveFavourite(const std::string& strInitial) override;
    std::optional<uint32_t> AskColour(uint32_t crCurrent) override;

private:
    static QString MissingFolderNotice(const std::string& strPath);
    void OnListContextMenu(const QPoint& pt);
    void OnListDoubleClicked(const QModelIndex& index);

    CMoxtaneDlg& m_dlg;
    CPreferenceStore& m_prefs;
    CRecentFileList m_recent;
    bool m_bLogicalAvailable = false;
    CMainMenu* m_pMenu = nullptr;
    CFileListInteraction* m_pListInteraction = nullptr;
    CWindowOptions* m_pOptions = nullptr;
    std::string m_strStartFolder; // selected while the window starts
};
