/*
 * Runs the rename workflow on real temporary folders and on rows built in memory: listing,
 * sorting, previewing new names, judging the targets, applying and undoing. Several tests do the
 * same work on one thread and on several and demand equal results, then check chosen rows against
 * values worked out by hand, so that an error shared by both forms still shows. Rows are passed as
 * pointers to items held by a listing or by a local vector, which must outlive the previews made
 * from them.
 */
#include "workflow/apply.h"
#include "workflow/listing.h"
#include "workflow/preview.h"

#include "tests/filelist/test_tree.h"
#include "tests/ops/opstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace
{

// Gives each row as its subfolder, a slash and its name, so rows of the listed folder itself start
// with the slash, as in "/a.txt".
std::vector<std::string> Names(const std::vector<CFileItem*>& vecRows)
{
    std::vector<std::string> vecNames;
    for (const CFileItem* pItem : vecRows)
        vecNames.push_back(pItem->SubDir() + "/" + pItem->m_strName);
    return vecNames;
}

class WorkflowTest : public ::testing::Test
{
protected:
    CTempTree m_tree;
    CRenameCriteria m_criteria;
};

} // namespace

TEST_F(WorkflowTest, FoldersThatCannotBeReadAreReportedAndTheRestIsListed)
{
    m_tree.File("a.txt");
    m_tree.Folder("open");
    m_tree.File("open/b.txt");
    m_tree.Folder("locked");
    m_tree.File("locked/hidden.txt");
    m_tree.Folder("open/deeper");
    // Locking comes after the files inside are made, since nothing could be created in a locked
    // folder.
    m_tree.Lock("locked");
    m_tree.Lock("open/deeper");
    m_criteria.m_bRecursive = 1;

    // A named local, so it lives through both ListFolder calls below; a temporary would be gone at
    // the end of this statement.
    CNoPermissionOverride noOverride;
    CListing listing = ListFolder(m_criteria, m_tree.Root());
    SortListing(listing, {COL_NAME, true, false, false}, m_criteria, false);
    std::vector<std::string> vecNames = Names(listing.m_vecRows);
    // Names and error paths are sorted before comparing, so the test does not depend on the order
    // in which folders are visited.
    std::sort(vecNames.begin(), vecNames.end());
    EXPECT_EQ(vecNames, (std::vector<std::string> {"/a.txt", "/locked", "/open", "/open/b.txt",
                                                   "/open/deeper"}))
        << "a locked folder is still a row; only its entries are missing";

    // An assert, because the first error is indexed below and must exist.
    ASSERT_EQ(listing.m_vecErrors.size(), 2u);
    std::vector<std::string> vecPaths;
    for (const CScanError& error : listing.m_vecErrors)
    {
        EXPECT_EQ(error.m_nErrno, EACCES) << error.m_strPath;
        vecPaths.push_back(error.m_strPath);
    }
    std::sort(vecPaths.begin(), vecPaths.end());
    EXPECT_EQ(vecPaths,
              (std::vector<std::string> {m_tree.Path("locked"), m_tree.Path("open/deeper")}));
    // Whichever folder failed first is used, so the expected text takes its path from the error
    // itself.
    EXPECT_EQ(DescribeScanError(listing.m_vecErrors[0]),
              "Folder '" + listing.m_vecErrors[0].m_strPath +
                  "' could not be read: Permission denied");

    // The root itself: no rows, one error.
    const CListing locked = ListFolder(m_criteria, m_tree.Path("locked"));
    EXPECT_TRUE(locked.m_vecRows.empty());
    ASSERT_EQ(locked.m_vecErrors.size(), 1u);
    EXPECT_EQ(locked.m_vecErrors[0].m_strPath, m_tree.Path("locked"));
}

TEST_F(WorkflowTest, SortByNewNameNamesTheRowsInNameOrderFirst)
{
    for (const char* pszName : {"c", "a", "b"})
        m_tree.File(pszName);
    // Numbered as prefix in name order a, b, c, then sorted by the new name descending.
    m_criteria.m_nNumMode = 1;
    // Counting down from 3 gives 3a, 2b and 1c when the rows are numbered in name order.
    // Descending by new name then leaves them as a, b, c; numbering in the order of creation would
    // have given 3c, 2a, 1b and so c, a, b.
    m_criteria.m_strNumIncr = "-1";
    m_criteria.m_strNumStart = "3";
    CListing listing = ListFolder(m_criteria, m_tree.Root());
    ASSERT_EQ(listing.m_vecRows.size(), 3u);
    SortListing(listing, {COL_NEWNAME, false, false, false}, m_criteria, false);
    EXPECT_EQ(Names(listing.m_vecRows), (std::vector<std::string> {"/a", "/b", "/c"}));
    EXPECT_EQ(listing.m_vecRows[0]->m_strNewName, "3a");

    SortListing(listing, {COL_LENGTH, true, false, false}, m_criteria, false);
    // Each new name is one digit and one letter, so the length is 2 whichever row comes first.
    EXPECT_EQ(listing.m_vecRows[0]->m_nNewNameLength, 2);
}

