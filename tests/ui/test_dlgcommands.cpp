/*
 * Drives a real main window through its commands, keys and mouse, and checks the result on disk,
 * in the profile and in the status bar. init() gives each test a fresh folder and an application
 * name not used before, so its profile starts empty; Start() then shows the window and waits for
 * the first scan. A dialog's answer is queued with AnswerNextModal() before the call that opens
 * it, since that call blocks until the dialog closes. Destroying m_pDlg and calling Start() again
 * within one test stands for a program restart, because the profile name stays the same until the
 * next init().
 */
#include "common/tempdir.h"
#include "filelist/logicalloader.h"
#include "persist/favourites.h"
#include "tests/common/files.h"
#include "tests/common/preferences.h"
#include "tests/ui/listtest.h"
#include "ui/commands/commands.h"
#include "ui/commands/dlgcommands.h"
#include "ui/commands/mainmenu.h"
#include "ui/dialogs/renamewarningdlg.h"
#include "ui/filelist/filelistinteraction.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "ui/mainwindow/statusbar.h"
#include "ui/mainwindow/windowrenamehost.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{

// Owns the answers of the running test, so one left unused dies with its test.
QObject* g_pAnswers = nullptr;

// Answers the next modal window once it is up, then stops looking.
void AnswerNextModal(std::function<void(QWidget*)> fnAnswer)
{
    // init() must have run: the timer hangs from g_pAnswers, and without a parent an unused answer
    // would outlive its test.
    auto* pTimer = new QTimer(g_pAnswers);
    pTimer->setInterval(10);
    // The modal window's own event loop runs this timer while the caller is still blocked, which
    // is why polling works here and code after the call would not.
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, fnAnswer]
                     {
                         QWidget* pModal = QApplication::activeModalWidget();
                         // A modal window can be registered before it is shown; answering it then
                         // could find its focus and controls not ready, so the next tick tries
                         // again.
                         if (!pModal || !pModal->isVisible())
                             return;
                         // Stopped before the answer runs, because an answer that processes events
                         // would otherwise let the timer fire again and answer twice.
                         pTimer->stop();
                         // Deferred, since this lambda belongs to the timer's connection: deleting
                         // the timer here would destroy fnAnswer before the call below.
                         pTimer->deleteLater();
                         fnAnswer(pModal);
                     });
    pTimer->start();
}

// The message box's text, and OK.
void AnswerMessage(QString* pstrText)
{
    // Text is written through the pointer while the dialog is up, so the caller's string must live
    // until the call that opens it has returned. Null means the text is of no interest.
    AnswerNextModal(
        [pstrText](QWidget* pModal)
        {
            auto* pBox = qobject_cast<QMessageBox*>(pModal);
            // The placeholder makes the caller's text comparison fail with a readable value when
            // some other dialog came up; that dialog is then rejected so the test does not hang.
            if (pstrText)
                *pstrText = pBox ? pBox->text() : QStringLiteral("<not a message box>");
            if (pBox)
                pBox->accept();
            else
                static_cast<QDialog*>(pModal)->reject();
        });
}

// Answers the rename run's two dialogs: the warning with OK, the completion with OK.
class CScriptedHost : public CWindowRenameHost
{
public:
    using CWindowRenameHost::CWindowRenameHost;
    CDialogAnswer ShowRenameWarning(const std::string& str) override
    {
        // Counted as well as stored, so a test can prove that no warning came up at all, as the
        // invalid-name test does with 0.
        m_nWarnings++;
        m_strWarning = str;
        return {true, true};
    }
    CDialogAnswer ShowRenameComplete(const std::string&) override { return {true, true}; }
    // Only recorded: no window opens, so a test using this host needs no queued answer for it.
    void ShowExclamation(const std::string& str) override { m_strExclamation = str; }

    int m_nWarnings = 0;
    std::string m_strWarning;
    std::string m_strExclamation;
};

} // namespace

