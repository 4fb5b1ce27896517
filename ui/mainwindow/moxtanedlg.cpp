#include "ui/mainwindow/moxtanedlg.h"

#include "ui/commands/dlgcommands.h"
#include "ui/dialogs/tipdlg.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/foldertree/shelltreectrl.h"
#include "ui/help/contexthelp.h"
#include "ui/help/helpfiles.h"
#include "ui/mainwindow/anchorlayout.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/criteriapanels.h"
#include "ui/mainwindow/dialogunits.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/previewcontroller.h"
#include "ui/mainwindow/scanstatus.h"
#include "ui/mainwindow/splitterbar.h"
#include "ui/mainwindow/statusbar.h"
#include "ui/mainwindow/windowrenamehost.h"
#include "version/version.h"
#include "workflow/apply.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>

CMoxtaneDlg::CMoxtaneDlg(QWidget* pParent)
    : QDialog(pParent), m_pRenameHost(std::make_unique<CWindowRenameHost>(*this))
{
    setWindowTitle(QString::fromLatin1(Version::kMainCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(false); // the status bar carries the grip
    setWindowIcon(ProgramIcon());
    qApp->installEventFilter(this);
    OnInitDialog();
}

CMoxtaneDlg::~CMoxtaneDlg()
{
    qApp->removeEventFilter(this);
    m_bInitialised = false;
    if (m_pList)
    {
        m_pList->disconnect(this);
        m_pList->StopScan();
    }
}

QWidget* CMoxtaneDlg::MakeCustomControl(const CControlDef& def, QWidget* pParent)
{
    switch (def.m_nKind)
    {
    case EControlKind::List:
        m_pList = new CShellListCtrl(pParent);
        m_pList->setAccessibleName(QStringLiteral("ShellList Control"));
        return m_pList;
    case EControlKind::Tree:
        m_pTree = new CShellTreeCtrl(pParent);
        m_pTree->setAccessibleName(QStringLiteral("ShellTree Control"));
        return m_pTree;
    case EControlKind::Splitter: m_pSplitter = new CSplitterBar(pParent); return m_pSplitter;
    default: return nullptr;
    }
}

void CMoxtaneDlg::OnInitDialog()
{
    // The frame: an optional menu bar above the client area that holds the template.
    m_pFrameLayout = new QVBoxLayout(this);
    m_pFrameLayout->setContentsMargins(0, 0, 0, 0);
    m_pFrameLayout->setSpacing(0);
    m_pClient = new QWidget(this);
    m_pClient->setObjectName(QStringLiteral("client"));
    m_pFrameLayout->addWidget(m_pClient);

    const QFont fontDialog = QApplication::font();
    m_fontBold = fontDialog;
    m_fontBold.setBold(true);
    const CDialogUnits units(fontDialog);
    m_controls.Build(m_pClient, units, m_fontBold,
                     [this](const CControlDef& def, QWidget* pParent)
                     { return MakeCustomControl(def, pParent); });
    const QSize sizeClient = units.ToPixels(0, 0, kDialogWidthDlu, kDialogHeightDlu).size();
    m_pClient->resize(sizeClient);
    MakeParts();

    m_pStatusBar = new CMoxtaneStatusBar(m_pClient);
    const int nBarHeight = m_pStatusBar->sizeHint().height();
    m_pStatusBar->setGeometry(0, sizeClient.height() - nBarHeight, sizeClient.width(), nBarHeight);

    m_pTree->PopulateRoot();
    m_pCommands = new CDialogCommands(*this);
    InitTags();
    LoadPreferences();
    SetAnchors();

    RestoreSplitter();

    // The start size is the smallest the user can drag the window to.
    m_pClient->setMinimumSize(sizeClient);
    resize(sizeHint());
    {
        QSettings settings;
        m_pCommands->RestoreWindowState(settings);
    }

    WireParts();
    UpdateSelectionStatus();
}

// The rest of the start-up runs once the window is about to appear, so that whoever
// made it could still hand it the command line.
void CMoxtaneDlg::OnFirstShow()
{
    // Without a folder to go to, the tree starts at the home folder.
    if (m_pOnlyEntries)
        m_pTree->SelectPath(m_strEntriesRoot);
    else if (!ExamineCommandLine())
        m_pTree->SelectPath(CShellTreeCtrl::HomePath());
    m_bInitialised = true;
    RefreshFileList();
    if (m_bTipsAtStartup)
    {
        // Building the tip dialog reads a tip (and moves on), shown or not; the tip
        // itself comes once the window is on screen.
        QSettings settings;
        const CTipDlg tip(settings, this);
        if (tip.ShowAtStartup())
            QTimer::singleShot(0, this, &CMoxtaneDlg::OnShowTip);
    }
    if (m_preferences.Values().m_bAutoSelect)
        m_pList->setFocus();
    else if (QLineEdit* pFirst = m_controls.Edit(IDC_REGEXP_MATCH))
        pFirst->setFocus();
}

void CMoxtaneDlg::OnShowTip()
{
    QSettings settings;
    CTipDlg tip(settings, this);
    tip.exec();
}

bool CMoxtaneDlg::ExamineCommandLine()
{
    m_pCommands->ExamineCommandLine(m_strCommandLine);
    return !m_pCommands->StartFolder().empty();
}

void CMoxtaneDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    if (!m_bShown)
    {
        m_bShown = true;
        OnFirstShow();
    }
}

void CMoxtaneDlg::SetAnchors()
{
    m_pLayout = new CAnchorLayout(m_pClient);
    m_pLayout->AddAnchor(m_pStatusBar, CAnchorLayout::BottomLeft, CAnchorLayout::BottomRight);
    m_pLayout->AddAnchor(m_pTree, CAnchorLayout::TopLeft, CAnchorLayout::BottomLeft);
    m_pLayout->AddAnchor(m_pSplitter, CAnchorLayout::TopLeft, CAnchorLayout::BottomLeft);
    m_pLayout->AddAnchor(m_pList, CAnchorLayout::TopLeft, CAnchorLayout::BottomRight);
    for (QWidget* pWidget : m_controls.InOrder())
    {
        if (pWidget != m_pTree && pWidget != m_pSplitter && pWidget != m_pList)
            m_pLayout->AddAnchor(pWidget, CAnchorLayout::BottomLeft, CAnchorLayout::BottomLeft);
    }
}

void CMoxtaneDlg::RestoreSplitter()
{
    m_pSplitter->AddLeftPane(m_pTree);
    m_pSplitter->AddRightPane(m_pList);
    connect(m_pSplitter, &CSplitterBar::SplitterMoved, this, &CMoxtaneDlg::OnSplitterMoved);
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(CSplitterBar::kProfileSection));
    bool bOk = false;
    const int nLeft =
        settings.value(QString::fromLatin1(CSplitterBar::kProfileValue), -1).toInt(&bOk);
    m_bRestoringSplitter = true;
    m_pSplitter->SetSplitterLeft(bOk ? nLeft : -1);
    m_bRestoringSplitter = false;
    m_pSplitter->ArrangePanes();
    ReanchorPanes();
}

