/*
 * Checks the menu bar, the list's pop-up menu and the command table. A test builds a CMainMenu on
 * a CFakeCommandContext, then triggers actions, clicks keys or calls ExecuteCommand(), and
 * afterwards reads what the fake recorded: commands passed on, options changed, messages and
 * status text. The helpers at the top find an item by the command ID in its action's data,
 * descending into sub-menus. No menu is really opened here, so tests call UpdateMenuState() or
 * emit aboutToShow() themselves before they read an item's state.
 */
#include "tests/ui/fakecommandcontext.h"
#include "ui/commands/commands.h"
#include "ui/commands/mainmenu.h"
#include "ui/mainwindow/controlids.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <set>

namespace
{

// "57601" per item, "-" per separator, "[&Favourites" ... "]" around a sub-menu.
QStringList Dump(const QMenu* pMenu)
{
    // The opening bracket and the title form one entry and the closing bracket is another, so
    // joining with spaces gives "[&Favourites 32779 32796 ]", with a space before the last
    // bracket.
    QStringList list;
    for (const QAction* pAction : pMenu->actions())
    {
        if (pAction->isSeparator())
            list << QStringLiteral("-");
        else if (pAction->menu())
            list << QStringLiteral("[") + pAction->text() << Dump(pAction->menu())
                 << QStringLiteral("]");
        else
            list << QString::number(pAction->data().toInt());
    }
    return list;
}

// Depth-first search for the action whose data holds nId; the first match in menu order wins, and
// nullptr means there is none.
QAction* FindAction(const QMenu* pMenu, int nId)
{
    for (QAction* pAction : pMenu->actions())
    {
        // The entry that opens a sub-menu is searched but never compared itself. A miss inside it
        // goes on with the next action instead of ending the search.
        if (pAction->menu())
        {
            if (QAction* pFound = FindAction(pAction->menu(), nId))
                return pFound;
        }
        else if (!pAction->isSeparator() && pAction->data().toInt() == nId)
            return pAction;
    }
    return nullptr;
}

// The title must match exactly, with its "&". An unknown title gives nullptr, which most callers
// pass on unchecked, so a renamed menu has to be renamed in the tests too.
QMenu* TopMenu(const CMainMenu& menu, const QString& strTitle)
{
    for (QAction* pAction : menu.MenuBar()->actions())
        if (pAction->text() == strTitle)
            return pAction->menu();
    return nullptr;
}

// Asks the found action for its parent instead of returning the top menu, so an item of a sub-menu
// leads to that sub-menu. This relies on actions being created as children of the menu that shows
// them; for another parent the cast gives nullptr.
QMenu* MenuOf(const CMainMenu& menu, int nId)
{
    for (QAction* pTop : menu.MenuBar()->actions())
        if (QAction* pAction = FindAction(pTop->menu(), nId))
            return qobject_cast<QMenu*>(pAction->parent());
    return nullptr;
}

} // namespace

