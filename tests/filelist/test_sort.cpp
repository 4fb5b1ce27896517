/*
 * Checks that sorting file rows gives the order CompareItems defines, in both directions, and that
 * clicks on the column headers change the sort state by fixed rules. Small hand-made rows pin down
 * what each column compares; larger generated lists then hold SortItems against CompareItems,
 * since the sort works with keys and chunks of its own. A test first sets the state, through
 * SetSortColumn or directly, then sorts and looks at neighbouring rows or at a reference order.
 * Several tests sort plain pointers to rows owned elsewhere, so that one set of rows can be put
 * into many orders and compared by identity.
 */
#include "filelist/sort.h"

#include "filelist/logicalloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace
{
// Builds a time from its parts. The weekday is left at 0, so an order that depended on it would
// not show up here.
SystemTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return SystemTime {uint16_t(y), uint16_t(mo), 0,           uint16_t(d),
                       uint16_t(h), uint16_t(mi), uint16_t(s), uint16_t(ms)};
}

// Makes a row with just enough filled in to be sorted. The new name starts out equal to the name,
// and its length is counted in bytes. Folders are usually given a size of -1 by the caller.
std::unique_ptr<CFileItem> Row(const char* pszName, bool bFolder, int64_t nSize)
{
    // The rows made here share this one record; Set gives a row a record of its own instead of
    // changing it.
    static const auto pFolder = std::make_shared<const CFolderRef>(CFolderRef {"/x", "x", ""});
    auto pItem = std::make_unique<CFileItem>();
    pItem->m_pFolder = pFolder;
    pItem->m_strName = pszName;
    pItem->m_strNewName = pszName;
    pItem->m_nNewNameLength = static_cast<int32_t>(pItem->m_strNewName.size());
    pItem->m_bFolder = bFolder;
    pItem->m_nSize = nSize;
    return pItem;
}

// Fills the remaining sort columns. The length is passed separately and need not fit the new name,
// so that sorting by length can't come out right by accident through the text: "File10" gets 3 and
// "g" gets 7.
void Set(CFileItem& item, const char* pszNewName, int nLength, const char* pszSubDir,
         const char* pszType, SystemTime created, SystemTime modified)
{
    item.m_strNewName = pszNewName;
    item.m_nNewNameLength = nLength;
    item.m_pFolder = std::make_shared<const CFolderRef>(CFolderRef {"/x", "x", pszSubDir});
    item.m_pType = std::make_shared<const CTypeInfo>(CTypeInfo {pszType, "", ""});
    item.m_timeCreated = created;
    item.m_timeModified = modified;
}

// Five rows with a distinct key in every column except where a tie is the point.
std::vector<std::unique_ptr<CFileItem>> Rows()
{
    std::vector<std::unique_ptr<CFileItem>> rows;
    rows.push_back(Row("alpha", true, -1));
    Set(*rows.back(), "File10", 3, "/b2", "folder", At(2001, 1, 1), At(2002, 1, 1));
    rows.push_back(Row("Beta", true, -1));
    // The 999 ms are the only difference from the creation time of "alpha", so the two rows must
    // tie in that column.
    Set(*rows.back(), "file2", 4, "/B10", "Folder2", At(2001, 1, 1, 0, 0, 0, 999), At(2002, 2, 1));
    rows.back()->m_bHasTaken = 1;
    // This is second 0 of Unix time, which must sort together with rows that have no date.
    rows.back()->m_timeTaken = At(1970, 1, 1);
    rows.push_back(Row("alpha2", false, 10));
    Set(*rows.back(), "File1", 1, "", "PNG image", At(2000, 12, 31, 23, 59, 59), At(2010, 5, 5));
    rows.back()->m_bHasTaken = 1;
    rows.back()->m_timeTaken = At(2005, 5, 17, 10, 20, 30);
    rows.push_back(Row("Delta.png", false, 2048));
    Set(*rows.back(), "g", 7, "/a", "plain text", At(2001, 1, 1, 0, 0, 1), At(1999, 12, 31));
    rows.back()->m_bHasTaken = 1;
    // One second later than the date of "Beta", which is already enough to leave the group without
    // a date.
    rows.back()->m_timeTaken = At(1970, 1, 1, 0, 0, 1);
    rows.push_back(Row("gamma.txt", false, 0));
    // The year 2040 lies beyond what a signed 32-bit count of seconds since 1970 can hold, so a
    // key that narrow would misplace this row.
    Set(*rows.back(), "e", 2, "/C", "Markdown", At(2040, 2, 1), At(2002, 1, 1, 0, 0, 1));
    rows.back()->m_bHasTaken = 1; // read, but the date was blank
    return rows;
}

