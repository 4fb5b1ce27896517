/*
 * Checks the rename settings record: parsing numbers typed as text, resetting panels by number,
 * the table that describes the fields, and the decision whether a panel counts as active. Edited()
 * changes the record through its members directly, while the table test restores it through the
 * member pointers of CriteriaFields(), so the two must agree. A default-constructed
 * CRenameCriteria is the reference for start values.
 */
#include "engine/criteriafields.h"
#include "engine/renamecriteria.h"
#include "localefixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{
struct NumberRow
{
    const char* pszText;
    int32_t nExpected;
};

class ToNumberRows : public ::testing::TestWithParam<NumberRow>
{
};

TEST_P(ToNumberRows, Row)
{
    EXPECT_EQ(ToNumber(GetParam().pszText), GetParam().nExpected) << GetParam().pszText;
}

// Leading blanks, tabs and newlines are skipped, a sign must touch its digits ("- 3" gives 0), and
// reading stops at the first other character, so "12abc" gives 12. Text without a number gives 0,
// and values outside int32_t stop at its limits: "2147483648" becomes INT_MAX, not a wrapped
// negative number.
INSTANTIATE_TEST_SUITE_P(Criteria, ToNumberRows,
                         ::testing::Values(NumberRow {"", 0}, NumberRow {"abc", 0},
                                           NumberRow {" 7", 7}, NumberRow {"\t\n 7", 7},
                                           NumberRow {"12abc", 12}, NumberRow {"-3", -3},
                                           NumberRow {"+4", 4}, NumberRow {"- 3", 0},
                                           NumberRow {"2147483647", INT_MAX},
                                           NumberRow {"2147483648", INT_MAX},
                                           NumberRow {"99999999999999999999", INT_MAX},
                                           NumberRow {"-2147483648", INT_MIN},
                                           NumberRow {"-99999999999999999999", INT_MIN}));

// A field left at its start value here would pass the reset and table tests even if ResetPanel or
// the table missed it. A new field therefore needs an assignment with a value that differs from
// its start.
CRenameCriteria Edited()
{
    CRenameCriteria c;
    c.m_strRxMatch = c.m_strRxReplace = "x";
    c.m_bRxMatchCase = 1;
    c.m_nNameMode = 2;
    c.m_strNameFixed = "x";
    c.m_strReplace = c.m_strWith = "x";
    c.m_bReplaceMatchCase = 1;
    c.m_nCase = 3;
    c.m_strFirstN = c.m_strLastN = c.m_strFrom = c.m_strTo = "4";
    c.m_strChars = c.m_strWords = "x";
    c.m_bAllDigits = c.m_bAllChars = c.m_bAllSymbols = c.m_bAllHigh = 1;
    c.m_strPrefix = c.m_strInsert = c.m_strInsertPos = c.m_strSuffix = "x";
    c.m_nDateMode = 1;
    c.m_nDateType = 4;
    c.m_nDateFormat = 9;
    c.m_strDateSep = c.m_strDateSeg = c.m_strDateCustom = c.m_strDateOffset = "x";
    c.m_bDateCentury = 1;
    c.m_nFolderMode = 2;
    c.m_strFolderSep = " - ";
    c.m_nNumMode = 4;
    c.m_strNumStart = c.m_strNumInsert = c.m_strNumIncr = c.m_strNumPad = "7";
    c.m_strNumSep = "_";
    c.m_nNumBase = 14;
    c.m_nExtMode = 5;
    c.m_strExtFixed = "x";
    c.m_strFilter = "*.jpg";
    // Both flags start as 1, so the edit has to clear them; setting them to 1 would change
    // nothing.
    c.m_bFolders = c.m_bFiles = 0;
    c.m_bHidden = c.m_bRecursive = 1;
    c.m_strMinLength = "3";
    c.m_strNewLocation = "/tmp";
    return c;
}