// Each test builds its own context, so the records start empty; the clipboard is shared between
// the tests, which therefore set it before they compare it.
class CMenusTest : public QObject
{
    Q_OBJECT

private slots:
    void menusHoldTheItemsInOrder()
    {
        CFakeCommandContext context;
        // Declared after the context, so it is destroyed first, while the context and the window
        // it was given still exist.
        CMainMenu menu(context, &context.m_window);
        QStringList listTitles;
        for (QAction* pAction : menu.MenuBar()->actions())
            listTitles << pAction->text();
        QCOMPARE(listTitles, QStringList({"&File", "&Actions", "&Options", "&Help"}));

        // The order is compared together with the separators, so an item moved to another group
        // fails too. 57616 is the place of the first recent file.
        QCOMPARE(Dump(TopMenu(menu, "&File")).join(' '),
                 QString("57601 57603 57604 - 57616 - 32771"));
        QCOMPARE(Dump(TopMenu(menu, "&Actions")).join(' '),
                 QString("32772 32773 - 32795 - 32774 32792 - 32775 32799 32830 - 32808"));
        QCOMPARE(Dump(TopMenu(menu, "&Options")).join(' '),
                 QString("32776 - [&Favourites 32779 32796 ] - [D&isplay 32790 32789 32807 32821 "
                         "32822 ] [&Colours 32811 32812 32813 ] 32797 32804 - 32794 32809 32814"));
        QCOMPARE(Dump(TopMenu(menu, "&Help")).join(' '),
                 QString("32801 57666 32787 - 32793 - 32823 - 32788 -"));
        // The pop-up is not part of the menu bar, so the loops over the top menus never reach it
        // and it needs checks of its own.
        QCOMPARE(menu.FileListMenu()->title(), QString("FILELIST"));
        QCOMPARE(Dump(menu.FileListMenu()).join(' '), QString("32791 32798 - 32830"));

        // Labels show the accelerator after a tab, as the table's keys.
        QCOMPARE(FindAction(TopMenu(menu, "&Actions"), Cmd::RefreshTree)->text(),
                 QString("Refresh &Tree\tCtrl+F5"));
        QCOMPARE(FindAction(menu.FileListMenu(), Cmd::CopyName)->text(),
                 QString("Copy &Filename to Clipboard"));
    }

    // An ID in a menu without its row would show a blank item that does nothing; two
    // rows on one ID or one key would leave one of them unreachable.
    void everyItemIsARowAndNoKeyIsTaken()
    {
        CFakeCommandContext context;
        CMainMenu menu(context, &context.m_window);
        // A std::function and not an auto lambda, because the body calls itself for sub-menus; it
        // is captured by reference and so is complete by the time it runs.
        std::function<void(const QMenu*)> fnCheck = [&](const QMenu* pMenu)
        {
            for (const QAction* pAction : pMenu->actions())
            {
                const int nId = pAction->data().toInt();
                if (pAction->menu())
                    fnCheck(pAction->menu());
                else if (!pAction->isSeparator() && nId != Cmd::RecentFile1)
                    QVERIFY2(FindCommand(nId) && !pAction->text().isEmpty(),
                             qPrintable(QString::number(nId)));
            }
        };
        for (const QAction* pTop : menu.MenuBar()->actions())
            fnCheck(pTop->menu());
        fnCheck(menu.FileListMenu());

        // insert().second is false when the value is already in the set, so the second row with
        // the same ID or key fails.
        std::set<int> setIds;
        std::set<int> setKeys;
        for (const SCommand& command : CommandTable())
        {
            QVERIFY(setIds.insert(command.m_nId).second);
            // Rows without a key are skipped. toCombined() folds key and modifiers into one
            // number, so F5 and Ctrl+F5 count as two different keys.
            if (command.HasKey())
                QVERIFY(setKeys.insert(command.m_key.toCombined()).second);
        }
        // The pop-up's item leaves its key to the main menu's.
        QCOMPARE(FindAction(menu.FileListMenu(), Cmd::EditNewNames)->text(),
                 QString("&Edit New Names..."));
        QCOMPARE(FindAction(TopMenu(menu, "&Actions"), Cmd::EditNewNames)->text(),
                 QString("&Edit New Names...\tCtrl+E"));
        QCOMPARE(FindAction(TopMenu(menu, "&Help"), Cmd::HelpContents)->text(),
                 QString("&Contents"));
    }

