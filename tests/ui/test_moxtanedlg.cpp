#include "common/tempdir.h"
#include "filelist/test_tree.h"
#include "tests/common/files.h"
#include "tests/ui/listtest.h"
#include "ui/contexthelp.h"
#include "ui/dlgcontrols.h"
#include "ui/dlgtemplate.h"
#include "ui/editnamesdlg.h"
#include "ui/filelistmodel.h"
#include "ui/linenumberedit.h"
#include "ui/moxtanedlg.h"
#include "ui/previewrefresh.h"
#include "ui/shelllistctrl.h"
#include "ui/splitterbar.h"
#include "ui/statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <sys/stat.h>

#include <memory>

namespace
{
// Answers every prompt with OK or Yes and records what it was asked.
class CScriptedHost : public IRenameHost
{
public:
    explicit CScriptedHost(CMoxtaneDlg& dlg) : m_dlg(dlg) {}
    CDialogAnswer ShowRenameWarning(const std::string& str) override
    {
        m_strWarning = str;
        return {true, true};
    }
    CDialogAnswer ShowRenameComplete(const std::string& str) override
    {
        m_strSummary = str;
        return {true, true};
    }
    bool AskIgnoreError(const std::string&) override { return true; }
    bool AskReverse(const std::string&) override { return false; }
    void ShowExclamation(const std::string& str) override { m_strExclamation = str; }
    void SetStatusMessage(const std::string& str) override
    {
        m_dlg.SetStatusMessage(QString::fromStdString(str));
    }
    void SetItemName(int nIndex, const std::string& str) override
    {
        m_dlg.SetRunItemName(nIndex, str);
    }
    void RefreshFileList() override { m_dlg.RefreshFileList(); }

    CMoxtaneDlg& m_dlg;
    std::string m_strWarning, m_strSummary, m_strExclamation;
};

// Replaces an edit's text as the user would: select everything, then type.
void TypeInto(QLineEdit* pEdit, const QString& strText)
{
    pEdit->setFocus();
    pEdit->selectAll();
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(pEdit, strText);
}

QString NewName(const CMoxtaneDlg& dlg, int nRow)
{
    return QString::fromStdString(dlg.List()->GetItemNewName(nRow));
}
} // namespace

class CMoxtaneDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlOfTheTemplateIsBuilt();
    void tabOrderFollowsTheTemplate();
    void upDownsStepTheirBuddyInsideTheRange();
    void digitsOnlyEditsRefuseOtherKeys();
    void fromToRule_data();
    void fromToRule();
    void couplings_data();
    void couplings();
    void aBurstOfChangesCostsOneRefresh();
    void regexMessageAppearsAndClears();
    void numberingFollowsTheSelection();
    void numberingFollowsAHeaderSort();
    void selectAllWhileListingCoversLaterRows();
    void panelColouring();
    void statusPanes();
    void scanProgressNamesEachFolder();
    void resetRestoresTheControls();
    void resizingMovesPanelsAndGrowsTheList();
    void splitterMoveSurvivesAResize();
    void escapeAndEnterLeaveTheWindowOpen();
    void contextHelpShowsTheFocusedControlsText();
    void contextHelpGoesWithTheNextKeyClickOrFocusLoss_data();
    void contextHelpGoesWithTheNextKeyClickOrFocusLoss();
    void renameButtonRenamesTheSelectedEntries();
    void twoRowsOntoOneTargetAreInvalidAndRefused_data();
    void twoRowsOntoOneTargetAreInvalidAndRefused();
    void anExistingTargetKeepsTheColourWithATooltip();
    void unreadableSubFoldersAreCounted();
    void editNewNamesMarksTheLines_data();
    void editNewNamesMarksTheLines();
    void editNewNamesRunsAsRenameAndUndoRestores();
    void pickedEntriesAreListedAloneAndSelected();

private:
    void WaitForScan();

    std::unique_ptr<CTempDir> m_pConfig;
    std::unique_ptr<CTempDir> m_pFolder;
    std::unique_ptr<CMoxtaneDlg> m_pDlg;
};

void CMoxtaneDlgTest::initTestCase()
{
    m_pConfig = std::make_unique<CTempDir>();
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_pConfig->Path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("MoxtaneTest"));
}

void CMoxtaneDlgTest::init()
{
    m_pFolder = std::make_unique<CTempDir>();
    for (const char* psz : {"a.txt", "b.txt", "c.txt"})
        WriteFile(*m_pFolder / psz, "x");
    m_pDlg = std::make_unique<CMoxtaneDlg>();
    m_pDlg->SetCommandLine(QString::fromStdString(m_pFolder->Path()));
    m_pDlg->show();
    WaitForScan();
}

void CMoxtaneDlgTest::cleanup()
{
    m_pDlg.reset();
    m_pFolder.reset();
}

void CMoxtaneDlgTest::WaitForScan()
{
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()));
    QTRY_COMPARE(m_pDlg->List()->GetItemCount(), 3);
}

