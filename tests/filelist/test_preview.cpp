/*
 * Checks the new names that a rename preview computes from the criteria, and which of them it
 * marks invalid. The fixture builds rows in memory, runs ComputePreview over a selection of them
 * and reads the names back from the records; a test may instead pass a sink and receive the names
 * there. A replaceable clock makes current dates predictable and counts how often it is read.
 * Validity depends on the file system rules of the row's folder or of the new location, and one
 * test compares those rules with a real vfat mount where the machine allows it.
 */
#include "filelist/preview.h"

#include "engine/criteriafields.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// The day of the week and the milliseconds keep the defaults of SystemTime.
SystemTime Date(uint16_t nYear, uint16_t nMonth, uint16_t nDay, uint16_t nHour = 0,
                uint16_t nMinute = 0, uint16_t nSecond = 0)
{
    SystemTime time;
    time.wYear = nYear;
    time.wMonth = nMonth;
    time.wDay = nDay;
    time.wHour = nHour;
    time.wMinute = nMinute;
    time.wSecond = nSecond;
    return time;
}

// Rows of one folder "Holiday", as a scan would make them.
class PreviewTest : public ::testing::Test
{
protected:
    // The returned reference stays valid while more rows are added: growing the vector moves the
    // unique_ptrs, not the items they own. The new name starts equal to the old one, and its
    // length is counted in bytes.
    CFileItem& AddRow(const std::string& strName, bool bFolder = false)
    {
        auto pItem = std::make_unique<CFileItem>();
        pItem->m_pFolder = m_pFolder;
        pItem->m_strName = strName;
        pItem->m_strNewName = strName;
        pItem->m_nNewNameLength = static_cast<int32_t>(strName.size());
        pItem->m_bFolder = bFolder ? 1 : 0;
        pItem->m_nSize = bFolder ? -1 : 0;
        m_vecRows.push_back(std::move(pItem));
        m_vecPointers.push_back(m_vecRows.back().get());
        return *m_vecRows.back();
    }

    // Lists the names in the order the rows were added, whatever order they were selected in.
    std::vector<std::string> NewNames() const
    {
        std::vector<std::string> vecNames;
        for (const auto& pItem : m_vecRows)
            vecNames.push_back(pItem->m_strNewName);
        return vecNames;
    }

    // The empty fourth argument means no sink, so the results are written into the records
    // themselves.
    CPreviewResult Run(const std::vector<CFileItem*>& vecSelected, bool bIgnoreFolderExt = false)
    {
        return ComputePreview(m_criteria, bIgnoreFolderExt, vecSelected, {}, m_clock);
    }
    CPreviewResult RunAll() { return Run(m_vecPointers); }

    CRenameCriteria m_criteria;
    std::shared_ptr<const CFolderRef> m_pFolder =
        std::make_shared<CFolderRef>(CFolderRef {"/photos/Holiday", "Holiday", "Holiday"});
    std::vector<std::unique_ptr<CFileItem>> m_vecRows;
    std::vector<CFileItem*> m_vecPointers;
    int m_nClockCalls = 0;
    // Local and UTC time return entirely different dates, so the name shows which one was asked
    // for. The lambda captures this in order to count its calls in the fixture.
    PreviewClock m_clock = [this](bool bUtc)
    {
        ++m_nClockCalls;
        return bUtc ? Date(2001, 2, 3, 4, 5, 6) : Date(2010, 11, 12, 13, 14, 15);
    };
};

TEST_F(PreviewTest, NumbersFollowTheOrderOfTheRowsHandedIn)
{
    AddRow("a");
    AddRow("b");
    AddRow("c");
    // Mode 2 puts the number after the name; mode 1, used further down, puts it in front.
    m_criteria.m_nNumMode = 2;
    m_criteria.m_strNumPad = "3";
    m_criteria.m_strNumSep = "_";
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"a_001", "b_002", "c_003"}));

    // Unselected rows use no number up and keep what they held.
    m_vecRows[0]->m_strNewName = "a";
    m_vecRows[2]->m_strNewName = "c";
    // The last row is handed in first and so gets 001. Row b is not selected and keeps the b_002
    // of the first pass.
    Run({m_vecPointers[2], m_vecPointers[0]});
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"a_002", "b_002", "c_001"}));
}

