/*
 * Carries out the main window's menu, list and command line actions, and is the host through which
 * the menu and the favourites code reach the window. Options exist twice, in the dialog's members
 * and in m_prefs: PullOptions copies them from the dialog, PushOptions copies them back, and the
 * side that changed last must be copied before the other is used. LoadPreferences fills both and
 * then the list. Options are stored by SavePreferences, while SaveWindowState runs separately
 * whenever the dialog finishes. Paths are byte strings on the host side and QString on the Qt
 * side.
 */
#include "ui/dlgcommands.h"

#include "filelist/logicalloader.h"
#include "ui/aboutdlg.h"
#include "ui/commands.h"
#include "ui/criteriapanels.h"
#include "ui/favouritecommands.h"
#include "ui/filelistinteraction.h"
#include "ui/filelistmodel.h"
#include "ui/jumptopathdlg.h"
#include "ui/mainmenu.h"
#include "ui/moxtanedlg.h"
#include "ui/shelllistctrl.h"
#include "ui/shelltreectrl.h"
#include "ui/tipdlg.h"
#include "ui/zoomtextdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace
{

// The length is passed along, so the text does not end at a null byte. Bytes that are not valid
// UTF-8 become replacement characters and cannot be turned back.
QString FromBytes(const std::string& str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

// Uses the platform's encoding for file names, as the results are mostly paths.
std::string ToBytes(const QString& str)
{
    return QFile::encodeName(str).toStdString();
}

const QString kFavouritesFilter = QStringLiteral("Moxtane Favourites (*.qev)");

} // namespace

// Red is in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255. The top byte is ignored
// and the colour is opaque.
QColor ColourFromRef(uint32_t cr)
{
    return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
}

// The way back from ColourFromRef; alpha is lost. An invalid colour cannot be told from a real one
// afterwards, so AskColour checks before converting.
uint32_t RefFromColour(const QColor& cr)
{
    return MakeColourRef(cr.red(), cr.green(), cr.blue());
}

// The dialog is the QObject parent and so deletes this object at the latest. The menu receives
// this object before m_pListInteraction is set: nothing it does while being built may lead to
// ApplyListOptions.
CDialogCommands::CDialogCommands(CMoxtaneDlg& dlg) : QObject(&dlg), m_dlg(dlg)
{
    m_pMenu = new CMainMenu(*this, &m_dlg);
    m_dlg.SetMenuBar(m_pMenu->MenuBar());

    CShellListCtrl* pList = m_dlg.List();
    m_pListInteraction = new CFileListInteraction(
        *pList, {[this](int nRow, const std::string& strText) { OnLabelEdited(nRow, strText); },
                 [this](const QString& strText) { ShowMessage(strText, false); }});
    // Without this policy the list would not emit customContextMenuRequested.
    pList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pList, &QWidget::customContextMenuRequested, this, &CDialogCommands::OnListContextMenu);
    connect(pList, &QAbstractItemView::doubleClicked, this, &CDialogCommands::OnListDoubleClicked);
    if (QPushButton* pPicker = m_dlg.Controls().Button(1132))
        connect(pPicker, &QPushButton::clicked, this, &CDialogCommands::OnNewLocationPicker);
    // QDialog::done emits finished, so the window state is stored for Cmd::Exit too, although that
    // command skips the options.
    connect(&m_dlg, &QDialog::finished, this,
            [this]
            {
                QSettings settings;
                SaveWindowState(settings);
            });
}

CDialogCommands::~CDialogCommands() = default;

// Always-on-top, the sort order and the favourite path are not copied: they have no counterpart
// here and m_prefs keeps them. A new option needs a line both here and in PushOptions, or one side
// keeps an old value.
void CDialogCommands::PullOptions()
{
    m_prefs.m_bSaveOnExit = m_dlg.m_bSaveOnExit;
    m_prefs.m_bStorePathname = m_dlg.m_bStorePathname;
    m_prefs.m_bDisplayIcons = m_dlg.m_bDisplayIcons;
    m_prefs.m_bHighlightActive = m_dlg.m_bHighlightActive;
    m_prefs.m_bWarningMessage = m_dlg.m_bWarningMessage;
    m_prefs.m_bConfirmationMessage = m_dlg.m_bConfirmationMessage;
    m_prefs.m_bGridlines = m_dlg.m_bGridlines;
    m_prefs.m_bFullRowSelect = m_dlg.m_bFullRowSelect;
    m_prefs.m_bOverwrite = m_dlg.m_bOverwrite;
    m_prefs.m_bAutoSelect = m_dlg.m_bAutoSelect;
    m_prefs.m_bIgnoreFolderExt = m_dlg.m_bIgnoreFolderExt;
    m_prefs.m_bXPSorting = m_dlg.m_bXPSorting;
    m_prefs.m_crNewNameOK = RefFromColour(m_dlg.m_crNewNameOK);
    m_prefs.m_crNewNameInvalid = RefFromColour(m_dlg.m_crNewNameInvalid);
    m_prefs.m_crActiveBack = RefFromColour(m_dlg.m_crActiveBack);
}