void CMoxtaneDlgTest::everyControlOfTheTemplateIsBuilt()
{
    for (const CControlDef& def : DialogTemplate102())
    {
        QWidget* pWidget = m_pDlg->Controls().Control(def.m_nId);
        QVERIFY2(pWidget, qPrintable(QString::number(def.m_nId)));
        QCOMPARE(pWidget->objectName(), QString::number(def.m_nId));
        if (def.m_nKind == EControlKind::GroupBox)
            QVERIFY(pWidget->font().bold());
    }
    QCOMPARE(m_pDlg->windowTitle(), QStringLiteral("<Moxtane>"));
    QCOMPARE(m_pDlg->Controls().Combo(1125)->count(), 35);
    QCOMPARE(m_pDlg->Controls().Combo(1125)->itemText(8), QStringLiteral("Base 10 (Decimal)"));
    QCOMPARE(m_pDlg->Controls().Combo(1068)->itemText(9), QStringLiteral("Custom"));
    QCOMPARE(m_pDlg->Controls().Button(1060)->text(), QStringLiteral("&Rename"));
    // The first start shows the record's start values.
    QCOMPARE(m_pDlg->Controls().Edit(1047)->text(), QStringLiteral("1"));
    QCOMPARE(m_pDlg->Controls().Edit(1052)->text(), QStringLiteral("*"));
    QVERIFY(m_pDlg->Controls().Check(1054)->isChecked());
    QCOMPARE(m_pDlg->Controls().Combo(1125)->currentIndex(), 8);
}

void CMoxtaneDlgTest::tabOrderFollowsTheTemplate()
{
    // Labels, group boxes, up-downs and the "R" buttons are not tab stops.
    const QList<int> listExpected = {1010, 1011, 1061, 1015, 1019, 1029, 1030,
                                     1031, 1023, 1035, 1036, 1073, 1072, 1064,
                                     1097, 1034, 1082, 1083, 1086, 1039, 1077};
    QWidget* pWidget = m_pDlg->Controls().Control(1010);
    QList<int> listActual;
    while (listActual.size() < listExpected.size())
    {
        listActual << pWidget->objectName().toInt();
        do
            pWidget = pWidget->nextInFocusChain();
        while (!(pWidget->focusPolicy() & Qt::TabFocus) || pWidget->objectName().toInt() == 0);
    }
    QCOMPARE(listActual, listExpected);
    QCOMPARE(m_pDlg->Controls().Button(1112)->focusPolicy(), Qt::NoFocus);
}

void CMoxtaneDlgTest::upDownsStepTheirBuddyInsideTheRange()
{
    CUpDownCtrl* pIncr = m_pDlg->Controls().UpDown(1095);
    QCOMPARE(pIncr->Buddy(), m_pDlg->Controls().Edit(1048));
    QCOMPARE(pIncr->Minimum(), -999);
    QCOMPARE(pIncr->Maximum(), 999);
    pIncr->Step(-1);
    pIncr->Step(-1);
    QCOMPARE(m_pDlg->Controls().Edit(1048)->text(), QStringLiteral("-1"));

    QLineEdit* pStart = m_pDlg->Controls().Edit(1047);
    pStart->setText(QStringLiteral("1000"));
    m_pDlg->Controls().UpDown(1094)->Step(1);
    QCOMPARE(pStart->text(), QStringLiteral("1000"));
    QTest::keyClick(pStart, Qt::Key_Down);
    QCOMPARE(pStart->text(), QStringLiteral("999"));
    QCOMPARE(m_pDlg->Controls().UpDown(1111)->Minimum(), -72);
}

void CMoxtaneDlgTest::digitsOnlyEditsRefuseOtherKeys()
{
    QLineEdit* pPad = m_pDlg->Controls().Edit(1049);
    pPad->setFocus();
    QTest::keyClicks(pPad, QStringLiteral("1a-2 b3"));
    QCOMPARE(pPad->text(), QStringLiteral("123"));
    QTest::keyClick(pPad, Qt::Key_Backspace);
    QCOMPARE(pPad->text(), QStringLiteral("12"));
}

void CMoxtaneDlgTest::fromToRule_data()
{
    QTest::addColumn<QString>("strFrom");
    QTest::addColumn<QString>("strTo");
    QTest::addColumn<bool>("bTypeFrom");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strExpectFrom");
    QTest::addColumn<QString>("strExpectTo");
    QTest::newRow("from/passes-to") << "0"
                                    << "0" << true << "5"
                                    << "5"
                                    << "5";
    QTest::newRow("to/below-from") << "5"
                                   << "5" << false << "3"
                                   << "3"
                                   << "3";
    QTest::newRow("from/below-to-stays") << "2"
                                         << "9" << true << "4"
                                         << "4"
                                         << "9";
    QTest::newRow("to/above-from-stays") << "2"
                                         << "4" << false << "7"
                                         << "2"
                                         << "7";
    QTest::newRow("from/emptied") << "3"
                                  << "6" << true << ""
                                  << ""
                                  << "6";
}

void CMoxtaneDlgTest::fromToRule()
{
    QFETCH(QString, strFrom);
    QFETCH(QString, strTo);
    QFETCH(bool, bTypeFrom);
    QFETCH(QString, strTyped);
    QLineEdit* pFrom = m_pDlg->Controls().Edit(1073);
    QLineEdit* pTo = m_pDlg->Controls().Edit(1072);
    pFrom->setText(strFrom);
    pTo->setText(strTo);
    TypeInto(bTypeFrom ? pFrom : pTo, strTyped);
    QTEST(pFrom->text(), "strExpectFrom");
    QTEST(pTo->text(), "strExpectTo");
}

