/*
 * Runs the folder tree against real folders in a temporary directory and compares the paths and
 * child names it reports. Before a test, HOME is pointed into that directory and a new tree is
 * populated; the test then finds, selects, opens or refreshes folders, often after changing the
 * disk behind the tree's back. A probe subclass sits in the virtual listing call, so that a test
 * can see an item's children at the start of a load or supply its own listing. Items below a
 * folder are replaced when it is listed again, so the tests hold on to parents or look paths up
 * anew.
 */
#include "tests/common/tempdir.h"
#include "ui/foldertree/shelltreectrl.h"

#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
// Makes missing parents too, and a folder that already exists is no error; a real failure throws.
void MakeFolder(const std::string& strPath)
{
    std::filesystem::create_directories(strPath);
}

// Keeps the tree's own order and counts a loading placeholder like any child, so a comparison
// checks sorting and leftovers as well as names.
QStringList ChildTexts(const QTreeWidgetItem* pItem)
{
    QStringList list;
    for (int i = 0; i < pItem->childCount(); ++i)
        list << pItem->child(i)->text(0);
    return list;
}

// Lets a test look inside a load, or change what a folder lists.
class CProbeTree : public CShellTreeCtrl
{
public:
    // Called before the listing starts, so it sees the children as the load found them; left
    // empty, it is skipped.
    std::function<void(QTreeWidgetItem*)> m_fnDuringLoad;
    // Takes the place of the normal listing when set, and its result is returned as PopulateItem's
    // own.
    std::function<bool(QTreeWidgetItem*)> m_fnPopulate;

    // The qualified call goes round the override below. A populate hook can thus fall back on the
    // normal listing; through PopulateItem it would call itself without end.
    bool ShellPopulate(QTreeWidgetItem* pItem) { return CShellTreeCtrl::PopulateItem(pItem); }

protected:
    bool PopulateItem(QTreeWidgetItem* pItem) override
    {
        if (m_fnDuringLoad)
            m_fnDuringLoad(pItem);
        return m_fnPopulate ? m_fnPopulate(pItem) : CShellTreeCtrl::PopulateItem(pItem);
    }
};
} // namespace

// The test framework runs init and cleanup around each test function and around each data row of
// SelectPathShortens, so hooks, selection and folders never carry over.
class CShellTreeCtrlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void SelectPathShortens_data();
    void SelectPathShortens();
    void FindPathIgnoresCaseButPrefersExact();
    void FindPathListsAnOpenFolderAgainForAFolderMadeSince();
    void FoldersSortedHiddenShownFilesLeftOut();
    void OpeningReplacesPlaceholderAndListsAfresh();
    void EmptyFolderLosesButtonUnlessPopulateSaysLater();
    void SelectionSignalsAndSurvivesRefresh();
    void ClosingAFolderAboveTheSelectionSelectsIt();

private:
    std::unique_ptr<CTempDir> m_pDir;
    std::unique_ptr<CProbeTree> m_pTree;
    // HOME belongs to the whole process, so the value found at the start is kept here and put back
    // after the last test.
    QByteArray m_strOldHome;
};

void CShellTreeCtrlTest::initTestCase()
{
    m_strOldHome = qgetenv("HOME");
}

void CShellTreeCtrlTest::cleanupTestCase()
{
    qputenv("HOME", m_strOldHome);
}

void CShellTreeCtrlTest::init()
{
    m_pDir = std::make_unique<CTempDir>();
    QVERIFY(!m_pDir->Path().empty());
    MakeFolder(*m_pDir / "home");
    MakeFolder(*m_pDir / "a/b/c");
    // Set before the tree exists, because the rows for paths without a leading slash expect to end
    // in this folder.
    qputenv("HOME", QByteArray::fromStdString(*m_pDir / "home"));
    m_pTree = std::make_unique<CProbeTree>();
    m_pTree->resize(300, 400);
    m_pTree->PopulateRoot();
}