void CMoxtaneDlg::ReanchorPanes()
{
    // The panes' new edges become the reference for later resizes.
    m_pLayout->AddAnchor(m_pTree, CAnchorLayout::TopLeft, CAnchorLayout::BottomLeft);
    m_pLayout->AddAnchor(m_pSplitter, CAnchorLayout::TopLeft, CAnchorLayout::BottomLeft);
    m_pLayout->AddAnchor(m_pList, CAnchorLayout::TopLeft, CAnchorLayout::BottomRight);
}

void CMoxtaneDlg::OnSplitterMoved()
{
    ReanchorPanes();
    if (m_bRestoringSplitter)
        return;
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(CSplitterBar::kProfileSection));
    settings.setValue(QString::fromLatin1(CSplitterBar::kProfileValue),
                      m_pSplitter->GetSplitterLeft());
}

void CMoxtaneDlg::SetMenuBar(QMenuBar* pMenuBar)
{
    m_pFrameLayout->setMenuBar(pMenuBar);
}

void CMoxtaneDlg::SetRenameHost(std::unique_ptr<IRenameHost> pHost)
{
    m_pRenameHost = std::move(pHost);
}

void CMoxtaneDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // Neither Escape nor Enter ends the main window.
    switch (pEvent->key())
    {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: pEvent->accept(); return;
    default: QDialog::keyPressEvent(pEvent);
    }
}

void CMoxtaneDlg::closeEvent(QCloseEvent* pEvent)
{
    SavePreferences();
    QDialog::closeEvent(pEvent);
}

