#include "ui/commands/mainmenu.h"

#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"
#include "ui/commands/commands.h"
#include "ui/commands/favouritecommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace
{

// One line of a menu resource: an item (ID and label), a separator (ID 0, no label),
// a pop-up (ID 0, its label, its items up to the matching end) or a pop-up's end.
struct SMenuLine
{
    enum EKind
    {
        Item,
        Separator,
        Popup,
        End
    };
    EKind m_nKind;
    int m_nId;
    const char* m_pszLabel;
};

constexpr SMenuLine I(int nId, const char* pszLabel)
{
    return {SMenuLine::Item, nId, pszLabel};
}
constexpr SMenuLine P(const char* pszLabel)
{
    return {SMenuLine::Popup, 0, pszLabel};
}
constexpr SMenuLine kSep {SMenuLine::Separator, 0, ""};
constexpr SMenuLine kEnd {SMenuLine::End, 0, ""};

// Menu 128.
const SMenuLine kMainMenu[] = {
    P(QT_TRANSLATE_NOOP("CMainMenu", "&File")),
    I(Cmd::FileOpen, QT_TRANSLATE_NOOP("CMainMenu", "&Open\tCtrl+O")),
    I(Cmd::FileSave, QT_TRANSLATE_NOOP("CMainMenu", "&Save\tCtrl+S")),
    I(Cmd::FileSaveAs, QT_TRANSLATE_NOOP("CMainMenu", "Save &As...")),
    kSep,
    I(Cmd::RecentFile1, ""),
    kSep,
    I(Cmd::Exit, QT_TRANSLATE_NOOP("CMainMenu", "E&xit")),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Actions")),
    I(Cmd::SelectAll, QT_TRANSLATE_NOOP("CMainMenu", "&Select All\tCtrl+A")),
    I(Cmd::DeselectAll, QT_TRANSLATE_NOOP("CMainMenu", "&Deselect All\tCtrl+D")),
    kSep,
    I(Cmd::JumpToPath, QT_TRANSLATE_NOOP("CMainMenu", "&Jump to Path\tCtrl+J")),
    kSep,
    I(Cmd::RefreshFiles, QT_TRANSLATE_NOOP("CMainMenu", "&Refresh Files\tF5")),
    I(Cmd::RefreshTree, QT_TRANSLATE_NOOP("CMainMenu", "Refresh &Tree\tCtrl+F5")),
    kSep,
    I(Cmd::UndoRename, QT_TRANSLATE_NOOP("CMainMenu", "&Undo Rename\tCtrl+Z")),
    I(Cmd::Zoom, QT_TRANSLATE_NOOP("CMainMenu", "&Zoom\tF8")),
    I(Cmd::EditNewNames, QT_TRANSLATE_NOOP("CMainMenu", "&Edit New Names...\tCtrl+E")),
    kSep,
    I(Cmd::RandomSort, QT_TRANSLATE_NOOP("CMainMenu", "Rand&om Sort")),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Options")),
    I(Cmd::AlwaysOnTop, QT_TRANSLATE_NOOP("CMainMenu", "Always On &Top")),
    kSep,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Favourites")),
    I(Cmd::SaveOnExit, QT_TRANSLATE_NOOP("CMainMenu", "Save on E&xit")),
    I(Cmd::StorePathname, QT_TRANSLATE_NOOP("CMainMenu", "Store Pathname")),
    kEnd,
    kSep,
    P(QT_TRANSLATE_NOOP("CMainMenu", "D&isplay")),
    I(Cmd::Gridlines, QT_TRANSLATE_NOOP("CMainMenu", "&Gridlines")),
    I(Cmd::Icons, QT_TRANSLATE_NOOP("CMainMenu", "&Icons")),
    I(Cmd::HighlightActive, QT_TRANSLATE_NOOP("CMainMenu", "&Highlight Active Criteria")),
    I(Cmd::WarningMessage, QT_TRANSLATE_NOOP("CMainMenu", "&Warning Message")),
    I(Cmd::ConfirmationMessage, QT_TRANSLATE_NOOP("CMainMenu", "&Confirmation Message")),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Colours")),
    I(Cmd::ColourNewNameOK, QT_TRANSLATE_NOOP("CMainMenu", "New Name &OK...")),
    I(Cmd::ColourNewNameInvalid, QT_TRANSLATE_NOOP("CMainMenu", "New Name &Invalid...")),
    I(Cmd::ColourActiveCriteria, QT_TRANSLATE_NOOP("CMainMenu", "&Active Criteria...")),
    kEnd,
    I(Cmd::FullRowSelect, QT_TRANSLATE_NOOP("CMainMenu", "Full &Row Select")),
    I(Cmd::XPSorting, QT_TRANSLATE_NOOP("CMainMenu", "&XP-Style Sorting")),
    kSep,
    I(Cmd::Overwrite, QT_TRANSLATE_NOOP("CMainMenu", "Over&write Target Files")),
    I(Cmd::AutoSelect, QT_TRANSLATE_NOOP("CMainMenu", "Auto-Se&lect Entries")),
    I(Cmd::IgnoreFolderExt, QT_TRANSLATE_NOOP("CMainMenu", "I&gnore Folder Extensions")),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Help")),
    I(Cmd::HelpContents, QT_TRANSLATE_NOOP("CMainMenu", "&Contents")),
    I(Cmd::HelpIndex, QT_TRANSLATE_NOOP("CMainMenu", "&Index")),
    I(Cmd::HelpSearch, QT_TRANSLATE_NOOP("CMainMenu", "&Search")),
    kSep,
    I(Cmd::TipOfTheDay, QT_TRANSLATE_NOOP("CMainMenu", "&Tip of the Day")),
    kSep,
    I(Cmd::CheckForUpdates, QT_TRANSLATE_NOOP("CMainMenu", "Check for &Updates")),
    kSep,
    I(Cmd::About, QT_TRANSLATE_NOOP("CMainMenu", "&About")),
    kSep,
    kEnd,
};

// Menu 135.
const SMenuLine kFileListMenu[] = {
    P("FILELIST"),
    I(Cmd::CopyNameAndExtension,
      QT_TRANSLATE_NOOP("CMainMenu", "Copy Filename+&Extension to Clipboard")),
    I(Cmd::CopyName, QT_TRANSLATE_NOOP("CMainMenu", "Copy &Filename to Clipboard")),
    kSep,
    I(Cmd::EditNewNames, QT_TRANSLATE_NOOP("CMainMenu", "&Edit New Names...")),
    kEnd,
};

const char* const kRecentPath = "moxtanePath";

// Paths this long or longer are shown with their middle left out.
constexpr qsizetype kRecentLabelMax = 60;

} // namespace