void CMoxtaneDlgTest::couplings_data()
{
    QTest::addColumn<int>("nEdit");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<int>("nList");
    QTest::addColumn<int>("nStartIndex");
    QTest::addColumn<int>("nExpectIndex");
    QTest::newRow("filename/fixed") << 1019 << "x" << 1015 << 0 << 2;
    QTest::newRow("filename/fixed-from-remove") << 1019 << "x" << 1015 << 1 << 2;
    QTest::newRow("date/custom") << 1105 << "%Y" << 1068 << 0 << 9;
    QTest::newRow("numbering/insert") << 1102 << "3" << 1041 << 2 << 4;
    QTest::newRow("extension/fixed-below-4") << 1020 << "txt" << 1081 << 3 << 4;
    QTest::newRow("extension/fixed-from-none") << 1020 << "txt" << 1081 << -1 << 4;
    QTest::newRow("extension/extra-kept") << 1020 << "txt" << 1081 << 5 << 5;
}

void CMoxtaneDlgTest::couplings()
{
    QFETCH(int, nEdit);
    QFETCH(QString, strTyped);
    QFETCH(int, nList);
    QFETCH(int, nStartIndex);
    QComboBox* pList = m_pDlg->Controls().Combo(nList);
    pList->setCurrentIndex(nStartIndex);
    TypeInto(m_pDlg->Controls().Edit(nEdit), strTyped);
    QTEST(pList->currentIndex(), "nExpectIndex");

    // Text set by the program (a reset, a favourite) leaves the list alone.
    pList->setCurrentIndex(nStartIndex);
    m_pDlg->Controls().Edit(nEdit)->setText(QStringLiteral("1"));
    QCOMPARE(pList->currentIndex(), nStartIndex);
}

void CMoxtaneDlgTest::aBurstOfChangesCostsOneRefresh()
{
    SelectRows(*m_pDlg->List(), {0, 1, 2});
    QTRY_VERIFY(!NewName(*m_pDlg, 0).isEmpty());
    QApplication::processEvents();

    int nBefore = m_pDlg->RefreshCount();
    // The keys arrive faster than the event loop runs: one refresh serves them all.
    QTest::keyClicks(m_pDlg->Controls().Edit(1039), QStringLiteral("Holiday-"));
    QCOMPARE(m_pDlg->RefreshCount(), nBefore);
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("Holiday-a.txt"));
    QCOMPARE(m_pDlg->RefreshCount(), nBefore + 1);

    // Reset marks every panel: still one refresh.
    nBefore = m_pDlg->RefreshCount();
    m_pDlg->Controls().Button(1059)->click();
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
    QApplication::processEvents();
    QCOMPARE(m_pDlg->RefreshCount(), nBefore + 1);
}

void CMoxtaneDlgTest::regexMessageAppearsAndClears()
{
    QLineEdit* pMatch = m_pDlg->Controls().Edit(1010);
    TypeInto(pMatch, QStringLiteral("("));
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Regular Expression is invalid"));
    QTest::keyClick(pMatch, Qt::Key_Backspace);
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage), QString());

    // A pattern that gives up on a name keeps it, marks it invalid and says why.
    CShellListCtrl& list = *m_pDlg->List();
    list.Model()->SetItemName(0, std::string(40, 'a') + "!");
    SelectRows(list, {0});
    TypeInto(m_pDlg->Controls().Edit(1011), QStringLiteral("x"));
    TypeInto(pMatch, QStringLiteral("(a+)+$"));
    QTRY_VERIFY(m_pDlg->StatusBar()
                    ->PaneText(CMoxtaneStatusBar::PaneMessage)
                    .startsWith(QStringLiteral("The regular expression took too long on 1 name")));
    QVERIFY(list.Model()->Item(0).m_bInvalid);
    QCOMPARE(NewName(*m_pDlg, 0), QString(40, QLatin1Char('a')) + QLatin1Char('!'));
}

