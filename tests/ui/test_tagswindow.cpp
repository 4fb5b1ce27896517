/*
 * Runs the real main window on a temporary folder with two small files and follows tag tokens from
 * the menu switch through reading to the renamed files. Before each test the window is built,
 * given a host that answers its questions without dialogs, shown, and waited for until its scan is
 * over. Tags are read in the background, so the tests pause the reader where they need names
 * without values, and wait on the event loop where they need the finished ones. Results are
 * checked in the list and on disk; the last test uses a reader of its own.
 */
#include "common/tempdir.h"
#include "tests/common/files.h"
#include "tests/ui/listtest.h"
#include "ui/dialogs/tagsdlg.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/controlids.h"
#include "ui/mainwindow/dlgcontrols.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "ui/mainwindow/statusbar.h"
#include "ui/mainwindow/tagreading.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <iterator>
#include <memory>

namespace
{
// Refuses nothing, records the refusals.
class CRecordingHost : public IRenameHost
{
public:
    // The dialog owns this host, so the reference lasts as long as the host does.
    explicit CRecordingHost(CMoxtaneDlg& dlg) : m_dlg(dlg) {}
    // The fixed answers here and below let a run go through without waiting for a click.
    CDialogAnswer ShowRenameWarning(const std::string&) override { return {true, true}; }
    CDialogAnswer ShowRenameComplete(const std::string&) override { return {true, true}; }
    bool AskIgnoreError(const std::string&) override { return true; }
    bool AskReverse(const std::string&) override { return false; }
    // Keeps the latest text alone and never clears it, so a test that checks a second run must
    // empty it first.
    void ShowExclamation(const std::string& str) override { m_strExclamation = str; }
    void SetStatusMessage(const std::string&) override {}
    void SetItemName(int nIndex, const std::string& str) override
    {
        m_dlg.SetRunItemName(nIndex, str);
    }
    void RefreshFileList() override { m_dlg.RefreshFileList(); }
    CMoxtaneDlg& m_dlg;
    std::string m_strExclamation;
};

// Looks one level deep, at the actions directly in a menu of a menu bar; submenus are not entered.
// Returns null when no action has the name.
QAction* FindAction(QWidget* pWindow, const QString& strName)
{
    for (QMenuBar* pBar : pWindow->findChildren<QMenuBar*>())
        for (QAction* pMenu : pBar->actions())
            if (pMenu->menu())
                for (QAction* pAction : pMenu->menu()->actions())
                    if (pAction->objectName() == strName)
                        return pAction;
    return nullptr;
}

QString NewName(const CMoxtaneDlg& dlg, int nRow)
{
    return QString::fromStdString(dlg.List()->GetItemNewName(nRow));
}
} // namespace

class CTagsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_pConfig = std::make_unique<CTempDir>();
        // Set before the first dialog exists, so that settings stored under XDG_CONFIG_HOME land
        // in a temporary folder and not among the user's own. That folder serves all tests, unlike
        // the one with the files.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_pConfig->Path()));
        QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
        QCoreApplication::setApplicationName(QStringLiteral("MoxtaneTagsTest"));
    }

    void init()
    {
        m_pFolder = std::make_unique<CTempDir>();
        for (const char* psz : {"a.txt", "b.txt"})
            WriteFile(*m_pFolder / psz, psz); // CRC-32 of "a.txt" is c1ebf7ba, of "b.txt" 864b8d6a
        m_pDlg = std::make_unique<CMoxtaneDlg>();
        // Hands over the folder to list before the window is shown.
        m_pDlg->SetCommandLine(QString::fromStdString(m_pFolder->Path()));
        auto pHost = std::make_unique<CRecordingHost>(*m_pDlg);
        // The plain pointer must be taken before the move, which leaves pHost empty.
        m_pHost = pHost.get();
        m_pDlg->SetRenameHost(std::move(pHost));
        // The scan's last notice sets the status bar: the tests start after it.
        QSignalSpy spyScanned(m_pDlg->List(), &CShellListCtrl::ScanFinished);
        // The spy has to be connected by now, or a scan ending early could go unnoticed and the
        // wait below would time out.
        m_pDlg->show();
        QTRY_VERIFY(spyScanned.count() > 0);
        QCOMPARE(m_pDlg->List()->GetItemCount(), 2);
    }

    void cleanup()
    {
        // The window goes before the folder it lists, and takes the host with it, so m_pHost is
        // not usable until the next init.
        m_pDlg.reset();
        m_pFolder.reset();
    }

    // Opening the Options menu runs its state rules; the switch stays a switch there.
    void tagSwitchWorksAfterTheMenuWasOpened()
    {
        QAction* pSwitch = FindAction(m_pDlg.get(), QStringLiteral("TagTokens"));
        QVERIFY(pSwitch);
        // The menu is found by its object name, which includes the ampersand.
        QMenu* pOptions = m_pDlg->findChild<QMenu*>(QStringLiteral("&Options"));
        QVERIFY(pOptions && pOptions->actions().contains(pSwitch));
        // Emitted by hand: the rules tied to opening the menu run without a popup that would wait
        // for input.
        emit pOptions->aboutToShow();
        QVERIFY(pSwitch->isCheckable());
        pSwitch->trigger();
        QVERIFY(m_pDlg->Criteria().m_bTags);
        // A second opening with the switch on: the rules must leave its check mark alone.
        emit pOptions->aboutToShow();
        QVERIFY(pSwitch->isChecked());
        pSwitch->trigger();
        QVERIFY(!m_pDlg->Criteria().m_bTags);
    }

    // The switch in the Options menu, the rows named without values while they are read,
    // Rename refused until then, and the names with them afterwards.
    void renameWaitsForTheTagsTheNamesUse()
    {
        QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
        QAction* pSwitch = FindAction(m_pDlg.get(), QStringLiteral("TagTokens"));
        QVERIFY(pSwitch && pSwitch->isCheckable());
        QVERIFY(!pPrefix->toolTip().contains(QStringLiteral("Tag tokens")));
        pSwitch->trigger();
        QVERIFY(m_pDlg->Criteria().m_bTags);
        QVERIFY(pPrefix->toolTip().contains(QStringLiteral("<Name|fallback>")));

        // Paused before anything asks for a tag, so the count stays at 0 of 2 and the names stay
        // without values for as long as the checks need.
        m_pDlg->TagReading()->SetPaused(true);
        pPrefix->setFocus();
        // Takes the first four characters of the checksum, or "none" while there is no value:
        // a.txt becomes none-a.txt first and c1eb-a.txt once c1ebf7ba is known.
        QTest::keyClicks(pPrefix, QStringLiteral("<CRC32:4|none>-"));
        SelectRows(*m_pDlg->List(), {0, 1});
        QTRY_COMPARE(NewName(*m_pDlg, 1), QStringLiteral("none-b.txt"));
        QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Reading tags: 0 of 2"));
        // Used again after the reading, so the rows must stay in place until then; it is not
        // touched after the rename.
        const QModelIndex cell = m_pDlg->List()->Model()->index(0, COL_NEWNAME);
        QVERIFY(
            cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Missing tags: CRC32")));

        // Must be refused: the reason reaches the host as an exclamation, and the file keeps its
        // name.
        m_pDlg->Controls().Button(IDC_RENAME)->click();
        QVERIFY(m_pHost->m_strExclamation.find("still being read") != std::string::npos);
        QVERIFY(PathExists(*m_pFolder / "a.txt"));

        m_pDlg->TagReading()->SetPaused(false);
        QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("c1eb-a.txt"));
        // Compared without waiting, so both rows must have received their new names together.
        QCOMPARE(NewName(*m_pDlg, 1), QStringLiteral("864b-b.txt"));
        QVERIFY(!cell.data(Qt::ToolTipRole).isValid());
        // Drops the refusal recorded above, so that the check after the click speaks for the
        // second run.
        m_pHost->m_strExclamation.clear();
        m_pDlg->Controls().Button(IDC_RENAME)->click();
        QCOMPARE(m_pHost->m_strExclamation, std::string());
        QVERIFY(PathExists(*m_pFolder / "c1eb-a.txt"));
        QVERIFY(PathExists(*m_pFolder / "864b-b.txt"));
    }

    // Names typed in Edit New Names are the ones the run uses, tokens on or off: Rename
    // names the rows again only when the last names lacked values.
    void typedNamesStayWithTokensOn()
    {
        // Tokens are on and the prefix uses one, so naming the rows again would show on disk as
        // c1eb-a.txt in place of the typed name.
        FindAction(m_pDlg.get(), QStringLiteral("TagTokens"))->trigger();
        QLineEdit* pPrefix = m_pDlg->Controls().Edit(IDC_ADD_PREFIX);
        pPrefix->setFocus();
        QTest::keyClicks(pPrefix, QStringLiteral("<CRC32:4|none>-"));
        SelectRows(*m_pDlg->List(), {0, 1});
        // Waits until the values are in: the typed names are to meet rows that lack nothing.
        QTRY_COMPARE(NewName(*m_pDlg, 1), QStringLiteral("864b-b.txt"));
        m_pDlg->RenameWithNames({"typed-a.txt", "typed-b.txt"});
        QVERIFY(PathExists(*m_pFolder / "typed-a.txt"));
        QVERIFY(PathExists(*m_pFolder / "typed-b.txt"));
    }

    // The dialog lists the first selected entry's values; a click puts the token into the
    // text box that last had the focus.
    void tagsDialogInsertsTheClickedToken()
    {
        // Row 1 is b.txt, hence the checksum 864b8d6a below.
        SelectRows(*m_pDlg->List(), {1});
        QLineEdit* pSuffix = m_pDlg->Controls().Edit(IDC_ADD_SUFFIX);
        pSuffix->setFocus();
        // The token goes to the last focused text box, so the focus must have arrived before the
        // dialog opens.
        QTRY_VERIFY(pSuffix->hasFocus());
        FindAction(m_pDlg.get(), QStringLiteral("ShowTags"))->trigger();
        CTagsDlg* pTags = m_pDlg->TagsDialog();
        QVERIFY(pTags && pTags->isVisible());
        QTableWidget* pTable = pTags->Table();
        // The row is searched for by its token because its place depends on which tags have
        // values; -1 means it was not found.
        int nCrc = -1;
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            if (pTable->item(nRow, 0)->text() == QStringLiteral("<CRC32>"))
                nCrc = nRow;
        QVERIFY(nCrc >= 0);
        QCOMPARE(pTable->item(nCrc, 1)->text(), QStringLiteral("864b8d6a"));
        QVERIFY(pTable->item(0, 1)->text().size() > 0); // values come first
        // Stands in for a mouse click on the token's cell.
        emit pTable->cellClicked(nCrc, 0);
        QCOMPARE(pSuffix->text(), QStringLiteral("<CRC32>"));
        QVERIFY(m_pDlg->Criteria().m_bTags); // the click switched tokens on
        // The suffix goes between name and extension: "b", then "864b8d6a", then ".txt".
        QTRY_COMPARE(NewName(*m_pDlg, 1), QStringLiteral("b864b8d6a.txt"));
    }

    // Reads run on the process's pool: requests start no thread, and each file is read
    // once.
    void readingStartsNoThread()
    {
        CTagReading reading;
        CRenameCriteria criteria;
        criteria.m_bTags = 1;
        criteria.m_strPrefix = "<CRC32>";
        const std::vector<std::string> vecPaths = {*m_pFolder / "a.txt", *m_pFolder / "b.txt"};
        QSignalSpy spyFinished(&reading, &CTagReading::Finished);
        // Linux keeps one entry in this directory for each thread of the process, so counting the
        // entries counts the threads.
        const auto threads = []
        {
            return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                 std::filesystem::directory_iterator());
        };
        const auto nBefore = threads();
        // Held back so that both requests are waiting before a file is opened; the second asks for
        // another tag of the same files.
        reading.SetPaused(true);
        reading.Request(criteria, vecPaths);
        criteria.m_strPrefix = "<MD5>";
        reading.Request(criteria, vecPaths);
        reading.SetPaused(false);
        // Two requests, yet one notice: it comes when nothing is left to read.
        QTRY_COMPARE(spyFinished.count(), 1);
        QCOMPARE(threads(), nBefore);
        QVERIFY(!reading.IsReading());
        QVERIFY(reading.Cache().Has(vecPaths[1], kTagHash, {}));
        // Two files, one read each. Had each request read for itself, this would be 4.
        QCOMPARE(reading.Cache().Reads(), size_t(2));
    }

private:
    std::unique_ptr<CTempDir> m_pConfig;
    std::unique_ptr<CTempDir> m_pFolder;
    std::unique_ptr<CMoxtaneDlg> m_pDlg;
    // Not owned: it points into m_pDlg and is good from init to cleanup.
    CRecordingHost* m_pHost = nullptr;
};

QTEST_MAIN(CTagsWindowTest)
#include "test_tagswindow.moc"