// Qt Test runs the private slots in this order, with init() before and cleanup() after each one. A
// slot whose name ends in _data supplies rows to the slot without that ending, and init() and
// cleanup() then run for each row, so rows share no folder or profile.
class CDialogCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The profile's folder is looked up once per process: one for all, and a profile
        // of its own (a new application name) for every test.
        m_pConfig = std::make_unique<CTempDir>();
        // Must come before the first QSettings is made, or the profiles would be written to the
        // user's own configuration folder.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_pConfig->Path()));
        // Profile() spells out the same organisation name; the two must agree for the tests to
        // read the file that the window writes.
        QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
        // A QSettings made without a format then uses the ini file that Profile() names
        // explicitly.
        QSettings::setDefaultFormat(QSettings::IniFormat);
    }
    void cleanupTestCase() { m_pConfig.reset(); }
    void init()
    {
        // Made first, as the guard below and the timers of AnswerNextModal() hang from it.
        g_pAnswers = new QObject(this);
        // A modal window nobody answers would hold the test for ever: after thirty
        // seconds it is rejected and the test fails. Every answer comes within a tick of
        // its window showing, so the bound is only ever reached by a fault.
        m_bStuckModal = false;
        auto* pGuard = new QTimer(g_pAnswers);
        pGuard->setInterval(500);
        // The lambda is mutable because its tick count and last window live in the captures from
        // one tick to the next.
        connect(pGuard, &QTimer::timeout, g_pAnswers,
                [this, pGuard, nTicks = 0, pLast = static_cast<QWidget*>(nullptr)]() mutable
                {
                    QWidget* pModal = QApplication::activeModalWidget();
                    // Counts ticks in a row with the same modal window; a new window or none puts
                    // it back to 0. The first sight gives 0, so 60 is reached 60 ticks later: 60 x
                    // 500 ms = 30 s.
                    nTicks = pModal && pModal == pLast ? nTicks + 1 : 0;
                    pLast = pModal;
                    if (nTicks < 60)
                        return;
                    // Only noted here. The blocked call returns after the rejection, the test
                    // unwinds, and cleanup() reports the failure.
                    m_bStuckModal = true;
                    if (auto* pDialog = qobject_cast<QDialog*>(pModal))
                        pDialog->reject();
                    // A window that stays up, or the next one, gets the full thirty seconds again.
                    nTicks = 0;
                });
        pGuard->start();
        // The number goes up and is never reset, giving MoxtaneTest1, MoxtaneTest2 and so on, so
        // no test sees settings left by an earlier one.
        QCoreApplication::setApplicationName(QStringLiteral("MoxtaneTest%1").arg(++m_nProfile));
        m_pFolder = std::make_unique<CTempDir>();
        // The tests address rows by number and rely on the sort by name: row 0 is a.txt, row 1
        // b.txt, row 2 c.txt.
        for (const char* psz : {"a.txt", "b.txt", "c.txt"})
            WriteFile(*m_pFolder / psz, "x");
    }
    void cleanup()
    {
        // The window goes before the folder it lists, and before the answers, so a dialog raised
        // while it is destroyed could still be answered.
        m_pDlg.reset();
        m_pFolder.reset();
        delete g_pAnswers;
        g_pAnswers = nullptr;
        // Comes last because a failing QVERIFY2 returns at once and would skip the clean-up above.
        QVERIFY2(!m_bStuckModal, "a modal window was left unanswered");
    }

    void togglesPersistThroughClosingNotExit_data();
    void togglesPersistThroughClosingNotExit();
    void alwaysOnTopKeepsTheModalRunGoing();
    void firstStartGivesTheStartValues();
    void everyProfileValueReadsBackAtTheNextStart();
    void f2EditsOnlyWithOneRowSelected();
    void labelEditRenamesThroughTheRun();
    void aClickInASelectionOfSeveralSelectsThatRowAlone();
    void labelEditWithAnInvalidNameIsRefused();
    void warningCancelKeepsTheOptionAndOkSwitchesItOff();
    void dragReordersRows_data();
    void dragReordersRows();
    void dragWithTwoRowsSelectedIsRefused();
    void autoSaveOnCloseWithoutFavouriteAsksForAName();
    void commandLine_data();
    void commandLine();
    void jumpAndZoomGoThroughTheirDialogs();

private:
    // A new window on m_pFolder (or the command line given), its first scan done.
    void Start(const QString& strCommandLine = QString(), int nRows = 3)
    {
        // A test that restarts resets m_pDlg first. Assigning over a live window would build the
        // new one, which reads the profile, before the old one is destroyed.
        m_pDlg = std::make_unique<CMoxtaneDlg>();
        // A null string, the default, stands for the fixture folder; an empty but non-null string
        // is passed on as an empty command line.
        m_pDlg->SetCommandLine(strCommandLine.isNull() ? QString::fromStdString(m_pFolder->Path())
                                                       : strCommandLine);
        m_pDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pDlg.get()));
        // The scan has ended (and sorted the rows) when the status names the folder.
        QTRY_VERIFY(
            m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage).startsWith("Folder: "));
        // nRows counts whatever the folder holds besides the three files, so a test that adds a
        // favourite file or a subfolder before starting passes 4.
        QTRY_COMPARE(m_pDlg->List()->GetItemCount(), nRows);
    }
    QSettings Profile() const
    {
        // QSettings cannot be copied; the object is built directly in the caller. Used as a
        // temporary, as in Profile().setValue(), it writes its changes out when the statement
        // ends.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, "Halvorn",
                         QCoreApplication::applicationName());
    }
    // Needs a window, so it comes after Start(). The window takes ownership of the host; the raw
    // pointer is fetched before the move and is good only while m_pDlg lives and keeps this host.
    CScriptedHost* UseScriptedHost()
    {
        auto pHost = std::make_unique<CScriptedHost>(*m_pDlg);
        CScriptedHost* p = pHost.get();
        m_pDlg->SetRenameHost(std::move(pHost));
        return p;
    }

    std::unique_ptr<CTempDir> m_pConfig;
    int m_nProfile = 0;
    // Set by the guard timer, cleared by init() and checked by cleanup().
    bool m_bStuckModal = false;
    std::unique_ptr<CTempDir> m_pFolder;
    // Declared after m_pFolder, so it is destroyed first even if cleanup() did not run.
    std::unique_ptr<CMoxtaneDlg> m_pDlg;
};