CMainMenu::CMainMenu(ICommandContext& context, QWidget* pWindow)
    : QObject(pWindow), m_context(context), m_pWindow(pWindow)
{
    m_pMenuBar = new QMenuBar(pWindow);
    m_pMenuBar->setObjectName(QStringLiteral("128"));

    std::vector<QMenu*> vecOpen;
    auto build = [&](const auto& lines, auto addTop)
    {
        for (const SMenuLine& line : lines)
        {
            const QString strLabel = QCoreApplication::translate("CMainMenu", line.m_pszLabel);
            switch (line.m_nKind)
            {
            case SMenuLine::Popup:
            {
                QMenu* pMenu =
                    vecOpen.empty() ? addTop(strLabel) : vecOpen.back()->addMenu(strLabel);
                // Found by its untranslated title by the parts of the window that add to it.
                pMenu->setObjectName(QString::fromLatin1(line.m_pszLabel));
                AddMenu(pMenu);
                vecOpen.push_back(pMenu);
                break;
            }
            case SMenuLine::End: vecOpen.pop_back(); break;
            case SMenuLine::Separator: vecOpen.back()->addSeparator(); break;
            case SMenuLine::Item: vecOpen.back()->addAction(strLabel)->setData(line.m_nId); break;
            }
        }
    };
    build(kMainMenu, [&](const QString& str) { return m_pMenuBar->addMenu(str); });
    build(kFileListMenu,
          [&](const QString& str)
          {
              m_pFileListMenu = new QMenu(str, pWindow);
              return m_pFileListMenu;
          });

    m_pFileMenu = m_pMenuBar->actions().at(0)->menu();
    connect(m_pFileMenu, &QMenu::aboutToShow, this, &CMainMenu::UpdateRecentFiles);
    UpdateRecentFiles();

    qApp->installEventFilter(this);
}

QMenu* CMainMenu::AddMenu(QMenu* pMenu)
{
    // Menus are walked in order so the state rules run top to bottom.
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { UpdateMenuState(pMenu); });
    connect(pMenu, &QMenu::triggered, this,
            [this, pMenu](QAction* pAction)
            {
                // A sub-menu's items reach every menu above it too.
                if (pMenu->actions().contains(pAction))
                    OnTriggered(pAction);
            });
    return pMenu;
}