    void keysOpenSaveAndEdit()
    {
        CFakeCommandContext context;
        // The window is the parent and deletes the edit, so nothing here has to.
        auto* pEdit = new QLineEdit(&context.m_window);
        CMainMenu menu(context, &context.m_window);
        context.m_window.show();
        // Shortcuts are matched through the shown window, so no key is sent before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&context.m_window));
        pEdit->setFocus();
        QTest::keyClick(pEdit, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(context.m_strStatus, QString("Open Favourite was cancelled"));
        QTest::keyClick(pEdit, Qt::Key_S, Qt::ControlModifier); // no favourite yet: Save As
        QCOMPARE(context.m_nSaveDialogs, 1);
        QTest::keyClick(pEdit, Qt::Key_E, Qt::ControlModifier);
        // Only Ctrl+E reaches the record. Open and Save were handled by the command code itself,
        // through the status text and the save dialog counted above.
        QCOMPARE(context.m_vecCommands, std::vector<int>({Cmd::EditNewNames}));
    }

    // Items the window adds later come from their rows too, in their state at once.
    void addedCommandTakesItsRowAndState()
    {
        CFakeCommandContext context;
        // Set before the item exists, so the check mark seen below can only have been read from
        // the context when the item was added.
        context.m_bTagTokens = true;
        CMainMenu menu(context, &context.m_window);
        QMenu* pOptions = TopMenu(menu, "&Options");
        QAction* pSwitch = menu.AddCommand(pOptions, Cmd::TagTokens);
        QCOMPARE(pSwitch->text(), QString("T&ag Tokens"));
        QVERIFY(pSwitch->isCheckable() && pSwitch->isChecked());
        pSwitch->trigger();
        QCOMPARE(context.m_vecCommands, std::vector<int>({Cmd::TagTokens}));
        context.m_bTagTokens = false;
        menu.UpdateMenuState(pOptions);
        QVERIFY(!pSwitch->isChecked());
    }

    void togglesShowTheirFlagAndFlipIt_data()
    {
        QTest::addColumn<int>("nId");
        QTest::addColumn<QString>("strLabel");
        struct SRow
        {
            int m_nId;
            const char* m_pszLabel;
        } const aRows[] = {
            {Cmd::AlwaysOnTop, "Always On &Top"},
            {Cmd::SaveOnExit, "Save on E&xit"},
            {Cmd::StorePathname, "Store Pathname"},
            {Cmd::Gridlines, "&Gridlines"},
            {Cmd::Icons, "&Icons"},
            {Cmd::HighlightActive, "&Highlight Active Criteria"},
            {Cmd::WarningMessage, "&Warning Message"},
            {Cmd::ConfirmationMessage, "&Confirmation Message"},
            {Cmd::FullRowSelect, "Full &Row Select"},
            {Cmd::XPSorting, "&XP-Style Sorting"},
            {Cmd::Overwrite, "Over&write Target Files"},
            {Cmd::AutoSelect, "Auto-Se&lect Entries"},
            {Cmd::IgnoreFolderExt, "I&gnore Folder Extensions"},
        };
        for (const SRow& row : aRows)
            QTest::newRow(row.m_pszLabel) << row.m_nId << QString(row.m_pszLabel);
    }
    void togglesShowTheirFlagAndFlipIt()
    {
        QFETCH(int, nId);
        QFETCH(QString, strLabel);
        CFakeCommandContext context;
        CMainMenu menu(context, &context.m_window);
        // UpdateMenuState() is given the very menu that holds the item, which may be a sub-menu.
        QMenu* pMenu = MenuOf(menu, nId);
        QVERIFY(pMenu);
        QAction* pAction = FindAction(pMenu, nId);
        QCOMPARE(pAction->text(), strLabel);

        // A copy of all preferences, so a command that changes a second field is noticed as well.
        const CPreferences before = context.m_prefs.Values();
        // For a flag that starts off, round 0 shows it off and flips it on, so the values differ
        // from the copy; round 1 flips it off again and they are equal.
        for (int nRound = 0; nRound < 2; ++nRound)
        {
            menu.UpdateMenuState(pMenu);
            const bool bShown = pAction->isChecked();
            pAction->trigger();
            QCOMPARE(context.m_vecOptionsChanged.back(), nId);
            // Qt toggles a checkable action by itself when it is triggered. Updating again makes
            // the check mark come from the stored preference, which is what the next line is to
            // prove.
            menu.UpdateMenuState(pMenu);
            QCOMPARE(pAction->isChecked(), !bShown);
            QCOMPARE(context.m_prefs.Values() == before, nRound == 1);
        }
        // Two flips give the start state back, and nothing else moved.
        QCOMPARE(context.m_prefs.Values(), before);
        QCOMPARE(context.m_vecOptionsChanged.size(), size_t(2));
    }

    void xpSortingFollowsTheLibrary()
    {
        CFakeCommandContext context;
        context.m_bLogical = false;
        // The preference is on, yet with m_bLogical false the item must be neither enabled nor
        // checked.
        context.m_prefs.Set(&CPreferences::m_bXPSorting, true);
        CMainMenu menu(context, &context.m_window);
        QMenu* pOptions = TopMenu(menu, "&Options");
        menu.UpdateMenuState(pOptions);
        QAction* pXP = FindAction(pOptions, Cmd::XPSorting);
        QVERIFY(!pXP->isEnabled());
        QVERIFY(!pXP->isChecked());
        // The same condition holds for a direct call, which reports false instead of running the
        // command.
        QVERIFY(!ExecuteCommand(context, Cmd::XPSorting));

        menu.RemoveXPSorting();
        QVERIFY(!FindAction(pOptions, Cmd::XPSorting));
        // Before the removal the menu read "32797 32804 - 32794"; only the item goes and its
        // separator stays.
        QVERIFY(Dump(pOptions).join(' ').contains("32797 - 32794"));
    }

    void zoomOnlyOnTheFreeTextEdits_data()
    {
        QTest::addColumn<int>("nFocusId");
        QTest::addColumn<bool>("bEnabled");
        for (int nId : {IDC_REGEXP_MATCH, IDC_REGEXP_REPLACE, IDC_FILENAME_FIXED, IDC_REPLACE,
                        IDC_REPLACE_WITH, IDC_ADD_PREFIX, IDC_ADD_SUFFIX, IDC_SEL_FILTER,
                        IDC_REMOVE_CHARS, IDC_ADD_INSERT, IDC_REMOVE_WORDS, IDC_DATE_CUSTOM})
            QTest::addRow("free/%d", nId) << nId << true;
        // Digits-only edits ("Min. Len.", "First n") and the short edits.
        for (int nId : {IDC_SEL_MIN_LEN, IDC_REMOVE_FIRST_N, IDC_EXT_FIXED, IDC_NUM_SEP,
                        IDC_NEWLOC_PATH, IDC_DATE_SEP, IDC_DATE_SEG, IDC_FOLDER_SEP, IDC_FILE_LIST})
            QTest::addRow("not/%d", nId) << nId << false;
    }
    void zoomOnlyOnTheFreeTextEdits()
    {
        QFETCH(int, nFocusId);
        QFETCH(bool, bEnabled);
        QLineEdit edit;
        // The edit is recognised by its object name, which holds the control ID in decimal; 0 is
        // the answer for an edit that cannot be zoomed.
        edit.setObjectName(QString::number(nFocusId));
        QCOMPARE(ZoomableEditIdOf(&edit) != 0, bEnabled);

        CFakeCommandContext context;
        // Stands for the focused edit, so no shown window is needed. The same ID must then decide
        // the menu item, the return value and whether a command is recorded.
        context.m_nZoomId = ZoomableEditIdOf(&edit);
        CMainMenu menu(context, &context.m_window);
        menu.UpdateMenuState(TopMenu(menu, "&Actions"));
        QCOMPARE(FindAction(TopMenu(menu, "&Actions"), Cmd::Zoom)->isEnabled(), bEnabled);
        QCOMPARE(ExecuteCommand(context, Cmd::Zoom), bEnabled);
        QCOMPARE(context.m_vecCommands.size(), size_t(bEnabled ? 1 : 0));
    }

    void acceleratorsFollowTheStateRules()
    {
        CFakeCommandContext context;
        auto* pEdit = new QLineEdit(&context.m_window);
        pEdit->setObjectName(QString::number(IDC_ADD_PREFIX));
        CMainMenu menu(context, &context.m_window);
        context.m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&context.m_window));
        pEdit->setFocus();
        // Gives the edit something of its own to undo; the text staying "ab" then shows that
        // Ctrl+Z never reached it.
        QTest::keyClicks(pEdit, "ab");

