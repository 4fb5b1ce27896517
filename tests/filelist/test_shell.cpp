/*
 * Checks how folders are listed and entered, what is read about a single entry, how Unix seconds
 * become local time, and how a file name leads to a type record. The folder tests share a
 * temporary tree that SetUp builds anew for each test, with hidden entries, links and a locked
 * folder in it, and List turns an enumeration into a set that can be compared whole. The time
 * tests put a zone in place first and then convert, once against fixed dates and once against a
 * second conversion over many generated seconds. The type tests need no tree, as they pass names
 * alone.
 */
#include "filelist/shell.h"

#include "engine/autodate.h"

#include "test_tree.h"

#include <QMimeDatabase>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Calls Next until it returns false. A folder gets a trailing "/" and a link a trailing "@", so
// one string tells both name and kind: the folder "sub" becomes "sub/". Being a set, the result
// ignores the order of delivery and would also hide an entry delivered twice.
std::set<std::string> List(const std::string& strPath, int nFlags)
{
    std::set<std::string> setNames;
    CShellFolder folder;
    // A refused folder yields this marker, so it can't be mistaken for an opened folder with no
    // matching entries, which gives an empty set.
    if (!folder.Open(strPath, nFlags))
        return {"<not opened>"};
    CShellItem item;
    while (folder.Next(item))
        setNames.insert(item.m_strName + (item.m_bFolder ? "/" : "") +
                        (item.m_bSymlink ? "@" : ""));
    return setNames;
}

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ReadInfo relies on the length of this text: five bytes.
        m_tree.File("a.txt", "hello");
        m_tree.File(".hidden");
        m_tree.Folder("sub/inner");
        m_tree.Folder(".hiddir");
        // The target is the root of the tree, so following this link would lead back into the same
        // folder.
        m_tree.Link("loop", ".");
        // The target doesn't exist and its name has seven characters; ReadInfo relies on both.
        m_tree.Link("dangling", "nowhere");
        m_tree.Folder("locked");
        m_tree.File("locked/x.txt");
        // Locking comes last, because x.txt has to be put inside first.
        m_tree.Lock("locked");
    }
    CTempTree m_tree;
};
} // namespace

TEST_F(ShellTest, EnumerationFlags)
{
    const int ALL = SHELL_FOLDERS | SHELL_NONFOLDERS;
    EXPECT_EQ(List(m_tree.Root(), ALL),
              (std::set<std::string> {"a.txt", "sub/", "loop@", "dangling@", "locked/"}));
    EXPECT_EQ(List(m_tree.Root(), ALL | SHELL_INCLUDEHIDDEN),
              (std::set<std::string> {"a.txt", ".hidden", "sub/", ".hiddir/", "loop@", "dangling@",
                                      "locked/"}));
    // A link to a folder is an entry of its own, never a folder.
    EXPECT_EQ(List(m_tree.Root(), SHELL_FOLDERS), (std::set<std::string> {"sub/", "locked/"}));
    EXPECT_EQ(List(m_tree.Root(), SHELL_NONFOLDERS | SHELL_INCLUDEHIDDEN),
              (std::set<std::string> {"a.txt", ".hidden", "loop@", "dangling@"}));
    // A trailing slash on the path must make no difference to the result.
    EXPECT_EQ(List(m_tree.Root() + "/", SHELL_FOLDERS),
              (std::set<std::string> {"sub/", "locked/"}));
}

TEST_F(ShellTest, OpenFailures)
{
    // One object goes through four refusals and is then opened for real, so a failed Open must
    // leave it usable.
    CShellFolder folder;
    EXPECT_FALSE(folder.Open(m_tree.Path("missing"), SHELL_FOLDERS));
    EXPECT_FALSE(folder.Open(m_tree.Path("a.txt"), SHELL_FOLDERS));
    EXPECT_FALSE(folder.Open("relative/path", SHELL_FOLDERS));
    EXPECT_FALSE(folder.Open("", SHELL_FOLDERS));

    ASSERT_TRUE(folder.Open(m_tree.Root(), SHELL_FOLDERS));
    CShellFolder child;
    EXPECT_FALSE(child.OpenChild(folder, "loop", SHELL_FOLDERS)) << "a link is never entered";
    EXPECT_FALSE(child.OpenChild(folder, "a.txt", SHELL_FOLDERS));
    ASSERT_TRUE(child.OpenChild(folder, "sub", SHELL_FOLDERS));
    // OpenChild was given just the name, so the full path has to come from the parent.
    EXPECT_EQ(child.Path(), m_tree.Path("sub"));
    EXPECT_EQ(child.ChildPath("inner"), m_tree.Path("sub/inner"));
}