// Ranges on several threads give what one walk gives, numbered across range ends.
TEST_F(WorkflowTest, ParallelPreviewMatchesOneWalk)
{
    // The rows exist only in memory. The FatLike rules matter here: they make the colon given to
    // some names below invalid.
    auto pFolder = std::make_shared<CFolderRef>(CFolderRef {"/x", "x", "", ENameRules::FatLike});
    std::vector<std::unique_ptr<CFileItem>> vecItems;
    std::vector<CFileItem*> vecRows;
    for (int i = 0; i < 10007; ++i)
    {
        auto pItem = std::make_unique<CFileItem>();
        pItem->m_pFolder = pFolder;
        // Every 97th name, starting with row 0, ends in a colon. The last of them is row 9991 = 97
        // * 103, which makes 104 invalid names.
        pItem->m_strName = "f" + std::to_string(i) + (i % 97 == 0 ? ":" : "");
        vecRows.push_back(pItem.get());
        vecItems.push_back(std::move(pItem));
    }
    m_criteria.m_nNumMode = 2;
    m_criteria.m_strNumPad = "6";
    m_criteria.m_strNumIncr = "3";
    const std::span<const CFileItem* const> rows(vecRows.data(), vecRows.size());
    const CSelectionPreview one = PreviewSelection(m_criteria, false, rows, 1);
    const CSelectionPreview many = PreviewSelection(m_criteria, false, rows, 4);
    EXPECT_EQ(many.m_vecNewNames, one.m_vecNewNames);
    // The number follows the name and is padded to six digits: row 10006 gets 1 + 3 * 10006 =
    // 30019, written 030019 after "f10006".
    EXPECT_EQ(one.m_vecNewNames[10006], "f10006030019");
    EXPECT_EQ(one.m_nInvalidNames, 104u);
    EXPECT_EQ(many.m_nInvalidNames, 104u);
    EXPECT_EQ(many.m_vecInvalid, one.m_vecInvalid);
    EXPECT_EQ(one.m_vecInvalid[97], 1);
    for (const CFileItem* pItem : vecRows)
        ASSERT_TRUE(pItem->m_strNewName.empty()) << "the rows are only read";
}

// The window's row status, from names not stored in the rows yet.
TEST_F(WorkflowTest, PreviewStatusesOfNamesNotStoredYet)
{
    for (const char* pszName : {"a", "b", "c", "d", "taken"})
        m_tree.File(pszName);
    CListing listing = ListFolder(m_criteria, m_tree.Root());
    SortListing(listing, {COL_NAME, true, false, false}, m_criteria, false);
    ASSERT_EQ(Names(listing.m_vecRows),
              (std::vector<std::string> {"/a", "/b", "/c", "/d", "/taken"}));
    // "taken" is not selected: only the first four rows go in.
    const std::span<const CFileItem* const> rows(listing.m_vecRows.data(), 4);
    CSelectionPreview preview;
    // The first two rows want the same name and conflict. The third wants a file that is on disk
    // but not among the rows. The fourth is invalid because its flag below says so.
    preview.m_vecNewNames = {"z", "z", "taken", "d/"};
    preview.m_vecInvalid = {0, 0, 0, 1};
    EXPECT_EQ(PreviewStatuses(m_criteria, rows, preview),
              (std::vector<ETargetStatus> {ETargetStatus::Conflict, ETargetStatus::Conflict,
                                           ETargetStatus::Exists, ETargetStatus::Invalid}));
    // The first row keeps its name. The second and third swap theirs: both targets are on disk,
    // but they belong to rows that are themselves renamed away, so they count as new and not as
    // existing.
    preview.m_vecNewNames = {"a", "c", "b", "e"};
    preview.m_vecInvalid = {0, 0, 0, 0};
    EXPECT_EQ(PreviewStatuses(m_criteria, rows, preview),
              (std::vector<ETargetStatus> {ETargetStatus::Same, ETargetStatus::New,
                                           ETargetStatus::New, ETargetStatus::New}));
}