using Groups = std::vector<std::set<std::string>>;

// The sorted names must run through the groups in order; within a group any order.
void ExpectGroups(const std::vector<std::unique_ptr<CFileItem>>& rows, const Groups& groups)
{
    // Each group takes as many rows as it has names. For the size column {"alpha", "Beta"} takes
    // rows 0 and 1 in either order, and {"gamma.txt"} must then be row 2.
    size_t nRow = 0;
    for (const auto& group : groups)
    {
        std::set<std::string> setSeen;
        // The second condition keeps the index inside the list when the groups name more rows than
        // there are; the missing names then fail the comparison.
        for (size_t i = 0; i < group.size() && nRow < rows.size(); ++i)
            setSeen.insert(rows[nRow++]->m_strName);
        EXPECT_EQ(setSeen, group) << "at row " << nRow;
    }
    // Rows left over after the last group would otherwise go unnoticed.
    EXPECT_EQ(nRow, rows.size());
}

// A column and the order expected when ascending. Rows in one inner set are ties, and the
// descending order is derived by reversing the groups.
struct CColumnCase
{
    int nColumn;
    Groups ascending;
};

class SortColumnTest : public ::testing::TestWithParam<CColumnCase>
{
};
} // namespace

TEST_P(SortColumnTest, BothDirections)
{
    const CColumnCase& c = GetParam();
    CSortState state;
    // A fresh state has no column yet, so this first click sorts ascending even for column 0.
    SetSortColumn(state, c.nColumn, true);
    auto rows = Rows();
    SortItems(state, rows);
    ExpectGroups(rows, c.ascending);

    SetSortColumn(state, c.nColumn, true); // the second click reverses
    ASSERT_FALSE(state.m_bSortAscending);
    // The input is now the ascending result, so the rows really have to move.
    SortItems(state, rows);
    // The whole order turns round, folders included: descending by name runs gamma.txt, Delta.png,
    // alpha2, Beta, alpha, with the folders last.
    ExpectGroups(rows, Groups(c.ascending.rbegin(), c.ascending.rend()));
}

// Only the name column puts folders in front. By new name the file "e" leads, then "File1",
// "File10", "file2" and "g", whatever kind of row holds them. "File10" comes before "file2"
// because the digits are compared as characters.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortColumnTest,
    ::testing::Values(
        // Folders first, then files, each without regard to case.
        CColumnCase {COL_NAME, {{"alpha"}, {"Beta"}, {"alpha2"}, {"Delta.png"}, {"gamma.txt"}}},
        CColumnCase {COL_NEWNAME, {{"gamma.txt"}, {"alpha2"}, {"alpha"}, {"Beta"}, {"Delta.png"}}},
        CColumnCase {COL_SUBDIR, {{"alpha2"}, {"Delta.png"}, {"Beta"}, {"alpha"}, {"gamma.txt"}}},
        CColumnCase {COL_TYPE, {{"alpha"}, {"Beta"}, {"gamma.txt"}, {"Delta.png"}, {"alpha2"}}},
        // Folders hold -1: before the empty file.
        CColumnCase {COL_SIZE, {{"alpha", "Beta"}, {"gamma.txt"}, {"alpha2"}, {"Delta.png"}}},
        // Milliseconds play no part.
        CColumnCase {COL_CREATED, {{"alpha2"}, {"alpha", "Beta"}, {"Delta.png"}, {"gamma.txt"}}},
        CColumnCase {COL_MODIFIED, {{"Delta.png"}, {"alpha"}, {"gamma.txt"}, {"Beta"}, {"alpha2"}}},
        CColumnCase {COL_LENGTH, {{"alpha2"}, {"gamma.txt"}, {"alpha"}, {"Beta"}, {"Delta.png"}}},
        // No date, a blank date and 1970-01-01 00:00:00 are one group.
        CColumnCase {COL_TAKEN, {{"alpha", "gamma.txt", "Beta"}, {"Delta.png"}, {"alpha2"}}}));