void CShellTreeCtrlTest::cleanup()
{
    // The tree goes first, while the folders it shows still exist.
    m_pTree.reset();
    m_pDir.reset();
}

void CShellTreeCtrlTest::SelectPathShortens_data()
{
    QTest::addColumn<QString>("strAsked");
    QTest::addColumn<QString>("strSelected"); // relative to the fixture; "/" the root
    QTest::newRow("exists") << "a/b/c"
                            << "a/b/c";
    QTest::newRow("missing-leaf") << "a/b/nosuch"
                                  << "a/b";
    QTest::newRow("missing-two-levels") << "a/nosuch/deeper"
                                        << "a";
    // The doubled slash and "." drop out and "c/.." cancels itself, which leaves a/b/c.
    QTest::newRow("untidy") << "a//b/./c/../c/"
                            << "a/b/c";
    // The file does exist, made by the test itself, but it is no folder, so the selection stops at
    // the one holding it.
    QTest::newRow("file-in-folder") << "a/b/file.txt"
                                    << "a/b";
    QTest::newRow("missing-under-root") << "/nosuch-moxtane-folder"
                                        << "/";
    // This row and the next ask for a path that does not start at the root; the expected "home" is
    // the folder HOME was set to.
    QTest::newRow("no-slash/home") << "relative"
                                   << "home";
    QTest::newRow("relative-path/home") << "rel/ative"
                                        << "home";
}

void CShellTreeCtrlTest::SelectPathShortens()
{
    QFETCH(QString, strAsked);
    QFETCH(QString, strSelected);
    std::ofstream(*m_pDir / "a/b/file.txt") << "x";
    // Rows starting with "/" or "rel" reach the tree unchanged, the others get the fixture's path
    // in front. A new fixture row must therefore not begin with "rel".
    auto inFixture = [this](const QString& str)
    {
        return str.startsWith('/') || str.startsWith("rel") ? str.toStdString()
                                                            : *m_pDir / str.toStdString();
    };
    QTreeWidgetItem* pItem = m_pTree->SelectPath(inFixture(strAsked));
    QVERIFY(pItem);
    const std::string strExpected = strSelected == "/" ? "/" : *m_pDir / strSelected.toStdString();
    QCOMPARE(CShellTreeCtrl::GetTreeItemIdList(pItem), strExpected);
    QCOMPARE(m_pTree->GetSelectedPath(), strExpected);
}

// Needs a temporary directory on a file system that tells case apart, since "Photos" and "photos"
// must be two folders.
void CShellTreeCtrlTest::FindPathIgnoresCaseButPrefersExact()
{
    MakeFolder(*m_pDir / "Photos");
    MakeFolder(*m_pDir / "photos");
    MakeFolder(*m_pDir / "stick/dcim");
    // A file system that ignores case lists "DCIM" where "dcim" was asked for and exists.
    const std::string strStick = *m_pDir / "stick";
    // The path is captured by copy because the hook lives in the tree until cleanup, longer than
    // this function's locals.
    m_pTree->m_fnPopulate = [this, strStick](QTreeWidgetItem* pItem)
    {
        // Folders other than the stick are listed as usual, or the walk down from the root would
        // never reach it.
        if (CShellTreeCtrl::GetTreeItemIdList(pItem) != strStick)
            return m_pTree->ShellPopulate(pItem);
        auto* pChild = new CShellTreeItem(strStick + "/DCIM");
        pChild->setText(0, "DCIM");
        pItem->addChild(pChild);
        return true;
    };
    QTreeWidgetItem* pFound = m_pTree->FindPath(*m_pDir / "stick/dcim");
    QVERIFY(pFound);
    QCOMPARE(CShellTreeCtrl::GetTreeItemIdList(pFound), strStick + "/DCIM");

    // With both spellings listed, a search that took the first match ignoring case would return
    // the same item twice and fail one round.
    for (const std::string strName : {"Photos", "photos"})
    {
        pFound = m_pTree->FindPath(*m_pDir / strName);
        QVERIFY(pFound);
        QCOMPARE(CShellTreeCtrl::GetTreeItemIdList(pFound), *m_pDir / strName);
    }
    // Not on disk in that spelling: the first item, as for any path that does not exist.
    QCOMPARE(m_pTree->FindPath(*m_pDir / "PHOTOS"), m_pTree->topLevelItem(0));
    // FindIdList wants the exact spelling: the item "DCIM", which FindPath accepted above, does
    // not count for it.
    QVERIFY(m_pTree->FindIdList(*m_pDir / "stick/dcim") == nullptr);
}