// Twelve rows with padding: a slip in the count from some row on shows in every name
// after it. A pass over two ranges numbers each from its place in the selection.
TEST_F(PreviewTest, PaddedNumbersStayInStepOverTwelveRowsAndOverRanges)
{
    for (const char* pszName : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"})
        AddRow(pszName);
    m_criteria.m_nNumMode = 2;
    m_criteria.m_strNumStart = "5";
    m_criteria.m_strNumIncr = "5";
    m_criteria.m_strNumPad = "3";
    m_criteria.m_strNumSep = "-";
    const std::vector<std::string> vecExpected {"a-005", "b-010", "c-015", "d-020",
                                                "e-025", "f-030", "g-035", "h-040",
                                                "i-045", "j-050", "k-055", "l-060"};
    RunAll();
    EXPECT_EQ(NewNames(), vecExpected);

    // One pass object serves several ranges. Compute is told where its range begins in the whole
    // selection, while the index given to the callback counts from the start of the range, which
    // is why nFirst is added to it.
    const CPreviewPass pass(m_criteria, false, m_clock);
    std::vector<std::string> vecNames(m_vecPointers.size());
    const std::span<const CFileItem* const> rows(m_vecPointers.data(), m_vecPointers.size());
    // The later range goes first, so a counter carried from one call to the next would give wrong
    // numbers. Row h is at index 7 and must get 5 + 7 * 5 = 40.
    for (size_t nFirst : {7u, 0u})
    {
        const size_t nCount = nFirst ? rows.size() - nFirst : 7;
        pass.Compute(rows.subspan(nFirst, nCount), nFirst,
                     [&](size_t k, std::string&& strName, bool)
                     { vecNames[nFirst + k] = std::move(strName); });
    }
    EXPECT_EQ(vecNames, vecExpected);
}

TEST_F(PreviewTest, StartIncrementAndBaseAreReadFromTheCriteria)
{
    for (const char* pszName : {"a", "b", "c", "d", "e"})
        AddRow(pszName);
    m_criteria.m_nNumMode = 1;
    // Counting down passes zero without stopping: 10, 7, 4, 1, -2.
    m_criteria.m_strNumStart = "10";
    m_criteria.m_strNumIncr = "-3";
    m_criteria.m_strNumSep = " ";
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"10 a", "7 b", "4 c", "1 d", "-2 e"}));

    // The start is read as decimal even though the output is in base 16: 254 gives FE, and two
    // steps later 256 gives 100.
    m_criteria.m_strNumStart = "254";
    m_criteria.m_strNumIncr = "1";
    m_criteria.m_nNumBase = 14; // base 16
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"FE a", "FF b", "100 c", "101 d", "102 e"}));
}

TEST_F(PreviewTest, PatternThatDoesNotCompileIsReportedAndChangesNothing)
{
    AddRow("img_001.jpg");
    // Only the pattern step drops out when the pattern does not compile; the prefix is still
    // added. The offset of 1 is the end of the pattern, where the closing bracket was expected.
    m_criteria.m_strRxMatch = "(";
    m_criteria.m_strRxReplace = "x";
    m_criteria.m_strPrefix = "p-";
    const CPreviewResult result = RunAll();
    EXPECT_TRUE(result.m_bPatternInvalid);
    EXPECT_EQ(result.m_strPatternError, "missing )");
    EXPECT_EQ(result.m_nPatternErrorOffset, 1);
    EXPECT_EQ(m_vecRows[0]->m_strNewName, "p-img_001.jpg");

    // The same criteria without the pattern report no error, so the flag belongs to one run and
    // does not linger.
    m_criteria.m_strRxMatch.clear();
    EXPECT_FALSE(RunAll().m_bPatternInvalid);
}