// The locked folder still appears in its parent's listing, as EnumerationFlags expects. Only
// entering it fails, both by full path and through the open parent.
TEST_F(ShellTest, UnreadableFolderCannotBeOpened)
{
    CNoPermissionOverride noOverride;
    CShellFolder folder;
    EXPECT_FALSE(folder.Open(m_tree.Path("locked"), SHELL_FOLDERS | SHELL_NONFOLDERS));
    ASSERT_TRUE(folder.Open(m_tree.Root(), SHELL_FOLDERS));
    CShellFolder child;
    EXPECT_FALSE(child.OpenChild(folder, "locked", SHELL_FOLDERS | SHELL_NONFOLDERS));
}

TEST_F(ShellTest, ReadInfo)
{
    // The expected date below is in UTC, so the zone has to be in place before ReadInfo converts
    // anything.
    CTimeZone zone("UTC");
    m_tree.SetTimes("a.txt", 1700000000);
    CShellFolder folder;
    ASSERT_TRUE(folder.Open(m_tree.Root(), SHELL_FOLDERS | SHELL_NONFOLDERS));

    CShellInfo info;
    ASSERT_TRUE(folder.ReadInfo("a.txt", info));
    EXPECT_FALSE(info.m_bFolder);
    EXPECT_FALSE(info.m_bSymlink);
    EXPECT_EQ(info.m_nSize, 5);
    // The fields run year, month, weekday, day, hour, minute, second, millisecond. Weekdays count
    // from Sunday as 0, so the 2 is a Tuesday, 14 November 2023.
    EXPECT_EQ(info.m_timeModified, (SystemTime {2023, 11, 2, 14, 22, 13, 20, 0}));
    EXPECT_EQ(info.m_timeAccessed, info.m_timeModified);
    // The creation time isn't the one set above, so the test asks only that there is one; a year
    // of 0 stands for no time.
    EXPECT_NE(info.m_timeCreated.wYear, 0);

    // The same record is filled again and again, so each successful read must overwrite the flags
    // left by the one before.
    ASSERT_TRUE(folder.ReadInfo("sub", info));
    EXPECT_TRUE(info.m_bFolder);
    ASSERT_TRUE(folder.ReadInfo("loop", info));
    EXPECT_FALSE(info.m_bFolder);
    EXPECT_TRUE(info.m_bSymlink);
    ASSERT_TRUE(folder.ReadInfo("dangling", info)) << "the link itself is read, not its target";
    // The size of a link is the length of its target text, here the seven characters of "nowhere".
    EXPECT_EQ(info.m_nSize, 7);
    EXPECT_FALSE(folder.ReadInfo("missing", info));
}

TEST(ShellNames, FolderName)
{
    // The name is what follows the last slash. The root has nothing after it and "no-slash" has no
    // slash at all, so both give an empty name.
    EXPECT_EQ(ShellFolderName("/"), "");
    EXPECT_EQ(ShellFolderName("/photos"), "photos");
    EXPECT_EQ(ShellFolderName("/photos/2005/May"), "May");
    EXPECT_EQ(ShellFolderName("no-slash"), "");
}

// One conversion: the zone as a TZ string, the moment as seconds since 1970 plus nanoseconds, and
// the local time expected from them.
struct CLocalTimeCase
{
    const char* pszZone;
    int64_t nSeconds;
    uint32_t nNanoseconds;
    SystemTime time;
};

class LocalTimeTest : public ::testing::TestWithParam<CLocalTimeCase>
{
};

TEST_P(LocalTimeTest, Converts)
{
    const CLocalTimeCase& c = GetParam();
    CTimeZone zone(c.pszZone);
    SystemTime time;
    EXPECT_TRUE(LocalSystemTime(c.nSeconds, c.nNanoseconds, time));
    EXPECT_EQ(time, c.time);
}