void CShellTreeCtrlTest::FindPathListsAnOpenFolderAgainForAFolderMadeSince()
{
    const std::string strParent = *m_pDir / "a/b";
    QTreeWidgetItem* pParent = m_pTree->FindPath(strParent);
    QVERIFY(pParent);
    QVERIFY(m_pTree->OpenItem(pParent));
    QCOMPARE(ChildTexts(pParent), QStringList {"c"});

    // Made while the parent is open and already listed, so the tree can know of it only by reading
    // the folder again.
    MakeFolder(strParent + "/new/deeper");
    QTreeWidgetItem* pFound = m_pTree->FindPath(strParent + "/new/deeper");
    QVERIFY(pFound);
    QCOMPARE(CShellTreeCtrl::GetTreeItemIdList(pFound), strParent + "/new/deeper");
    QCOMPARE(ChildTexts(pParent), (QStringList {"c", "new"}));
    // Compares item pointers: "new" is listed by now, so this lookup must not replace the parent's
    // children, or pFound would be gone.
    QCOMPARE(m_pTree->SelectPath(strParent + "/new"), pFound->parent());
    QCOMPARE(m_pTree->GetSelectedPath(), strParent + "/new");
}

void CShellTreeCtrlTest::FoldersSortedHiddenShownFilesLeftOut()
{
    const std::string strRoot = *m_pDir / "list";
    // Made out of order on purpose. The expected list ignores case (A, b, C), puts item9 before
    // item10 and starts with the hidden folder.
    for (const char* pszName : {"b", "A", ".hidden", "item10", "item9", "C"})
        MakeFolder(strRoot + "/" + pszName);
    std::ofstream(strRoot + "/file.txt") << "x";
    // A link to a folder is listed like a folder, while the link to a file is left out with the
    // file.
    std::filesystem::create_symlink(strRoot + "/b", strRoot + "/link-to-b");
    std::filesystem::create_symlink(strRoot + "/file.txt", strRoot + "/link-to-file");
    QTreeWidgetItem* pItem = m_pTree->FindPath(strRoot);
    QVERIFY(pItem);
    QVERIFY(m_pTree->OpenItem(pItem));
    // Number-aware: the companion library sits beside the test.
    QCOMPARE(ChildTexts(pItem),
             (QStringList {".hidden", "A", "b", "C", "item9", "item10", "link-to-b"}));
    QVERIFY(m_pTree->FindIdList(strRoot + "/link-to-b"));
    // The link leads to "b", which has no subfolders, so there is nothing to open.
    QVERIFY(m_pTree->OpenItem(m_pTree->FindIdList(strRoot + "/link-to-b")) == false);
}

void CShellTreeCtrlTest::OpeningReplacesPlaceholderAndListsAfresh()
{
    const std::string strFolder = *m_pDir / "a/b";
    QTreeWidgetItem* pItem = m_pTree->FindPath(strFolder);
    QVERIFY(pItem);
    QStringList listDuring;
    // Other folders may load as well, so the hook records just the one under test. It refers to
    // this function's locals and must not run after it returns.
    m_pTree->m_fnDuringLoad = [&](QTreeWidgetItem* pLoading)
    {
        if (pLoading == pItem)
            listDuring = ChildTexts(pLoading);
    };
    QVERIFY(m_pTree->OpenItem(pItem));
    QCOMPARE(listDuring, QStringList {CLoadingTreeCtrl::LoadingText()});
    QCOMPARE(ChildTexts(pItem), QStringList {"c"});

    MakeFolder(strFolder + "/d");
    pItem->setExpanded(false);
    QCOMPARE(ChildTexts(pItem), QStringList {"c"}); // closing keeps the children
    pItem->setExpanded(true);
    QCOMPARE(ChildTexts(pItem), (QStringList {"c", "d"}));
}