TEST_F(PreviewTest, PatternIsReportedEvenWithoutRows)
{
    // The pattern has to be compiled before any row is looked at, or the error would go unseen
    // with an empty list. With no rows the clock is not read either.
    m_criteria.m_strRxMatch = "[";
    EXPECT_TRUE(RunAll().m_bPatternInvalid);
    EXPECT_EQ(m_nClockCalls, 0);
}

struct DateCase
{
    const char* pszName;
    int32_t nDateType;
    const char* pszExpected;
    // Reads of the clock over both rows of the test, so 2 means one read for each row.
    int nClockCalls;
};

class PreviewDateTest : public PreviewTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(PreviewDateTest, PicksTheDateOfTheType)
{
    CFileItem& item = AddRow("name");
    item.m_timeCreated = Date(2004, 7, 15, 13, 45, 9);
    item.m_timeModified = Date(2005, 8, 16);
    item.m_timeAccessed = Date(2006, 9, 17);
    // The second row has a taken date and the first has none. In the taken-missing case this shows
    // that a date does not pass from one row to another.
    CFileItem& other = AddRow("other");
    other.m_timeTaken = Date(2007, 10, 18);
    other.m_bHasTaken = 1;
    // Mode 2 puts the date after the name. The separator stands between name and date, and the
    // segment text between the parts of the date, as in name_2004-07-15.
    m_criteria.m_nDateMode = 2;
    m_criteria.m_nDateFormat = 6; // YMD
    m_criteria.m_bDateCentury = 1;
    m_criteria.m_strDateSeg = "-";
    m_criteria.m_strDateSep = "_";
    m_criteria.m_nDateType = GetParam().nDateType;
    RunAll();
    EXPECT_EQ(item.m_strNewName, GetParam().pszExpected);
    EXPECT_EQ(m_nClockCalls, GetParam().nClockCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PreviewDateTest,
    ::testing::Values(DateCase {"created", 0, "name_2004-07-15", 0},
                      DateCase {"modified", 1, "name_2005-08-16", 0},
                      DateCase {"accessed", 2, "name_2006-09-17", 0},
                      // The first row has no EXIF date: its name stays as it was.
                      DateCase {"taken-missing", 3, "name", 0},
                      // Read afresh for every row.
                      DateCase {"current-local", 4, "name_2010-11-12", 2},
                      DateCase {"unknown-type-is-utc", 7, "name_2001-02-03", 2}),
    [](const auto& info)
    {
        // Test names accept letters, digits and underscores, so the hyphens in the case names are
        // replaced.
        std::string strName = info.param.pszName;
        for (char& ch : strName)
            if (ch == '-')
                ch = '_';
        return strName;
    });

TEST_F(PreviewTest, TakenDateGoesToRowsThatHaveOne)
{
    AddRow("plain");
    CFileItem& photo = AddRow("photo");
    photo.m_timeTaken = Date(2007, 10, 18);
    photo.m_bHasTaken = 1;
    m_criteria.m_nDateMode = 1;
    m_criteria.m_nDateType = 3;
    // Format 0 is day, month, year. Without the century or a segment text, 18 October 2007 becomes
    // 181007.
    m_criteria.m_nDateFormat = 0;
    m_criteria.m_strDateSep = " ";
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"plain", "181007 photo"}));
}

TEST_F(PreviewTest, FolderNameAndFolderFlagReachTheEngine)
{
    AddRow("img1.jpg");
    AddRow("My.Pictures", true);
    m_criteria.m_nFolderMode = 1;
    m_criteria.m_strFolderSep = " - ";
    // For the folder "My.Pictures" the part after the dot counts as an extension and is removed.
    // The second run sets the flag that leaves folder names whole, while the file still loses its
    // .jpg.
    m_criteria.m_nExtMode = 6; // Remove
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"Holiday - img1", "Holiday - My"}));
    Run(m_vecPointers, true);
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"Holiday - img1", "Holiday - My.Pictures"}));
}