void CMainMenu::OnTriggered(QAction* pAction)
{
    const int nId = pAction->data().toInt();
    if (nId >= Cmd::RecentFile1 && nId < Cmd::RecentFile1 + 8)
    {
        const QVariant path = pAction->property(kRecentPath);
        if (path.isValid())
            OpenRecentFile(m_context, path.toByteArray().toStdString());
        return;
    }
    ExecuteCommand(m_context, nId);
}

void CMainMenu::UpdateMenuState(QMenu* pMenu)
{
    for (QAction* pAction : pMenu->actions())
    {
        // An action without a command id keeps the state its owner gives it.
        if (pAction->isSeparator() || pAction->menu() || !pAction->data().isValid())
            continue;
        const int nId = pAction->data().toInt();
        if (nId >= Cmd::RecentFile1 && nId < Cmd::RecentFile1 + 8)
            continue;
        const CCommandState state = GetCommandState(m_context, nId);
        pAction->setEnabled(state.m_bEnabled);
        pAction->setCheckable(state.m_bCheckable);
        pAction->setChecked(state.m_bChecked);
    }
}

QString CMainMenu::RecentFileLabel(int nIndex, const std::string& strPath)
{
    QString strShown = QString::fromUtf8(strPath.data(), static_cast<qsizetype>(strPath.size()));
    if (strShown.size() > kRecentLabelMax)
    {
        const qsizetype nKeep = (kRecentLabelMax - 3) / 2;
        strShown = strShown.left(nKeep) + QStringLiteral("...") +
                   strShown.right(kRecentLabelMax - 3 - nKeep);
    }
    strShown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(nIndex + 1).arg(strShown);
}

void CMainMenu::UpdateRecentFiles()
{
    // The items between the two separators after "Save &As..." are the placeholder's.
    const QList<QAction*> listActions = m_pFileMenu->actions();
    int nFirst = -1;
    int nLast = -1;
    for (int i = 0; i < listActions.size(); ++i)
    {
        if (!listActions[i]->isSeparator())
            continue;
        if (nFirst < 0)
            nFirst = i;
        else
        {
            nLast = i;
            break;
        }
    }
    if (nFirst < 0 || nLast < 0)
        return;
    for (int i = nFirst + 1; i < nLast; ++i)
    {
        m_pFileMenu->removeAction(listActions[i]);
        listActions[i]->deleteLater();
    }
    QAction* pBefore = listActions[nLast];
    const std::vector<std::string>& vecPaths = m_context.RecentFiles().Entries();
    if (vecPaths.empty())
    {
        auto* pEmpty = new QAction(QString(), m_pFileMenu);
        pEmpty->setData(int(Cmd::RecentFile1));
        pEmpty->setEnabled(false);
        m_pFileMenu->insertAction(pBefore, pEmpty);
        return;
    }
    for (size_t i = 0; i < vecPaths.size() && i < 8; ++i)
    {
        auto* pAction = new QAction(RecentFileLabel(static_cast<int>(i), vecPaths[i]), m_pFileMenu);
        pAction->setData(int(Cmd::RecentFile1 + i));
        pAction->setProperty(kRecentPath, QByteArray::fromStdString(vecPaths[i]));
        m_pFileMenu->insertAction(pBefore, pAction);
    }
}

void CMainMenu::RemoveXPSorting()
{
    for (QAction* pTop : m_pMenuBar->actions())
    {
        if (!pTop->menu() || pTop->text() != QLatin1String("&Options"))
            continue;
        for (QAction* pAction : pTop->menu()->actions())
            if (pAction->text() == QLatin1String("&XP-Style Sorting"))
            {
                pTop->menu()->removeAction(pAction);
                delete pAction;
                return;
            }
    }
}

bool CMainMenu::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type nType = pEvent->type();
    if (nType != QEvent::KeyPress && nType != QEvent::ShortcutOverride)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget || pWidget->window() != m_pWindow)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    const QKeySequence key(
        QKeyCombination(pKey->modifiers() & ~Qt::KeypadModifier, Qt::Key(pKey->key())));
    for (const CCommandKey& accelerator : Accelerators())
    {
        if (accelerator.m_key != key)
            continue;
        // Claimed before the focused edit or list can take it as its own shortcut; a
        // command its rule disables eats the key and does nothing.
        pEvent->accept();
        if (nType == QEvent::KeyPress && !pKey->isAutoRepeat())
            ExecuteCommand(m_context, accelerator.m_nId);
        return true;
    }
    return false;
}
