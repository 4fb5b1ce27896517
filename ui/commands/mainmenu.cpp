/*
 * Builds the menu bar and the file list's pop-up from flat tables of lines and sends both menu
 * choices and key presses to ExecuteCommand. The command id stored as action data ties the steps
 * together: Build writes it, UpdateMenuState reads it to refresh an item before its menu opens,
 * and OnTriggered reads it to run the command. Recent files differ: their items take ids from a
 * range of eight and carry the path in a property, and they are made anew when the first menu
 * opens. Keys do not pass through the actions at all; an application-wide event filter matches
 * them against the command table.
 */
#include "ui/commands/mainmenu.h"

#include "persist/recentfilelist.h"
#include "ui/commands/commandcontext.h"
#include "ui/commands/commands.h"
#include "ui/commands/favouritecommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

// One line of a menu: a command's item (its row gives the label), a separator, a
// pop-up (its title, its items up to the matching end) or a pop-up's end.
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
    // Read for Item lines only; the other kinds hold 0.
    int m_nId;
    // The untranslated title of a Popup line, used both as translation key and as object name.
    // Other kinds hold an empty string.
    const char* m_pszTitle;
};

namespace
{

constexpr SMenuLine I(int nId)
{
    return {SMenuLine::Item, nId, ""};
}
// The title stays untranslated here: QT_TRANSLATE_NOOP only marks it for the translation tools,
// and Build looks the translation up.
constexpr SMenuLine P(const char* pszTitle)
{
    return {SMenuLine::Popup, 0, pszTitle};
}
constexpr SMenuLine kSep {SMenuLine::Separator, 0, ""};
// Each P needs its own kEnd, because Build pops one open menu per End line; one too many would pop
// an empty vector.
constexpr SMenuLine kEnd {SMenuLine::End, 0, ""};

// Menu 128.
const SMenuLine kMainMenu[] = {
    P(QT_TRANSLATE_NOOP("CMainMenu", "&File")),
    I(Cmd::FileOpen),
    I(Cmd::FileSave),
    I(Cmd::FileSaveAs),
    kSep,
    I(Cmd::RecentFile1), // the recent files' placeholder
    kSep,
    I(Cmd::Exit),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Actions")),
    I(Cmd::SelectAll),
    I(Cmd::DeselectAll),
    kSep,
    I(Cmd::JumpToPath),
    kSep,
    I(Cmd::RefreshFiles),
    I(Cmd::RefreshTree),
    kSep,
    I(Cmd::UndoRename),
    I(Cmd::Zoom),
    I(Cmd::EditNewNames),
    kSep,
    I(Cmd::RandomSort),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Options")),
    I(Cmd::AlwaysOnTop),
    kSep,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Favourites")),
    I(Cmd::SaveOnExit),
    I(Cmd::StorePathname),
    kEnd,
    kSep,
    P(QT_TRANSLATE_NOOP("CMainMenu", "D&isplay")),
    I(Cmd::Gridlines),
    I(Cmd::Icons),
    I(Cmd::HighlightActive),
    I(Cmd::WarningMessage),
    I(Cmd::ConfirmationMessage),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Colours")),
    I(Cmd::ColourNewNameOK),
    I(Cmd::ColourNewNameInvalid),
    I(Cmd::ColourActiveCriteria),
    kEnd,
    I(Cmd::FullRowSelect),
    I(Cmd::XPSorting),
    kSep,
    I(Cmd::Overwrite),
    I(Cmd::AutoSelect),
    I(Cmd::IgnoreFolderExt),
    kEnd,
    P(QT_TRANSLATE_NOOP("CMainMenu", "&Help")),
    I(Cmd::HelpContents),
    I(Cmd::HelpIndex),
    I(Cmd::HelpSearch),
    kSep,
    I(Cmd::TipOfTheDay),
    kSep,
    I(Cmd::CheckForUpdates),
    kSep,
    I(Cmd::About),
    kSep,
    kEnd,
};

// Menu 135; a pop-up shows no accelerators.
const SMenuLine kFileListMenu[] = {
    P("FILELIST"), I(Cmd::CopyNameAndExtension), I(Cmd::CopyName), kSep, I(Cmd::EditNewNames), kEnd,
};

// The item's full path as bytes. The label cannot serve for this, since it may be shortened and
// has its ampersands doubled.
const char* const kRecentPath = "moxtanePath";

// Paths this long or longer are shown with their middle left out.
constexpr qsizetype kRecentLabelMax = 60;

} // namespace