// Overwrites the dialog's options, so m_prefs must be current: just loaded, or obtained through
// Preferences() and then edited.
void CDialogCommands::PushOptions()
{
    m_dlg.m_bSaveOnExit = m_prefs.m_bSaveOnExit;
    m_dlg.m_bStorePathname = m_prefs.m_bStorePathname;
    m_dlg.m_bDisplayIcons = m_prefs.m_bDisplayIcons;
    m_dlg.m_bHighlightActive = m_prefs.m_bHighlightActive;
    m_dlg.m_bWarningMessage = m_prefs.m_bWarningMessage;
    m_dlg.m_bConfirmationMessage = m_prefs.m_bConfirmationMessage;
    m_dlg.m_bGridlines = m_prefs.m_bGridlines;
    m_dlg.m_bFullRowSelect = m_prefs.m_bFullRowSelect;
    m_dlg.m_bOverwrite = m_prefs.m_bOverwrite;
    m_dlg.m_bAutoSelect = m_prefs.m_bAutoSelect;
    m_dlg.m_bIgnoreFolderExt = m_prefs.m_bIgnoreFolderExt;
    m_dlg.m_bXPSorting = m_prefs.m_bXPSorting;
    m_dlg.m_crNewNameOK = ColourFromRef(m_prefs.m_crNewNameOK);
    m_dlg.m_crNewNameInvalid = ColourFromRef(m_prefs.m_crNewNameInvalid);
    m_dlg.m_crActiveBack = ColourFromRef(m_prefs.m_crActiveBack);
}

// Reads m_prefs, not the dialog, so changes made only in the dialog need PullOptions first.
void CDialogCommands::ApplyListOptions()
{
    CShellListCtrl* pList = m_dlg.List();
    m_pListInteraction->SetGridlines(m_prefs.m_bGridlines);
    m_pListInteraction->SetFullRowSelect(m_prefs.m_bFullRowSelect);
    pList->SetLogicalSort(m_prefs.m_bXPSorting);
    pList->SetColourOK(ColourFromRef(m_prefs.m_crNewNameOK));
    pList->SetColourInvalid(ColourFromRef(m_prefs.m_crNewNameInvalid));
}

// A window that is still hidden stays hidden, which lets RestoreWindowState call this before the
// first show.
void CDialogCommands::ApplyAlwaysOnTop()
{
    const bool bVisible = m_dlg.isVisible();
    m_dlg.setWindowFlag(Qt::WindowStaysOnTopHint, m_prefs.m_bAlwaysOnTop);
    // Changing a window flag hides the window; it comes back where it was.
    if (bVisible)
        m_dlg.show();
}

void CDialogCommands::LoadPreferences(QSettings& settings)
{
    // Determined first, because both the loading and the menu depend on it; SavePreferences later
    // passes the same value.
    m_bLogicalAvailable = IsLogicalCompareAvailable();
    ::LoadPreferences(settings, m_prefs, m_bLogicalAvailable);
    // Has to precede the favourite: it is read through this object, and a call to Preferences()
    // pulls from the dialog, which would replace the loaded options with the dialog's earlier
    // ones.
    PushOptions();
    if (!m_bLogicalAvailable)
        m_pMenu->RemoveXPSorting();
    ApplyListOptions();
    m_recent.Load(settings);
    m_pMenu->UpdateRecentFiles();
    m_dlg.List()->LoadColumnWidths(settings);
    ReadFavouritesInto(*this, m_prefs.m_strFavouritePath);
    // The first call takes the direction as it is given.
    m_dlg.List()->SetSortColumn(m_prefs.m_nSortColumn, m_prefs.m_bSortAscending);
}