void CMoxtaneDlgTest::numberingFollowsTheSelection()
{
    m_pDlg->Controls().Combo(1041)->setCurrentIndex(2); // Suffix
    TypeInto(m_pDlg->Controls().Edit(1050), QStringLiteral("_"));
    CShellListCtrl& list = *m_pDlg->List();
    SelectRows(list, {0, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c_2.txt"));
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a_1.txt"));
    QCOMPARE(NewName(*m_pDlg, 1), QStringLiteral("b.txt"));

    list.selectionModel()->select(list.Model()->index(0, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The deselected row shows its own name at once; the refresh renumbers the rest.
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c_1.txt"));
}

void CMoxtaneDlgTest::numberingFollowsAHeaderSort()
{
    m_pDlg->Controls().Combo(1041)->setCurrentIndex(2); // Suffix
    CShellListCtrl& list = *m_pDlg->List();
    SelectRows(list, {0, 1, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("a1.txt"));
    // The name column is sorted already: a click reverses it.
    QHeaderView* pHeader = list.header();
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, {},
                      QPoint(pHeader->sectionViewportPosition(0) + 10, pHeader->height() / 2));
    QCOMPARE(Names(list), QStringList({"c.txt", "b.txt", "a.txt"}));
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("c1.txt"));
    QCOMPARE(NewName(*m_pDlg, 2), QStringLiteral("a3.txt"));
}

void CMoxtaneDlgTest::selectAllWhileListingCoversLaterRows()
{
    const int nFiles = 700; // several batches of rows
    for (int i = 0; i < nFiles; ++i)
        WriteFile(*m_pFolder / QStringLiteral("f%1.txt").arg(i, 3, 10, QChar('0')).toStdString(),
                  "");
    m_pDlg->Controls().Edit(1039)->setText(QStringLiteral("p-"));
    CShellListCtrl& list = *m_pDlg->List();
    QSignalSpy spyFinished(&list, &CShellListCtrl::ScanFinished);
    // The rows come through the event loop: none is there when Select All runs.
    m_pDlg->RefreshFileList();
    m_pDlg->OnSelectAll();
    QTRY_COMPARE(spyFinished.count(), 1);
    QCOMPARE(list.GetItemCount(), 3 + nFiles);
    QCOMPARE(list.GetSelectedCount(), 3 + nFiles);
    QTRY_COMPARE(NewName(*m_pDlg, 3 + nFiles - 1), QStringLiteral("p-f699.txt"));

    // Deselect All ends it: the next rows come unselected.
    m_pDlg->RefreshFileList();
    m_pDlg->OnSelectAll();
    m_pDlg->OnDeselectAll();
    QTRY_COMPARE(spyFinished.count(), 2);
    QCOMPARE(list.GetItemCount(), 3 + nFiles);
    QCOMPARE(list.GetSelectedCount(), 0);
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("a.txt"));
}

void CMoxtaneDlgTest::panelColouring()
{
    CPanelGroupBox* pAdditions = m_pDlg->Controls().Group(1025);
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(1039);
    auto fnCornerColour = [pAdditions]
    {
        const QImage image = pAdditions->grab().toImage();
        return QColor(image.pixel(image.width() - 2, 1)); // above the frame, beside the caption
    };
    const QColor crDefault = fnCornerColour();

    TypeInto(pPrefix, QStringLiteral("x"));
    QTRY_VERIFY(pAdditions->IsHighlighted());
    QCOMPARE(fnCornerColour(), m_pDlg->m_crActiveBack);
    QVERIFY(!m_pDlg->Controls().Group(1008)->IsHighlighted());

    TypeInto(pPrefix, QString());
    QTRY_VERIFY(!pAdditions->IsHighlighted());
    QCOMPARE(fnCornerColour(), crDefault);

    // Panel (11) never, and nothing while the option is off.
    TypeInto(m_pDlg->Controls().Edit(1052), QStringLiteral("*.txt"));
    WaitForScan();
    m_pDlg->m_bHighlightActive = false;
    const int nBefore = m_pDlg->RefreshCount();
    TypeInto(pPrefix, QStringLiteral("y"));
    QTRY_VERIFY(m_pDlg->RefreshCount() > nBefore);
    QVERIFY(!pAdditions->IsHighlighted());
    QVERIFY(!m_pDlg->Controls().Group(1051)->IsHighlighted());
}

void CMoxtaneDlgTest::statusPanes()
{
    CMoxtaneStatusBar* pBar = m_pDlg->StatusBar();
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (0 Selected)"));
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneFavourite), QStringLiteral("Favourite"));
    QVERIFY(!m_pDlg->Controls().Button(1060)->isEnabled());

    SelectRows(*m_pDlg->List(), {0, 2});
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (2 Selected)"));
    QVERIFY(m_pDlg->Controls().Button(1060)->isEnabled());

    // Ctrl+A selects every row even from inside an edit box.
    QTest::keyClick(m_pDlg->Controls().Edit(1039), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (3 Selected)"));
    QTest::keyClick(m_pDlg->Controls().Edit(1039), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pBar->PaneText(CMoxtaneStatusBar::PaneStatistics),
             QStringLiteral("3 Objects (0 Selected)"));
    QVERIFY(!m_pDlg->Controls().Button(1060)->isEnabled());

    QCOMPARE(pBar->geometry().bottom(), m_pDlg->Client()->height() - 1);
    QCOMPARE(pBar->findChildren<QLabel*>().at(0)->width(), 180);
    // A large count widens the pane instead of cutting its text.
    const QString strLong = CMoxtaneStatusBar::SelectionText(100000, 100000);
    pBar->SetPaneText(CMoxtaneStatusBar::PaneStatistics, strLong);
    const QLabel* pStatistics = pBar->findChildren<QLabel*>().at(0);
    QVERIFY(pStatistics->contentsRect().width() >=
            pStatistics->fontMetrics().horizontalAdvance(strLong));

    // F5 lists the folder again, also from an edit box.
    WriteFile(*m_pFolder / "d.txt", "x");
    QTest::keyClick(m_pDlg->Controls().Edit(1039), Qt::Key_F5);
    QTRY_COMPARE(m_pDlg->List()->GetItemCount(), 4);
}

void CMoxtaneDlgTest::scanProgressNamesEachFolder()
{
    ::mkdir((*m_pFolder / "sub").c_str(), 0755);
    WriteFile(*m_pFolder / "sub/d.txt", "x");
    QStringList listMessages;
    // Connected after the window's own handler: sees the message it wrote.
    connect(m_pDlg->List(), &CShellListCtrl::ScanFolderNotice, this,
            [&] { listMessages << m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage); });
    const QString strRoot = QString::fromStdString(m_pFolder->Path());
    m_pDlg->Controls().Check(1056)->click(); // Recursive rescans
    // Before the scan's thread has said anything, the empty list already explains itself.
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QStringLiteral("Scanning Folder %1... 0 found").arg(strRoot));
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + strRoot);
    QCOMPARE(listMessages.size(), 2);
    QCOMPARE(listMessages.at(0), QStringLiteral("Scanning Folder %1... 0 found").arg(strRoot));
    QVERIFY2(
        listMessages.at(1).startsWith(QStringLiteral("Scanning Folder %1/sub... ").arg(strRoot)),
        qPrintable(listMessages.at(1)));
    QCOMPARE(m_pDlg->List()->GetItemCount(), 5); // a, b, c, sub and sub/d
}