CMainMenu::CMainMenu(ICommandContext& context, QWidget* pWindow)
    : QObject(pWindow), m_context(context), m_pWindow(pWindow)
{
    m_pMenuBar = new QMenuBar(pWindow);
    m_pMenuBar->setObjectName(QStringLiteral("128"));

    Build(kMainMenu, true, [&](const QString& str) { return m_pMenuBar->addMenu(str); });
    // This table has a single top-level pop-up, so the callback runs once and m_pFileListMenu is
    // set by it. The menu belongs to pWindow.
    Build(kFileListMenu, false,
          [&](const QString& str)
          {
              m_pFileListMenu = new QMenu(str, pWindow);
              return m_pFileListMenu;
          });

    // Taken by position, so "&File" must stay the first pop-up of kMainMenu.
    m_pFileMenu = m_pMenuBar->actions().at(0)->menu();
    // Connected after the handler that AddMenu installed, so the state rules run first and the
    // entries are rebuilt after them.
    connect(m_pFileMenu, &QMenu::aboutToShow, this, &CMainMenu::UpdateRecentFiles);
    UpdateRecentFiles();

    // Installed on the application, the filter sees the events of every object, which is why
    // eventFilter narrows them down to this window.
    qApp->installEventFilter(this);
}

// Turns the flat table into nested menus with a stack: Popup pushes, End pops, and items and
// separators go to the menu on top. In "&Options", for example, "&Favourites" is pushed, takes two
// items and is popped, so the separator after it lands in "&Options" again. A table must therefore
// start with a Popup line, as back() needs an open menu.
void CMainMenu::Build(std::span<const SMenuLine> lines, bool bWithKeys,
                      const std::function<QMenu*(const QString&)>& fnAddTop)
{
    std::vector<QMenu*> vecOpen;
    for (const SMenuLine& line : lines)
    {
        switch (line.m_nKind)
        {
        case SMenuLine::Popup:
        {
            const QString strTitle = QCoreApplication::translate("CMainMenu", line.m_pszTitle);
            QMenu* pMenu = vecOpen.empty() ? fnAddTop(strTitle) : vecOpen.back()->addMenu(strTitle);
            // Found by its untranslated title by the parts of the window that add to it.
            pMenu->setObjectName(QString::fromLatin1(line.m_pszTitle));
            AddMenu(pMenu);
            vecOpen.push_back(pMenu);
            break;
        }
        case SMenuLine::End: vecOpen.pop_back(); break;
        case SMenuLine::Separator: vecOpen.back()->addSeparator(); break;
        case SMenuLine::Item:
        {
            const SCommand* pCommand = FindCommand(line.m_nId);
            // An id without a row in the command table still gets its item, with an empty label.
            const QString strLabel = pCommand ? CommandLabel(*pCommand, bWithKeys) : QString();
            vecOpen.back()->addAction(strLabel)->setData(line.m_nId);
            break;
        }
        }
    }
}

// Sets only the data and the present state. Running the command and refreshing it on opening
// depend on the connections AddMenu made for pMenu.
QAction* CMainMenu::AddCommand(QMenu* pMenu, int nId)
{
    const SCommand* pCommand = FindCommand(nId);
    QAction* pAction = pMenu->addAction(pCommand ? CommandLabel(*pCommand) : QString());
    pAction->setData(nId);
    ApplyState(pAction, nId);
    return pAction;
}

void CMainMenu::ApplyState(QAction* pAction, int nId) const
{
    const CCommandState state = GetCommandState(m_context, nId);
    pAction->setEnabled(state.m_bEnabled);
    pAction->setCheckable(state.m_bCheckable);
    // This emits toggled at most, not triggered, so refreshing a check mark does not run the
    // command.
    pAction->setChecked(state.m_bChecked);
}

QMenu* CMainMenu::AddMenu(QMenu* pMenu)
{
    // Menus are walked in order so the state rules run top to bottom.
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] { UpdateMenuState(pMenu); });
    // For an item of "D&isplay" the signal comes from that menu and from "&Options" as well;
    // without the test for direct membership the command would run twice.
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
        // The item shown for an empty list has no path property and ends here without reaching
        // ExecuteCommand.
        if (path.isValid())
            OpenRecentFile(m_context, path.toByteArray().toStdString());
        return;
    }
    ExecuteCommand(m_context, nId);
}

