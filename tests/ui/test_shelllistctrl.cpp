/*
 * Tests the file list control together with the model behind it: cell texts and colours, new
 * names, moving, sorting, selection, icons and scanning. The row tests put made-up items straight
 * into the model and read them back through model roles, so no window has to be shown. The scan
 * tests write real files to a temporary directory, call StartScan() and wait for ScanFinished,
 * because rows reach the model through the event loop. A sort column that a scan should follow is
 * set before the scan starts.
 */
#include "filelist/format.h"
#include "tests/ui/listtest.h"
#include "ui/filelist/filelistmodel.h"
#include "ui/filelist/shelllistctrl.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Describes one row for Fill(). The defaults stand for an empty text file, so a test can give just
// the name; the size is ignored when m_bFolder is set.
struct CRowSpec
{
    std::string m_strName;
    bool m_bFolder = false;
    int64_t m_nSize = 0;
    std::string m_strIconName = "text-plain";
};

// Builds a row as it looks before any new name is worked out: the new name equals the name, so the
// cell counts as unchanged. The caller owns the item until it is moved into the model.
std::unique_ptr<CFileItem> MakeItem(const CRowSpec& rowSpec)
{
    // One folder is shared by all items. Its three values come back in the tests as the folder's
    // id list, the folder name and the text of the Sub Dir. column.
    static const auto pFolder =
        std::make_shared<const CFolderRef>(CFolderRef {"/data/photos", "photos", "trip"});
    auto pItem = std::make_unique<CFileItem>();
    pItem->m_pFolder = pFolder;
    pItem->m_pType = std::make_shared<const CTypeInfo>(
        CTypeInfo {"Plain text", rowSpec.m_strIconName, "text-x-generic"});
    pItem->m_strName = rowSpec.m_strName;
    pItem->m_strNewName = rowSpec.m_strName;
    // The length is stored apart from the name and shown in its own column, so the two have to
    // agree. It counts bytes: "photo.jpg" gives 9.
    pItem->m_nNewNameLength = static_cast<int32_t>(rowSpec.m_strName.size());
    pItem->m_bFolder = rowSpec.m_bFolder ? 1 : 0;
    // -1 stands for no size; such a row has an empty Size cell, whereas a file of 0 bytes shows "0
    // KB".
    pItem->m_nSize = rowSpec.m_bFolder ? -1 : rowSpec.m_nSize;
    pItem->m_timeCreated = SystemTime {2021, 3, 0, 4, 5, 6, 7, 0};
    pItem->m_timeModified = SystemTime {2022, 8, 0, 9, 10, 11, 12, 0};
    return pItem;
}

void Fill(CShellListCtrl& list, const std::vector<CRowSpec>& vecSpecs)
{
    std::vector<std::unique_ptr<CFileItem>> vecItems;
    for (const CRowSpec& rowSpec : vecSpecs)
        vecItems.push_back(MakeItem(rowSpec));
    list.Model()->AppendItems(std::move(vecItems));
}

// Names pass through QString and arrive as UTF-8. A name with bytes that are not valid UTF-8 needs
// the other overload.
void Fill(CShellListCtrl& list, const QStringList& listNames)
{
    std::vector<CRowSpec> vecSpecs;
    for (const QString& str : listNames)
        vecSpecs.push_back({str.toStdString()});
    Fill(list, vecSpecs);
}

QString Cell(const CShellListCtrl& list, int nRow, int nColumn, int nRole = Qt::DisplayRole)
{
    return list.Model()->index(nRow, nColumn).data(nRole).toString();
}

// The header draws Qt::DescendingOrder as an upward triangle.
bool ArrowUp(const CShellListCtrl& list)
{
    return list.header()->sortIndicatorOrder() == Qt::DescendingOrder;
}

// A failed QVERIFY here leaves this helper but not the calling test, which goes on with the
// failure recorded. The file is closed when the function returns, so its bytes are written out
// before a scan begins.
void WriteFile(const QString& strPath, int nBytes)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(nBytes, 'x'));
}
} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot of the same name. Each test builds its own list, so none depends on what
// another left behind.
class CShellListCtrlTest : public QObject
{
    Q_OBJECT

private slots:
    void modelKeepsItsContract();
    void columnsHaveTitlesAlignmentsAndWidths();
    void columnWidthsComeFromAndGoToTheSettings();
    void cellTexts_data();
    void cellTexts();
    void namesAreShownButKeptAsBytes();
    void newNameColour_data();
    void newNameColour();
    void coloursCanBeReplaced();
    void setItemNewNameMarksInvalidAndBack();
    void setItemNameChangesOnlyTheName();
    void bulkNewNamesSignalOncePerRun();
    void moveItem_data();
    void moveItem();
    void anySelectedInvalid();
    void selectionStaysVisibleWithoutFocus();
    void selectionChangeReportsDeselectedRows();
    void iconsAreResolvedLazilyOncePerName();
    void headerClickSortsAndShowsTheArrow();
    void sortKeepsTheSelectionOnItsRows();
    void selectedRowsJoinOverlappingRanges();
    void scanFillsTheListAndSendsItsNotices();
    void autoSelectCoversEveryBatch();
    void destroyedWhileRowsAreStillQueued();
};