TEST_F(PreviewTest, ColonIsInvalidOnAFatLikeTargetOnly)
{
    CFileItem& item = AddRow("a-b");
    m_criteria.m_strReplace = "-";
    m_criteria.m_strWith = ":";
    const CPreviewResult result = RunAll();
    EXPECT_EQ(item.m_strNewName, "a:b");
    EXPECT_EQ(item.m_bInvalid, 0) << "a Linux file system holds a colon";
    EXPECT_EQ(result.m_nInvalidNames, 0u);

    // Gives this row a folder of its own, because the fixture's folder is shared by the rows and
    // const. The name computed stays a:b; what changes is the verdict on it.
    item.m_pFolder =
        std::make_shared<CFolderRef>(CFolderRef {"/media/usb", "usb", "", ENameRules::FatLike});
    EXPECT_EQ(RunAll().m_nInvalidNames, 1u);
    EXPECT_EQ(item.m_bInvalid, 1);

    // Bytes outside ASCII are allowed under the FAT rules. The flag left by the previous run must
    // be cleared, and the length is 4 because é takes two of the bytes.
    m_criteria.m_strWith = "\xC3\xA9"; // é: two bytes
    EXPECT_EQ(RunAll().m_nInvalidNames, 0u);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    EXPECT_EQ(item.m_strNewName, "a\xC3\xA9"
                                 "b");
    EXPECT_EQ(item.m_bInvalid, 0);
    EXPECT_EQ(item.m_nNewNameLength, 4);
}

TEST_F(PreviewTest, UnchangedNameIsNeverInvalidInPlace)
{
    // A name the file system already holds, whatever it looks like, is not moved.
    CFileItem& item = AddRow("AC:DC - Thunder.mp3");
    item.m_pFolder =
        std::make_shared<CFolderRef>(CFolderRef {"/mnt/share", "share", "", ENameRules::FatLike});
    // The pattern has no replacement and the name comes out as it was, so its colon is tolerated.
    m_criteria.m_strRxMatch = "Thunder";
    EXPECT_EQ(RunAll().m_nInvalidNames, 0u);
    EXPECT_EQ(item.m_bInvalid, 0);
    // With the suffix the name differs from the one on disk and would have to be written anew, so
    // the colon now counts against it.
    m_criteria.m_strSuffix = "!";
    EXPECT_EQ(RunAll().m_nInvalidNames, 1u);
    EXPECT_EQ(item.m_bInvalid, 1);
}

TEST_F(PreviewTest, NamesNoFileSystemHoldsAreInvalid)
{
    // README is six bytes long, so suffixes of 249 and 250 bytes give 255 and 256, the two sides
    // of the length limit.
    CFileItem& item = AddRow("README");
    struct Row
    {
        const char* pszName;
        // Changes fresh criteria for one case; bInvalid is the verdict expected on the resulting
        // name.
        std::function<void(CRenameCriteria&)> edit;
        bool bInvalid;
    };
    const Row rows[] = {
        {"empty", [](CRenameCriteria& c) { c.m_nNameMode = kNameRemove; }, true},
        {"dot",
         [](CRenameCriteria& c)
         {
             c.m_strNameFixed = ".";
             c.m_nNameMode = kNameFixed;
         },
         true},
        {"dot-dot",
         [](CRenameCriteria& c)
         {
             c.m_strNameFixed = "..";
             c.m_nNameMode = kNameFixed;
         },
         true},
        {"slash", [](CRenameCriteria& c) { c.m_strPrefix = "a/"; }, true},
        {"255-bytes", [](CRenameCriteria& c) { c.m_strSuffix = std::string(249, 'x'); }, false},
        {"256-bytes", [](CRenameCriteria& c) { c.m_strSuffix = std::string(250, 'x'); }, true},
        {"three-dots",
         [](CRenameCriteria& c)
         {
             c.m_strNameFixed = "...";
             c.m_nNameMode = kNameFixed;
         },
         false},
    };
    for (const Row& row : rows)
    {
        // Starts each case from default criteria, so that a fixed name or suffix does not carry
        // over into the next one.
        m_criteria = CRenameCriteria();
        row.edit(m_criteria);
        EXPECT_EQ(RunAll().m_nInvalidNames, row.bInvalid ? 1u : 0u) << row.pszName;
        EXPECT_EQ(item.m_bInvalid, row.bInvalid ? 1 : 0) << row.pszName;
    }
}