void CDialogCommandsTest::togglesPersistThroughClosingNotExit_data()
{
    // Thirteen options with two ways out give 26 rows, named by command number, such as
    // "<id>/close".
    QTest::addColumn<int>("nId");
    QTest::addColumn<bool>("bExit");
    const int anIds[] = {
        Cmd::AlwaysOnTop,    Cmd::SaveOnExit,      Cmd::StorePathname,  Cmd::Gridlines,
        Cmd::Icons,          Cmd::HighlightActive, Cmd::WarningMessage, Cmd::ConfirmationMessage,
        Cmd::FullRowSelect,  Cmd::XPSorting,       Cmd::Overwrite,      Cmd::AutoSelect,
        Cmd::IgnoreFolderExt};
    for (int nId : anIds)
    {
        QTest::addRow("%d/close", nId) << nId << false;
        QTest::addRow("%d/exit", nId) << nId << true;
    }
}

// Toggles one option, leaves the window by closing or by Exit, starts again on the same profile
// and compares the option's state with the one before the toggle.
void CDialogCommandsTest::togglesPersistThroughClosingNotExit()
{
    QFETCH(int, nId);
    QFETCH(bool, bExit);
    if (nId == Cmd::XPSorting && !IsLogicalCompareAvailable())
        QSKIP("the companion library is not beside the test");
    Start();
    CDialogCommands& commands = *m_pDlg->Commands();
    // Read rather than assumed, so the same body serves options that start ticked and options that
    // start unticked.
    const bool bBefore = GetCommandState(commands, nId).m_bChecked;
    QVERIFY(ExecuteCommand(commands, nId));
    QCOMPARE(GetCommandState(commands, nId).m_bChecked, !bBefore);
    if (bExit)
        ExecuteCommand(commands, Cmd::Exit);
    else
    {
        if (nId == Cmd::SaveOnExit) // no favourite yet: the auto-save asks for a name
            AnswerNextModal([](QWidget* p) { static_cast<QDialog*>(p)->reject(); });
        m_pDlg->close();
    }
    // Holds for Save On Exit too, where the name dialog was rejected: cancelling it does not keep
    // the window open.
    QVERIFY(!m_pDlg->isVisible());
    // Destroyed before the profile is read, so that whatever the window writes on its way out is
    // there.
    m_pDlg.reset();
    // Column widths and the placement are written on both ways out.
    QVERIFY(Profile().contains("Main Window/Col Name"));
    QVERIFY(Profile().contains("Main Window/WindowPlacement"));

    Start();
    // Always On Top is kept with the placement, which both ways store.
    const bool bKept = !bExit || nId == Cmd::AlwaysOnTop;
    // For example, Gridlines left by Exit has bKept false and comes back as bBefore; Always On Top
    // left by Exit has bKept true and comes back as !bBefore.
    QCOMPARE(GetCommandState(*m_pDlg->Commands(), nId).m_bChecked, bKept ? !bBefore : bBefore);
}