void CDialogCommands::SavePreferences(QSettings& settings)
{
    m_dlg.List()->StopScan();
    PullOptions();
    // The list holds the sort order in use; m_prefs has only the one last loaded or saved.
    m_prefs.m_nSortColumn = m_dlg.List()->SortState().m_nSortColumn;
    m_prefs.m_bSortAscending = m_dlg.List()->SortState().m_bSortAscending;
    ::SavePreferences(settings, m_prefs, m_bLogicalAvailable);
    // Writes the settings out now instead of leaving it to the event loop or the destructor.
    settings.sync();
    // After the profile: a path chosen in Save As here is not the next start's favourite.
    if (m_prefs.m_bSaveOnExit)
        OnFileSave(*this);
}

void CDialogCommands::SaveWindowState(QSettings& settings)
{
    // For a maximised or minimised window this is the rectangle it returns to, not the one it
    // fills now. The current geometry stands in when there is none.
    const QRect rc = m_dlg.normalGeometry().isValid() ? m_dlg.normalGeometry() : m_dlg.geometry();
    CWindowPlacement placement;
    placement.m_nLeft = rc.left();
    placement.m_nTop = rc.top();
    // Right and bottom are stored as the first position outside: left 100 and width 800 give 900,
    // where QRect::right() would give 899.
    placement.m_nRight = rc.left() + rc.width();
    placement.m_nBottom = rc.top() + rc.height();
    placement.m_nShowCmd = m_dlg.isMinimized() ? 2 : m_dlg.isMaximized() ? 3 : 1;
    ::SaveWindowPlacement(settings, placement, m_prefs.m_bAlwaysOnTop);
    // Column widths and recent files are read in LoadPreferences but stored here, so they are kept
    // even when the options are not.
    m_dlg.List()->SaveColumnWidths(settings);
    m_recent.Save(settings);
    settings.sync();
}

void CDialogCommands::RestoreWindowState(QSettings& settings)
{
    const std::optional<CWindowPlacement> placement =
        LoadWindowPlacement(settings, &m_prefs.m_bAlwaysOnTop);
    if (!placement)
        return;
    // QRect counts its corners as inside, hence the minus one: left 100 and stored right 900
    // become 100 to 899, again 800 wide.
    const QRect rc(QPoint(placement->m_nLeft, placement->m_nTop),
                   QPoint(placement->m_nRight - 1, placement->m_nBottom - 1));
    // Set before the state, so that a maximised or minimised window has this rectangle to return
    // to.
    m_dlg.setGeometry(rc);
    if (placement->m_nShowCmd == 2)
        m_dlg.setWindowState(Qt::WindowMinimized);
    else if (placement->m_nShowCmd == 3)
        m_dlg.setWindowState(Qt::WindowMaximized);
    ApplyAlwaysOnTop();
}

// Drops the result and refreshes nothing, unlike OpenCommandLine, which scans again after a
// favourite or a folder.
void CDialogCommands::ExamineCommandLine(const QString& strArguments)
{
    ProcessCommandLine(*this, ToBytes(strArguments));
}

void CDialogCommands::OpenCommandLine(const QString& strArguments)
{
    const std::string strText = ToBytes(strArguments);
    const ECommandLine nWhat = ProcessCommandLine(*this, strText);
    if (nWhat == ECommandLine::Favourite)
    {
        SetStatusMessage(
            QStringLiteral("Favourite %1 opened")
                .arg(FromBytes(m_prefs.m_strFavouritePath)
                         .chopped(std::min<qsizetype>(4, m_prefs.m_strFavouritePath.size()))));
        RefreshFileList();
    }
    else if (nWhat == ECommandLine::Folder)
        RefreshFileList();
}

void CDialogCommands::OnJumpToPath()
{
    CJumpToPathDlg dlg(FromBytes(m_dlg.SelectedFolder()), &m_dlg);
    if (dlg.exec() != QDialog::Accepted)
    {
        SetStatusMessage(QStringLiteral("Jump to Path was cancelled"));
        return;
    }
    // The dialog starts the scan itself once it is initialised, so no separate refresh is needed.
    m_dlg.SelectFolder(ToBytes(dlg.Folder()));
    SetStatusMessage(QStringLiteral("Jumped to ") + dlg.Folder());
}

void CDialogCommands::OpenFavourite(const std::string& strPath)
{
    OnOpenFavourite(*this, strPath);
}