void CMoxtaneDlgTest::resetRestoresTheControls()
{
    const auto& controls = m_pDlg->Controls();
    TypeInto(controls.Edit(1019), QStringLiteral("fixed"));
    TypeInto(controls.Edit(1047), QStringLiteral("7"));
    controls.Combo(1125)->setCurrentIndex(14);
    TypeInto(controls.Edit(1091), QStringLiteral("-"));
    controls.Combo(1087)->setCurrentIndex(1);

    controls.Button(1113)->click(); // panel (2) only
    QCOMPARE(controls.Combo(1015)->currentIndex(), 0);
    QCOMPARE(controls.Edit(1019)->text(), QString());
    QCOMPARE(controls.Edit(1047)->text(), QStringLiteral("7"));

    controls.Button(1059)->click();
    QCOMPARE(controls.Edit(1047)->text(), QStringLiteral("1"));
    QCOMPARE(controls.Combo(1125)->currentIndex(), 8);
    QCOMPARE(controls.Combo(1087)->currentIndex(), 0);
    QCOMPARE(controls.Edit(1091)->text(), QStringLiteral("-")); // panel (8) keeps its separator
}

void CMoxtaneDlgTest::resizingMovesPanelsAndGrowsTheList()
{
    const auto& controls = m_pDlg->Controls();
    const QSize sizeStart = m_pDlg->size();
    QCOMPARE(m_pDlg->minimumSize(), sizeStart);

    const QRect rcPanel = controls.Control(1026)->geometry();
    const QRect rcRename = controls.Control(1060)->geometry();
    const QRect rcTree = controls.Control(1000)->geometry();
    const QRect rcList = controls.Control(1001)->geometry();
    m_pDlg->resize(sizeStart + QSize(120, 90));
    QTRY_COMPARE(m_pDlg->Client()->size(), m_pDlg->Client()->minimumSize() + QSize(120, 90));

    QCOMPARE(controls.Control(1026)->geometry(), rcPanel.translated(0, 90));
    QCOMPARE(controls.Control(1060)->geometry(), rcRename.translated(0, 90));
    QCOMPARE(controls.Control(1000)->geometry(), rcTree.adjusted(0, 0, 0, 90));
    QCOMPARE(controls.Control(1001)->geometry(), rcList.adjusted(0, 0, 120, 90));
    QCOMPARE(m_pDlg->StatusBar()->geometry().bottom(), m_pDlg->Client()->height() - 1);
}

void CMoxtaneDlgTest::splitterMoveSurvivesAResize()
{
    QWidget* pTree = m_pDlg->Controls().Control(1000);
    QWidget* pList = m_pDlg->Controls().Control(1001);
    const int nTreeWidth = pTree->width();
    const int nListRight = pList->geometry().right();
    m_pDlg->Splitter()->SetSplitterLeft(m_pDlg->Splitter()->x() + 60);
    QCOMPARE(pTree->width(), nTreeWidth + 60);

    m_pDlg->resize(m_pDlg->size() + QSize(80, 40));
    QTRY_COMPARE(pList->geometry().right(), nListRight + 80);
    QCOMPARE(pTree->width(), nTreeWidth + 60);
    QCOMPARE(pList->geometry().left(), m_pDlg->Splitter()->geometry().right() + 2);
}

void CMoxtaneDlgTest::escapeAndEnterLeaveTheWindowOpen()
{
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(1039);
    pPrefix->setFocus();
    QTest::keyClick(pPrefix, Qt::Key_Return);
    QTest::keyClick(pPrefix, Qt::Key_Escape);
    QTest::keyClick(m_pDlg->List(), Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(m_pDlg->isVisible());
    QCOMPARE(m_pDlg->result(), 0);
}

void CMoxtaneDlgTest::contextHelpShowsTheFocusedControlsText()
{
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(1039);
    QCOMPARE(pPrefix->toolTip(), QStringLiteral("Text to prepend to the filename"));
    QVERIFY(m_pDlg->Controls().Button(1112)->toolTip().isEmpty());

    QApplication::setActiveWindow(m_pDlg.get());
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    QTest::keyClick(pPrefix, Qt::Key_F1, Qt::ShiftModifier);
    auto* pPopup = m_pDlg->findChild<QLabel*>(QStringLiteral("ContextHelp"));
    QVERIFY(pPopup);
    QCOMPARE(pPopup->text(), QStringLiteral("Text to prepend to the filename"));
    QCOMPARE(pPopup->palette().color(QPalette::Window), QColor(255, 255, 208));
    QCOMPARE(pPrefix->text(), QString()); // the key went to the help, not into the edit
    pPopup->close();
}

void CMoxtaneDlgTest::contextHelpGoesWithTheNextKeyClickOrFocusLoss_data()
{
    QTest::addColumn<QString>("strHow");
    QTest::addColumn<QString>("strTyped"); // what the edit holds after the closing event
    QTest::newRow("escape") << "escape"
                            << "";
    QTest::newRow("another-key-goes-on") << "key"
                                         << "k";
    QTest::newRow("click-on-it") << "click-on"
                                 << "";
    QTest::newRow("click-elsewhere") << "click-elsewhere"
                                     << "";
    QTest::newRow("window-loses-focus") << "deactivate"
                                        << "";
}

void CMoxtaneDlgTest::contextHelpGoesWithTheNextKeyClickOrFocusLoss()
{
    QFETCH(QString, strHow);
    QFETCH(QString, strTyped);
    QLineEdit* pPrefix = m_pDlg->Controls().Edit(1039);
    QApplication::setActiveWindow(m_pDlg.get());
    QVERIFY(QTest::qWaitForWindowActive(m_pDlg.get()));
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    QWindow* pWindow = m_pDlg->windowHandle();
    QTest::keyClick(pWindow, Qt::Key_F1, Qt::ShiftModifier);
    QPointer<QLabel> pPopup = m_pDlg->findChild<QLabel*>(QStringLiteral("ContextHelp"));
    QVERIFY(pPopup);
    QVERIFY(pPopup->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr); // it holds neither keys nor pointer

    if (strHow == "escape")
        QTest::keyClick(pWindow, Qt::Key_Escape);
    else if (strHow == "key")
        QTest::keyClick(pWindow, Qt::Key_K);
    else if (strHow == "click-on")
        QTest::mouseClick(pPopup, Qt::LeftButton);
    else if (strHow == "click-elsewhere")
        QTest::mouseClick(m_pDlg->List()->viewport(), Qt::LeftButton);
    else
    {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(m_pDlg.get(), &deactivate);
    }
    QVERIFY(!pPopup || !pPopup->isVisible());
    QTRY_VERIFY(!pPopup);
    QCOMPARE(pPrefix->text(), strTyped);
    QVERIFY(m_pDlg->isVisible());

    // The window takes keys again.
    QApplication::setActiveWindow(m_pDlg.get());
    pPrefix->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), pPrefix);
    QTest::keyClick(pWindow, Qt::Key_Z);
    QCOMPARE(pPrefix->text(), strTyped + "z");
}