TEST(SortState, SetSortColumnRules)
{
    CSortState state;
    // The return value is the column that was set before, and -1 from a fresh state means there
    // was none. The third argument is the direction to use when the column is new.
    EXPECT_EQ(SetSortColumn(state, 9, false), -1) << "a saved column of 9 restores as 0";
    EXPECT_EQ(state.m_nSortColumn, COL_NAME);
    EXPECT_FALSE(state.m_bSortAscending) << "a saved direction of 0 restores descending";

    CSortState negative;
    SetSortColumn(negative, -4, true);
    EXPECT_EQ(negative.m_nSortColumn, COL_NAME);
    EXPECT_TRUE(negative.m_bSortAscending);

    state.m_bRandomSort = true;
    // The return value is again the previous column, even though random mode was on.
    EXPECT_EQ(SetSortColumn(state, COL_TYPE, true), COL_NAME);
    EXPECT_EQ(state.m_nSortColumn, COL_TYPE);
    EXPECT_TRUE(state.m_bSortAscending);
    EXPECT_FALSE(state.m_bRandomSort) << "a header click ends the random mode";
    // A click on the column already in use flips the direction, although the argument still says
    // ascending.
    SetSortColumn(state, COL_TYPE, true);
    EXPECT_FALSE(state.m_bSortAscending);
    SetSortColumn(state, COL_NAME, true);
    EXPECT_TRUE(state.m_bSortAscending) << "another column starts ascending, whatever came before";
    // 42 becomes column 0, which is the current one, so this counts as a second click and turns
    // the ascending order of the lines above round.
    SetSortColumn(state, 42, true);
    EXPECT_EQ(state.m_nSortColumn, COL_NAME);
    EXPECT_FALSE(state.m_bSortAscending) << "an out-of-range click is a click on column 0";
}

TEST(SortState, UnknownColumnComparesEqual)
{
    CSortState state;
    // Written straight into the state, because SetSortColumn would turn 9 into column 0.
    state.m_nSortColumn = 9;
    state.m_bSortAscending = true;
    auto rows = Rows();
    EXPECT_EQ(CompareItems(state, *rows[0], *rows[2]), 0);
    SortItems(state, rows);
    // With every comparison a tie, the first row must stay where it was.
    EXPECT_EQ(rows[0]->m_strName, "alpha");
}