void CShellListCtrlTest::modelKeepsItsContract()
{
    CShellListCtrl list;
    // The tester listens to the model's signals and checks its consistency at each change, so it
    // is attached before the first row goes in. The calls below take the model through insertion,
    // data changes, moves, sorting and clearing; an inconsistency makes the test fail from inside
    // the tester.
    QAbstractItemModelTester tester(list.Model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Fill(list, QStringList {"c.txt", "a.txt", "b.txt", "d.txt"});
    SelectRows(list, {1, 3});
    list.SetItemNewName(0, "x:y");
    list.MoveItem(3, 0);
    list.MoveItem(0, list.GetItemCount());
    list.SetSortColumn(0, true);
    list.SetSortColumn(0, true);
    list.SetColourOK(QColor(1, 2, 3));
    list.Model()->SetDisplayIcons(true);
    list.Model()->Clear();
    QCOMPARE(list.GetItemCount(), 0);
}

void CShellListCtrlTest::columnsHaveTitlesAlignmentsAndWidths()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a.txt"});
    const QStringList listTitles {"Name",    "New Name", "Sub Dir.", "Type", "Size",
                                  "Created", "Modified", "Length",   "Taken"};
    const int aWidths[] = {160, 160, 40, 50, 40, 50, 50, 50, 50};
    QCOMPARE(list.Model()->columnCount(), 9);
    for (int nColumn = 0; nColumn < 9; ++nColumn)
    {
        QCOMPARE(list.Model()->headerData(nColumn, Qt::Horizontal).toString(), listTitles[nColumn]);
        QCOMPARE(list.header()->sectionSize(nColumn), aWidths[nColumn]);
        // Size and Length hold numbers and are right-aligned, in the cells as in the header.
        const bool bRight = nColumn == 4 || nColumn == 7;
        const auto alignment =
            list.Model()->index(0, nColumn).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(bool(alignment & Qt::AlignRight), bRight);
        const auto headerAlignment =
            list.Model()
                ->headerData(nColumn, Qt::Horizontal, Qt::TextAlignmentRole)
                .value<Qt::Alignment>();
        QCOMPARE(bool(headerAlignment & Qt::AlignRight), bRight);
    }
}

// Takes the widths from a settings file into the header and back again. The QSettings objects that
// prepare, load and save live in blocks of their own, so each is finished before the next opens
// the same file.
void CShellListCtrlTest::columnWidthsComeFromAndGoToTheSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strIni = dir.filePath("profile.ini");
    {
        QSettings settings(strIni, QSettings::IniFormat);
        settings.setValue("Main Window/Col SubDir", 77);
        settings.setValue("Main Window/Col Time Taken", 91);
        settings.setValue("Main Window/Col Size", "wide"); // unreadable: default stands
        settings.setValue("Col Name", 500);                // other section: not ours
    }
    CShellListCtrl list;
    {
        QSettings settings(strIni, QSettings::IniFormat);
        list.LoadColumnWidths(settings);
    }
    // Column 0 keeps its default because the 500 is stored outside the Main Window group; column 4
    // does because "wide" is no number. Columns 2 and 8 take the stored 77 and 91.
    QCOMPARE(list.header()->sectionSize(0), 160);
    QCOMPARE(list.header()->sectionSize(2), 77);
    QCOMPARE(list.header()->sectionSize(4), 40);
    QCOMPARE(list.header()->sectionSize(8), 91);

    list.header()->resizeSection(1, 222);
    {
        QSettings settings(strIni, QSettings::IniFormat);
        list.SaveColumnWidths(settings);
    }
    QSettings settings(strIni, QSettings::IniFormat);
    settings.beginGroup("Main Window");
    const QStringList listKeys {"Col Name",     "Col NewName",    "Col SubDir",
                                "Col Type",     "Col Size",       "Col Created",
                                "Col Modified", "Col New Length", "Col Time Taken"};
    // All nine widths are written, not just the changed ones: column 4 now has 40 in place of
    // "wide", and column 1 has the 222 set above.
    const int aWidths[] = {160, 222, 77, 50, 40, 50, 50, 50, 91};
    for (int nColumn = 0; nColumn < 9; ++nColumn)
        QCOMPARE(settings.value(listKeys[nColumn]).toInt(), aWidths[nColumn]);
}

