/*
 * Checks tag tokens such as <Artist:format|fallback> from parsing to the finished file name.
 * Lookup stands in for the tag source and is handed to the expansion functions, which clean its
 * values and report names that gave nothing. Later tests apply this to a whole CRenameCriteria:
 * tokens count only while m_bTags is set, and the criteria are expanded before BuildNewName sees
 * them.
 */
#include "engine/buildnewname.h"
#include "engine/regex.h"
#include "engine/tagtokens.h"
#include "tests/common/rowname.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Values of one imaginary entry; a format is echoed so a test sees what reached the lookup.
bool Lookup(const CTagToken& token, std::string& strValue)
{
    // The raw values are awkward on purpose: Title has outer blanks, a slash and control
    // characters and must come out as "Night_Day", Blank must count as missing, and Band holds a
    // real backslash for the last pipeline row. The std::less<> comparator lets find take a key of
    // another string type without building a std::string.
    static const std::map<std::string, std::string, std::less<>> kValues = {
        {"Artist", "Nina Oberg"}, {"Title", "  Night/Day\t\x01 "},
        {"Blank", "   "},         {"Exif.Photo.ISOSpeedRatings", "200"},
        {"Band", "AC\\1DC"},
    };
    const auto it = kValues.find(token.m_name);
    // Returning false marks the token as missing, which brings in its fallback and puts its name
    // on the missing list.
    if (it == kValues.end())
        return false;
    strValue = it->second;
    if (!token.m_format.empty())
        strValue += "[" + std::string(token.m_format) + "]";
    return true;
}

struct ExpandRow
{
    const char* pszName;
    std::string strText;
    std::string strExpected;
    std::vector<std::string> vecMissing = {};
};

// The fallback is split off at the bar before a colon is looked for, so in "<Album|a:b>" the colon
// belongs to the fallback. "<<" yields one literal "<" and scanning goes on behind it: "<<Artist>"
// leaves "Artist>" as plain text, while "<<<Artist>" still has a full token left. Anything that
// does not parse as a token stays as typed. Missing names are listed once, in order of first use,
// even when a fallback filled the gap.
const ExpandRow kExpandRows[] = {
    {"plain/untouched", "IMG 1 > 0", "IMG 1 > 0"},
    {"token/alone", "<Artist>", "Nina Oberg"},
    {"token/two-with-text", "<Artist> - <Title>", "Nina Oberg - Night_Day"},
    {"token/exiv2-key", "iso<Exif.Photo.ISOSpeedRatings>", "iso200"},
    {"format/passed-on", "<Artist:%Y-%m-%d>", "Nina Oberg[%Y-%m-%d]"},
    {"format/with-fallback", "<Artist:2|x>", "Nina Oberg[2]"},
    {"fallback/missing", "<Album|Unknown> 1", "Unknown 1", {"Album"}},
    {"fallback/none-gives-empty", "a<Album>b", "ab", {"Album"}},
    {"fallback/not-used-when-present", "<Artist|Unknown>", "Nina Oberg"},
    {"fallback/blank-value-is-missing", "[<Blank|x>]", "[x]", {"Blank"}},
    {"fallback/may-hold-colon", "<Album|a:b>", "a:b", {"Album"}},
    {"missing/listed-once", "<Album><Album><Disc>", "", {"Album", "Disc"}},
    {"literal/double-lt", "<<Artist>", "<Artist>"},
    {"literal/double-lt-alone", "a<<b", "a<b"},
    {"literal/double-lt-then-token", "<<<Artist>", "<Nina Oberg"},
    {"literal/unclosed", "a<Artist", "a<Artist"},
    {"literal/empty-name", "<>", "<>"},
    {"literal/space-in-name", "<Art ist>", "<Art ist>"},
    {"literal/bad-char-after-name", "<Artist!x>", "<Artist!x>"},
    {"literal/lt-before-token", "1<2 <Artist>", "1<2 Nina Oberg"},
    {"literal/trailing-lt", "x<", "x<"},
};

class ExpandRows : public ::testing::TestWithParam<ExpandRow>
{
};

TEST_P(ExpandRows, Row)
{
    const ExpandRow& row = GetParam();
    std::vector<std::string> vecMissing;
    EXPECT_EQ(ExpandTagTokens(row.strText, Lookup, &vecMissing), row.strExpected);
    EXPECT_EQ(vecMissing, row.vecMissing);
}

