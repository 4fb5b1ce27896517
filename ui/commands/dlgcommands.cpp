/*
 * Passes commands from the menus, the keyboard, the list and the command line on to the main
 * dialog, its list, its tree and its controls. The constructor builds the helpers and connects the
 * signals; LoadPreferences then fills the option store and reads the last favourite. The favourite
 * functions it calls come back into this object through ICommandContext for criteria, folder and
 * messages. Until the dialog is initialised, the chosen folder is kept in m_strStartFolder. State
 * is stored in two separate steps: options in SavePreferences, window layout and recent files in
 * SaveWindowState.
 */
#include "ui/commands/dlgcommands.h"

#include "filelist/logicalloader.h"
#include "ui/commands/commanddialogs.h"
#include "ui/commands/commands.h"
#include "ui/commands/favouritecommands.h"
#include "ui/commands/mainmenu.h"
#include "ui/commands/windowoptions.h"
#include "ui/dialogs/aboutdlg.h"
#include "ui/dialogs/jumptopathdlg.h"
#include "ui/dialogs/tipdlg.h"
#include "ui/dialogs/zoomtextdlg.h"
#include "ui/filelist/filelistinteraction.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/moxtanedlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

// The dialog is the QObject parent and so owns this object. m_prefs refers to the dialog's own
// store, not to a copy, so a change made on either side is seen by both.
CDialogCommands::CDialogCommands(CMoxtaneDlg& dlg)
    : QObject(&dlg), m_dlg(dlg), m_prefs(dlg.Preferences())
{
    m_pMenu = new CMainMenu(*this, &m_dlg);
    m_dlg.SetMenuBar(m_pMenu->MenuBar());

    CShellListCtrl* pList = m_dlg.List();
    // A finished edit in the list comes back through OnLabelEdited, and the list's messages are
    // shown as plain information, not as warnings.
    m_pListInteraction = new CFileListInteraction(
        *pList, {[this](int nRow, const std::string& strText) { OnLabelEdited(nRow, strText); },
                 [this](const QString& strText) { ShowMessage(strText, false); }});
    // Takes the list interaction by reference, so it has to be made after it.
    m_pOptions = new CWindowOptions(m_dlg, *m_pListInteraction);
    // Qt emits customContextMenuRequested only under this policy; without it OnListContextMenu
    // would not be called.
    pList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pList, &QWidget::customContextMenuRequested, this, &CDialogCommands::OnListContextMenu);
    connect(pList, &QAbstractItemView::doubleClicked, this, &CDialogCommands::OnListDoubleClicked);
    if (QPushButton* pPicker = m_dlg.Controls().Button(IDC_NEWLOC_BROWSE))
        connect(pPicker, &QPushButton::clicked, this, &CDialogCommands::OnNewLocationPicker);
    // QDialog::done emits finished, and accept and reject go through it too. OnExit therefore
    // still stores the layout although it skips SavePreferences.
    connect(&m_dlg, &QDialog::finished, this,
            [this]
            {
                QSettings settings;
                SaveWindowState(settings);
            });
}

CDialogCommands::~CDialogCommands() = default;

// The order matters: the options must be in the store before ApplyListOptions, and the recent
// files are loaded before the favourite is read, because reading it adds its path to that list.
void CDialogCommands::LoadPreferences(QSettings& settings)
{
    m_bLogicalAvailable = IsLogicalCompareAvailable();
    // The profile is read into a copy and handed over in one SetAll. The leading :: picks the free
    // function, since the plain name would find this member instead.
    CPreferences prefs = m_prefs.Values();
    ::LoadPreferences(settings, prefs, m_bLogicalAvailable);
    m_prefs.SetAll(prefs);
    if (!m_bLogicalAvailable)
        m_pMenu->RemoveXPSorting();
    m_pOptions->ApplyListOptions();
    m_recent.Load(settings);
    m_pMenu->UpdateRecentFiles();
    m_dlg.List()->LoadColumnWidths(settings);
    // The result is not needed: a refused file has shown its own message and left the criteria as
    // they were. With no stored path the read still goes through, but nothing is added to the
    // recent files.
    ReadFavouritesInto(*this, m_prefs.Values().m_strFavouritePath);
    // The first call takes the direction as it is given.
    m_dlg.List()->SetSortColumn(m_prefs.Values().m_nSortColumn, m_prefs.Values().m_bSortAscending);
}