void CShellListCtrlTest::cellTexts_data()
{
    QTest::addColumn<bool>("bFolder");
    QTest::addColumn<qint64>("nSize");
    QTest::addColumn<int>("nTakenYear");
    QTest::addColumn<bool>("bHasTaken");
    QTest::addColumn<QString>("strSize");
    QTest::addColumn<bool>("bTakenShown");

    QTest::newRow("folder/no-size") << true << qint64(-1) << 0 << false << "" << false;
    QTest::newRow("file/empty") << false << qint64(0) << 0 << false << "0 KB" << false;
    // The step from 0 to 1 KB lies just above the half: 512 / 1024 is exactly 0.5 and gives 0,
    // while 513 gives 1.
    QTest::newRow("file/512-bytes-is-0-kb")
        << false << qint64(512) << 0 << false << "0 KB" << false;
    QTest::newRow("file/513-bytes-is-1-kb")
        << false << qint64(513) << 0 << false << "1 KB" << false;
    // A date is shown when the flag is set and the year is not 0; either one alone leaves the cell
    // empty.
    QTest::newRow("taken/flag-without-year") << false << qint64(10) << 0 << true << "0 KB" << false;
    QTest::newRow("taken/year-without-flag")
        << false << qint64(10) << 2020 << false << "0 KB" << false;
    QTest::newRow("taken/shown") << false << qint64(10) << 2020 << true << "0 KB" << true;
}

void CShellListCtrlTest::cellTexts()
{
    QFETCH(bool, bFolder);
    QFETCH(qint64, nSize);
    QFETCH(int, nTakenYear);
    QFETCH(bool, bHasTaken);
    QFETCH(QString, strSize);
    QFETCH(bool, bTakenShown);

    CShellListCtrl list;
    list.Model()->SetLocale(QLocale::c());
    auto pItem = MakeItem({"photo.jpg", bFolder, nSize});
    pItem->m_bHasTaken = bHasTaken ? 1 : 0;
    pItem->m_timeTaken.wYear = static_cast<uint16_t>(nTakenYear);
    pItem->m_timeTaken.wMonth = nTakenYear ? 5 : 0;
    pItem->m_timeTaken.wDay = nTakenYear ? 6 : 0;
    // Copied here because the item moves into the model below and the pointer is empty afterwards.
    const SystemTime timeTaken = pItem->m_timeTaken;
    std::vector<std::unique_ptr<CFileItem>> vecItems;
    vecItems.push_back(std::move(pItem));
    list.Model()->AppendItems(std::move(vecItems));

    QCOMPARE(Cell(list, 0, 0), "photo.jpg");
    QCOMPARE(Cell(list, 0, 1), "photo.jpg");
    QCOMPARE(Cell(list, 0, 2), "trip");
    QCOMPARE(Cell(list, 0, 3), "Plain text");
    QCOMPARE(Cell(list, 0, 4), strSize);
    // The expected text comes from the same formatter, so this checks which time and locale reach
    // the column, not the format itself. The isEmpty() check keeps two empty strings from passing
    // as a match.
    QCOMPARE(Cell(list, 0, 5),
             FormatDateTime(SystemTime {2021, 3, 0, 4, 5, 6, 7, 0}, QLocale::c()));
    QVERIFY(!Cell(list, 0, 5).isEmpty());
    QCOMPARE(Cell(list, 0, 6),
             FormatDateTime(SystemTime {2022, 8, 0, 9, 10, 11, 12, 0}, QLocale::c()));
    QCOMPARE(Cell(list, 0, 7), "9");
    QCOMPARE(Cell(list, 0, 8), bTakenShown ? FormatDateTime(timeTaken, QLocale::c()) : QString());
    QCOMPARE(Cell(list, 0, 8).isEmpty(), !bTakenShown);
}