INSTANTIATE_TEST_SUITE_P(Tokens, ExpandRows, ::testing::ValuesIn(kExpandRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST(TagTokens, CleaningDropsControlsReplacesSlashAndTrims)
{
    // The literal around \x7f is split because a hex escape takes all hex digits that follow, so
    // the "d" would otherwise become part of it.
    const std::pair<std::string, std::string> kCases[] = {
        {"AC/DC", "AC_DC"},
        {"  a b  ", "a b"},
        {"a\nb\rc\x7f"
         "d",
         "abcd"},
        {" \t ", ""},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}, // UTF-8 bytes are no control characters
        {"/", "_"},
    };
    for (const auto& [strIn, strOut] : kCases)
    {
        // CleanTagValue changes its argument in place, so it works on a copy of the constant
        // input.
        std::string strValue = strIn;
        CleanTagValue(strValue);
        EXPECT_EQ(strValue, strOut) << strIn;
    }
}

TEST(TagTokens, UsedTokensOnlyWhenSwitchedOnAndOnlyFromTokenFields)
{
    CRenameCriteria criteria;
    criteria.m_strPrefix = "<Artist> - ";
    criteria.m_strSuffix = "<Title><Artist:x>";
    criteria.m_strReplace = "<Album>"; // the searched text takes no tokens
    criteria.m_strChars = "<Disc>";
    EXPECT_TRUE(UsedTagTokens(criteria).empty());
    criteria.m_bTags = 1;
    // Artist appears twice, once with a format, but is listed once by its bare name; Album and
    // Disc are absent because their fields take no tokens.
    EXPECT_EQ(UsedTagTokens(criteria), (std::vector<std::string> {"Artist", "Title"}));
}

TEST(TagTokens, FieldListsAgree)
{
    CRenameCriteria criteria;
    criteria.m_bTags = 1;
    // Lookup knows no tag called A, so a field that gets expanded turns empty and one that is
    // skipped keeps "<A>". A field named by TagTokenFields() but forgotten by
    // ExpandCriteriaTagsInto shows up this way.
    for (std::string CRenameCriteria::*pField : TagTokenFields())
        criteria.*pField = "<A>";
    criteria.m_strReplace = criteria.m_strChars = criteria.m_strWords = "<A>";
    CRenameCriteria expanded = criteria;
    ExpandCriteriaTagsInto(criteria, Lookup, expanded);
    for (std::string CRenameCriteria::*pField : TagTokenFields())
        EXPECT_EQ(expanded.*pField, "");
    EXPECT_EQ(expanded.m_strReplace, "<A>");
    EXPECT_EQ(expanded.m_strChars, "<A>");
}

// Each field that takes tokens, through the whole pipeline; tokens off leaves the
// name as it is today, tokens and all.
TEST(TagTokens, PipelineUsesExpandedFieldsAndOffChangesNothing)
{
    using C = CRenameCriteria;
    struct Row
    {
        std::string C::*pField;
        // Null when the field works without a mode; otherwise the mode must be set to nMode for
        // the fixed text to be used.
        int32_t C::*pMode;
        int32_t nMode;
        std::string strText;
        std::string strOff;
        std::string strOn;
    };
    const Row kRows[] = {
        {&C::m_strNameFixed, &C::m_nNameMode, 2, "<Artist>", "<Artist>.mp3", "Nina Oberg.mp3"},
        {&C::m_strPrefix, nullptr, 0, "<Artist> - ", "<Artist> - track.mp3",
         "Nina Oberg - track.mp3"},
        {&C::m_strSuffix, nullptr, 0, "_<Album|none>", "track_<Album|none>.mp3", "track_none.mp3"},
        {&C::m_strExtFixed, &C::m_nExtMode, 4, "<Artist>", "track.<Artist>", "track.Nina Oberg"},
        {&C::m_strRxReplace, nullptr, 0, "\\1 <Artist>", "track <Artist>.mp3",
         "track Nina Oberg.mp3"},
        // A backslash in a value names no group.
        {&C::m_strRxReplace, nullptr, 0, "<Band> \\1", "<Band> track.mp3", "AC\\1DC track.mp3"},
    };
    for (const Row& row : kRows)
    {
        CRenameCriteria criteria;
        criteria.*row.pField = row.strText;
        if (row.pMode)
            criteria.*row.pMode = row.nMode;
        // Stays null for rows that do not test the regex replacement. The pattern is compiled once
        // from the match text and serves both calls below.
        std::unique_ptr<CRegex> pPattern;
        if (row.pField == &C::m_strRxReplace)
        {
            // Group 1 captures "track", which is what \1 in the replacement stands for.
            criteria.m_strRxMatch = "^(.*)\\.mp3$";
            pPattern = CRegex::Compile(criteria.m_strRxMatch);
        }
        EXPECT_EQ(BuildNewName(criteria, "track.mp3", {}, "", pPattern.get(), "", false, false),
                  row.strOff)
            << row.strText;
        // The first run had tokens off and took the text literally; the same criteria now go
        // through expansion. In the Band row the \1 that comes from the tag value must survive as
        // text while the typed \1 still becomes "track".
        criteria.m_bTags = 1;
        const CRenameCriteria expanded = ExpandCriteriaTags(criteria, Lookup);
        EXPECT_EQ(BuildNewName(expanded, "track.mp3", {}, "", pPattern.get(), "", false, false),
                  row.strOn)
            << row.strText;
    }
}
} // namespace