void CShellTreeCtrlTest::EmptyFolderLosesButtonUnlessPopulateSaysLater()
{
    MakeFolder(*m_pDir / "empty");
    MakeFolder(*m_pDir / "medium");
    // Both items are fetched before the hook is set further down, since that hook would leave any
    // folder without children.
    QTreeWidgetItem* pEmpty = m_pTree->FindPath(*m_pDir / "empty");
    QTreeWidgetItem* pMedium = m_pTree->FindPath(*m_pDir / "medium");
    QVERIFY(pEmpty && pMedium);
    // Where the file system keeps link counts, an empty folder shows no button at all.
    struct stat st;
    QCOMPARE(::stat((*m_pDir / "empty").c_str(), &st), 0);
    // A folder without subfolders has two links, its name and its own "."; each subfolder adds one
    // through "..". File systems that do not count this way report another number, and the check
    // is skipped.
    if (st.st_nlink == 2)
        QCOMPARE(pEmpty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Puts the button back, so that its removal by OpenItem shows whatever the check above found.
    pEmpty->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);

    QVERIFY(!m_pTree->OpenItem(pEmpty));
    QCOMPARE(pEmpty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    QVERIFY(!pEmpty->isExpanded());

    // A drive without a medium: nothing now, maybe something later.
    m_pTree->m_fnPopulate = [](QTreeWidgetItem*) { return false; };
    // Same empty result as before, but the listing returned false, so the button must stay for a
    // later try.
    pMedium->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    QVERIFY(!m_pTree->OpenItem(pMedium));
    QCOMPARE(pMedium->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QVERIFY(!pMedium->isExpanded());
    QCOMPARE(pMedium->childCount(), 0);
}

void CShellTreeCtrlTest::SelectionSignalsAndSurvivesRefresh()
{
    QSignalSpy spy(m_pTree.get(), &CShellTreeCtrl::FolderSelected);
    m_pTree->SelectPath(*m_pDir / "a/b");
    QCOMPARE(spy.count(), 1);
    // takeFirst also empties the spy, so the count of 1 after the refresh belongs to the refresh
    // alone.
    QCOMPARE(spy.takeFirst().at(0).toString(), QString::fromStdString(*m_pDir / "a/b"));

    m_pTree->RefreshTree();
    QCOMPARE(m_pTree->GetSelectedPath(), *m_pDir / "a/b");
    QCOMPARE(spy.count(), 1); // the list is listed again, once

    // With the selected folder gone from disk, the refresh must fall back to its nearest parent
    // that is left.
    std::filesystem::remove_all(*m_pDir / "a/b");
    m_pTree->RefreshTree();
    QCOMPARE(m_pTree->GetSelectedPath(), *m_pDir / "a");
}

void CShellTreeCtrlTest::ClosingAFolderAboveTheSelectionSelectsIt()
{
    // Used for the null check alone; reopening "a" below deletes the item it points to.
    QTreeWidgetItem* pDeep = m_pTree->SelectPath(*m_pDir / "a/b/c");
    QTreeWidgetItem* pA = m_pTree->FindIdList(*m_pDir / "a");
    QVERIFY(pDeep && pA);
    pA->setExpanded(false);
    QCOMPARE(m_pTree->GetSelectedPath(), *m_pDir / "a");
    pA->setExpanded(true); // lists afresh: the old items are gone, the selection is not
    QCOMPARE(m_pTree->GetSelectedPath(), *m_pDir / "a");
}

QTEST_MAIN(CShellTreeCtrlTest)
#include "test_shelltreectrl.moc"