// Changing a Qt window's flags hides it, and hiding a dialog ends its exec(). The toggle must
// therefore work without ending the modal run, which is what this test watches.
void CDialogCommandsTest::alwaysOnTopKeepsTheModalRunGoing()
{
    Start();
    CDialogCommands& commands = *m_pDlg->Commands();
    const QRect rcBefore = m_pDlg->geometry();
    // One entry per toggle: the window is visible and the flag is set both on the widget and on
    // its native window. The first toggle gives true, the second false.
    QList<bool> listOnTop;
    bool bLaterRan = false;
    // The window runs as the program runs it, modally; the toggle comes from inside.
    QTimer::singleShot(
        0, m_pDlg.get(),
        [&]
        {
            for (int i = 0; i < 2; ++i)
            {
                QVERIFY(ExecuteCommand(commands, Cmd::AlwaysOnTop));
                listOnTop << (m_pDlg->isVisible() &&
                              m_pDlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                              m_pDlg->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
            }
            // The run must still be going once the toggles are handled.
            QTimer::singleShot(0, m_pDlg.get(),
                               [&]
                               {
                                   bLaterRan = true;
                                   // 42 is neither Accepted (1) nor Rejected (0), so exec()
                                   // returning it proves that the run ended here and not through a
                                   // hide during the toggles.
                                   m_pDlg->done(42);
                               });
        });
    // The timer above needs an event loop to fire, so the toggles happen inside this call.
    QCOMPARE(m_pDlg->exec(), 42);
    QVERIFY(bLaterRan);
    QCOMPARE(listOnTop, QList<bool>({true, false}));
    QCOMPARE(m_pDlg->geometry(), rcBefore);
}

void CDialogCommandsTest::firstStartGivesTheStartValues()
{
    Start();
    CDialogCommands& commands = *m_pDlg->Commands();
    QCOMPARE(commands.GetCriteria(), CRenameCriteria());
    CPreferences expected;
    // Set explicitly, so the comparison does not hang on the value that CPreferences itself gives
    // this member.
    expected.m_bXPSorting = false;
    QCOMPARE(commands.Preferences().Values(), expected);
    QHeaderView* pHeader = m_pDlg->List()->header();
    // In column order, one width for each of the nine columns; the loop bound below must grow with
    // it.
    const int anWidths[] = {160, 160, 40, 50, 40, 50, 50, 50, 50};
    for (int nColumn = 0; nColumn < 9; ++nColumn)
        QCOMPARE(pHeader->sectionSize(nColumn), anWidths[nColumn]);
    QCOMPARE(m_pDlg->List()->SortState().m_nSortColumn, 0);
    QVERIFY(m_pDlg->List()->SortState().m_bSortAscending);
    QVERIFY(commands.RecentFiles().Entries().empty());
    QVERIFY(!(m_pDlg->windowFlags() & Qt::WindowStaysOnTopHint));
}

// Fills a profile by hand with values that differ from the start values, runs the window once on
// it, and checks both that the window took them over and that closing loses none of the keys.
void CDialogCommandsTest::everyProfileValueReadsBackAtTheNextStart()
{
    // The favourite lies in the listed folder and so becomes its fourth row, hence the 4 given to
    // Start().
    const std::string strFavourite = *m_pFolder / "Holiday.qev";
    CRenameCriteria stored;
    stored.m_strPrefix = "Hol ";
    QVERIFY(WriteFavourites(strFavourite, stored, m_pFolder->Path()));
    const bool bLogical = IsLogicalCompareAvailable();
    {
        // The inner block ends the life of this QSettings, which writes the values to the file
        // before the window starts and reads them.
        QSettings settings = Profile();
        CPreferences prefs = NonDefaultPreferences();
        prefs.m_strFavouritePath = strFavourite;
        prefs.m_bSaveOnExit = false; // no auto-save of the favourite on close
        prefs.m_bXPSorting = bLogical;
        SavePreferences(settings, prefs, true);
        SaveWindowPlacement(settings, CWindowPlacement {40, 50, 1240, 850, 1, 0}, true);
        // All nine differ from each other and from the start widths (160, 160, 40 and so on), so a
        // default shows up as a wrong number.
        const int anWidths[] = {201, 202, 43, 54, 45, 56, 57, 58, 59};
        const char* apszKeys[] = {"Col Name",     "Col NewName",    "Col SubDir",
                                  "Col Type",     "Col Size",       "Col Created",
                                  "Col Modified", "Col New Length", "Col Time Taken"};
        for (int i = 0; i < 9; ++i)
            settings.setValue(QStringLiteral("Main Window/") + apszKeys[i], anWidths[i]);
        // Values other parts of the window keep at moments of their own survive a run.
        settings.setValue("Main Window/Splitter Left", 240);
        settings.setValue("Tip/StartUp", 0);
        settings.setValue("Tip/FilePos", 321);
        settings.setValue("Tip/TimeStamp", "Mon Dec 21 09:00:00 2026");
        settings.setValue("Recent File List/File1", QString::fromStdString(strFavourite));
        settings.setValue("Recent File List/File2", "/home/me/Other.qev");
    }
    // Auto-select gives the rows selected, so the favourite's prefix shows in New Name.
    Start(QString(), 4);
    QSettings before = Profile();
    // A copy of the key names taken before the close; the comparison at the end shows that closing
    // neither adds nor drops a key.
    const QStringList listKeys = before.allKeys();

    CDialogCommands& commands = *m_pDlg->Commands();
    QCOMPARE(commands.GetCriteria().m_strPrefix, std::string("Hol "));
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneFavourite), QString("Holiday"));
    // 201 is the value stored under "Col Name", the key for column 0.
    QCOMPARE(m_pDlg->List()->header()->sectionSize(0), 201);
    QCOMPARE(m_pDlg->List()->SortState().m_nSortColumn, 6);
    QVERIFY(m_pDlg->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(commands.RecentFiles().Entries().size(), size_t(2));
    // Retried, because the selection may be made by events that are still waiting when Start()
    // returns.
    QTRY_COMPARE(m_pDlg->List()->GetSelectedCount(), 4);

    m_pDlg->close();
    m_pDlg.reset();
    QSettings after = Profile();
    for (const QString& strKey : listKeys)
    {
        if (strKey == "Main Window/WindowPlacement")
            continue; // where the window manager put it: checked below
        QCOMPARE(after.value(strKey).toString(), before.value(strKey).toString());
    }
    QCOMPARE(after.allKeys(), listKeys);
    QCOMPARE(
        ParseWindowPlacement(after.value("Main Window/WindowPlacement").toString())->m_nShowCmd, 1);
}