TEST_F(PreviewTest, CopyFollowsTheNewLocationsFileSystem)
{
    // The location decides, not the row's folder; one that cannot be examined counts as
    // a Linux file system.
    CFileItem& item = AddRow("a:b");
    item.m_pFolder = std::make_shared<CFolderRef>(CFolderRef {"/x", "x", "", ENameRules::FatLike});
    m_criteria.m_strNewLocation = "/nonexistent/target";
    EXPECT_EQ(RunAll().m_nInvalidNames, 0u);
    // An empty name is refused whatever the file system, so the lenient rules of the location do
    // not help here.
    m_criteria.m_strNameFixed = "";
    m_criteria.m_nNameMode = kNameRemove;
    EXPECT_EQ(RunAll().m_nInvalidNames, 1u) << "empty";
    EXPECT_EQ(item.m_bInvalid, 1);
}

TEST_F(PreviewTest, MatchLimitKeepsTheNameMarksItInvalidAndIsCounted)
{
    // The nested repeats can split forty a's in a huge number of ways, and the final b makes every
    // one of them fail, so matching runs into the limit. The row "aaa" matches at once and shows
    // that one slow name does not spoil the others.
    CFileItem& slow = AddRow(std::string(40, 'a') + "b");
    CFileItem& quick = AddRow("aaa");
    m_criteria.m_strRxMatch = "(a+)+$";
    m_criteria.m_strRxReplace = "X";
    const CPreviewResult result = RunAll();
    // A name that hits the limit is counted twice over, once as a match limit and once as invalid.
    EXPECT_EQ(result.m_nMatchLimitNames, 1u);
    EXPECT_EQ(result.m_nInvalidNames, 1u);
    EXPECT_EQ(slow.m_strNewName, slow.m_strName);
    EXPECT_EQ(slow.m_bInvalid, 1);
    EXPECT_EQ(quick.m_strNewName, "X");
    EXPECT_EQ(quick.m_bInvalid, 0);
    // The text is checked for a count of one, where "name" is singular.
    EXPECT_EQ(MatchLimitMessage(1), "The regular expression took too long on 1 name: they keep "
                                    "their names and are marked invalid. Try a simpler pattern.");
}

TEST_F(PreviewTest, SinkReceivesTheNamesAndRecordsStayUntouched)
{
    AddRow("x");
    AddRow("y");
    // A slash is refused on any file system, so both rows must reach the sink with the invalid
    // flag set.
    m_criteria.m_strSuffix = "/";
    std::vector<std::tuple<size_t, std::string, bool>> vecSeen;
    const CPreviewResult result = ComputePreview(
        m_criteria, false, m_vecPointers,
        [&](size_t nIndex, std::string&& strName, bool bInvalid)
        { vecSeen.emplace_back(nIndex, strName, bInvalid); },
        m_clock);
    EXPECT_EQ(vecSeen, (std::vector<std::tuple<size_t, std::string, bool>> {{0, "x/", true},
                                                                            {1, "y/", true}}));
    // The totals are still counted when a sink takes the names, though neither the names nor the
    // flags in the records change.
    EXPECT_EQ(result.m_nInvalidNames, 2u);
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"x", "y"}));
    EXPECT_EQ(m_vecRows[0]->m_bInvalid, 0);
}