void CShellListCtrlTest::namesAreShownButKeptAsBytes()
{
    CShellListCtrl list;
    const std::string strBroken = "caf\xE9.txt"; // Latin-1 byte, not UTF-8
    const std::string strAccent = "caf\xC3\xA9.txt";
    Fill(list, std::vector<CRowSpec> {{strBroken}, {strAccent}});

    // The byte that can't be decoded is displayed as U+FFFD, while GetItemName() still returns the
    // original bytes; a rename needs those to find the file.
    QCOMPARE(Cell(list, 0, 0), QString("caf") + QChar(0xFFFD) + ".txt");
    QCOMPARE(list.GetItemName(0), strBroken);
    QCOMPARE(Cell(list, 1, 0), QString("caf") + QChar(0xE9) + ".txt");
    QCOMPARE(Cell(list, 1, 7), "9"); // bytes, not characters
    QCOMPARE(list.GetItemFolderName(0), std::string("photos"));
    QCOMPARE(list.GetItemFolderIdList(0), std::string("/data/photos"));
    QCOMPARE(list.GetItemIdList(1), "/data/photos/" + strAccent);
}

void CShellListCtrlTest::newNameColour_data()
{
    QTest::addColumn<QString>("strNewName");
    QTest::addColumn<QColor>("crExpected"); // invalid QColor: the normal text colour

    QTest::newRow("unchanged/normal") << "Report.txt" << QColor();
    // Names are compared with regard to case, so a change of case alone counts as a new name.
    QTest::newRow("case-only/ok") << "report.TXT" << QColor(0, 255, 0);
    QTest::newRow("changed/ok") << "Summary.txt" << QColor(0, 255, 0);
    // The folder is on a Linux file system: only what it cannot hold is invalid.
    QTest::newRow("colon/ok") << "Re:port.txt" << QColor(0, 255, 0);
    // The slash separates directories and ".." stands for the parent directory, so neither can be
    // used in this way as a file name.
    QTest::newRow("slash/invalid") << "Re/port.txt" << QColor(255, 0, 0);
    QTest::newRow("dot-dot/invalid") << ".." << QColor(255, 0, 0);
}

void CShellListCtrlTest::newNameColour()
{
    QFETCH(QString, strNewName);
    QFETCH(QColor, crExpected);

    CShellListCtrl list;
    Fill(list, QStringList {"Report.txt"});
    list.SetItemNewName(0, strNewName.toStdString());

    // An unchanged name yields an invalid QVariant instead of a colour, which makes the view draw
    // with its normal text colour.
    const QVariant varColour = list.Model()->index(0, 1).data(Qt::ForegroundRole);
    QCOMPARE(varColour.isValid(), crExpected.isValid());
    if (crExpected.isValid())
        QCOMPARE(varColour.value<QColor>(), crExpected);
    for (int nColumn = 0; nColumn < 9; ++nColumn)
    {
        if (nColumn != 1)
            QVERIFY(!list.Model()->index(0, nColumn).data(Qt::ForegroundRole).isValid());
    }
}

void CShellListCtrlTest::coloursCanBeReplaced()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a.txt", "b.txt"});
    list.SetItemNewName(0, "ok.txt");
    list.SetItemNewName(1, "bad/.txt");
    QSignalSpy spyChanged(list.Model(), &QAbstractItemModel::dataChanged);

    list.SetColourOK(QColor(10, 20, 30));
    list.SetColourInvalid(QColor(40, 50, 60));

    QCOMPARE(list.Model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
             QColor(10, 20, 30));
    QCOMPARE(list.Model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(),
             QColor(40, 50, 60));
    // Each setter sends one signal that spans the New Name cells from the first to the last row,
    // even though the colour of just one row changes.
    QCOMPARE(spyChanged.count(), 2);
    for (const QList<QVariant>& args : spyChanged)
    {
        QCOMPARE(args[0].toModelIndex(), list.Model()->index(0, 1));
        QCOMPARE(args[1].toModelIndex(), list.Model()->index(1, 1));
    }
}

void CShellListCtrlTest::setItemNewNameMarksInvalidAndBack()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a-b.txt", "other.txt"});
    QSignalSpy spyChanged(list.Model(), &QAbstractItemModel::dataChanged);

    list.SetItemNewName(0, "a/b.txt");
    QCOMPARE(list.GetItemNewName(0), std::string("a/b.txt"));
    QVERIFY(list.Model()->Item(0).m_bInvalid);
    QCOMPARE(Cell(list, 0, 1), "a/b.txt");
    QCOMPARE(spyChanged.count(), 1);
    const QModelIndex topLeft = spyChanged[0][0].toModelIndex();
    const QModelIndex bottomRight = spyChanged[0][1].toModelIndex();
    QCOMPARE(topLeft.row(), 0);
    QCOMPARE(bottomRight.row(), 0);
    // The new name also changes the length, so the signal must cover columns 1 to 7; otherwise a
    // view would go on showing the old length.
    QVERIFY(topLeft.column() <= 1 && bottomRight.column() >= 7);

    list.SetItemNewName(0, "a;b.txt");
    QVERIFY(!list.Model()->Item(0).m_bInvalid);
    QCOMPARE(list.Model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));

    // 18 bytes of name, 4 of extension and the slash make 23. The length is counted for an invalid
    // name as well.
    list.SetItemNewName(0, "a-much-longer-name.txt/");
    QVERIFY(list.Model()->Item(0).m_bInvalid);
    QCOMPARE(Cell(list, 0, 7), "23");
    list.SetItemNewName(0); // no text: back to the current name
    QCOMPARE(list.GetItemNewName(0), std::string("a-b.txt"));
    QVERIFY(!list.Model()->Item(0).m_bInvalid);
    QCOMPARE(Cell(list, 0, 7), "7");
    QVERIFY(!list.Model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(list.GetItemNewName(1), std::string("other.txt"));
}