void CDialogCommands::SavePreferences(QSettings& settings)
{
    m_dlg.List()->StopScan();
    // The list holds the live sort state, so it is copied into the store before the store is
    // written.
    m_prefs.Set(&CPreferences::m_nSortColumn, m_dlg.List()->SortState().m_nSortColumn);
    m_prefs.Set(&CPreferences::m_bSortAscending, m_dlg.List()->SortState().m_bSortAscending);
    ::SavePreferences(settings, m_prefs.Values(), m_bLogicalAvailable);
    // Written out now, because OnFileSave may open the Save As dialog when there is no current
    // favourite.
    settings.sync();
    // After the profile: a path chosen in Save As here is not the next start's favourite.
    if (m_prefs.Values().m_bSaveOnExit)
        OnFileSave(*this);
}

void CDialogCommands::SaveWindowState(QSettings& settings)
{
    m_pOptions->SavePlacement(settings);
    m_dlg.List()->SaveColumnWidths(settings);
    m_recent.Save(settings);
    settings.sync();
}

void CDialogCommands::RestoreWindowState(QSettings& settings)
{
    m_pOptions->RestorePlacement(settings);
}

// The start-up form of OpenCommandLine. ProcessCommandLine has already applied the favourite or
// folder when it returns, so only a missing folder needs more work here, and no list refresh is
// asked for.
void CDialogCommands::ExamineCommandLine(const QString& strArguments)
{
    std::string strPath;
    if (ProcessCommandLine(*this, ToFileBytes(strArguments), &strPath) ==
        ECommandLine::MissingFolder)
        m_dlg.SetScanNotice(MissingFolderNotice(strPath));
}

QString CDialogCommands::MissingFolderNotice(const std::string& strPath)
{
    return tr("Path does not exist: %1").arg(QString::fromStdString(strPath));
}

void CDialogCommands::OpenCommandLine(const QString& strArguments)
{
    const std::string strText = ToFileBytes(strArguments);
    std::string strPath;
    const ECommandLine nWhat = ProcessCommandLine(*this, strText, &strPath);
    // strPath holds the absolute path by now, so the notice names the full folder even when the
    // argument was relative.
    if (nWhat == ECommandLine::MissingFolder)
    {
        m_dlg.SetScanNotice(MissingFolderNotice(strPath));
        RefreshFileList();
        return;
    }
    if (nWhat == ECommandLine::Favourite)
    {
        // Shows the path without its last four characters: "/home/a/pics.qev" becomes
        // "/home/a/pics". The min keeps the cut within the length, as chopped requires.
        SetStatusMessage(tr("Favourite %1 opened")
                             .arg(QString::fromStdString(m_prefs.Values().m_strFavouritePath)
                                      .chopped(std::min<qsizetype>(
                                          4, m_prefs.Values().m_strFavouritePath.size()))));
        RefreshFileList();
    }
    else if (nWhat == ECommandLine::Folder)
        RefreshFileList();
}

void CDialogCommands::OnJumpToPath()
{
    CJumpToPathDlg dlg(QString::fromStdString(m_dlg.SelectedFolder()), &m_dlg);
    // A cancel leaves the selected folder alone and only changes the status text.
    if (dlg.exec() != QDialog::Accepted)
    {
        SetStatusMessage(tr("Jump to Path was cancelled"));
        return;
    }
    m_dlg.SelectFolder(ToFileBytes(dlg.Folder()));
    SetStatusMessage(tr("Jumped to %1").arg(dlg.Folder()));
}