TEST(Criteria, ResetEveryPanelGivesStartValuesButKeepsFolderSeparator)
{
    CRenameCriteria c = Edited();
    ASSERT_NE(c, CRenameCriteria());
    for (int nPanel = 1; nPanel <= 12; ++nPanel)
        ResetPanel(c, nPanel);
    CRenameCriteria expected;
    // Resetting the panels leaves the folder separator alone, so the reference takes the text that
    // Edited() put there; the two literals must change together.
    expected.m_strFolderSep = " - ";
    EXPECT_EQ(c, expected);
    // Literals repeat some start values because the comparison above would still pass if the
    // constructor and ResetPanel changed together.
    EXPECT_EQ(c.m_nNumBase, 8);
    EXPECT_EQ(c.m_strNumStart, "1");
    EXPECT_EQ(c.m_strNumIncr, "1");
    EXPECT_EQ(c.m_strFilter, "*");
    EXPECT_TRUE(c.m_bFiles && c.m_bFolders);
}

TEST(CriteriaFields, TableNamesEveryFieldOnceWithItsStartValue)
{
    // Writing each row's start value over a record with every field edited must give
    // the start record: a field the table missed (or named twice) would stay edited.
    CRenameCriteria c = Edited();
    const CRenameCriteria start;
    size_t nStored = 0;
    for (const SCriteriaField& field : CriteriaFields())
    {
        nStored += field.m_pszSection != nullptr;
        if (field.m_pStr)
        {
            EXPECT_EQ(start.*field.m_pStr, field.m_pszReset) << field.m_pszMember;
            c.*field.m_pStr = start.*field.m_pStr;
        }
        else
        {
            EXPECT_EQ(start.*field.m_pInt, field.m_nReset) << field.m_pszMember;
            c.*field.m_pInt = start.*field.m_pInt;
        }
        // Items are indexed by value from 0 to m_nMax, hence one more than the maximum: Base, with
        // maximum 34, has 35 items.
        if (field.m_eKind == EFieldKind::List)
        {
            EXPECT_EQ(field.m_items.size(), size_t(field.m_nMax + 1)) << field.m_pszMember;
        }
    }
    EXPECT_EQ(c, start);
    EXPECT_EQ(nStored, 48u) << "49 keys with General/Path";
}

TEST(CriteriaFields, RangesAndItemsOfTheControls)
{
    struct Row
    {
        const char* pszSection;
        const char* pszKey;
        int32_t nMin, nMax;
    };
    // One row spells its section in lower case and its key in capitals, unlike the rest, so the
    // lookup has to accept that spelling too.
    for (const Row& row :
         {Row {"Auto-Number", "Increment", -999, 999}, Row {"auto date", "OFFSET", -72, 72},
          Row {"Auto-Number", "Start", 0, 1000}, Row {"Auto-Number", "Pad", 0, 50},
          Row {"Auto-Number", "Insert", 0, 100}, Row {"Removals", "First N", 0, 255},
          Row {"Auto-Number", "Base", 0, 34}, Row {"Extension", "Mode", 0, 7},
          Row {"Selections", "Hidden", 0, 1}})
    {
        const SCriteriaField* pField = FindCriteriaField(row.pszSection, row.pszKey);
        ASSERT_NE(pField, nullptr) << row.pszKey;
        EXPECT_EQ(pField->m_nMin, row.nMin) << row.pszKey;
        EXPECT_EQ(pField->m_nMax, row.nMax) << row.pszKey;
    }
    EXPECT_EQ(FindCriteriaField("Replacements", "Match Case"), nullptr) << "not stored";
    EXPECT_EQ(FieldItemsText(*FindCriteriaField("Auto-Number", "Mode")),
              "0 None, 1 Prefix, 2 Suffix, 3 Pre.+Suff., 4 Insert");
    const SCriteriaField& base = *FindCriteriaField("Auto-Number", "Base");
    // The base is the item index plus 2, so index 8 reads Base 10 and index 34 reads Base 36.
    EXPECT_STREQ(base.m_items[8], "Base 10 (Decimal)");
    EXPECT_STREQ(base.m_items[34], "Base 36");
}

TEST(Criteria, ResetTouchesOnlyItsPanel)
{
    const CRenameCriteria edited = Edited();
    CRenameCriteria c = edited;
    ResetPanel(c, 9);
    EXPECT_EQ(c.m_nNumMode, 0);
    EXPECT_EQ(c.m_strNumSep, "");
    EXPECT_EQ(c.m_strPrefix, edited.m_strPrefix);
    EXPECT_EQ(c.m_nExtMode, edited.m_nExtMode);
    // Numbers just outside 1 to 12 must be ignored: c goes through these two extra calls, the
    // record named once does not, and both must end up equal.
    ResetPanel(c, 0);
    ResetPanel(c, 13);
    CRenameCriteria once = edited;
    ResetPanel(once, 9);
    EXPECT_EQ(c, once);
}