void CMoxtaneDlgTest::renameButtonRenamesTheSelectedEntries()
{
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));

    TypeInto(m_pDlg->Controls().Edit(1039), QStringLiteral("new-"));
    SelectRows(*m_pDlg->List(), {0, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("new-c.txt"));
    m_pDlg->Controls().Button(1060)->click();

    QVERIFY(PathExists(*m_pFolder / "new-a.txt"));
    QVERIFY(PathExists(*m_pFolder / "b.txt"));
    QVERIFY(PathExists(*m_pFolder / "new-c.txt"));
    QVERIFY(!PathExists(*m_pFolder / "a.txt"));
    QCOMPARE(pHost->m_strWarning, std::string("You are about to rename 2 files and/or folders!"));
    QVERIFY(!pHost->m_strSummary.empty());
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(2));
    // The rows carry their new names as their names now.
    QCOMPARE(m_pDlg->List()->GetItemName(0), std::string("new-a.txt"));
    QCOMPARE(m_pDlg->List()->GetItemName(1), std::string("b.txt"));
    QCOMPARE(m_pDlg->List()->GetItemName(2), std::string("new-c.txt"));
    // Nothing names them again afterwards: they keep their new names, in place and
    // selected, and the summary stays.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(NewName(*m_pDlg, 0), QStringLiteral("new-a.txt"));
    QCOMPARE(NewName(*m_pDlg, 2), QStringLiteral("new-c.txt"));
    QCOMPARE(m_pDlg->List()->GetSelectedRows(), (std::vector<int> {0, 2}));
    QCOMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
             QString::fromStdString(pHost->m_strSummary));

    // A name that may not be used stops the run before anything moves.
    TypeInto(m_pDlg->Controls().Edit(1039), QStringLiteral("a/"));
    QTRY_VERIFY(NewName(*m_pDlg, 0).startsWith(QStringLiteral("a/")));
    m_pDlg->Controls().Button(1060)->click();
    QVERIFY(!pHost->m_strExclamation.empty());
    QVERIFY(PathExists(*m_pFolder / "new-a.txt"));
}

void CMoxtaneDlgTest::twoRowsOntoOneTargetAreInvalidAndRefused_data()
{
    QTest::addColumn<int>("syncRows");
    QTest::newRow("in the refresh") << 100;
    QTest::newRow("on the status thread") << 0; // as for a large selection
}

void CMoxtaneDlgTest::twoRowsOntoOneTargetAreInvalidAndRefused()
{
    QFETCH(int, syncRows);
    m_pDlg->List()->StatusPass().SetSyncRows(static_cast<size_t>(syncRows));
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));
    const CFileListModel& model = *m_pDlg->List()->Model();
    auto colour = [&](int nRow)
    { return model.data(model.index(nRow, CFileListModel::ColNewName), Qt::ForegroundRole); };

    // A fixed name, its extension kept: a.txt and c.txt both become same.txt.
    TypeInto(m_pDlg->Controls().Edit(1019), QStringLiteral("same"));
    SelectRows(*m_pDlg->List(), {0, 2});
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("same.txt"));
    QTRY_COMPARE(colour(0), QVariant(m_pDlg->m_crNewNameInvalid));
    QCOMPARE(colour(2), QVariant(m_pDlg->m_crNewNameInvalid));
    QVERIFY(colour(1).isNull()); // not selected: keeps its name, uncoloured
    QVERIFY(!model.data(model.index(0, CFileListModel::ColNewName), Qt::ToolTipRole).isNull());
    QVERIFY(m_pDlg->List()->AnySelectedInvalid());

    m_pDlg->Controls().Button(1060)->click();
    QVERIFY(QString::fromStdString(pHost->m_strExclamation).contains(QStringLiteral("same.txt")));
    for (const char* psz : {"a.txt", "b.txt", "c.txt"})
        QVERIFY2(PathExists(*m_pFolder / psz), psz);
    QVERIFY(!PathExists(*m_pFolder / "same.txt"));
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(0));

    // With one of them deselected the other is a plain rename again.
    SelectRows(*m_pDlg->List(), {0});
    QTRY_COMPARE(NewName(*m_pDlg, 2), QStringLiteral("c.txt"));
    QTRY_COMPARE(colour(0), QVariant(m_pDlg->m_crNewNameOK));
    QVERIFY(colour(2).isNull());
    QVERIFY(!m_pDlg->List()->AnySelectedInvalid());
}