void CDialogCommandsTest::f2EditsOnlyWithOneRowSelected()
{
    Start();
    CShellListCtrl* pList = m_pDlg->List();
    pList->setFocus();
    // With two rows selected F2 must open nothing. An open editor would hold the focus, so the
    // type of the focus widget tells.
    SelectRows(*pList, {0, 1});
    QTest::keyClick(pList, Qt::Key_F2);
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));

    SelectRows(*pList, {1});
    QTest::keyClick(pList, Qt::Key_F2);
    auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(pEditor);
    // The window has line edits of its own, such as the prefix box, so the editor must also prove
    // to be inside the list.
    QVERIFY(pList->isAncestorOf(pEditor));
    QCOMPARE(pEditor->text(), QString("b.txt"));
    // Ending with the old name renames nothing.
    QTest::keyClick(pEditor, Qt::Key_Return);
    // The editor closes through the event loop. The wait ends when the focus is outside the list
    // or on something that is no line edit.
    QTRY_VERIFY(!pList->isAncestorOf(QApplication::focusWidget()) ||
                !qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QCOMPARE(Names(*pList), QStringList({"a.txt", "b.txt", "c.txt"}));
}

void CDialogCommandsTest::labelEditRenamesThroughTheRun()
{
    Start();
    CScriptedHost* pHost = UseScriptedHost();
    CShellListCtrl* pList = m_pDlg->List();
    pList->setFocus();
    SelectRows(*pList, {1});
    QTest::keyClick(pList, Qt::Key_F2);
    auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(pEditor);
    // Typing then replaces the whole name; with part of it selected, or none, the old text would
    // be mixed into the new name.
    pEditor->selectAll();
    QTest::keyClicks(pEditor, "bee.txt");
    QTest::keyClick(pEditor, Qt::Key_Return);

    // The rename goes through the same warning as a full run, here with a count of 1. It is
    // retried because it need not have run when the key press returns.
    QTRY_COMPARE(pHost->m_strWarning,
                 std::string("You are about to rename 1 files and/or folders!"));
    QVERIFY(PathExists(*m_pFolder / "bee.txt"));
    QVERIFY(!PathExists(*m_pFolder / "b.txt"));
    // The row keeps its place and takes the new name.
    QCOMPARE(QString::fromStdString(pList->GetItemName(1)), QString("bee.txt"));

    // Ctrl+Z reverses it, from wherever the focus is in the window.
    m_pDlg->Controls().Edit(IDC_ADD_PREFIX)->setFocus();
    QVERIFY(GetCommandState(*m_pDlg->Commands(), Cmd::UndoRename).m_bEnabled);
    // A line edit has a Ctrl+Z of its own for its text, so sending the key there shows that the
    // window's undo wins.
    QTest::keyClick(m_pDlg->Controls().Edit(IDC_ADD_PREFIX), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(PathExists(*m_pFolder / "b.txt"));
    QVERIFY(!PathExists(*m_pFolder / "bee.txt"));
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString("Previous changes successfully reversed."));
    // The reversal uses up the undo: there is nothing left to reverse.
    QVERIFY(!GetCommandState(*m_pDlg->Commands(), Cmd::UndoRename).m_bEnabled);
}