bool CMoxtaneDlg::event(QEvent* pEvent)
{
    // The title bar's help button asks about the control that has the focus.
    if (pEvent->type() == QEvent::EnterWhatsThisMode)
    {
        QWhatsThis::leaveWhatsThisMode();
        OnShowContextHelp();
        return true;
    }
    return QDialog::event(pEvent);
}

bool CMoxtaneDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (m_pList && pWatched == m_pList->viewport() && OnEntriesDrop(pEvent))
        return true;
    // Context help comes before the focused control, an edit box included. The
    // keyboard table's keys never get here: the menus' filter takes them first.
    if (pEvent->type() == QEvent::KeyPress && pWatched->isWidgetType() &&
        static_cast<QWidget*>(pWatched)->window() == this)
    {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const Qt::KeyboardModifiers mods =
            pKey->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::ShiftModifier && pKey->key() == Qt::Key_F1)
        {
            OnShowContextHelp();
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CMoxtaneDlg::OnShowContextHelp()
{
    if (QWidget* pFocus = QApplication::focusWidget())
        ShowContextHelp(pFocus);
}

void CMoxtaneDlg::UpdateSelectionStatus()
{
    UpdateSelectionStatus(m_pList->GetSelectedCount());
}

void CMoxtaneDlg::UpdateSelectionStatus(int nSelected)
{
    m_pStatusBar->SetPaneText(CMoxtaneStatusBar::PaneStatistics,
                              CMoxtaneStatusBar::SelectionText(m_pList->GetItemCount(), nSelected));
    m_controls.Button(IDC_RENAME)->setEnabled(nSelected > 0);
}

void CMoxtaneDlg::SetStatusMessage(const QString& strText)
{
    m_pStatusBar->SetPaneText(CMoxtaneStatusBar::PaneMessage, strText);
}

void CMoxtaneDlg::SetStatusFavourite(const QString& strText)
{
    m_pStatusBar->SetPaneText(CMoxtaneStatusBar::PaneFavourite, strText);
}

void CMoxtaneDlg::OnSelectAll()
{
    m_pList->SelectAllRows();
    SetStatusMessage(QString());
    RefreshPreview(); // which shows the new count
}

void CMoxtaneDlg::OnDeselectAll()
{
    m_pList->DeselectAllRows();
    SetStatusMessage(QString());
    RefreshPreview(); // which shows the new count
}

void CMoxtaneDlg::OnRename()
{
    m_pPanels->Read();
    if (TagsBlockRename())
        return;
    m_vecRunRows = m_pList->GetSelectedRows();
    std::vector<const CFileItem*> vecItems;
    vecItems.reserve(m_vecRunRows.size());
    for (int nRow : m_vecRunRows)
        vecItems.push_back(&m_pList->Model()->Item(nRow));
    const CPreferences& prefs = m_preferences.Values();
    CRenameOptions options;
    options.m_bOverwrite = prefs.m_bOverwrite;
    options.m_bWarningMessage = prefs.m_bWarningMessage;
    options.m_bConfirmationMessage = prefs.m_bConfirmationMessage;
    ApplyRename(*m_pRenameHost, m_UndoJournal, options, m_pPanels->Criteria(), vecItems);
    m_vecRunRows.clear();
    // The run's dialogs can turn their own messages off.
    m_preferences.Set(&CPreferences::m_bWarningMessage, options.m_bWarningMessage);
    m_preferences.Set(&CPreferences::m_bConfirmationMessage, options.m_bConfirmationMessage);
    // The run does not name the rows again: they keep their new names beside their
    // new current names, and the summary stays in the status bar.
    UpdateSelectionStatus();
}

// The undo of the last run, on the window's host and journal.
void CMoxtaneDlg::OnUndoRename()
{
    UndoLastRun(*m_pRenameHost, m_UndoJournal);
    UpdateSelectionStatus();
}

void CMoxtaneDlg::SetRunItemName(int nIndex, const std::string& strName)
{
    // The run counts its rows from 0 in list order; a rescan during it leaves none.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_vecRunRows.size() &&
        m_vecRunRows[static_cast<size_t>(nIndex)] < m_pList->GetItemCount())
        m_pList->SetItemName(m_vecRunRows[static_cast<size_t>(nIndex)], strName);
}