// Past a few thousand rows the work list is made on several threads. Rows of two
// folders, switching back and forth inside the ranges, must come to the statuses of the
// one-thread form, and each status must land on its own row.
TEST_F(WorkflowTest, StatusesOfManyRowsMatchTheOneThreadForm)
{
    m_tree.Folder("a");
    m_tree.Folder("b");
    // Targets that are no entries, just after the rows switch folder.
    m_tree.File("a/new6500", "not an entry");
    m_tree.File("b/new7501", "not an entry");
    // Both folders are shared by thousands of rows, so the rows of one folder point to the same
    // object.
    auto pA = std::make_shared<CFolderRef>(
        CFolderRef {m_tree.Root() + "/a", "a", "a", ENameRules::Posix});
    auto pB = std::make_shared<CFolderRef>(
        CFolderRef {m_tree.Root() + "/b", "b", "b", ENameRules::Posix});
    constexpr int kRows = 12000;
    std::vector<std::unique_ptr<CFileItem>> vecItems;
    std::vector<const CFileItem*> vecRows;
    CSelectionPreview preview;
    for (int i = 0; i < kRows; ++i)
    {
        auto pItem = std::make_unique<CFileItem>();
        // Rows 0 to 5999 lie in a and the later ones in b, except for single rows of a at 6500,
        // 7500 and so on up to 11500. Row 6500 is thus the first after a switch to a, and row 7501
        // the first after a switch back to b. Looking in the previous row's folder would miss the
        // files made above for these two.
        pItem->m_pFolder = i < 6000 || i % 1000 == 500 ? pA : pB;
        pItem->m_strName = "f" + std::to_string(i);
        preview.m_vecNewNames.push_back("new" + std::to_string(i));
        // Marks rows 1, 998, 1995 and so on up to 11965 as invalid; none of them is a row given a
        // special name or target here.
        preview.m_vecInvalid.push_back(i % 997 == 1);
        vecRows.push_back(pItem.get());
        vecItems.push_back(std::move(pItem));
    }
    preview.m_vecNewNames[5] = "f5";
    // Both rows lie in b but far apart, so the conflict is found only if names are compared across
    // the whole list and not within one range.
    preview.m_vecNewNames[7000] = preview.m_vecNewNames[11999] = "dup";

    const std::vector<ETargetStatus> vecStatus =
        PreviewStatuses(m_criteria, {vecRows.data(), vecRows.size()}, preview);
    std::vector<CRenameRow> vecOneThread;
    for (int i = 0; i < kRows; ++i)
        vecOneThread.push_back({vecRows[i]->m_strName, preview.m_vecNewNames[i],
                                vecRows[i]->FolderPath(), false, preview.m_vecInvalid[i] != 0, i});
    EXPECT_EQ(vecStatus, ComputeTargetStatuses(vecOneThread, ""));

    // Stops here on a wrong size, since the loop below indexes by row.
    ASSERT_EQ(vecStatus.size(), size_t(kRows));
    for (int i = 0; i < kRows; ++i)
    {
        // These expectations come from the setup alone, so a fault common to both forms is caught
        // as well.
        ETargetStatus nWant = ETargetStatus::New;
        if (i % 997 == 1)
            nWant = ETargetStatus::Invalid;
        else if (i == 5)
            nWant = ETargetStatus::Same;
        else if (i == 7000 || i == 11999)
            nWant = ETargetStatus::Conflict;
        else if (i == 6500 || i == 7501)
            nWant = ETargetStatus::Exists;
        ASSERT_EQ(vecStatus[i], nWant) << "row " << i;
    }
}

TEST_F(WorkflowTest, UndoLastRunMovesBackWhatItCanAndEndsTheJournal)
{
    m_tree.File("a.txt", "a");
    m_tree.File("b.txt", "b");
    CListing listing = ListFolder(m_criteria, m_tree.Root());
    std::vector<const CFileItem*> vecRows;
    for (CFileItem* pItem : listing.m_vecRows)
    {
        // The new names are stored in the rows directly, without a preview, as ApplyRename takes
        // them from there.
        pItem->m_strNewName = "x-" + pItem->m_strName;
        vecRows.push_back(pItem);
    }
    CScriptHost host;
    CUndoJournal journal;
    CRenameOptions options;
    options.m_bWarningMessage = false;
    options.m_bConfirmationMessage = false;
    ASSERT_EQ(ApplyRename(host, journal, options, m_criteria, vecRows).m_nEnd,
              ERenameEnd::Completed);
    m_tree.File("b.txt", "taken since"); // b's old name is not free any more

    // Taken after the rename, so that the check below counts only the refresh made by the undo.
    const int nRefreshes = host.m_nRefreshes;
    const CUndoResult result = UndoLastRun(host, journal);
    EXPECT_EQ(result.m_nTotal, 2);
    // Only x-a.txt goes back. The file now at b.txt is neither moved nor overwritten, and x-b.txt
    // keeps its new name, which the snapshot below confirms by content.
    EXPECT_EQ(result.m_nReversed, 1);
    ASSERT_EQ(result.m_vecFailures.size(), 1u);
    EXPECT_EQ(result.m_vecFailures[0].m_entry.m_strOldPath, m_tree.Path("b.txt"));
    EXPECT_EQ(Snapshot(m_tree.Root()),
              (std::map<std::string, std::string> {
                  {"a.txt", "a"}, {"b.txt", "taken since"}, {"x-b.txt", "b"}}));
    EXPECT_TRUE(journal.IsEmpty()) << "a second undo must not move anything";
    EXPECT_EQ(host.m_nRefreshes, nRefreshes + 1);
    EXPECT_EQ(host.m_vecStatus.back(), result.Message());
}