// A vfat image on a loop device, mounted in a mount namespace of this process alone, so
// that the mount is never seen outside and goes with the process. Needs root, the kernel's
// vfat and mkfs.vfat; m_strSkip says which was missing.
class CVfatMount
{
public:
    // Mount runs in the constructor body, when m_bMounted already holds its initial false. A
    // failure does not throw; it leaves the reason in m_strSkip for the test to read.
    explicit CVfatMount(const CTempDir& dir) : m_strPath(dir / "mnt") { Mount(dir); }
    ~CVfatMount()
    {
        // MNT_DETACH takes the mount out of the tree at once, even if something on it is still in
        // use, where a plain unmount would fail as busy.
        if (m_bMounted)
            ::umount2(m_strPath.c_str(), MNT_DETACH);
    }
    std::string m_strSkip;
    std::string m_strPath;

private:
    void Mount(const CTempDir& dir)
    {
        // The tab and the newline make this match the whole name at the end of a line, not a part
        // of a longer one.
        if (ReadFile("/proc/filesystems").find("\tvfat\n") == std::string::npos)
            return Skip("the kernel has no vfat");
        if (::geteuid() != 0)
            return Skip("mounting needs root");
        const std::string strImage = dir / "fat.img";
        {
            // The inner block creates an empty file and closes it before truncate sets its size by
            // path.
            std::ofstream image(strImage, std::ios::binary);
        }
        // 4 << 20 is 4 MiB. The file is extended as a hole, so little disk space is used until
        // mkfs.vfat writes to it.
        if (::truncate(strImage.c_str(), 4 << 20) != 0)
            return Skip("no room for the image");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the standard output of mkfs.vfat to /dev/null to keep it out of the test log; its
        // error output still shows.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("mkfs.vfat"), const_cast<char*>(strImage.c_str()),
                        nullptr};
        pid_t pid = 0;
        int nStatus = 0;
        // The order matters: the child is waited for only if it was started, and its status is
        // read only once waitpid has returned it. Anything but a normal exit with code 0 counts as
        // not made.
        const bool bMade = posix_spawnp(&pid, "mkfs.vfat", &actions, nullptr, argv, environ) == 0 &&
                           ::waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) &&
                           WEXITSTATUS(nStatus) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!bMade)
            return Skip("mkfs.vfat (dosfstools) did not run");
        // A new namespace starts with the propagation settings of the old one, so a mount made
        // under a shared "/" would still appear outside. Making the whole tree private first
        // prevents that, and it must come before the vfat mount.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Skip("no mount namespace of our own");
        ::mkdir(m_strPath.c_str(), 0700);
        // Asks the kernel for the number of an unused loop device. The number is not reserved: if
        // another process takes the device first, LOOP_SET_FD fails and the test is skipped.
        const int fdControl = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        const int nLoop = fdControl < 0 ? -1 : ::ioctl(fdControl, LOOP_CTL_GET_FREE);
        if (fdControl >= 0)
            ::close(fdControl);
        if (nLoop < 0)
            return Skip("no free loop device");
        const std::string strLoop = "/dev/loop" + std::to_string(nLoop);
        const int fdLoop = ::open(strLoop.c_str(), O_RDWR | O_CLOEXEC);
        const int fdImage = ::open(strImage.c_str(), O_RDWR | O_CLOEXEC);
        bool bAttached = fdLoop >= 0 && fdImage >= 0 && ::ioctl(fdLoop, LOOP_SET_FD, fdImage) == 0;
        if (bAttached)
        {
            // The device lets go of the image once it is unmounted and closed.
            loop_info64 info {};
            // Autoclear frees the loop device after its last user is gone, so the destructor needs
            // no more than the unmount.
            info.lo_flags = LO_FLAGS_AUTOCLEAR;
            ::ioctl(fdLoop, LOOP_SET_STATUS64, &info);
            m_bMounted = ::mount(strLoop.c_str(), m_strPath.c_str(), "vfat", 0, nullptr) == 0;
            // The device is released by hand when there is no mount to keep it in use.
            if (!m_bMounted)
                ::ioctl(fdLoop, LOOP_CLR_FD, 0);
        }
        // Both descriptors can be closed even after success: the mount holds the loop device, and
        // the device holds the image.
        if (fdImage >= 0)
            ::close(fdImage);
        if (fdLoop >= 0)
            ::close(fdLoop);
        if (!m_bMounted)
            Skip("the loop mount failed");
    }
    // Returns void, so that Mount can record the reason and leave in a single return statement.
    void Skip(const char* pszWhy) { m_strSkip = pszWhy; }
    bool m_bMounted = false;
};