void CShellListCtrlTest::setItemNameChangesOnlyTheName()
{
    CShellListCtrl list;
    Fill(list, QStringList {"old.txt"});
    list.SetItemNewName(0, "new.txt");
    // The name catches up with the new name, as after a finished rename; the new name and its
    // length stay as they were.
    list.SetItemName(0, "new.txt");
    QCOMPARE(Cell(list, 0, 0), "new.txt");
    QCOMPARE(Cell(list, 0, 1), "new.txt");
    QCOMPARE(Cell(list, 0, 7), "7");
    // Name and new name agree now: the cell goes back to the normal colour.
    QVERIFY(!list.Model()->index(0, 1).data(Qt::ForegroundRole).isValid());
}

// nTo is the row to insert before, counted while the moved row is still in its old place; 4, the
// row count, means append. So 0 to 3 puts "a" before "d" and gives b, c, a, d, while 1 to 2 leaves
// the order as it was.
void CShellListCtrlTest::moveItem_data()
{
    QTest::addColumn<int>("nFrom");
    QTest::addColumn<int>("nTo");
    QTest::addColumn<QStringList>("listExpected");

    QTest::newRow("last-to-top") << 3 << 0 << QStringList {"d", "a", "b", "c"};
    QTest::newRow("first-appended") << 0 << 4 << QStringList {"b", "c", "d", "a"};
    QTest::newRow("last-appended") << 3 << 4 << QStringList {"a", "b", "c", "d"};
    QTest::newRow("onto-itself") << 1 << 1 << QStringList {"a", "b", "c", "d"};
    QTest::newRow("before-next") << 1 << 2 << QStringList {"a", "b", "c", "d"};
    QTest::newRow("down") << 0 << 3 << QStringList {"b", "c", "a", "d"};
    QTest::newRow("up") << 2 << 1 << QStringList {"a", "c", "b", "d"};
}

void CShellListCtrlTest::moveItem()
{
    QFETCH(int, nFrom);
    QFETCH(int, nTo);
    QFETCH(QStringList, listExpected);

    CShellListCtrl list;
    Fill(list, QStringList {"a", "b", "c", "d"});
    for (int nRow = 0; nRow < 4; ++nRow)
        list.SetItemNewName(nRow, list.GetItemName(nRow) + "-new");
    const std::string strMoved = list.GetItemName(nFrom);
    SelectRows(list, {0, 1, 2, 3});
    QSignalSpy spyRefresh(&list, &CShellListCtrl::PreviewRefreshRequested);
    QSignalSpy spySelection(&list, &CShellListCtrl::SelectionChanged);

    list.MoveItem(nFrom, nTo);

    QCOMPARE(Names(list), listExpected);
    // A refresh is requested even when the order stays the same. No SelectionChanged is sent,
    // although the moved row can lose its selection.
    QCOMPARE(spyRefresh.count(), 1);
    QCOMPARE(spySelection.count(), 0);
    for (int nRow = 0; nRow < 4; ++nRow)
    {
        const std::string strName = list.GetItemName(nRow);
        // Dropped onto itself, the fresh copy is the row that goes: the row stays selected.
        const bool bSelected = strName != strMoved || nFrom == nTo;
        // In "last-appended", 3 to 4 leaves the order alone, yet "d" comes out unselected and with
        // "d" as its new name.
        QCOMPARE(list.selectionModel()->isRowSelected(nRow, QModelIndex()), bSelected);
        // The moved row, unselected now, shows its own name.
        QCOMPARE(list.GetItemNewName(nRow), bSelected ? strName + "-new" : strName);
    }
}

void CShellListCtrlTest::anySelectedInvalid()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a", "b", "c"});
    QVERIFY(!list.AnySelectedInvalid());
    list.SetItemNewName(1, "b/");
    QVERIFY(!list.AnySelectedInvalid()); // nothing selected
    SelectRows(list, {0, 2});
    QVERIFY(!list.AnySelectedInvalid()); // the invalid row is not selected
    SelectRows(list, {1});
    QVERIFY(list.AnySelectedInvalid());
    list.SetItemNewName(1, "b");
    QVERIFY(!list.AnySelectedInvalid());
}

