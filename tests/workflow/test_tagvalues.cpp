/*
 * Follows tag values from reading files, through a cache, into previewed names. The fixture lists
 * a folder and two small files with a CRC32 token in the prefix, and each test then counts the
 * cache's reads to show when a file is opened. Covered are reading ahead and previewing from the
 * cache, a lookup that reads a row it was not given, tokens switched off, and a read that is
 * stopped.
 */
#include "workflow/listing.h"
#include "workflow/preview.h"
#include "workflow/tagvalues.h"

#include "tests/filelist/test_tree.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Hash tokens need no fixtures beyond plain files: "abc" has CRC-32 352441c2. The
// folder, listed first, has no tags of its own.
class TagValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.Folder("sub");
        // The temporary stream is closed at the end of the statement, so the three bytes are in
        // the file before anything reads it. No newline is written, as that would change the
        // checksum.
        std::ofstream(m_tree.Root() + "/abc.txt") << "abc";
        std::ofstream(m_tree.Root() + "/empty.txt");
        m_criteria.m_bTags = 1;
        m_criteria.m_strPrefix = "<CRC32:4|none>_";
        m_listing = ListFolder(m_criteria, m_tree.Root());
        // The tests index the rows by this order: sub, abc.txt, empty.txt.
        SortListing(m_listing, {COL_NAME, true, false, false}, m_criteria, false);
        for (const CFileItem* pItem : m_listing.m_vecRows)
            m_vecRows.push_back(pItem);
    }
    CTempTree m_tree;
    CRenameCriteria m_criteria;
    CListing m_listing;
    std::vector<const CFileItem*> m_vecRows;
};

TEST_F(TagValuesTest, NamesWaitForTheReadAndATypedKeyReadsNothingAgain)
{
    CTagCache cache;
    ASSERT_EQ(m_vecRows.size(), 3u);
    EXPECT_EQ(PathsLackingTags(m_criteria, m_vecRows, cache).size(), 2u); // not the folder

    // The window's way: before the read the rows have no values, and say so.
    CSelectionPreview before = PreviewSelection(m_criteria, false, m_vecRows, 1, SystemClockNow,
                                                CachedTagLookup(m_criteria, cache, false));
    EXPECT_EQ(before.m_vecNewNames,
              (std::vector<std::string> {"none_sub", "none_abc.txt", "none_empty.txt"}));
    // The folder counts as missing a value too, although it is not among the paths to read.
    EXPECT_EQ(before.m_vecMissingTags, (std::vector<std::string> {"CRC32", "CRC32", "CRC32"}));
    EXPECT_EQ(cache.Reads(), 0u);

    std::vector<std::pair<size_t, size_t>> vecProgress;
    // The result and the progress count rows, folder included, so they reach 3 while only two
    // files are read. The callback appends without a lock, so the test relies on calls that do not
    // overlap and on the full count coming last.
    EXPECT_EQ(ReadRowTags(m_criteria, m_vecRows, cache, 4,
                          [&](size_t nDone, size_t nTotal)
                          { vecProgress.emplace_back(nDone, nTotal); }),
              3u);
    EXPECT_EQ(vecProgress.back(), (std::pair<size_t, size_t> {3, 3}));
    EXPECT_TRUE(PathsLackingTags(m_criteria, m_vecRows, cache).empty());
    EXPECT_EQ(cache.Reads(), 2u);

    // Another keystroke with the same tags: new names, nothing read.
    m_criteria.m_strSuffix = "-<CRC32>";
    const CSelectionPreview after = PreviewSelection(
        m_criteria, false, m_vecRows, 2, SystemClockNow, CachedTagLookup(m_criteria, cache, false));
    // The prefix takes four digits of 352441c2, giving 3524, and the suffix takes all eight,
    // placed before the extension. A file without bytes has checksum 00000000, which is a value
    // and not a missing one. The folder gets "none" from the prefix, but the suffix token has no
    // fallback and leaves nothing after the dash.
    EXPECT_EQ(after.m_vecNewNames, (std::vector<std::string> {"none_sub-", "3524_abc-352441c2.txt",
                                                              "0000_empty-00000000.txt"}));
    EXPECT_EQ(after.m_vecMissingTags, (std::vector<std::string> {"CRC32", "", ""}));
    EXPECT_EQ(cache.Reads(), 2u);
}

// The command line's way: the rows are named from what was read, each file once;
// another row is read when named.
TEST_F(TagValuesTest, ALookupOfTheRowsReadNamesThemWithoutAnotherRead)
{
    CTagCache cache;
    // The folder and abc.txt, so one read is due; empty.txt is left out on purpose.
    const std::vector<const CFileItem*> vecFirst(m_vecRows.begin(), m_vecRows.begin() + 2);
    const RowTagLookup lookup = ReadRowTagLookup(m_criteria, vecFirst, cache, 2);
    EXPECT_EQ(cache.Reads(), 1u);
    std::ofstream(m_tree.Root() + "/abc.txt") << "changed"; // not looked at again
    const CSelectionPreview preview =
        PreviewSelection(m_criteria, false, m_vecRows, 1, SystemClockNow, lookup);
    EXPECT_EQ(preview.m_vecNewNames,
              (std::vector<std::string> {"none_sub", "3524_abc.txt", "0000_empty.txt"}));
    // The second read is empty.txt, fetched while its name was made. Had abc.txt been read again,
    // the count would be 3 and its prefix no longer 3524.
    EXPECT_EQ(cache.Reads(), 2u);
}

TEST_F(TagValuesTest, TokensOffNameAsTodayAndReadNothing)
{
    m_criteria.m_bTags = 0;
    CTagCache cache;
    EXPECT_TRUE(PathsLackingTags(m_criteria, m_vecRows, cache).empty());
    const CSelectionPreview preview = PreviewSelection(
        m_criteria, false, m_vecRows, 1, SystemClockNow, CachedTagLookup(m_criteria, cache, true));
    EXPECT_EQ(preview.m_vecNewNames[1], "<CRC32:4|none>_abc.txt");
    // With tokens off the list is empty, rather than holding one empty string per row.
    EXPECT_TRUE(preview.m_vecMissingTags.empty());
    EXPECT_EQ(cache.Reads(), 0u);
}

TEST_F(TagValuesTest, AStopEndsTheReadEarly)
{
    CTagCache cache;
    // Set before the read begins, so not even the first row is done.
    const std::atomic<bool> bStop {true};
    EXPECT_EQ(ReadRowTags(m_criteria, m_vecRows, cache, 1, {}, &bStop), 0u);
    EXPECT_EQ(cache.Reads(), 0u);
}
} // namespace