void CDialogCommandsTest::aClickInASelectionOfSeveralSelectsThatRowAlone()
{
    Start();
    CScriptedHost* pHost = UseScriptedHost();
    CShellListCtrl* pList = m_pDlg->List();
    m_pDlg->activateWindow();
    // Until the window is active QApplication::focusWidget() does not report its widgets, and the
    // search for the editor below would find nothing.
    QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get()));
    pList->setFocus();
    SelectRows(*pList, {0, 1, 2});
    const QPoint pt = pList->visualRect(pList->Model()->index(1, 0)).center();
    // Sent to the viewport, because visualRect() gives viewport coordinates and that is where an
    // item view takes its mouse events.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pt);
    QCOMPARE(pList->GetSelectedRows(), std::vector<int>({1}));
    QCOMPARE(pList->currentIndex().row(), 1);
    // A second, slow click on the row now alone edits its name; the edit renames it alone.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pt);
    QLineEdit* pEditor = nullptr;
    // The view waits before it opens an editor on a click, so the search repeats; the assignment
    // inside the condition keeps the editor that was found.
    QTRY_VERIFY((pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget())));
    pEditor->selectAll();
    QTest::keyClicks(pEditor, "bee.txt");
    QTest::keyClick(pEditor, Qt::Key_Return);
    QTRY_COMPARE(pHost->m_strWarning,
                 std::string("You are about to rename 1 files and/or folders!"));
    // Rows 0 and 2 were selected before the first click. Their files keep their names, so the edit
    // did not act on the old selection.
    QVERIFY(PathExists(*m_pFolder / "bee.txt"));
    QVERIFY(PathExists(*m_pFolder / "a.txt"));
    QVERIFY(PathExists(*m_pFolder / "c.txt"));
}

void CDialogCommandsTest::labelEditWithAnInvalidNameIsRefused()
{
    Start();
    CScriptedHost* pHost = UseScriptedHost();
    CShellListCtrl* pList = m_pDlg->List();
    SelectRows(*pList, {0});
    // A "/" no file system here can hold in a name.
    m_pDlg->Commands()->ListInteraction().OnEndLabelEdit(0, "a/b.txt");
    QVERIFY(QString::fromStdString(pHost->m_strExclamation)
                .startsWith("One or more new names cannot be used on this file system"));
    // The name is refused before the run gets as far as the warning.
    QCOMPARE(pHost->m_nWarnings, 0);
    QVERIFY(PathExists(*m_pFolder / "a.txt"));
    // Still three entries: the "/" did not create a folder "a" with a file in it.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(m_pFolder->Path()),
                           std::filesystem::directory_iterator()),
             3);
}

void CDialogCommandsTest::warningCancelKeepsTheOptionAndOkSwitchesItOff()
{
    Start();
    CShellListCtrl* pList = m_pDlg->List();
    SelectRows(*pList, {0});
    m_pDlg->Controls().Edit(IDC_ADD_PREFIX)->setText("x-");
    // Row 0 is a.txt, so the prefix "x-" gives x-a.txt. The rename below needs this name in place,
    // hence the wait.
    QTRY_COMPARE(QString::fromStdString(pList->GetItemNewName(0)), QString("x-a.txt"));

    // The box unticked by keyboard, then Escape (Cancel) or Return (OK).
    auto fnAnswer = [](Qt::Key nKey, std::function<void()> fnThen = {})
    {
        // Key and follow-up are captured by value, as the answer runs after this lambda has
        // returned.
        AnswerNextModal(
            [nKey, fnThen](QWidget* pModal)
            {
                auto* pCheck = pModal->findChild<QCheckBox*>();
                pCheck->setFocus();
                QTest::keyClick(pCheck, Qt::Key_Space);
                // The check box does not use Escape or Return, so the key passes on to the dialog,
                // which cancels or presses its default button.
                QTest::keyClick(pCheck, nKey);
                // Runs after the key has closed this dialog, so an answer queued here meets the
                // next dialog.
                if (fnThen)
                    fnThen();
            });
    };
    // Queued before OnRename(), which does not return until its dialog has been answered.
    fnAnswer(Qt::Key_Escape);
    m_pDlg->OnRename();
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString("Rename Operation Cancelled"));
    // The box was unticked, but Cancel throws that change away along with the rename.
    QVERIFY(m_pDlg->Preferences().Values().m_bWarningMessage);
    QVERIFY(PathExists(*m_pFolder / "a.txt"));

    // The second answer is queued from inside the first. Queued side by side, both timers would
    // find the warning and none would be left for the completion dialog.
    fnAnswer(Qt::Key_Return, [&] { fnAnswer(Qt::Key_Escape); });
    m_pDlg->OnRename();
    // The completion dialog follows: closed with Escape after unticking, it stays on.
    QVERIFY(!m_pDlg->Preferences().Values().m_bWarningMessage);
    QVERIFY(PathExists(*m_pFolder / "x-a.txt"));
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString("1 Entries successfully renamed."));
    QVERIFY(m_pDlg->Preferences().Values().m_bConfirmationMessage);
}