TEST(SortLogical, NumbersByValueWhenAvailable)
{
    std::vector<std::unique_ptr<CFileItem>> rows;
    for (const char* psz : {"file10", "file2", "File1"})
        rows.push_back(Row(psz, false, 0));
    // A folder with a number in the middle of the range: it must lead in both orders, because
    // folders come before files by name.
    rows.push_back(Row("file3", true, -1));

    CSortState state;
    SetSortColumn(state, COL_NAME, true);
    SortItems(state, rows);
    std::vector<std::string> vecOrdinary;
    for (const auto& pRow : rows)
        vecOrdinary.push_back(pRow->m_strName);
    // Compared by character, "file10" comes before "file2", since "1" is less than "2". The
    // capital in "File1" plays no part.
    EXPECT_EQ(vecOrdinary, (std::vector<std::string> {"file3", "File1", "file10", "file2"}));

    state.m_bLogicalSort = true;
    SortItems(state, rows);
    std::vector<std::string> vecLogical;
    for (const auto& pRow : rows)
        vecLogical.push_back(pRow->m_strName);
    // The logical order depends on a library that may be absent at run time, so the test accepts
    // both outcomes but ties each to what the check reports.
    if (IsLogicalCompareAvailable())
        EXPECT_EQ(vecLogical, (std::vector<std::string> {"file3", "File1", "file2", "file10"}));
    else
        EXPECT_EQ(vecLogical, vecOrdinary) << "without the library the ordinary order applies";

    // "Type" is never compared the logical way.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->m_pType =
            std::make_shared<const CTypeInfo>(CTypeInfo {i % 2 ? "t10" : "t9", "", ""});
    // Logical sorting is still switched on here. Row 0 was just given "t9", so the sort has to
    // bring a "t10" to the front; comparing by number would keep "t9" there.
    SetSortColumn(state, COL_TYPE, true);
    SortItems(state, rows);
    EXPECT_EQ(rows.front()->Type(), "t10");
}

TEST(SortRandom, ShufflesWithoutLosingRows)
{
    std::vector<std::unique_ptr<CFileItem>> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(Row(("r" + std::to_string(100 + i)).c_str(), false, i));
    CSortState state;
    SetSortColumn(state, COL_SIZE, true);
    state.m_bRandomSort = true;
    // In random mode no row comes before another, even though the sizes 0 and 1 differ.
    EXPECT_EQ(CompareItems(state, *rows[0], *rows[1]), 0);

    // Plain pointers can be copied, which keeps each order for comparison; a vector of the owning
    // pointers can't be.
    std::vector<CFileItem*> vecFirst;
    for (const auto& pRow : rows)
        vecFirst.push_back(pRow.get());
    const std::vector<CFileItem*> vecOriginal = vecFirst;
    SortItems(state, vecFirst);
    std::vector<CFileItem*> vecSecond = vecFirst;
    SortItems(state, vecSecond);
    EXPECT_NE(vecFirst, vecOriginal);
    EXPECT_NE(vecSecond, vecFirst) << "the generator runs on from one shuffle to the next";
    // As sets, the two must be equal: a row lost or put in twice by the shuffle would leave a gap.
    EXPECT_EQ(std::set<CFileItem*>(vecSecond.begin(), vecSecond.end()),
              std::set<CFileItem*>(vecOriginal.begin(), vecOriginal.end()));

    SetSortColumn(state, COL_SIZE, true);
    SortItems(state, vecSecond);
    // The state already held the size column ascending, so the click both ends random mode and
    // flips the direction. The sizes run from 0 to 39, and descending puts 39 first.
    EXPECT_EQ(vecSecond.front()->m_nSize, 39) << "a header click sorts by comparing again";
}