TEST_F(PreviewTest, VfatRefusesTheNineCharactersInPlaceAndAsACopyTarget)
{
    // Declared before fat and therefore destroyed after it: the mount is detached before the
    // temporary folder's own destructor runs.
    CTempDir dir;
    const CVfatMount fat(dir);
    if (!fat.m_strSkip.empty())
        GTEST_SKIP() << "no vfat image: " << fat.m_strSkip;
    // Everything below relies on the mount being recognised as FAT-like, so the test stops here if
    // it is not.
    ASSERT_EQ(NameRulesOfFolder(fat.m_strPath), ENameRules::FatLike);
    // The rule is the file system's own.
    EXPECT_LT(::open((fat.m_strPath + "/a:b").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600), 0);

    CFileItem& onFat = AddRow("a-b");
    onFat.m_pFolder = std::make_shared<CFolderRef>(
        CFolderRef {fat.m_strPath, "mnt", "", NameRulesOfFolder(fat.m_strPath)});
    // This name has no "-" for the replacement to act on, so it stays c:d in both runs.
    CFileItem& unchanged = AddRow("c:d");
    m_criteria.m_strReplace = "-";
    m_criteria.m_strWith = ":";
    RunAll();
    EXPECT_EQ(onFat.m_bInvalid, 1);
    EXPECT_EQ(unchanged.m_bInvalid, 0) << "in place it is not moved";

    // Copied, an unchanged name still has to be created on the target.
    m_criteria.m_strNewLocation = fat.m_strPath;
    // Now a-b becomes a+b, which FAT accepts, and the verdicts swap: the changed name is valid and
    // the unchanged one is not.
    m_criteria.m_strWith = "+";
    EXPECT_EQ(RunAll().m_nInvalidNames, 1u);
    EXPECT_EQ(onFat.m_bInvalid, 0);
    EXPECT_EQ(unchanged.m_bInvalid, 1);
}

TEST(StoreNewName, SetsNameLengthAndFlagByTheFoldersFileSystem)
{
    CFileItem item;
    item.m_strName = "x";
    item.m_pFolder = std::make_shared<CFolderRef>(CFolderRef {"/f", "f", "", ENameRules::FatLike});
    StoreNewName(item, "x|y");
    EXPECT_EQ(item.m_strNewName, "x|y");
    EXPECT_EQ(item.m_nNewNameLength, 3);
    EXPECT_EQ(item.m_bInvalid, 1);
    StoreNewName(item, "xy");
    EXPECT_EQ(item.m_bInvalid, 0);
    EXPECT_EQ(item.m_nNewNameLength, 2);
    // A name equal to the item's present one is valid.
    StoreNewName(item, "x");
    EXPECT_EQ(item.m_bInvalid, 0);
    // The third argument marks the name invalid by itself, even where the name alone would pass.
    StoreNewName(item, "x", true);
    EXPECT_EQ(item.m_bInvalid, 1);
    // Without a fourth value the folder gets its default rules, under which the same x|y is
    // accepted.
    item.m_pFolder = std::make_shared<CFolderRef>(CFolderRef {"/f", "f", ""});
    StoreNewName(item, "x|y");
    EXPECT_EQ(item.m_bInvalid, 0);
}

} // namespace