// Numbers start again in each folder, counted in list order within it; across the
// threads' range ends the same as in one walk. Off, they run across the whole list.
TEST_F(WorkflowTest, PerFolderCountersRestartInEachFolder)
{
    m_tree.File("top1");
    m_tree.File("top2");
    for (const char* pszFolder : {"d1", "d2", "d3"})
    {
        m_tree.Folder(pszFolder);
        for (int i = 0; i < 1500; ++i)
            m_tree.File(std::string(pszFolder) + "/f" + std::to_string(10000 + i));
    }
    m_criteria.m_bRecursive = 1;
    // Leaves the folders out as rows, so the count is 3 * 1500 + 2 = 4502; with them it would be
    // 4505.
    m_criteria.m_bFolders = 0;
    m_criteria.m_nNumMode = 1;
    m_criteria.m_strNumStart = "5";
    m_criteria.m_strNumIncr = "2";
    m_criteria.m_strNumSep = "_";
    m_criteria.m_bNumPerFolder = 1;
    CListing listing = ListFolder(m_criteria, m_tree.Root());
    // Subdir order, names descending inside: list order, not name order, counts.
    SortListing(listing, {COL_NAME, false, false, false}, m_criteria, false);
    const std::span<const CFileItem* const> rows(listing.m_vecRows.data(),
                                                 listing.m_vecRows.size());
    ASSERT_EQ(rows.size(), 4502u);
    const CSelectionPreview one = PreviewSelection(m_criteria, false, rows, 1);
    const CSelectionPreview many = PreviewSelection(m_criteria, false, rows, 4);
    EXPECT_EQ(many.m_vecNewNames, one.m_vecNewNames);

    std::map<std::string, int> mapSeen;
    size_t nWrong = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Counts the rows already seen in the same subfolder. A folder's first row gets 5, its
        // second 7 and the last of 1500 gets 5 + 2 * 1499 = 3003.
        const int nNumber = 5 + 2 * mapSeen[rows[i]->SubDir()]++;
        nWrong += one.m_vecNewNames[i] != std::to_string(nNumber) + "_" + rows[i]->m_strName;
    }
    // Mismatches are counted and reported once, rather than failing separately for thousands of
    // rows.
    EXPECT_EQ(nWrong, 0u) << one.m_vecNewNames[0];
    // The listed folder itself and its three subfolders.
    EXPECT_EQ(mapSeen.size(), 4u);

    // PreviewRows stores the names in the items, where PreviewSelection only returns them. The
    // span above points to the same items, so the stored names can be read through it.
    CPreviewResult stored = PreviewRows(m_criteria, false, listing.m_vecRows);
    EXPECT_EQ(stored.m_nInvalidNames, 0u);
    for (size_t i = 0; i < rows.size(); ++i)
        nWrong += rows[i]->m_strNewName != one.m_vecNewNames[i];
    EXPECT_EQ(nWrong, 0u);

    // Without Recursive, or with the box off, one count runs through the list.
    for (auto pFlag : {&CRenameCriteria::m_bRecursive, &CRenameCriteria::m_bNumPerFolder})
    {
        // A fresh copy each time, so only one of the two flags is off in each pass.
        CRenameCriteria across = m_criteria;
        across.*pFlag = 0;
        const CSelectionPreview preview = PreviewSelection(across, false, rows, 4);
        // The last row shows whether the count ever restarted: run through the list it is 5 + 2 *
        // 4501 = 9007.
        EXPECT_EQ(preview.m_vecNewNames.back(),
                  std::to_string(5 + 2 * (rows.size() - 1)) + "_" + rows.back()->m_strName);
    }
}