// The number and date columns sort by a key made once per row: the order must be the one
// CompareItems gives, in both directions, and rows of one key keep the order they had.
TEST(SortNumbers, AgreesWithCompareItemsAndKeepsTies)
{
    // A fixed seed, so the sequence of numbers is the same in each run.
    std::mt19937 random(7);
    std::vector<std::unique_ptr<CFileItem>> owned;
    for (int i = 0; i < 3000; ++i)
    {
        // Few distinct values, so most rows share their key with others.
        auto pRow = Row(("r" + std::to_string(i)).c_str(), i % 7 == 0,
                        i % 7 == 0 ? -1 : static_cast<int64_t>(random() % 20));
        // About a third of the rows get the year 1601, long before 1970, where a key counted from
        // there is negative. The random milliseconds below must not separate rows that agree to
        // the second.
        const int nYear = random() % 3 == 0 ? 1601 : 1999 + static_cast<int>(random() % 3);
        pRow->m_timeCreated = At(nYear, 1 + random() % 2, 1, 0, 0, 0, random() % 1000);
        // Just three distinct values for 3000 rows, so nearly every neighbour is a tie.
        pRow->m_timeModified = At(2024, 12, 31, 23, 59, static_cast<int>(random() % 3));
        pRow->m_bHasTaken = random() % 2;
        pRow->m_timeTaken = random() % 4 == 0 ? SystemTime {} : At(1970, 1, 1, 0, 0, random() % 2);
        pRow->m_nNewNameLength = static_cast<int32_t>(random() % 5);
        owned.push_back(std::move(pRow));
    }
    for (const int nColumn : {COL_SIZE, COL_CREATED, COL_MODIFIED, COL_LENGTH, COL_TAKEN})
    {
        for (const bool bAscending : {true, false})
        {
            CSortState state;
            // The state is new in each round, so bAscending is taken as it stands and nothing is
            // flipped.
            SetSortColumn(state, nColumn, bAscending);
            std::vector<CFileItem*> rows;
            for (const auto& pRow : owned)
                rows.push_back(pRow.get());
            // Shuffled so that the order before the sort differs from the order of creation;
            // otherwise a sort that broke ties by creation order would pass.
            std::shuffle(rows.begin(), rows.end(), random);
            std::vector<CFileItem*> vecBefore = rows;
            SortItems(state, rows);
            // Maps the number in a row's name to its place before the sort: if "r17" stood at
            // place 5, vecPlace[17] is 5.
            std::vector<size_t> vecPlace(owned.size());
            for (size_t i = 0; i < vecBefore.size(); ++i)
                vecPlace[std::stoul(vecBefore[i]->m_strName.substr(1))] = i;
            // The checks on neighbours below would not notice a lost row, so the number of
            // distinct rows is checked first.
            ASSERT_EQ(std::set<CFileItem*>(rows.begin(), rows.end()).size(), owned.size());
            for (size_t i = 1; i < rows.size(); ++i)
            {
                // CompareItems takes the direction from the state, so 0 or less means "in order"
                // for descending as well.
                const int n = CompareItems(state, *rows[i - 1], *rows[i]);
                ASSERT_LE(n, 0) << "column " << nColumn << " at row " << i;
                if (n == 0)
                {
                    // Ties keep their earlier order in the descending direction too, so sorting
                    // ascending and then reversing the list would fail here.
                    ASSERT_LT(vecPlace[std::stoul(rows[i - 1]->m_strName.substr(1))],
                              vecPlace[std::stoul(rows[i]->m_strName.substr(1))])
                        << "column " << nColumn << ": a tie changed its order at row " << i;
                }
            }
        }
    }
}

// The text columns sort by lower-cased keys worked out once per row; the result
// must be the order CompareItems gives, also for letters beyond ASCII and stray bytes.
TEST(SortText, AgreesWithCompareItems)
{
    // The list pairs names that differ only in case, an empty name, and bytes that are not valid
    // UTF-8, such as \xFF or a \xC3 with nothing after it. Those must still have a fixed place in
    // the order.
    const char* const apszNames[] = {"b",
                                     "B",
                                     "a",
                                     "ab",
                                     "A",
                                     "\xC3\x89t\xC3\xA9",
                                     "\xC3\xA9t\xC3\xA9",
                                     "\xC3\xA9",
                                     "\xFF",
                                     "\xC3",
                                     "z\xC3",
                                     "Z",
                                     "",
                                     "file10",
                                     "file2",
                                     "\xD0\x96",
                                     "\xD0\xB6x",
                                     "_",
                                     "~",
                                     "0"};
    for (int nColumn : {COL_NAME, COL_NEWNAME, COL_SUBDIR, COL_TYPE})
        for (bool bAscending : {true, false})
        {
            std::vector<std::unique_ptr<CFileItem>> rows;
            int i = 0;
            for (const char* psz : apszNames)
            {
                rows.push_back(Row(psz, i % 3 == 0, 0));
                // The same text goes into the new name, the subfolder and the type, so one list
                // serves all four columns.
                Set(*rows.back(), psz, 0, psz, psz, SystemTime(), SystemTime());
                rows.back()->m_strName = psz;
                ++i;
            }
            // Set directly, so none of the click rules of SetSortColumn come into play.
            CSortState state {nColumn, bAscending, false, false};
            SortItems(state, rows);
            ASSERT_EQ(rows.size(), std::size(apszNames));
            // Checking neighbours is enough for the whole list only because CompareItems is
            // expected to be transitive; ties are allowed in any order here.
            for (size_t n = 1; n < rows.size(); ++n)
                EXPECT_LE(CompareItems(state, *rows[n - 1], *rows[n]), 0)
                    << "column " << nColumn << (bAscending ? " up" : " down") << " at row " << n;
        }
}