void CShellListCtrlTest::selectionStaysVisibleWithoutFocus()
{
    CShellListCtrl list;
    QCOMPARE(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    // Qt draws the widgets of an inactive window with the Inactive colour group, so both groups
    // must match for the selection to look the same.
    QCOMPARE(list.palette().color(QPalette::Inactive, QPalette::Highlight),
             list.palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(list.palette().color(QPalette::Inactive, QPalette::HighlightedText),
             list.palette().color(QPalette::Active, QPalette::HighlightedText));
}

void CShellListCtrlTest::selectionChangeReportsDeselectedRows()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a", "b", "c", "d"});
    QSignalSpy spy(&list, &CShellListCtrl::SelectionChanged);

    SelectRows(list, {0, 2, 3});
    QCOMPARE(spy.count(), 3);
    QVERIFY(spy.last()[0].value<QList<int>>().isEmpty());

    // Clearing and selecting in one step produces one signal. It carries the rows that left the
    // selection, 0, 2 and 3; the new selection is read with GetSelectedRows().
    list.selectionModel()->select(list.Model()->index(1, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.last()[0].value<QList<int>>(), (QList<int> {0, 2, 3}));
    QCOMPARE(list.GetSelectedRows(), std::vector<int> {1});
}

void CShellListCtrlTest::iconsAreResolvedLazilyOncePerName()
{
    CShellListCtrl list;
    Fill(list, std::vector<CRowSpec> {{"a.txt", false, 1, "text-plain"},
                                      {"b.png", false, 1, "image-png"},
                                      {"c.txt", false, 1, "text-plain"},
                                      {"dir", true, 0, "folder"}});
    QVERIFY(!list.Model()->index(0, 0).data(Qt::DecorationRole).isValid());
    QCOMPARE(list.Model()->CachedIconCount(), 0);

    list.Model()->SetDisplayIcons(true);
    QCOMPARE(list.Model()->CachedIconCount(), 0);
    QVERIFY(!list.Model()->index(0, 1).data(Qt::DecorationRole).isValid()); // column 0 only
    // Rows 0 and 2 share the icon name text-plain and so share one cache entry.
    for (int nRow : {0, 2})
        QVERIFY(!list.Model()->index(nRow, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(list.Model()->CachedIconCount(), 1);
    for (int nRow = 0; nRow < 4; ++nRow)
        QVERIFY(!list.Model()->index(nRow, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(list.Model()->CachedIconCount(), 3);
}

void CShellListCtrlTest::headerClickSortsAndShowsTheArrow()
{
    CShellListCtrl list;
    // The clicks need the Size column in view: columns 0 to 3 take 160 + 160 + 40 + 50 = 410
    // pixels, so its centre lies at 430.
    list.resize(800, 300);
    Fill(list, std::vector<CRowSpec> {{"b.txt", false, 300}, {"dir", true}, {"a.txt", false, 100}});
    QVERIFY(!list.header()->isSortIndicatorShown());

    // The start-up call sets column and direction without sorting.
    list.SetSortColumn(4, false);
    QCOMPARE(Names(list), (QStringList {"b.txt", "dir", "a.txt"}));
    QVERIFY(list.header()->isSortIndicatorShown());
    QCOMPARE(list.header()->sortIndicatorSection(), 4);
    QCOMPARE(ArrowUp(list), false);

    // Clicks the middle of the header section in viewport coordinates, away from its edges, where
    // a press would start resizing the column.
    const auto click = [&](int nColumn)
    {
        const QPoint pt(list.header()->sectionViewportPosition(nColumn) +
                            list.header()->sectionSize(nColumn) / 2,
                        list.header()->height() / 2);
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, pt);
    };

    QSignalSpy spyRefresh(&list, &CShellListCtrl::PreviewRefreshRequested);
    click(4); // same column: reverses
    QCOMPARE(Names(list), (QStringList {"dir", "a.txt", "b.txt"}));
    QCOMPARE(ArrowUp(list), true);
    click(4);
    QCOMPARE(Names(list), (QStringList {"b.txt", "a.txt", "dir"}));
    QCOMPARE(ArrowUp(list), false);
    click(0); // another column starts ascending
    // The folder leads although "dir" comes after "a.txt" by name: folders stand before files in
    // ascending order.
    QCOMPARE(Names(list), (QStringList {"dir", "a.txt", "b.txt"}));
    QCOMPARE(list.header()->sortIndicatorSection(), 0);
    QCOMPARE(ArrowUp(list), true);
    QCOMPARE(list.SortState().m_nSortColumn, 0);
    QVERIFY(list.SortState().m_bSortAscending);
    // Each click renumbers the preview in the new order.
    QCOMPARE(spyRefresh.count(), 3);
}

void CShellListCtrlTest::sortKeepsTheSelectionOnItsRows()
{
    CShellListCtrl list;
    Fill(list, QStringList {"e", "b", "d", "a", "c"});
    SelectRows(list, {0, 3}); // "e" and "a"
    list.SetItemNewName(0, "e/");
    // Sorting moves whole rows: "e" goes from 0 to 4 and "a" from 3 to 0, and the selection, the
    // new name and the invalid flag go with them.
    list.SetSortColumn(0, true);
    QCOMPARE(Names(list), (QStringList {"a", "b", "c", "d", "e"}));
    QCOMPARE(list.GetSelectedRows(), (std::vector<int> {0, 4}));
    QCOMPARE(list.GetItemNewName(4), std::string("e/"));
    QVERIFY(list.AnySelectedInvalid());
}

void CShellListCtrlTest::selectedRowsJoinOverlappingRanges()
{
    CShellListCtrl list;
    Fill(list, QStringList {"a", "b", "c", "d", "e", "f", "g", "h"});
    const QAbstractItemModel* pModel = list.model();
    const int nLastColumn = pModel->columnCount() - 1;
    // Out of order, one inside another, one overlapping, one touching, and a cell range
    // that covers only part of a row's columns.
    QItemSelection selection;
    // Appends a range as it is, without joining it to those already there, so the overlaps reach
    // the selection model.
    auto add = [&](int nTop, int nBottom, int nLeft, int nRight)
    {
        selection.append(
            QItemSelectionRange(pModel->index(nTop, nLeft), pModel->index(nBottom, nRight)));
    };
    add(6, 6, 0, nLastColumn);
    add(1, 3, 0, nLastColumn);
    add(2, 2, 1, 1);
    add(3, 4, 0, nLastColumn);
    add(5, 5, 0, 0);
    list.selectionModel()->select(selection, QItemSelectionModel::Select);
    // Each row counts once and in ascending order, partly selected rows included. Adding up the
    // range heights would give 1 + 3 + 1 + 2 + 1 = 8 instead of 6.
    QCOMPARE(list.GetSelectedRows(), (std::vector<int> {1, 2, 3, 4, 5, 6}));
    QCOMPARE(list.GetSelectedCount(), 6);
    list.selectionModel()->clearSelection();
    QCOMPARE(list.GetSelectedRows(), std::vector<int> {});
    QCOMPARE(list.GetSelectedCount(), 0);
}

void CShellListCtrlTest::scanFillsTheListAndSendsItsNotices()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The temporary path may lead through a symbolic link; the canonical form is used since the
    // folder notices are compared as text.
    const QString strRoot = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir(strRoot).mkpath("sub"));
    WriteFile(strRoot + "/b.txt", 10);
    WriteFile(strRoot + "/a.txt", 2000);
    WriteFile(strRoot + "/sub/c.txt", 1);

    CShellListCtrl list;
    list.SetSortColumn(0, false); // start-up call: name, descending
    QSignalSpy spyFolder(&list, &CShellListCtrl::ScanFolderNotice);
    QSignalSpy spyFinished(&list, &CShellListCtrl::ScanFinished);
    QStringList listNoticed;
    connect(&list, &CShellListCtrl::ScanFolderNotice, this,
            [&] { listNoticed << QString::fromStdString(list.CurrentPath()); });

    QVERIFY(list.StartScan(strRoot.toStdString(), "*", true, true, true, false, "", true, true));
    // While a scan is running a second start is refused, and the first goes on undisturbed.
    QVERIFY(!list.StartScan(strRoot.toStdString(), "*", true, true, true, false, "", true, true));
    // wait() runs the event loop, which the rows need in order to arrive. The 30 seconds are a
    // limit, not a delay.
    QVERIFY(spyFinished.wait(30000));

    QCOMPARE(Names(list), (QStringList {"c.txt", "b.txt", "a.txt", "sub"}));
    QCOMPARE(list.GetSelectedCount(), 4);
    QCOMPARE(listNoticed, (QStringList {strRoot, strRoot + "/sub"}));
    QCOMPARE(spyFolder.count(), 2);
    // The Sub Dir. text is relative to the scanned root: "/sub" for c.txt, empty for a file in the
    // root itself.
    QCOMPARE(Cell(list, 0, 2), "/sub");
    QCOMPARE(Cell(list, 1, 2), "");
    QVERIFY(!list.Model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(list.StopScan());

    // A new scan empties the list first.
    QVERIFY(
        list.StartScan(strRoot.toStdString(), "a*", true, true, false, false, "", false, false));
    // wait() looks for a further signal, so the ScanFinished of the first scan does not satisfy
    // it.
    QVERIFY(spyFinished.wait(30000));
    QCOMPARE(Names(list), QStringList {"a.txt"});
    QCOMPARE(list.GetSelectedCount(), 0);
    QVERIFY(!list.Model()->index(0, 0).data(Qt::DecorationRole).isValid());
}

void CShellListCtrlTest::bulkNewNamesSignalOncePerRun()
{
    CShellListCtrl list;
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QString("f%1").arg(i);
    Fill(list, names);
    CFileListModel& model = *list.Model();
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Out of order and with a row past the end: runs 1-3, 5, 7-8.
    const std::vector<int> vecRows {3, 1, 2, 5, 8, 7, 42};
    // Rows and names are paired by position, so row 3 gets "c/" and row 8 gets "h". Row 42 does
    // not exist and is skipped with its name.
    model.SetItemNewNames(vecRows, {"c/", "a", "b", "e", "h", "g", "x"});
    // Six changed rows cause three signals, since neighbouring rows are reported together whatever
    // order they were passed in.
    QCOMPARE(spy.count(), 3);
    const std::vector<std::pair<int, int>> vecExpected {{1, 3}, {5, 5}, {7, 8}};
    for (int i = 0; i < spy.count(); ++i)
    {
        const QModelIndex first = spy.at(i).at(0).value<QModelIndex>();
        const QModelIndex last = spy.at(i).at(1).value<QModelIndex>();
        QCOMPARE(std::make_pair(first.row(), last.row()), vecExpected[static_cast<size_t>(i)]);
        QCOMPARE(first.column(), int(COL_NEWNAME));
        QCOMPARE(last.column(), int(COL_LENGTH));
    }
    QCOMPARE(list.GetItemNewName(3), std::string("c/"));
    QVERIFY(model.Item(3).m_bInvalid);
    QCOMPARE(list.GetItemNewName(7), std::string("g"));
    QCOMPARE(model.Item(7).m_nNewNameLength, 1);
    QCOMPARE(list.GetItemNewName(4), std::string("f4"));
}

void CShellListCtrlTest::autoSelectCoversEveryBatch()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int nFiles = 700; // several batches of rows
    // Four padded digits make the order by name equal the order by number.
    for (int i = 0; i < nFiles; ++i)
        WriteFile(dir.filePath(QString("f%1.txt").arg(i, 4, 10, QChar('0'))), 0);

    CShellListCtrl list;
    list.SetSortColumn(0, true);
    QSignalSpy spyFinished(&list, &CShellListCtrl::ScanFinished);
    QVERIFY(
        list.StartScan(dir.path().toStdString(), "*", true, true, false, false, "", false, true));
    QVERIFY(spyFinished.wait(30000));
    QCOMPARE(list.GetItemCount(), nFiles);
    QCOMPARE(list.GetSelectedCount(), nFiles);
    QCOMPARE(list.GetItemName(0), std::string("f0000.txt"));
    QCOMPARE(list.GetItemName(nFiles - 1), std::string("f0699.txt"));
}

void CShellListCtrlTest::destroyedWhileRowsAreStillQueued()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < 2000; ++i)
        WriteFile(dir.filePath(QString("f%1.txt").arg(i)), 0);

    auto pList = std::make_unique<CShellListCtrl>();
    int nDelivered = 0;
    // Connected without a receiver object, the lambda runs directly whenever rows are inserted. It
    // counts rows, not signals: a batch from 0 to 255 would add 256.
    QObject::connect(pList->Model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int nFirst, int nLast)
                     { nDelivered += nLast - nFirst + 1; });
    QVERIFY(
        pList->StartScan(dir.path().toStdString(), "*", true, true, false, false, "", false, true));
    // No event is handled meanwhile: batches of rows wait in the queue, and the
    // destructor's stop delivers them to a control that is going away.
    QThread::msleep(200);
    // Zero shows that the scan puts no rows into the model by itself; they depend on event
    // handling.
    QCOMPARE(nDelivered, 0);
    pList.reset();
    QCOMPARE(nDelivered, 2000);
}

// Provides main() with a QApplication, which widgets require. The .moc include is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(CShellListCtrlTest)
#include "test_shelllistctrl.moc"