void CDialogCommandsTest::dragReordersRows_data()
{
    // nFrom is the dragged row, nTo the row it is dropped on, counted before the row is taken out.
    // From 2 to 0 puts c.txt ahead of a.txt; nTo 3, one past the last row, moves a.txt to the end.
    QTest::addColumn<int>("nFrom");
    QTest::addColumn<int>("nTo");
    QTest::addColumn<QStringList>("listOrder");
    QTest::newRow("last-to-first") << 2 << 0 << QStringList({"c.txt", "a.txt", "b.txt"});
    QTest::newRow("append") << 0 << 3 << QStringList({"b.txt", "c.txt", "a.txt"});
    QTest::newRow("onto-itself") << 1 << 1 << QStringList({"a.txt", "b.txt", "c.txt"});
}

void CDialogCommandsTest::dragReordersRows()
{
    QFETCH(int, nFrom);
    QFETCH(int, nTo);
    QFETCH(QStringList, listOrder);
    Start();
    CFileListInteraction& interaction = m_pDlg->Commands()->ListInteraction();
    // The dragged row has to be the only one selected, or BeginDrag() refuses.
    SelectRows(*m_pDlg->List(), {nFrom});
    QVERIFY(interaction.BeginDrag(nFrom));
    interaction.DropAt(nTo);
    QCOMPARE(Names(*m_pDlg->List()), listOrder);
    QVERIFY(!interaction.DragImage(0).isNull());
}

void CDialogCommandsTest::dragWithTwoRowsSelectedIsRefused()
{
    Start();
    SelectRows(*m_pDlg->List(), {0, 2});
    QString strMessage;
    AnswerMessage(&strMessage);
    // The message box is raised inside BeginDrag(), so strMessage is filled when it returns false.
    QVERIFY(!m_pDlg->Commands()->ListInteraction().BeginDrag(2));
    QCOMPARE(strMessage, QString("Sorry, you may only drag/drop single items."));
    // A drop after a refused drag moves nothing, though row 0 is a valid target.
    m_pDlg->Commands()->ListInteraction().DropAt(0);
    QCOMPARE(Names(*m_pDlg->List()), QStringList({"a.txt", "b.txt", "c.txt"}));
}

void CDialogCommandsTest::autoSaveOnCloseWithoutFavouriteAsksForAName()
{
    Start();
    // Turns the option on, as it is off in a new profile; the close below then has something to
    // save.
    ExecuteCommand(*m_pDlg->Commands(), Cmd::SaveOnExit);
    m_pDlg->Controls().Edit(IDC_ADD_SUFFIX)->setText("-end");
    const std::string strChosen = *m_pFolder / "Chosen.qev";
    bool bAsked = false;
    QStringList listSelected;
    // The answer runs inside close(), so the locals it captures by reference are still alive.
    AnswerNextModal(
        [&](QWidget* pModal)
        {
            auto* pFileDialog = qobject_cast<QFileDialog*>(pModal);
            // Some other dialog, or an open dialog, leaves bAsked false and fails the test after
            // the close.
            bAsked = pFileDialog && pFileDialog->acceptMode() == QFileDialog::AcceptSave;
            // This is the object name of the name box in Qt's own file dialog; a native dialog has
            // no such child and takes the reject path below.
            auto* pName =
                pFileDialog ? pFileDialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!pName)
                return static_cast<QDialog*>(pModal)->reject();
            // Typed into the name box, as a user would: selectFile() leaves that box
            // alone once it has the focus, which depends on when the dialog was
            // activated, and OK then only lists the folder.
            connect(pFileDialog, &QFileDialog::filesSelected, pFileDialog,
                    [&](const QStringList& list) { listSelected = list; });
            pName->setText(QString::fromStdString(strChosen));
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(pFileDialog, "accept");
            if (pFileDialog->isVisible())
                pFileDialog->reject(); // fails below at once, not after the guard's wait
        });
    m_pDlg->close();
    QVERIFY(bAsked);
    QCOMPARE(listSelected, QStringList {QString::fromStdString(strChosen)});
    CRenameCriteria back;
    std::string strFolder;
    // Reading the file back proves that the criteria were written, where the signal alone only
    // proves that a name was chosen.
    QVERIFY(ReadFavourites(strChosen, back, strFolder));
    QCOMPARE(back.m_strSuffix, std::string("-end"));
    // The profile was written first: the next start does not load the new file.
    QCOMPARE(Profile().value("Preferences/Favourite Path").toString(), QString());
}

void CDialogCommandsTest::commandLine_data()
{
    QTest::addColumn<QString>("strArgument"); // DIR: the fixture folder
    // "Two Words" holds just inside.txt, so 1. The fixture folder holds three text files, Two
    // Words, PHOTOS.QEV and Last.qev, so 6.
    QTest::addColumn<int>("nRows");
    QTest::addColumn<QString>("strPrefix");
    QTest::addColumn<QString>("strSelected"); // empty: the argument's folder
    QTest::addColumn<QString>("strStatus");   // after "Folder: " and the folder listed
    QTest::newRow("quoted-folder-with-space") << "\"DIR/Two Words\"" << 1 << ""
                                              << ""
                                              << "";
    // Said in the status bar, and the nearest folder there listed, not the last one.
    QTest::newRow("missing-folder") << "DIR/Two Words/gone/deeper" << 1 << ""
                                    << "DIR/Two Words"
                                    << " - Path does not exist: DIR/Two Words/gone/deeper";
    // The tree stays on the last favourite's folder (Store Pathname is off).
    QTest::newRow("favourite-upper-case") << "DIR/PHOTOS.QEV" << 6 << "P-"
                                          << "DIR"
                                          << "";
}