// A scan's folder records share their parents' paths and build "Sub Dir." on demand;
// sorting by it must give the order of records that hold the text themselves.
TEST(SortText, SubDirOfSharedFolderRecords)
{
    // The root has an empty subfolder text and sits at index 0 of the list, where the parent
    // numbers below start.
    const auto pRoot = std::make_shared<const CFolderRef>(CFolderRef {"/r", "r", ""});
    std::vector<std::shared_ptr<const CFolderRef>> vecShared {pRoot};
    // r/B10, r/b2, r/b2/file2, r/b2/File10, r/a: built from their parents.
    const std::pair<int, const char*> aChildren[] = {
        {0, "B10"}, {0, "b2"}, {2, "file2"}, {2, "File10"}, {0, "a"}};
    // Each parent number points into vecShared itself, so a parent must be added before its
    // children. "b2" ends up at index 2, and "file2" and "File10" hang below it.
    for (const auto& [nParent, pszName] : aChildren)
        vecShared.push_back(CFolderRef::Child(vecShared[nParent], pszName, 2));
    for (bool bLogical : {false, true})
        for (bool bAscending : {true, false})
        {
            std::vector<std::unique_ptr<CFileItem>> shared, plain;
            for (int i = 0; i < 24; ++i)
            {
                // Rows of one folder both in a run and apart.
                const auto& pFolder = vecShared[(i / 2 * 7) % vecShared.size()];
                for (auto* pRows : {&shared, &plain})
                    pRows->push_back(Row(("n" + std::to_string(i)).c_str(), false, i));
                shared.back()->m_pFolder = pFolder;
                // The counterpart holds the finished path and subfolder text and has no parent to
                // build them from.
                plain.back()->m_pFolder = std::make_shared<const CFolderRef>(
                    CFolderRef {pFolder->Path(), "", pFolder->SubDir()});
            }
            CSortState state {COL_SUBDIR, bAscending, bLogical, false};
            SortItems(state, shared);
            SortItems(state, plain);
            for (size_t n = 0; n < shared.size(); ++n)
            {
                // Compares the texts, not the rows, so a different order among rows with the same
                // subfolder would pass.
                EXPECT_EQ(shared[n]->SubDir(), plain[n]->SubDir()) << "row " << n;
                if (n > 0)
                {
                    EXPECT_LE(CompareItems(state, *shared[n - 1], *shared[n]), 0) << "row " << n;
                }
            }
        }
}