// Nanoseconds are cut, not rounded: 999999999 gives 999 ms and leaves the second alone. A TZ
// string counts its offset westwards, so "XYZ-2" is two hours ahead of UTC: 01:13:20 becomes
// 03:13:20. The negative case makes sure that times before 1970 work too.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalTimeTest,
    ::testing::Values(
        CLocalTimeCase {"UTC", 0, 0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        CLocalTimeCase {"UTC", 1700000000, 999999999, {2023, 11, 2, 14, 22, 13, 20, 999}},
        // Two hours east of UTC: the date moves on.
        CLocalTimeCase {"XYZ-2", 1700000000 + 3 * 3600, 0, {2023, 11, 3, 15, 3, 13, 20, 0}},
        // Central Europe in summer time.
        CLocalTimeCase {"CET-1CEST,M3.5.0,M10.5.0/3", 1120000000, 0, {2005, 6, 3, 29, 1, 6, 40, 0}},
        CLocalTimeCase {"UTC", -86400, 0, {1969, 12, 3, 31, 0, 0, 0, 0}}));

// The fast conversion against the C library's, in zones with clock changes on the
// hour, at half hours, with leap seconds counted, and across a change of zone.
TEST(LocalTime, AgreesWithTheCLibrary)
{
    const char* apszZones[] = {"UTC",
                               "CET-1CEST,M3.5.0,M10.5.0/3",
                               "Europe/Berlin",
                               "Australia/Lord_Howe",
                               "America/St_Johns",
                               "right/UTC"};
    // A fixed start value gives the same times in every run, so a failure can be repeated.
    uint64_t nState = 12345;
    auto next = [&]
    {
        nState = nState * 6364136223846793005u + 1442695040888963407u;
        // The multiplication wraps at 64 bits, which is well defined for unsigned numbers. The low
        // bits of such a generator repeat after short periods, so they are dropped.
        return nState >> 11;
    };
    for (const char* pszZone : apszZones)
    {
        CTimeZone zone(pszZone);
        std::vector<int64_t> vecTimes;
        for (int i = 0; i < 20000; ++i)
            vecTimes.push_back(static_cast<int64_t>(next() % 8000000000u) -
                               2200000000); // 1900 to 2150
        // Every 7 minutes across two days around each change of 2005 in Europe and Lord Howe.
        for (int64_t nStart : {1111798800LL - 86400, 1130641200LL - 86400, 1112457600LL - 86400,
                               1130605200LL - 86400})
            for (int64_t t = nStart; t < nStart + 2 * 86400; t += 7 * 60 + 1)
                vecTimes.push_back(t);
        // A leap second in a zone that counts them.
        vecTimes.push_back(1136073621);
        vecTimes.push_back(1136073622);
        for (int64_t t : vecTimes)
        {
            SystemTime time;
            // 250000000 ns are the 250 ms handed to the other conversion below.
            const bool bOk = LocalSystemTime(t, 250000000, time);
            const SystemTime expected = SystemTimeFromUnix(t, false, 250);
            // Success and failure must agree as well: a year of 0 in the expected value means that
            // it could not be converted.
            ASSERT_EQ(bOk, expected.wYear != 0) << pszZone << " " << t;
            ASSERT_EQ(time, expected) << pszZone << " " << t;
        }
    }
}

TEST(ShellTypes, SharedPerExtensionByNameOnly)
{
    // The type texts depend on the installed database and language, so they are looked up here and
    // not written out.
    QMimeDatabase db;
    auto pPng = LookupTypeInfo("holiday.png", false);
    ASSERT_TRUE(pPng);
    EXPECT_EQ(pPng->m_strType, db.mimeTypeForName("image/png").comment().toStdString());
    EXPECT_EQ(pPng->m_strIconName, "image-png");
    EXPECT_EQ(pPng->m_strGenericIconName, "image-x-generic");
    EXPECT_EQ(LookupTypeInfo("other.png", false), pPng) << "one record per extension";
    // Only the text is compared here, so whether upper and lower case share one record is left
    // open.
    EXPECT_EQ(LookupTypeInfo("LOUD.PNG", false)->m_strType, pPng->m_strType);

    // The folder flag outweighs the extension: the same "holiday.png" now gets the folder type,
    // and a different folder name gets the same record.
    auto pFolder = LookupTypeInfo("holiday.png", true);
    EXPECT_EQ(pFolder->m_strType, db.mimeTypeForName("inode/directory").comment().toStdString());
    EXPECT_EQ(LookupTypeInfo("x", true), pFolder);

    // Never opened: the name decides even for a path that does not exist.
    EXPECT_EQ(LookupTypeInfo("notes.txt", false)->m_strIconName, "text-plain");
    EXPECT_FALSE(LookupTypeInfo("Makefile", false)->m_strType.empty());
    // Names without an extension must not fall together under one empty extension, or these two
    // would share a record.
    EXPECT_NE(LookupTypeInfo("Makefile", false), LookupTypeInfo("README", false));
}