        // Ctrl+Z belongs to Undo Rename even in an edit; disabled, the key does nothing.
        QTest::keyClick(pEdit, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(context.m_vecCommands.empty());
        QCOMPARE(pEdit->text(), QString("ab"));
        context.m_bUndo = true;
        QTest::keyClick(pEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(context.m_vecCommands, std::vector<int>({Cmd::UndoRename}));

        QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pEdit, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(pEdit, Qt::Key_J, Qt::ControlModifier);
        QTest::keyClick(pEdit, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(pEdit, Qt::Key_F5);
        // The record is compared whole and in order, so each key must give exactly one command,
        // and F5 must not be mistaken for Ctrl+F5.
        QCOMPARE(context.m_vecCommands,
                 std::vector<int>({Cmd::UndoRename, Cmd::SelectAll, Cmd::DeselectAll,
                                   Cmd::JumpToPath, Cmd::RefreshTree, Cmd::RefreshFiles}));
        // Ctrl+A went to the list's Select All; the edit would otherwise have selected "ab".
        QCOMPARE(pEdit->selectedText(), QString());

        // F8 zooms only from a free-text edit.
        QTest::keyClick(pEdit, Qt::Key_F8);
        QCOMPARE(context.m_vecCommands.size(), size_t(6));
        context.m_nZoomId = IDC_ADD_PREFIX;
        QTest::keyClick(pEdit, Qt::Key_F8);
        QCOMPARE(context.m_vecCommands.back(), int(Cmd::Zoom));
    }

    void copyCommandsFillTheClipboard_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("strWhole");
        QTest::addColumn<QString>("strName");
        // Only the part after the last dot is cut off, so "archive.tar.gz" keeps ".tar". For
        // ".profile" that dot is the first character, and nothing remains.
        QTest::newRow("two-dots") << QByteArray("archive.tar.gz") << "archive.tar.gz"
                                  << "archive.tar";
        QTest::newRow("no-dot") << QByteArray("README") << "README"
                                << "README";
        QTest::newRow("leading-dot") << QByteArray(".profile") << ".profile"
                                     << "";
        QTest::newRow("invalid-byte")
            << QByteArray("caf\xe9.txt") << QString::fromUtf8("caf\uFFFD.txt")
            << QString::fromUtf8("caf\uFFFD");
    }
    void copyCommandsFillTheClipboard()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, strWhole);
        QFETCH(QString, strName);
        CFakeCommandContext context;
        // Goes over as raw bytes, so an invalid one arrives unchanged and is decoded only by the
        // command.
        context.m_strMarkName = name.toStdString();
        QVERIFY(ExecuteCommand(context, Cmd::CopyNameAndExtension));
        QCOMPARE(QApplication::clipboard()->text(), strWhole);
        QVERIFY(ExecuteCommand(context, Cmd::CopyName));
        QCOMPARE(QApplication::clipboard()->text(), strName);
    }

    void copyWithoutSelectionMarkLeavesTheClipboard()
    {
        CFakeCommandContext context;
        // A known text is put there first, so any write by the command would show.
        QApplication::clipboard()->setText("kept");
        ExecuteCommand(context, Cmd::CopyName);
        QCOMPARE(QApplication::clipboard()->text(), QString("kept"));
    }

    void colourCommandsStoreTheChoice()
    {
        CFakeCommandContext context;
        // The answers are used up in order, one per command: the first is a cancelled dialog,
        // which must change no preference and report no option.
        context.m_colourAnswers = {std::nullopt, MakeColourRef(1, 2, 3), MakeColourRef(9, 9, 9)};
        ExecuteCommand(context, Cmd::ColourNewNameOK);
        QCOMPARE(context.m_prefs.Values().m_crNewNameOK, 0x8004u);
        QVERIFY(context.m_vecOptionsChanged.empty());
        ExecuteCommand(context, Cmd::ColourNewNameOK);
        QCOMPARE(context.m_prefs.Values().m_crNewNameOK, MakeColourRef(1, 2, 3));
        QVERIFY(context.m_listMessages.isEmpty());
        ExecuteCommand(context, Cmd::ColourActiveCriteria);
        QCOMPARE(context.m_prefs.Values().m_crActiveBack, MakeColourRef(9, 9, 9));
        QCOMPARE(context.m_listMessages,
                 QStringList({"Colour Updated. This change will not take effect until you restart "
                              "the application."}));
    }

    void recentFilesFillThePlaceholder()
    {
        CFakeCommandContext context;
        CMainMenu menu(context, &context.m_window);
        QMenu* pFile = TopMenu(menu, "&File");
        // Emitted by hand, as the recent files are filled in just before the menu shows.
        emit pFile->aboutToShow();
        // Index 4 comes after three items and a separator; it is the place where the recent files
        // begin.
        QAction* pEmpty = pFile->actions().at(4);
        QCOMPARE(pEmpty->text(), QString());
        QVERIFY(!pEmpty->isEnabled());

        const std::string strLong =
            "/home/me/Documents/Favourites/Holidays/2024/Summer in the mountains/Photos.qev";
        context.m_recent.Add("/home/me/b&w.qev");
        // Added last and therefore listed first: it becomes "&1" and the older file "&2".
        context.m_recent.Add(strLong);
        emit pFile->aboutToShow();
        QCOMPARE(Dump(pFile).join(' '), QString("57601 57603 57604 - 57616 57617 - 32771"));
        // The middle of a long path gives way to "...", while its beginning and the file's name
        // stay readable.
        const QString strLabel = pFile->actions().at(4)->text();
        QVERIFY(strLabel.startsWith("&1 /home/me/Documents"));
        QVERIFY(strLabel.contains("..."));
        QVERIFY(strLabel.endsWith("mountains/Photos.qev"));
        QVERIFY(strLabel.size() < int(strLong.size()));
        // The "&" of the file name is doubled, or the menu would take it for a mnemonic and not
        // show it.
        QCOMPARE(pFile->actions().at(5)->text(), QString("&2 /home/me/b&&w.qev"));
    }

    void missingRecentFileIsDropped()
    {
        CFakeCommandContext context;
        context.m_recent.Add("/nonexistent/moxtane/Gone.qev");
        CMainMenu menu(context, &context.m_window);
        QMenu* pFile = TopMenu(menu, "&File");
        emit pFile->aboutToShow();
        // The missing file is found out only when the item is chosen; the entry was listed like
        // any other until then.
        pFile->actions().at(4)->trigger();
        QCOMPARE(context.m_listMessages,
                 QStringList({"Favourites file could not be found, and will be removed from the "
                              "Most Recent Files list."}));
        QVERIFY(context.m_recent.Entries().empty());
        emit pFile->aboutToShow();
        // With the list empty again, the same position holds the disabled placeholder.
        QVERIFY(!pFile->actions().at(4)->isEnabled());
    }

    void otherCommandsGoToTheWindow()
    {
        CFakeCommandContext context;
        CMainMenu menu(context, &context.m_window);
        // MenuOf() finds the menu first, so the test does not depend on where each item is placed.
        for (int nId : {Cmd::Exit, Cmd::SelectAll, Cmd::RandomSort, Cmd::About})
            FindAction(MenuOf(menu, nId), nId)->trigger();
        QCOMPARE(context.m_vecCommands,
                 std::vector<int>({Cmd::Exit, Cmd::SelectAll, Cmd::RandomSort, Cmd::About}));
    }
};

// Runs the tests with the caller's arguments and returns the result of qExec(), which is 0 when
// nothing failed.
int RunMenusTests(int argc, char** argv)
{
    CMenusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_menus.moc"