void CMoxtaneDlgTest::anExistingTargetKeepsTheColourWithATooltip()
{
    const CFileListModel& model = *m_pDlg->List()->Model();
    // a.txt onto b.txt, which is listed but not selected: no entry of the run.
    TypeInto(m_pDlg->Controls().Edit(1019), QStringLiteral("b"));
    SelectRows(*m_pDlg->List(), {0});
    QTRY_COMPARE(NewName(*m_pDlg, 0), QStringLiteral("b.txt"));
    const QModelIndex cell = model.index(0, CFileListModel::ColNewName);
    QCOMPARE(model.data(cell, Qt::ForegroundRole), QVariant(m_pDlg->m_crNewNameOK));
    QCOMPARE(model.data(cell, Qt::ToolTipRole).toString(),
             QStringLiteral("A file or folder with this name already exists; only a file there "
                            "is replaced, and only when Overwrite Target Files is on"));
    QVERIFY(!m_pDlg->List()->AnySelectedInvalid());

    // Selected too, b.txt keeps its name: both rows clash, the unchanged one marked too.
    SelectRows(*m_pDlg->List(), {0, 1});
    QTRY_COMPARE(model.data(cell, Qt::ForegroundRole), QVariant(m_pDlg->m_crNewNameInvalid));
    QCOMPARE(model.data(model.index(1, CFileListModel::ColNewName), Qt::ForegroundRole),
             QVariant(m_pDlg->m_crNewNameInvalid));
}

void CMoxtaneDlgTest::unreadableSubFoldersAreCounted()
{
    for (const char* psz : {"locked", "open"})
        std::filesystem::create_directory(*m_pFolder / psz);
    WriteFile(*m_pFolder / "locked/inside.txt", "x");
    WriteFile(*m_pFolder / "open/inside.txt", "x");
    chmod((*m_pFolder / "locked").c_str(), 0);
    {
        // Dropped before the scan's thread starts, which inherits it.
        CNoPermissionOverride noOverride;
        qobject_cast<QCheckBox*>(m_pDlg->Controls().Control(1056))->click();
        QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                     QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()) +
                         QStringLiteral(" - 1 folders could not be read"));
    }
    chmod((*m_pFolder / "locked").c_str(), 0700);
    // The readable sub-folder's entry is listed, the locked one's is not.
    QCOMPARE(m_pDlg->List()->GetItemCount(), 6);

    // A scan that reads everything clears the count.
    m_pDlg->RefreshFileList();
    QTRY_COMPARE(m_pDlg->StatusBar()->PaneText(CMoxtaneStatusBar::PaneMessage),
                 QStringLiteral("Folder: ") + QString::fromStdString(m_pFolder->Path()));
    QCOMPARE(m_pDlg->List()->GetItemCount(), 7);
}

QTEST_MAIN(CMoxtaneDlgTest)
#include "test_moxtanedlg.moc"

// Rows a.txt and b.txt are selected; c.txt is an entry outside the run.
void CMoxtaneDlgTest::editNewNamesMarksTheLines_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strMarks"); // one letter per line: - I(nvalid) D(uplicate) E(xists)
    QTest::addColumn<bool>("bAcceptable");
    QTest::addColumn<QString>("strStatus");
    QTest::newRow("unchanged") << "a.txt\nb.txt"
                               << "--" << true << "2 lines for 2 rows";
    QTest::newRow("renamed") << "x.txt\ny.txt\n"
                             << "--" << true << "2 lines for 2 rows";
    QTest::newRow("swap") << "b.txt\na.txt"
                          << "--" << true << "2 lines for 2 rows";
    QTest::newRow("slash") << "x/y\ny.txt"
                           << "I-" << false
                           << "2 lines for 2 rows; 1 marked, the first line 1: invalid name";
    QTest::newRow("empty-line") << "\ny.txt"
                                << "I-" << false
                                << "2 lines for 2 rows; 1 marked, the first line 1: invalid name";
    QTest::newRow("duplicate") << "x\nx"
                               << "DD" << false
                               << "2 lines for 2 rows; 2 marked, the first line 1: given twice";
    QTest::newRow("exists") << "x\nc.txt"
                            << "-E" << false
                            << "2 lines for 2 rows; 1 marked, the first line 2: taken by an "
                               "entry outside the run";
    QTest::newRow("too-few") << "x"
                             << "-" << false << "1 lines for 2 rows";
    QTest::newRow("too-many") << "x\ny\nz"
                              << "---" << false << "3 lines for 2 rows";
}