void CDialogCommandsTest::commandLine()
{
    QFETCH(QString, strArgument);
    QFETCH(int, nRows);
    QFETCH(QString, strPrefix);
    QFETCH(QString, strSelected);
    QFETCH(QString, strStatus);
    // The folder, both favourites and the profile entry have to exist before Start(), which reads
    // them.
    std::filesystem::create_directory(*m_pFolder / "Two Words");
    WriteFile(*m_pFolder / "Two Words/inside.txt", "x");
    CRenameCriteria stored;
    stored.m_strPrefix = "P-";
    // Together with the ticked state in Last.qev this shows which favourite won: the one on the
    // command line unticks the box.
    stored.m_bRecursive = 0;
    QVERIFY(WriteFavourites(*m_pFolder / "PHOTOS.QEV", stored, m_pFolder->Path()));
    {
        // Recursive ticked in the last favourite: a folder on the command line unticks it.
        CRenameCriteria last;
        last.m_bRecursive = 1;
        QVERIFY(WriteFavourites(*m_pFolder / "Last.qev", last, m_pFolder->Path()));
        Profile().setValue("Preferences/Favourite Path",
                           QString::fromStdString(*m_pFolder / "Last.qev"));
    }
    const QString strDir = QString::fromStdString(m_pFolder->Path());
    // replace() changes strArgument itself, so the code below sees the real path in it.
    Start(strArgument.replace("DIR", strDir), nRows);
    QVERIFY(!m_pDlg->Controls().Check(IDC_SEL_RECURSIVE)->isChecked());
    QCOMPARE(m_pDlg->Controls().Edit(IDC_ADD_PREFIX)->text(), strPrefix);
    // For the quoted row this leaves the folder's path without its quotes, which is how the window
    // must report it.
    if (strSelected.isEmpty())
        strSelected = strArgument.remove('"');
    strSelected.replace("DIR", strDir);
    QCOMPARE(QString::fromStdString(m_pDlg->SelectedFolder()), strSelected);
    // The missing-folder row expects "Folder: ", the nearest folder, and then the note naming the
    // path that was asked for.
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             "Folder: " + strSelected + strStatus.replace("DIR", strDir));
}

void CDialogCommandsTest::jumpAndZoomGoThroughTheirDialogs()
{
    // Gives the jump a target and the list its fourth row.
    std::filesystem::create_directory(*m_pFolder / "sub");
    Start(QString(), 4);
    CDialogCommands& commands = *m_pDlg->Commands();
    AnswerNextModal([](QWidget* p) { static_cast<QDialog*>(p)->reject(); });
    ExecuteCommand(commands, Cmd::JumpToPath);
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString("Jump to Path was cancelled"));

    const QString strSub = QString::fromStdString(*m_pFolder / "sub");
    AnswerNextModal(
        [&](QWidget* p)
        {
            p->findChild<QLineEdit*>()->setText(strSub);
            // Called by name, as only a QWidget pointer is at hand here.
            QMetaObject::invokeMethod(p, "accept");
        });
    ExecuteCommand(commands, Cmd::JumpToPath);
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage), "Jumped to " + strSub);
    // The status is set when the command returns, but the tree may follow through later events, so
    // only this check is retried.
    QTRY_COMPARE(QString::fromStdString(m_pDlg->SelectedFolder()), strSub);

    // F8 zooms the focused free-text edit; OK writes the text back.
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
    m_pDlg->activateWindow();
    // Key shortcuts reach a window only while it is active.
    QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get()));
    pPrefix->setFocus();
    AnswerNextModal(
        [](QWidget* p)
        {
            p->findChild<QLineEdit*>()->setText("zoomed");
            QMetaObject::invokeMethod(p, "accept");
        });
    QTest::keyClick(pPrefix, Qt::Key_F8);
    // No retry: the zoom dialog is modal, so the key press returns after it has closed and its
    // text has been written back.
    QCOMPARE(pPrefix->text(), QString("zoomed"));
}

// The tests create widgets, so the caller must have made a QApplication. The result is 0 when all
// tests pass.
int RunDialogCommandsTests(int argc, char** argv)
{
    CDialogCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dlgcommands.moc"
