/*
 * Checks ReplaceText, TitleCase and SplitText against tables of rows, and the in-place case
 * mappers and kSymbolSet with direct tests. Each row is one gtest case: a fixture takes the row
 * type as its parameter, a TEST_P body makes the call and compares, and the instantiation feeds in
 * the table. Tests that map the case of non-ASCII text derive from the UTF-8 locale fixtures,
 * while splitting uses a plain gtest base.
 */
#include "engine/textops.h"
#include "localefixture.h"

#include <gtest/gtest.h>

namespace
{
struct ReplaceRow
{
    const char* pszName;
    std::string strSource;
    // An empty search text matches nothing, so the source comes back unchanged.
    std::string strFind;
    // Inserted exactly as given, even when the search ignores case: "abc" with "B" replaced by
    // "XyZ" gives "aXyZc".
    std::string strWith;
    bool bMatchCase;
    std::string strExpected;
};

// The search goes on after the inserted text, so "banana" with "a" to "aa" doubles three letters
// and ends. A match must start and end on character boundaries: byte A9 is not found inside the
// valid pair C3 A9, but is found where it stands alone.
const ReplaceRow kReplaceRows[] = {
    {"grow-no-loop", "banana", "a", "aa", true, "baanaanaa"},
    {"nocase", "ABcab", "ab", "x", false, "xcx"},
    {"case", "ABcab", "ab", "x", true, "ABcx"},
    {"nocase-keeps-replacement-case", "abc", "B", "XyZ", false, "aXyZc"},
    {"delete", "a-b-c", "-", "", true, "abc"},
    {"no-overlap", "aaaa", "aa", "b", true, "bb"},
    {"empty-source", "", "a", "b", true, ""},
    {"empty-find", "abc", "", "x", true, "abc"},
    {"utf8/nocase-upper-find", "café", "É", "e", false, "cafe"},
    {"utf8/nocase-upper-source", "CAFÉ", "é", "e", false, "CAFe"},
    {"utf8/case-sensitive-misses", "CAFÉ", "é", "e", true, "CAFÉ"},
    // U+023A lower-cases to a three-byte character: positions after it must map back.
    {"utf8/nocase-longer-lower", "\xC8\xBAx\xC8\xBAX", "x", "-", false, "\xC8\xBA-\xC8\xBA-"},
    {"utf8/nocase-find-longer-lower",
     "a\xC8\xBA"
     "b",
     "\xE2\xB1\xA5", "_", false, "a_b"},
    // KELVIN SIGN lower-cases to one byte.
    {"utf8/nocase-shorter-lower",
     "\xE2\x84\xAA"
     "a\xE2\x84\xAA",
     "k", "K", false, "KaK"},
    {"utf8/nocase-ascii-find-between", "éimgÉIMG", "img", "-", false, "é-É-"},
    {"utf8/never-splits", "\xC3\xA9", "\xA9", "x", true, "\xC3\xA9"},
    {"utf8/never-splits-nocase", "\xC3\x89", "\x89", "x", false, "\xC3\x89"},
    {"utf8/lone-byte-matches",
     "a\xA9"
     "b",
     "\xA9", "x", true, "axb"},
};

class Replace : public CUtf8LocaleParamTest<ReplaceRow>
{
};

TEST_P(Replace, Row)
{
    const ReplaceRow& row = GetParam();
    EXPECT_EQ(ReplaceText(row.strSource, row.strFind, row.strWith, row.bMatchCase),
              row.strExpected);
}

// The row names hold '-' and '/', which gtest does not accept in test names, so they pass through
// RowName. The resulting names must be unique within a table.
INSTANTIATE_TEST_SUITE_P(TextOps, Replace, ::testing::ValuesIn(kReplaceRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

struct TitleRow
{
    const char* pszName;
    std::string strText;
    std::string strExpected;
};

// A word starts at the beginning and after a space, tab, newline, opening bracket or dot.
// Apostrophe, hyphen, underscore and digits do not start one, so "o'neil-smith_2nd" gains a single
// capital. Letters inside a word are lowered.
const TitleRow kTitleRows[] = {
    {"words", "hello world", "Hello World"},
    {"one-char", "x", "X"},
    {"empty", "", ""},
    {"apostrophe", "mcdonald's", "Mcdonald's"},
    {"hyphen-underscore-digit", "o'neil-smith_2nd", "O'neil-smith_2nd"},
    {"brackets-and-dot", "a (b).c", "A (B).C"},
    {"braces-tab-newline", "x{y[z\tw\nv", "X{Y[Z\tW\nV"},
    {"lowers-the-rest", "HELLO wORLD", "Hello World"},
    {"extension", ".jpg", ".Jpg"},
    {"utf8/first", "élan", "Élan"},
    {"utf8/lower-rest", "ÉLAN ÉTÉ", "Élan Été"},
    {"utf8/one-char", "é", "É"},
    {"utf8/after-ascii", "hello élan(été", "Hello Élan(Été"},
};

class Title : public CUtf8LocaleParamTest<TitleRow>
{
};

TEST_P(Title, Row)
{
    EXPECT_EQ(TitleCase(GetParam().strText), GetParam().strExpected);
}

INSTANTIATE_TEST_SUITE_P(TextOps, Title, ::testing::ValuesIn(kTitleRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

struct SplitRow
{
    const char* pszName;
    std::string strText;
    // An empty separator stands for a comma; a longer one is matched as a whole.
    std::string strSeparator;
    bool bKeepEmpty;
    std::vector<std::string> expected;
};

// Keeping empty pieces is not symmetric: ",a" gives an empty piece and "a", but "a," gives just
// "a". Empty text gives no pieces at all, even when empty ones are kept.
const SplitRow kSplitRows[] = {
    {"plain", "a b c", " ", true, {"a", "b", "c"}},
    {"keep-empty", "x  y", " ", true, {"x", "", "y"}},
    {"drop-empty", "x  y", " ", false, {"x", "y"}},
    {"trailing-empty-never-kept", "a,", ",", true, {"a"}},
    {"leading-empty-kept", ",a", ",", true, {"", "a"}},
    {"default-comma", "a,b", "", false, {"a", "b"}},
    {"multi-byte-separator", "a::b::", "::", false, {"a", "b"}},
    {"empty-text", "", " ", true, {}},
};

class SplitTextRows : public ::testing::TestWithParam<SplitRow>
{
};

TEST_P(SplitTextRows, Row)
{
    std::vector<std::string> pieces;
    SplitText(GetParam().strText, GetParam().strSeparator, GetParam().bKeepEmpty, pieces);
    EXPECT_EQ(pieces, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TextOps, SplitTextRows, ::testing::ValuesIn(kSplitRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

class CaseInPlace : public CUtf8LocaleTest
{
};

// ASCII is mapped in place up to the first other byte; the rest must follow correctly.
TEST_F(CaseInPlace, LowerAndUpperPastAsciiStart)
{
    // The accented letters end the ASCII start, and the final "D" checks that ASCII after them is
    // still mapped.
    std::string strText = "ABC ÉTÉ D";
    LowerInPlace(strText);
    EXPECT_EQ(strText, "abc été d");
    UpperInPlace(strText);
    EXPECT_EQ(strText, "ABC ÉTÉ D");
}

TEST(TextOps, SymbolSetIsTheThirtyFourCharacters)
{
    // Joining the entries checks their order as well as their content. Three of the 34 symbols
    // take two bytes in UTF-8, so the joined text is 37 bytes long.
    std::string strAll;
    for (const char* pszSymbol : kSymbolSet)
        strAll += pszSymbol;
    EXPECT_EQ(strAll, "!\xC2\xA3$%^&*()-_=+[]{};:'@#~,.<>/?\\|`\xC2\xAC\xC2\xA6");
}
} // namespace