void CDialogCommands::OnLabelEdited(int nRow, const std::string& strText)
{
    // An edit still open when the window goes is committed by the focus change.
    if (!m_dlg.IsInitialised())
        return;
    CShellListCtrl* pList = m_dlg.List();
    pList->SetItemNewName(nRow, strText);
    // Select without Clear adds the edited row to the selection, so rows already selected stay so
    // when OnRename is called. Rows extends it over the whole row, not just the first column.
    pList->selectionModel()->select(pList->Model()->index(nRow, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_dlg.OnRename();
}

void CDialogCommands::OnNewLocationPicker()
{
    const QString strFolder =
        QFileDialog::getExistingDirectory(nullptr, tr("New Location"), QString());
    // The Qt dialog returns an empty string on cancel; the edit then keeps its text.
    if (strFolder.isEmpty())
        return;
    if (QLineEdit* pEdit = m_dlg.Controls().Edit(IDC_NEWLOC_PATH))
        pEdit->setText(strFolder);
}

void CDialogCommands::OnListContextMenu(const QPoint& pt)
{
    CShellListCtrl* pList = m_dlg.List();
    // A click below the last row hits no item and opens no menu.
    if (!pList->indexAt(pt).isValid())
        return;
    // The point arrives in viewport coordinates, so the viewport must map it; the list widget
    // itself would be off by its frame and header.
    m_pMenu->FileListMenu()->popup(pList->viewport()->mapToGlobal(pt));
}

void CDialogCommands::OnListDoubleClicked(const QModelIndex& index)
{
    CShellListCtrl* pList = m_dlg.List();
    // Only folders react: the dialog moves into them. A double click on a file does nothing.
    if (index.isValid() && pList->IsItemFolder(index.row()))
        m_dlg.SelectFolder(pList->GetItemIdList(index.row()));
}

QWidget* CDialogCommands::Window()
{
    return &m_dlg;
}

CPreferenceStore& CDialogCommands::Preferences()
{
    return m_prefs;
}

bool CDialogCommands::IsUndoAvailable() const
{
    return !m_dlg.UndoJournal().IsEmpty();
}

int CDialogCommands::GetZoomableEditId() const
{
    // The focus widget belongs to the whole application, so an edit in another window has to be
    // ruled out before its ID is asked for. 0 means no such edit has the focus.
    QWidget* pFocus = QApplication::focusWidget();
    return pFocus && pFocus->window() == &m_dlg ? ZoomableEditIdOf(pFocus) : 0;
}

std::optional<std::string> CDialogCommands::SelectionMarkName() const
{
    // Uses the current item, the one with the keyboard focus, which need not be selected. Empty
    // when there is none.
    const QModelIndex index = m_dlg.List()->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return m_dlg.List()->GetItemName(index.row());
}

void CDialogCommands::OnExit()
{
    // Ends the window without the close request: the options are not stored.
    m_dlg.done(QDialog::Accepted);
}

void CDialogCommands::OnSelectAll()
{
    // Moves the keyboard to the list first, so that the keys pressed next act on the new
    // selection.
    m_dlg.List()->setFocus();
    m_dlg.OnSelectAll();
}

void CDialogCommands::OnDeselectAll()
{
    m_dlg.List()->setFocus();
    m_dlg.OnDeselectAll();
}

void CDialogCommands::OnRefreshFiles()
{
    m_dlg.RefreshFileList();
}

void CDialogCommands::OnRefreshTree()
{
    m_dlg.Tree()->RefreshTree();
    m_dlg.RefreshFileList();
}

void CDialogCommands::OnZoom()
{
    // qobject_cast returns null both for another kind of widget and for no focus at all, so
    // nothing happens in either case.
    if (auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        ZoomLineEdit(pEdit, &m_dlg);
}

void CDialogCommands::OnEditNewNames()
{
    m_dlg.OnEditNewNames();
}

void CDialogCommands::OnRandomSort()
{
    m_dlg.List()->SetRandomSort();
    m_dlg.List()->SortItems();
    m_dlg.RequestRefresh();
}

void CDialogCommands::OnTipOfTheDay()
{
    QSettings settings;
    CTipDlg tip(settings, &m_dlg);
    tip.exec();
}

void CDialogCommands::OnCheckForUpdates()
{
    QSettings settings;
    ::OnCheckForUpdates(settings, &m_dlg);
}

void CDialogCommands::OnAbout()
{
    QSettings settings;
    CAboutDlg about(settings, &m_dlg);
    about.exec();
}

bool CDialogCommands::IsTagTokensOn() const
{
    return m_dlg.Criteria().m_bTags != 0;
}

void CDialogCommands::OnTagTokens()
{
    // The state is read back from the dialog's criteria, so the toggle needs no flag of its own.
    m_dlg.SetTagTokens(!IsTagTokensOn());
}

void CDialogCommands::OnShowTags()
{
    m_dlg.OnShowTags();
}

CRenameCriteria CDialogCommands::GetCriteria()
{
    // Starts from the dialog's criteria and lays the control values over them. Fields that no
    // control holds, such as m_bTags, would otherwise be lost when a favourite is saved.
    CRenameCriteria criteria = m_dlg.Criteria();
    ReadControls(m_dlg.Controls(), criteria);
    return criteria;
}

void CDialogCommands::SetCriteria(const CRenameCriteria& criteria)
{
    // The reverse of GetCriteria. The refresh is requested last, once both the controls and the
    // tag setting are in place.
    WriteControls(m_dlg.Controls(), criteria);
    m_dlg.SetTagTokens(criteria.m_bTags != 0); // no control holds it
    m_dlg.RequestRefresh();
}

std::string CDialogCommands::SelectedFolder()
{
    // Before the window is up nothing is selected yet.
    return m_dlg.IsInitialised() ? m_dlg.SelectedFolder() : m_strStartFolder;
}

void CDialogCommands::SelectFolder(const std::string& strPath)
{
    // During start-up the path is remembered as well as passed on, because SelectedFolder answers
    // from m_strStartFolder until the dialog is up. The last call wins: "/a" and then "/b" leaves
    // "/b".
    if (!m_dlg.IsInitialised())
        m_strStartFolder = strPath;
    m_dlg.SelectFolder(strPath);
}

void CDialogCommands::SetRecursive(bool bRecursive)
{
    if (QCheckBox* pBox = m_dlg.Controls().Check(IDC_SEL_RECURSIVE))
        pBox->setChecked(bRecursive);
}

bool CDialogCommands::IsInitialised() const
{
    return m_dlg.IsInitialised();
}

void CDialogCommands::RefreshFileList()
{
    m_dlg.RefreshFileList();
}

void CDialogCommands::SetStatusMessage(const QString& strText)
{
    m_dlg.SetStatusMessage(strText);
}

void CDialogCommands::SetStatusFavourite(const QString& strText)
{
    m_dlg.SetStatusFavourite(strText);
}

void CDialogCommands::ShowMessage(const QString& strText, bool bWarning)
{
    ShowCommandMessage(&m_dlg, strText, bWarning);
}

std::optional<std::string> CDialogCommands::AskOpenFavourite(const std::string& strInitial)
{
    // An empty result is what the favourite commands take as a cancel; they then change nothing
    // but the status text.
    return AskOpenFavouriteFile(&m_dlg, strInitial);
}

std::optional<std::string> CDialogCommands::AskSaveFavourite(const std::string& strInitial)
{
    return AskSaveFavouriteFile(&m_dlg, strInitial);
}

std::optional<uint32_t> CDialogCommands::AskColour(uint32_t crCurrent)
{
    return AskColourRef(&m_dlg, crCurrent);
}

void CDialogCommands::OnUndoRename()
{
    m_dlg.OnUndoRename();
}