struct ActiveRow
{
    const char* pszName;
    int nPanel;
    std::function<void(CRenameCriteria&)> edit;
    bool bActive;
};

// Options that only refine another setting, such as match case, date type, folder separator or
// start number, do not activate a panel by themselves. Numeric text counts by value, so "00" in
// First N is still inactive while "3" in To is active. A name mode of -1 counts as active because
// it is not 0, and panel 11 stays inactive even with the whole of Edited() applied.
const ActiveRow kActiveRows[] = {
    {"rx/match", 1, [](CRenameCriteria& c) { c.m_strRxMatch = "a"; }, true},
    {"rx/match-case-alone", 1, [](CRenameCriteria& c) { c.m_bRxMatchCase = 1; }, false},
    {"name/no-selection", 2, [](CRenameCriteria& c) { c.m_nNameMode = -1; }, true},
    {"name/fixed-text", 2, [](CRenameCriteria& c) { c.m_strNameFixed = "a"; }, true},
    {"replace/with-only", 3, [](CRenameCriteria& c) { c.m_strWith = "a"; }, true},
    {"replace/match-case-alone", 3, [](CRenameCriteria& c) { c.m_bReplaceMatchCase = 1; }, false},
    {"case/title", 4, [](CRenameCriteria& c) { c.m_nCase = 3; }, true},
    {"removals/to", 5, [](CRenameCriteria& c) { c.m_strTo = "3"; }, true},
    {"removals/zero-text", 5, [](CRenameCriteria& c) { c.m_strFirstN = "00"; }, false},
    {"removals/high", 5, [](CRenameCriteria& c) { c.m_bAllHigh = 1; }, true},
    {"additions/pos-only", 6, [](CRenameCriteria& c) { c.m_strInsertPos = "3"; }, true},
    {"date/type-alone", 7, [](CRenameCriteria& c) { c.m_nDateType = 3; }, false},
    {"date/mode", 7, [](CRenameCriteria& c) { c.m_nDateMode = 2; }, true},
    {"folder/sep-alone", 8, [](CRenameCriteria& c) { c.m_strFolderSep = "-"; }, false},
    {"numbering/start-alone", 9, [](CRenameCriteria& c) { c.m_strNumStart = "5"; }, false},
    {"numbering/mode", 9, [](CRenameCriteria& c) { c.m_nNumMode = 1; }, true},
    {"extension/fixed-text", 10, [](CRenameCriteria& c) { c.m_strExtFixed = "a"; }, true},
    {"selections/never", 11, [](CRenameCriteria& c) { c = Edited(); }, false},
    {"location/path", 12, [](CRenameCriteria& c) { c.m_strNewLocation = "/x"; }, true},
};

class Active : public ::testing::TestWithParam<ActiveRow>
{
};

TEST_P(Active, Row)
{
    CRenameCriteria c;
    EXPECT_FALSE(IsPanelActive(c, GetParam().nPanel)) << "start values";
    GetParam().edit(c);
    EXPECT_EQ(IsPanelActive(c, GetParam().nPanel), GetParam().bActive);
}

INSTANTIATE_TEST_SUITE_P(Criteria, Active, ::testing::ValuesIn(kActiveRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST(Criteria, FromToStayOrdered)
{
    std::string strFrom = "5";
    std::string strTo = "0";
    // The last argument tells which end wins when From exceeds To: true keeps From and raises To
    // (5 and 0 give 5 and 5), false keeps To and lowers From (5 and 3 give 3 and 3). A pair
    // already in order, such as 2 and 3, stays as it is.
    KeepFromToOrdered(strFrom, strTo, true);
    EXPECT_EQ(strTo, "5");
    strTo = "3";
    KeepFromToOrdered(strFrom, strTo, false);
    EXPECT_EQ(strFrom, "3");
    strFrom = "2";
    KeepFromToOrdered(strFrom, strTo, true);
    EXPECT_EQ(strFrom, "2");
    EXPECT_EQ(strTo, "3");
}
} // namespace
