#pragma once

#include "engine/renamecriteria.h"
#include "filelist/preview.h"
#include "filelist/scan.h"
#include "ops/renamerun.h"
#include "persist/preferencestore.h"
#include "ui/dialogs/editnamesdlg.h"
#include "ui/mainwindow/dlgbuilder.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class CAnchorLayout;
class CCriteriaPanels;
class CDialogCommands;
class CMoxtaneStatusBar;
class CPreviewController;
class CScanStatus;
class CShellListCtrl;
class CShellTreeCtrl;
class CSplitterBar;
class CTagReading;
class CTagsDlg;
class QLineEdit;
class QMenuBar;
class QVBoxLayout;

// The main window: dialog template 102 with its folder tree, file list, twelve
// criteria panels, Reset and Rename, and the status bar.
class CMoxtaneDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CMoxtaneDlg(QWidget* pParent = nullptr);
    ~CMoxtaneDlg() override;

    // The command line's argument, examined when the window is first shown: a folder
    // there is the one the first scan lists (else the user's home folder).
    void SetCommandLine(const QString& strArgument) { m_strCommandLine = strArgument; }
    // Whether the start-up offers the tip of the day (off unless the program asks).
    void SetTipsAtStartup(bool bOn) { m_bTipsAtStartup = bOn; }

    // Seams for the menus and the profile.
    void SetMenuBar(QMenuBar* pMenuBar);
    void SetRenameHost(std::unique_ptr<IRenameHost> pHost);
    void LoadPreferences();
    void SavePreferences();

    // Status bar.
    void UpdateSelectionStatus();
    void UpdateSelectionStatus(int nSelected); // the count known already
    void SetStatusMessage(const QString& strText);
    void SetStatusFavourite(const QString& strText);
    CMoxtaneStatusBar* StatusBar() const { return m_pStatusBar; }

    // The scan side.
    void RefreshFileList();
    // Added to the status message of the next listing's end, once.
    void SetScanNotice(const QString& strText);
    const QString& ScanNotice() const;
    void SelectFolder(const std::string& strFolder);
    std::string SelectedFolder() const;

    // The preview.
    void RefreshPreview();
    void RequestRefresh();
    int RefreshCount() const;

    void ResetPanel(int nPanel, bool bRefresh);
    void OnResetAll();
    void OnRename();
    void OnUndoRename();
    // Edit New Names: the dialog on the selected rows; OK renames them with its names
    // through the same run as Rename.
    void OnEditNewNames();
    // Lists exactly these entries (absolute paths): their common parent in the tree, the
    // list holding only them, all selected. Choosing another folder ends it.
    void ListEntries(const std::vector<std::string>& vecPaths);
    bool IsListingEntries() const { return m_pOnlyEntries != nullptr; }
    CEditNamesInput MakeEditNamesInput();
    void RenameWithNames(std::vector<std::string> vecNames);
    // Row nIndex of the running rename (0: its first row) is now called strName.
    void SetRunItemName(int nIndex, const std::string& strName);
    void OnSelectAll();
    void OnDeselectAll();
    void OnShowContextHelp();

    bool IsInitialised() const { return m_bInitialised; }
    // Tag tokens (dlgtags.cpp): the switch, and the Tags dialog.
    void SetTagTokens(bool bOn);
    void OnShowTags();
    CTagReading* TagReading() const;
    CTagsDlg* TagsDialog() const { return m_pTagsDlg; }
    bool IsPanelHighlighted(int nPanel) const;

    CShellListCtrl* List() const { return m_pList; }
    CShellTreeCtrl* Tree() const { return m_pTree; }
    CSplitterBar* Splitter() const { return m_pSplitter; }
    const CDialogControls& Controls() const { return m_controls; }
    CDialogControls& Controls() { return m_controls; }
    QWidget* Client() const { return m_pClient; }
    const CRenameCriteria& Criteria() const;
    CUndoJournal& UndoJournal() { return m_UndoJournal; }
    const CUndoJournal& UndoJournal() const { return m_UndoJournal; }
    // The menus, accelerators, list interactions and profile.
    CDialogCommands* Commands() const { return m_pCommands; }

    // The options: the menus change them, everything else reads them here.
    CPreferenceStore& Preferences() { return m_preferences; }
    const CPreferenceStore& Preferences() const { return m_preferences; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnInitDialog();
    void OnFirstShow();
    void OnShowTip();
    bool ExamineCommandLine();
    QWidget* MakeCustomControl(const CControlDef& def, QWidget* pParent);
    void SetAnchors();
    void OnSplitterMoved();
    void ReanchorPanes();
    void RestoreSplitter();
    void MakeParts();
    void WireParts();
    void OnScanFinished();
    void OnListItemChanged(const QList<int>& vecDeselected);
    void InitTags();
    // True, after telling the user, while the values the names need are being read.
    bool TagsBlockRename();

    CUndoJournal m_UndoJournal;
    CPreferenceStore m_preferences;
    std::vector<int> m_vecRunRows; // the rows of the running rename
    std::unique_ptr<IRenameHost> m_pRenameHost;
    QString m_strCommandLine;
    std::shared_ptr<const COnlyEntries> m_pOnlyEntries;
    std::string m_strEntriesRoot;
    bool OnEntriesDrop(QEvent* pEvent);

    QVBoxLayout* m_pFrameLayout = nullptr;
    QWidget* m_pClient = nullptr;
    CDialogControls m_controls;
    CMoxtaneStatusBar* m_pStatusBar = nullptr;
    CAnchorLayout* m_pLayout = nullptr;
    CShellListCtrl* m_pList = nullptr;
    CShellTreeCtrl* m_pTree = nullptr;
    CSplitterBar* m_pSplitter = nullptr;
    CCriteriaPanels* m_pPanels = nullptr;
    CPreviewController* m_pPreview = nullptr;
    CScanStatus* m_pScanStatus = nullptr;
    CDialogCommands* m_pCommands = nullptr;
    QFont m_fontBold;

    bool m_bInitialised = false;
    bool m_bShown = false;
    bool m_bTipsAtStartup = false;
    bool m_bRestoringSplitter = false;
    CTagsDlg* m_pTagsDlg = nullptr;
    QPointer<QLineEdit> m_pTokenTarget;
};