// A large list is sorted in chunks on several threads and merged; the order must be
// the one serial stable sort by CompareItems gives, equal texts in the rows' order.
TEST(SortText, LargeListInTheSerialOrder)
{
    std::mt19937 generator(15);
    const char* const apszPieces[] = {"a", "A", "b", "\xC3\xA9", "\xC3\x89", "1", "_", "z"};
    std::vector<std::unique_ptr<CFileItem>> rows;
    // One to four pieces out of eight allow 4680 different names at most, so 40000 rows are bound
    // to contain many equal ones, and more that differ only in case.
    for (int i = 0; i < 40000; ++i)
    {
        std::string strName;
        for (int n = generator() % 4 + 1; n > 0; --n)
            strName += apszPieces[generator() % std::size(apszPieces)];
        rows.push_back(Row(strName.c_str(), generator() % 5 == 0, i));
    }
    for (int nColumn : {COL_NAME, COL_NEWNAME})
        for (bool bAscending : {true, false})
        {
            CSortState state {nColumn, bAscending, false, false};
            std::vector<CFileItem*> vecSorted, vecExpected;
            for (const auto& pRow : rows)
                vecSorted.push_back(pRow.get());
            // Copied before sorting, so both sorts start from the same order; otherwise ties could
            // not be compared.
            vecExpected = vecSorted;
            SortItems(state, vecSorted);
            // The reference: a stable sort leaves rows for which CompareItems gives 0 in the order
            // they had.
            std::stable_sort(vecExpected.begin(), vecExpected.end(),
                             [&](const CFileItem* a, const CFileItem* b)
                             { return CompareItems(state, *a, *b) < 0; });
            // The vectors hold pointers, so two rows with equal names still count as different and
            // a swapped tie is found.
            EXPECT_TRUE(vecSorted == vecExpected)
                << "column " << nColumn << (bAscending ? " up" : " down");
        }
}

// Names whose key is the name itself (lower-case ASCII) mixed with names that need
// lower-casing, short ones, ones alike in their first eight bytes and ones that all
// begin alike, over enough rows to be sorted
// in chunks and merged: the order agrees with CompareItems, ties keep their order, and SortOrder
// tells the same order.
TEST(SortText, KeysFromRowsAndLoweredCopiesAgree)
{
    // Short ones and ones that share their first eight bytes.
    static const char* const kNames[] = {"img",
                                         "IMG",
                                         "Img_2",
                                         "img_10",
                                         "été",
                                         "Été",
                                         "b",
                                         "B",
                                         "a.b",
                                         "A.B",
                                         "ß",
                                         "zz",
                                         "ZZ",
                                         "x",
                                         "holiday_",
                                         "holiday_2023",
                                         "Holiday_2023",
                                         "holiday_2023b",
                                         "holiday_été_01",
                                         "HOLIDAY_ÉTÉ_01"};
    std::mt19937 random(11);
    std::vector<std::unique_ptr<CFileItem>> owned;
    for (int i = 0; i < 20000; ++i)
    {
        // The size is the row's number, even for folders, which hold -1 elsewhere. It serves below
        // as the place before the sort.
        auto pRow = Row(kNames[random() % std::size(kNames)], random() % 9 == 0, i);
        // New names that all begin alike, as a Prefix makes them.
        pRow->m_strNewName = std::string("2024-holiday_") + kNames[random() % std::size(kNames)];
        owned.push_back(std::move(pRow));
    }
    for (const int nColumn : {COL_NAME, COL_NEWNAME, COL_SIZE})
    {
        for (const bool bAscending : {true, false})
        {
            CSortState state;
            SetSortColumn(state, nColumn, bAscending);
            // This list stays in its original order, because the numbers SortOrder returns refer
            // to it.
            std::vector<const CFileItem*> vecConst;
            std::vector<CFileItem*> rows;
            for (const auto& pRow : owned)
            {
                vecConst.push_back(pRow.get());
                rows.push_back(pRow.get());
            }
            const std::vector<int> vecOrder = SortOrder(state, vecConst);
            SortItems(state, rows);
            ASSERT_EQ(vecOrder.size(), rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                ASSERT_EQ(vecConst[static_cast<size_t>(vecOrder[i])], rows[i]) << i;
            for (size_t i = 1; i < rows.size(); ++i)
            {
                const int n = CompareItems(state, *rows[i - 1], *rows[i]);
                ASSERT_LE(n, 0) << nColumn << " at " << i;
                if (n == 0)
                {
                    // The rows were added with rising sizes and not shuffled, so among ties the
                    // smaller size must come first, in both directions. Sorting by size itself
                    // never gets here, as no two sizes are equal.
                    ASSERT_LT(rows[i - 1]->m_nSize, rows[i]->m_nSize) << "a tie keeps its order";
                }
            }
        }
    }
}
