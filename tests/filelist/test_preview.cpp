#include "filelist/preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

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

    std::vector<std::string> NewNames() const
    {
        std::vector<std::string> vecNames;
        for (const auto& pItem : m_vecRows)
            vecNames.push_back(pItem->m_strNewName);
        return vecNames;
    }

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
    PreviewClock m_clock = [this](bool bUtc) {
        ++m_nClockCalls;
        return bUtc ? Date(2001, 2, 3, 4, 5, 6) : Date(2010, 11, 12, 13, 14, 15);
    };
};

TEST_F(PreviewTest, NumbersFollowTheOrderOfTheRowsHandedIn)
{
    AddRow("a");
    AddRow("b");
    AddRow("c");
    m_criteria.m_nNumMode = 2;
    m_criteria.m_strNumPad = "3";
    m_criteria.m_strNumSep = "_";
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"a_001", "b_002", "c_003"}));

    // Unselected rows use no number up and keep what they held.
    m_vecRows[0]->m_strNewName = "a";
    m_vecRows[2]->m_strNewName = "c";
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
    const std::vector<std::string> vecExpected {"a-005", "b-010", "c-015", "d-020", "e-025", "f-030",
                                                "g-035", "h-040", "i-045", "j-050", "k-055", "l-060"};
    RunAll();
    EXPECT_EQ(NewNames(), vecExpected);

    const CPreviewPass pass(m_criteria, false, m_clock);
    std::vector<std::string> vecNames(m_vecPointers.size());
    const std::span<const CFileItem* const> rows(m_vecPointers.data(), m_vecPointers.size());
    for (size_t nFirst : {7u, 0u})
    {
        const size_t nCount = nFirst ? rows.size() - nFirst : 7;
        pass.Compute(rows.subspan(nFirst, nCount), nFirst, [&](size_t k, std::string&& strName) {
            vecNames[nFirst + k] = std::move(strName);
        });
    }
    EXPECT_EQ(vecNames, vecExpected);
}

TEST_F(PreviewTest, StartIncrementAndBaseAreReadFromTheCriteria)
{
    for (const char* pszName : {"a", "b", "c", "d", "e"})
        AddRow(pszName);
    m_criteria.m_nNumMode = 1;
    m_criteria.m_strNumStart = "10";
    m_criteria.m_strNumIncr = "-3";
    m_criteria.m_strNumSep = " ";
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"10 a", "7 b", "4 c", "1 d", "-2 e"}));

    m_criteria.m_strNumStart = "254";
    m_criteria.m_strNumIncr = "1";
    m_criteria.m_nNumBase = 14; // base 16
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"FE a", "FF b", "100 c", "101 d", "102 e"}));
}

TEST_F(PreviewTest, PatternThatDoesNotCompileIsReportedAndChangesNothing)
{
    AddRow("img_001.jpg");
    m_criteria.m_strRxMatch = "(";
    m_criteria.m_strRxReplace = "x";
    m_criteria.m_strPrefix = "p-";
    const CPreviewResult result = RunAll();
    EXPECT_TRUE(result.m_bPatternInvalid);
    EXPECT_EQ(m_vecRows[0]->m_strNewName, "p-img_001.jpg");

    m_criteria.m_strRxMatch.clear();
    EXPECT_FALSE(RunAll().m_bPatternInvalid);
}

TEST_F(PreviewTest, PatternIsReportedEvenWithoutRows)
{
    m_criteria.m_strRxMatch = "[";
    EXPECT_TRUE(RunAll().m_bPatternInvalid);
    EXPECT_EQ(m_nClockCalls, 0);
}

struct DateCase
{
    const char* pszName;
    int32_t nDateType;
    const char* pszExpected;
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
    CFileItem& other = AddRow("other");
    other.m_timeTaken = Date(2007, 10, 18);
    other.m_bHasTaken = 1;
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
    [](const auto& info) {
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
    m_criteria.m_nExtMode = 6; // Remove
    RunAll();
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"Holiday - img1", "Holiday - My"}));
    Run(m_vecPointers, true);
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"Holiday - img1", "Holiday - My.Pictures"}));
}

TEST_F(PreviewTest, StoredNamesCarryLengthAndInvalidFlag)
{
    CFileItem& item = AddRow("a-b");
    m_criteria.m_strReplace = "-";
    m_criteria.m_strWith = ":";
    const CPreviewResult result = RunAll();
    EXPECT_EQ(item.m_strNewName, "a:b");
    EXPECT_EQ(item.m_bInvalid, 1);
    EXPECT_EQ(result.m_nInvalidNames, 1u);

    m_criteria.m_strWith = "\xC3\xA9"; // é: two bytes
    EXPECT_EQ(RunAll().m_nInvalidNames, 0u);
    EXPECT_EQ(item.m_strNewName, "a\xC3\xA9" "b");
    EXPECT_EQ(item.m_bInvalid, 0);
    EXPECT_EQ(item.m_nNewNameLength, 4);
}

TEST_F(PreviewTest, SinkReceivesTheNamesAndRecordsStayUntouched)
{
    AddRow("x");
    AddRow("y");
    m_criteria.m_strSuffix = "?";
    std::vector<std::pair<size_t, std::string>> vecSeen;
    const CPreviewResult result = ComputePreview(
        m_criteria, false, m_vecPointers,
        [&](size_t nIndex, std::string&& strName) { vecSeen.emplace_back(nIndex, strName); }, m_clock);
    EXPECT_EQ(vecSeen, (std::vector<std::pair<size_t, std::string>> {{0, "x?"}, {1, "y?"}}));
    EXPECT_EQ(result.m_nInvalidNames, 2u);
    EXPECT_EQ(NewNames(), (std::vector<std::string> {"x", "y"}));
    EXPECT_EQ(m_vecRows[0]->m_bInvalid, 0);
}

TEST(IsInvalidName, NineCharactersMakeANameInvalid)
{
    for (char ch : std::string("\\/:*?\"<>|"))
    {
        EXPECT_TRUE(IsInvalidName(std::string("a") + ch + "b")) << ch;
        EXPECT_TRUE(IsInvalidName(std::string(1, ch))) << ch;
    }
    for (const char* pszName : {"", "plain.txt", "a b-c_d.e(f)[g]{h}'i'", "\xE6\x97\xA5\xE6\x9C\xAC",
                                "caf\xC3\xA9", "\xFF\xFE stray bytes", "tab\there", "~$%&#@!;,=+"})
        EXPECT_FALSE(IsInvalidName(pszName)) << pszName;
}

TEST(StoreNewName, SetsNameLengthAndFlag)
{
    CFileItem item;
    StoreNewName(item, "x|y");
    EXPECT_EQ(item.m_strNewName, "x|y");
    EXPECT_EQ(item.m_nNewNameLength, 3);
    EXPECT_EQ(item.m_bInvalid, 1);
    StoreNewName(item, "xy");
    EXPECT_EQ(item.m_bInvalid, 0);
    EXPECT_EQ(item.m_nNewNameLength, 2);
}

} // namespace