// Covers only the menu's direct items. Sub-menus are passed over because each refreshes itself
// through its own aboutToShow.
void CMainMenu::UpdateMenuState(QMenu* pMenu)
{
    for (QAction* pAction : pMenu->actions())
    {
        // An action without a command id keeps the state its owner gives it.
        if (pAction->isSeparator() || pAction->menu() || !pAction->data().isValid())
            continue;
        const int nId = pAction->data().toInt();
        // UpdateRecentFiles decides the state of these items, so the rules leave them alone.
        if (nId >= Cmd::RecentFile1 && nId < Cmd::RecentFile1 + 8)
            continue;
        ApplyState(pAction, nId);
    }
}

QString CMainMenu::RecentFileLabel(int nIndex, const std::string& strPath)
{
    QString strShown = QString::fromUtf8(strPath.data(), static_cast<qsizetype>(strPath.size()));
    if (strShown.size() > kRecentLabelMax)
    {
        // Keeps 28 characters from the start and 60 - 3 - 28 = 29 from the end, so with the three
        // dots a long path comes to exactly 60.
        const qsizetype nKeep = (kRecentLabelMax - 3) / 2;
        strShown = strShown.left(nKeep) + QStringLiteral("...") +
                   strShown.right(kRecentLabelMax - 3 - nKeep);
    }
    // Done after shortening, so the doubled ampersands neither count towards the length nor get
    // cut in half.
    strShown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Index 0 gives "&1 ", which makes the number the mnemonic. The path is filled in last, so a
    // "%1" within it is not taken for a place marker.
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
    // Without both separators there is no room marked out for the entries, and the menu stays as
    // it is.
    if (nFirst < 0 || nLast < 0)
        return;
    for (int i = nFirst + 1; i < nLast; ++i)
    {
        m_pFileMenu->removeAction(listActions[i]);
        // Deletion waits for the event loop, so an action whose signal is still being delivered is
        // not destroyed under it.
        listActions[i]->deleteLater();
    }
    // Inserting before the second separator keeps the entries in list order and leaves both
    // markers in place for the next call.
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
    // Eight is also the width of the id range tested in OnTriggered and UpdateMenuState; a ninth
    // entry would be run as an ordinary command. All three must change together.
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
        if (QMenu* pMenu = pTop->menu())
            RemoveCommand(pMenu, Cmd::XPSorting);
}

// Goes down into sub-menus as well. The loop runs over a copy of the action list, so taking an
// item out does not disturb it.
void CMainMenu::RemoveCommand(QMenu* pMenu, int nId)
{
    for (QAction* pAction : pMenu->actions())
    {
        if (QMenu* pSub = pAction->menu())
            RemoveCommand(pSub, nId);
        else if (!pAction->isSeparator() && pAction->data() == QVariant(nId))
        {
            pMenu->removeAction(pAction);
            delete pAction;
        }
    }
}

bool CMainMenu::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Qt sends ShortcutOverride ahead of the key press. Accepting it makes the key arrive as a
    // plain KeyPress, and only that one runs the command, so a stroke counts once.
    const QEvent::Type nType = pEvent->type();
    if (nType != QEvent::KeyPress && nType != QEvent::ShortcutOverride)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    // Keys typed in other windows, such as a dialog opened over this one, are left to them.
    if (!pWidget || pWidget->window() != m_pWindow)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    // The keypad flag is dropped so that a key on the number pad matches the same table entry as
    // its twin.
    const QKeyCombination key(pKey->modifiers() & ~Qt::KeypadModifier, Qt::Key(pKey->key()));
    for (const SCommand& command : CommandTable())
    {
        if (!command.HasKey() || command.m_key != key)
            continue;
        // Claimed before the focused edit or list can take it as its own shortcut; a
        // command its rule disables eats the key and does nothing.
        pEvent->accept();
        // Repeats of a held key are swallowed without running the command again.
        if (nType == QEvent::KeyPress && !pKey->isAutoRepeat())
            ExecuteCommand(m_context, command.m_nId);
        return true;
    }
    return false;
}