void CMoxtaneDlgTest::editNewNamesMarksTheLines()
{
    QFETCH(QString, strText);
    QFETCH(QString, strMarks);
    QFETCH(bool, bAcceptable);
    QFETCH(QString, strStatus);
    SelectRows(*m_pDlg->List(), {0, 1});
    CEditNamesDlg dlg(m_pDlg->MakeEditNamesInput(), m_pDlg.get());
    QCOMPARE(dlg.NewNamesEdit()->toPlainText(), QStringLiteral("a.txt\nb.txt"));
    QVERIFY(dlg.IsAcceptable());
    dlg.NewNamesEdit()->setPlainText(strText);
    dlg.UpdateMarks();
    QString strGot;
    for (ENameMark eMark : dlg.Marks().m_vecMarks)
        strGot += QStringLiteral("-IDE").at(static_cast<int>(eMark));
    QCOMPARE(strGot, strMarks);
    QCOMPARE(dlg.NewNamesEdit()->MarkedLineCount(), dlg.Marks().m_nMarked);
    QCOMPARE(dlg.IsAcceptable(), bAcceptable);
    QCOMPARE(dlg.findChild<QPushButton*>("1")->isEnabled(), bAcceptable);
    QCOMPARE(dlg.StatusText(), strStatus);
    dlg.accept();
    QCOMPARE(dlg.result() == QDialog::Accepted, bAcceptable);
}

void CMoxtaneDlgTest::editNewNamesRunsAsRenameAndUndoRestores()
{
    auto pOwnedHost = std::make_unique<CScriptedHost>(*m_pDlg);
    CScriptedHost* pHost = pOwnedHost.get();
    m_pDlg->SetRenameHost(std::move(pOwnedHost));
    const Tree before = Snapshot(m_pFolder->Path());
    SelectRows(*m_pDlg->List(), {0, 1, 2});

    // The names come in typed, from a names file and from CSV rows; a row no CSV row
    // names keeps its line.
    CEditNamesDlg dlg(m_pDlg->MakeEditNamesInput(), m_pDlg.get());
    QCOMPARE(dlg.LoadText("1.txt\r\n2.txt\n3.txt\n", false), QString());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "2.txt", "3.txt"}));
    QCOMPARE(dlg.LoadText("\"c.txt\",\"c, \"\"3\"\".txt\"\nb.txt,a.txt\n", true), QString());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "a.txt", "c, \"3\".txt"}));
    QVERIFY(dlg.IsAcceptable());
    QVERIFY(!dlg.LoadText("nope.txt,x\n", true).isEmpty());
    QCOMPARE(dlg.Names(), (std::vector<std::string> {"1.txt", "a.txt", "c, \"3\".txt"}));

    // A chain through a name of the run: a.txt -> 1.txt, b.txt -> a.txt.
    m_pDlg->RenameWithNames(dlg.Names());
    QCOMPARE(pHost->m_strWarning, std::string("You are about to rename 3 files and/or folders!"));
    QCOMPARE(Snapshot(m_pFolder->Path()),
             (Tree {{"1.txt", "x"}, {"a.txt", "x"}, {"c, \"3\".txt", "x"}}));
    QCOMPARE(m_pDlg->UndoJournal().Size(), size_t(3));

    m_pDlg->OnUndoRename();
    QCOMPARE(Snapshot(m_pFolder->Path()), before);
}

void CMoxtaneDlgTest::pickedEntriesAreListedAloneAndSelected()
{
    const std::string strRoot = m_pFolder->Path();
    ::mkdir((strRoot + "/sub").c_str(), 0755);
    WriteFile(strRoot + "/sub/d.txt", "x");
    WriteFile(strRoot + "/sub/e.txt", "x");
    const auto waitForRows = [&](const QStringList& listNames)
    {
        QTRY_VERIFY(!m_pDlg->StatusBar()
                         ->PaneText(CMoxtaneStatusBar::PaneMessage)
                         .startsWith(QStringLiteral("Scanning")));
        QTRY_COMPARE(Names(*m_pDlg->List()), listNames);
        QTRY_COMPARE(m_pDlg->List()->GetSelectedCount(), listNames.size());
    };

    // Two files of the folder and one of a sub-folder: the folder is their parent, and
    // the scan goes down to reach the third.
    m_pDlg->ListEntries({strRoot + "/c.txt", strRoot + "/a.txt/", strRoot + "/sub/e.txt"});
    QCOMPARE(m_pDlg->SelectedFolder(), strRoot);
    QVERIFY(m_pDlg->Controls().Check(1056)->isChecked());
    waitForRows({"a.txt", "c.txt", "e.txt"});
    // F5 lists the same entries again.
    m_pDlg->RefreshFileList();
    waitForRows({"a.txt", "c.txt", "e.txt"});

    // Entries of one sub-folder: that folder is the parent.
    m_pDlg->ListEntries({strRoot + "/sub/d.txt", strRoot + "/sub/e.txt"});
    QTRY_COMPARE(m_pDlg->SelectedFolder(), strRoot + "/sub");
    waitForRows({"d.txt", "e.txt"});

    // Dropped from a file manager: the same.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(strRoot + "/b.txt")),
                  QUrl::fromLocalFile(QString::fromStdString(strRoot + "/sub"))});
    QWidget* pViewport = m_pDlg->List()->viewport();
    const QPoint at = pViewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pViewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pViewport, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(m_pDlg->SelectedFolder(), strRoot);
    waitForRows({"sub", "b.txt"});

    // Another folder chosen in the tree lists it whole again.
    m_pDlg->SelectFolder(strRoot + "/sub");
    QTRY_VERIFY(!m_pDlg->IsListingEntries());
    QTRY_COMPARE(Names(*m_pDlg->List()), QStringList({"d.txt", "e.txt"}));
}
