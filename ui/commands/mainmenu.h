#pragma once

#include <QObject>

#include <functional>
#include <span>
#include <string>

class ICommandContext;
struct SMenuLine;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The main window's menu bar and the file list's context menu, their items made from
// the command table with the command IDs as action data. Every pop-up runs the state
// rules when it opens; choosing an item runs the command through ExecuteCommand. The
// table's keys are caught before the focused control sees them and go through the
// same rules.
class CMainMenu : public QObject
{
    Q_OBJECT

public:
    CMainMenu(ICommandContext& context, QWidget* pWindow);

    QMenuBar* MenuBar() const { return m_pMenuBar; }
    // The "FILELIST" pop-up.
    QMenu* FileListMenu() const { return m_pFileListMenu; }

    // The item of command nId at the end of pMenu, in the state its rule gives now.
    QAction* AddCommand(QMenu* pMenu, int nId);

    // Takes "&XP-Style Sorting" out of the menus.
    void RemoveXPSorting();

    // Fills the recent-file placeholder of "&File" from the context's list.
    void UpdateRecentFiles();

    // The state rules for every item of the pop-up, as when it opens.
    void UpdateMenuState(QMenu* pMenu);

    // The recent-file label: "&N " and the path, shortened in the middle when long.
    static QString RecentFileLabel(int nIndex, const std::string& strPath);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Build(std::span<const SMenuLine> lines, bool bWithKeys,
               const std::function<QMenu*(const QString&)>& fnAddTop);
    QMenu* AddMenu(QMenu* pMenu);
    void RemoveCommand(QMenu* pMenu, int nId);
    void ApplyState(QAction* pAction, int nId) const;
    void OnTriggered(QAction* pAction);

    ICommandContext& m_context;
    QWidget* m_pWindow;
    QMenuBar* m_pMenuBar = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pFileListMenu = nullptr;
};