void CDialogCommands::OnLabelEdited(int nRow, const std::string& strText)
{
    // An edit still open when the window goes is committed by the focus change.
    if (!m_dlg.IsInitialised())
        return;
    CShellListCtrl* pList = m_dlg.List();
    pList->SetItemNewName(nRow, strText);
    // Adds the row without clearing the selection. Rows that were deselected would reach
    // OnListItemChanged, which resets their new names before the rename runs.
    pList->selectionModel()->select(pList->Model()->index(nRow, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_dlg.OnRename();
}

void CDialogCommands::OnNewLocationPicker()
{
    const QString strFolder =
        QFileDialog::getExistingDirectory(nullptr, QStringLiteral("New Location"), QString());
    // Cancel returns an empty string; the path already entered then stays.
    if (strFolder.isEmpty())
        return;
    if (QLineEdit* pEdit = m_dlg.Controls().Edit(1058))
        pEdit->setText(strFolder);
}

// A click below the last row opens no menu. The point is relative to the viewport, so the viewport
// has to map it; the list's own origin differs by its header and frame.
void CDialogCommands::OnListContextMenu(const QPoint& pt)
{
    CShellListCtrl* pList = m_dlg.List();
    if (!pList->indexAt(pt).isValid())
        return;
    m_pMenu->FileListMenu()->popup(pList->viewport()->mapToGlobal(pt));
}

void CDialogCommands::OnListDoubleClicked(const QModelIndex& index)
{
    CShellListCtrl* pList = m_dlg.List();
    if (index.isValid() && pList->IsItemFolder(index.row()))
        m_dlg.SelectFolder(pList->GetItemIdList(index.row()));
}

QWidget* CDialogCommands::Window()
{
    return &m_dlg;
}

// Pulls first, so the caller sees the dialog's current options. A change made through the
// reference reaches the dialog only with OnOptionChanged; calling this again before that would
// overwrite the change.
CPreferences& CDialogCommands::Preferences()
{
    PullOptions();
    return m_prefs;
}

bool CDialogCommands::IsUndoAvailable() const
{
    return !m_dlg.UndoJournal().IsEmpty();
}

// Gives 0 when nothing has the focus or when it is in another window, such as an open dialog.
int CDialogCommands::GetZoomableEditId() const
{
    QWidget* pFocus = QApplication::focusWidget();
    return pFocus && pFocus->window() == &m_dlg ? ZoomableEditIdOf(pFocus) : 0;
}

// Takes the current row, which need not be selected.
std::optional<std::string> CDialogCommands::SelectionMarkName() const
{
    const QModelIndex index = m_dlg.List()->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return m_dlg.List()->GetItemName(index.row());
}

void CDialogCommands::OnCommand(int nId)
{
    CShellListCtrl* pList = m_dlg.List();
    switch (nId)
    {
    case Cmd::FileOpen: OnFileOpen(*this); break;
    case Cmd::FileSave: OnFileSave(*this); break;
    case Cmd::FileSaveAs: OnFileSaveAs(*this); break;
    // Ends the window without the close request: the options are not stored.
    case Cmd::Exit: m_dlg.done(QDialog::Accepted); break;
    case Cmd::SelectAll:
        pList->setFocus();
        m_dlg.OnSelectAll();
        break;
    case Cmd::DeselectAll:
        pList->setFocus();
        m_dlg.OnDeselectAll();
        break;
    case Cmd::RefreshFiles: m_dlg.RefreshFileList(); break;
    case Cmd::RefreshTree:
        m_dlg.Tree()->RefreshTree();
        m_dlg.RefreshFileList();
        break;
    case Cmd::JumpToPath: OnJumpToPath(); break;
    case Cmd::Zoom:
        // The cast fails for a focus widget that is not a line edit, and for no focus at all; the
        // command then does nothing.
        if (auto* pEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            ZoomLineEdit(pEdit, &m_dlg);
        break;
    case Cmd::TipOfTheDay:
    {
        // Declared before the dialog on purpose: CTipDlg keeps a reference and stores its position
        // while being destroyed, and locals go in reverse order.
        QSettings settings;
        CTipDlg tip(settings, &m_dlg);
        tip.exec();
        break;
    }
    case Cmd::CheckForUpdates:
    {
        QSettings settings;
        OnCheckForUpdates(settings, &m_dlg);
        break;
    }
    case Cmd::About:
    {
        QSettings settings;
        CAboutDlg about(settings, &m_dlg);
        about.exec();
        break;
    }
    case Cmd::UndoRename: OnUndoRename(); break;
    case Cmd::RandomSort:
        pList->SetRandomSort();
        pList->SortItems();
        // Comes after the sort, so that the refresh works on the new row order.
        m_dlg.RequestRefresh();
        break;
    default: break;
    }
}

void CDialogCommands::OnOptionChanged(int nId)
{
    // First, because the refreshes below run in the dialog and use its own members. An id without
    // a case needs nothing beyond this copy.
    PushOptions();
    switch (nId)
    {
    case Cmd::AlwaysOnTop: ApplyAlwaysOnTop(); break;
    case Cmd::Gridlines:
    case Cmd::FullRowSelect:
    case Cmd::XPSorting:
    case Cmd::ColourNewNameOK:
    case Cmd::ColourNewNameInvalid: ApplyListOptions(); break;
    case Cmd::HighlightActive:
    case Cmd::IgnoreFolderExt: m_dlg.RequestRefresh(); break;
    default: break;
    }
}

CRenameCriteria CDialogCommands::GetCriteria()
{
    // Starts from the dialog's criteria, so a field that no control supplies keeps its value. The
    // dialog's own copy is not changed.
    CRenameCriteria criteria = m_dlg.Criteria();
    ReadControls(m_dlg.Controls(), criteria);
    return criteria;
}

// Fills the controls only; the dialog's criteria follow when the controls are next read, as
// RefreshFileList does.
void CDialogCommands::SetCriteria(const CRenameCriteria& criteria)
{
    WriteControls(m_dlg.Controls(), criteria);
    m_dlg.RequestRefresh();
}

// The dialog's own SelectedFolder falls back to the home folder when none is set. Before start-up
// this returns the empty string instead, so the caller can tell that no folder was given.
std::string CDialogCommands::SelectedFolder()
{
    // Before the window is up nothing is selected yet.
    return m_dlg.IsInitialised() ? m_dlg.SelectedFolder() : m_strStartFolder;
}

void CDialogCommands::SelectFolder(const std::string& strPath)
{
    if (!m_dlg.IsInitialised())
        m_strStartFolder = strPath;
    // Also called before start-up: the dialog then just remembers the folder and scans it later.
    m_dlg.SelectFolder(strPath);
}

void CDialogCommands::SetRecursive(bool bRecursive)
{
    if (QCheckBox* pBox = m_dlg.Controls().Check(1056))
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
    QMessageBox box(bWarning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QCoreApplication::applicationName(), strText, QMessageBox::Ok, &m_dlg);
    box.exec();
}

std::optional<std::string> CDialogCommands::AskOpenFavourite(const std::string& strInitial)
{
    const QString strFile = QFileDialog::getOpenFileName(&m_dlg, QStringLiteral("Open"),
                                                         FromBytes(strInitial), kFavouritesFilter);
    if (strFile.isEmpty())
        return std::nullopt;
    return ToBytes(strFile);
}

std::optional<std::string> CDialogCommands::AskSaveFavourite(const std::string& strInitial)
{
    // A dialog object rather than the static call, which takes no default suffix: "trip" typed
    // without an extension is returned as "trip.qev".
    QFileDialog dlg(&m_dlg, QStringLiteral("Save As"), FromBytes(strInitial), kFavouritesFilter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("qev"));
    if (!strInitial.empty())
        dlg.selectFile(FromBytes(strInitial));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return ToBytes(dlg.selectedFiles().front());
}

std::optional<uint32_t> CDialogCommands::AskColour(uint32_t crCurrent)
{
    const QColor cr = QColorDialog::getColor(ColourFromRef(crCurrent), &m_dlg);
    // Cancel yields an invalid colour, reported as no value so that black remains a possible
    // choice.
    if (!cr.isValid())
        return std::nullopt;
    return RefFromColour(cr);
}

void CDialogCommands::OnUndoRename()
{
    m_dlg.OnUndoRename();
}

// The undo of the last run, on the window's host and journal.
void CMoxtaneDlg::OnUndoRename()
{
    // Made anew for each undo; the journal belongs to the window and is the one IsUndoAvailable
    // asks.
    CRenameRun run(*m_pRenameHost, m_UndoJournal, m_renameOptions);
    run.OnUndoRename();
    UpdateSelectionStatus();
}
