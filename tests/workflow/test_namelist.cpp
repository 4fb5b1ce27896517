/*
 * Checks the two ways a list of names arrives as text. Plain text has one name per line and is
 * tested in both directions: what splitting makes of line ends, and that joined names split back
 * unchanged. CSV text holds old,new pairs and runs as a table of cases through one parameterised
 * test, each giving either the rows expected or the exact error text.
 */
#include "workflow/namelist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(NameLines, LinesAndTheirEnds)
{
    using V = std::vector<std::string>;
    // Empty text holds no names at all, while a final line end closes the last name and does not
    // start another, so "a\n" and "a" both give one name.
    EXPECT_EQ(SplitNameLines(""), V {});
    EXPECT_EQ(SplitNameLines("a\n"), V {"a"});
    EXPECT_EQ(SplitNameLines("a"), V {"a"});
    EXPECT_EQ(SplitNameLines("a\r\nb\r\n"), (V {"a", "b"}));
    EXPECT_EQ(SplitNameLines("a\n\nb"), (V {"a", "", "b"})) << "an empty line is an empty name";
    EXPECT_EQ(SplitNameLines(" a \tb\n"), V {" a \tb"}) << "spaces are part of the name";

    std::string strText;
    EXPECT_TRUE(JoinNameLines(V {"x", " y "}, strText));
    EXPECT_EQ(SplitNameLines(strText), (V {"x", " y "}));
    // A name holding a line feed or a carriage return is refused, since splitting the text again
    // would not give that name back.
    EXPECT_FALSE(JoinNameLines(V {"x", "two\nlines"}, strText));
    EXPECT_FALSE(JoinNameLines(V {"cr\r"}, strText));
}

struct CsvCase
{
    // Becomes the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* pszName;
    std::string strText;
    std::vector<std::pair<std::string, std::string>> vecRows;
    std::string strError; // empty: well formed
};

class NameCsv : public ::testing::TestWithParam<CsvCase>
{
};

TEST_P(NameCsv, Parses)
{
    std::vector<CCsvRow> vecRows;
    const std::string strError = ParseNameCsv(GetParam().strText, vecRows);
    EXPECT_EQ(strError, GetParam().strError);
    // For malformed text only the message is compared; the rows left in the vector are not looked
    // at.
    if (!strError.empty())
        return;
    std::vector<std::pair<std::string, std::string>> vecGot;
    for (const CCsvRow& row : vecRows)
        vecGot.emplace_back(row.m_strOld, row.m_strNew);
    EXPECT_EQ(vecGot, GetParam().vecRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameCsv,
    ::testing::Values(
        CsvCase {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
        CsvCase {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, ""},
        CsvCase {
            "quoted_comma_and_quote", "\"a,1\",\"say \"\"hi\"\"\"\n", {{"a,1", "say \"hi\""}}, ""},
        CsvCase {
            "quoted_newline", "\"two\nlines\",x\r\ny,\"\"\n", {{"two\nlines", "x"}, {"y", ""}}, ""},
        CsvCase {"spaces_kept", " a , b \n", {{" a ", " b "}}, ""}, CsvCase {"empty", "", {}, ""},
        CsvCase {"one_field", "a,b\nc\n", {}, "line 2: 1 fields, not the two old,new"},
        CsvCase {"three_fields", "a,b,c\n", {}, "line 1: 3 fields, not the two old,new"},
        CsvCase {"open_quote", "a,b\n\"c\nd,e\n", {}, "line 2: a quoted field is not closed"},
        CsvCase {"bare_quote",
                 "a\"b,c\n",
                 {},
                 "line 1: a quote inside a field that does not "
                 "start with one"},
        CsvCase {"text_after_quote",
                 "\"a\"b,c\n",
                 {},
                 "line 1: a quoted field is followed by more than a comma or the line's end"},
        CsvCase {"line_after_quoted_break",
                 "\"a\nb\",c\nd\n",
                 {},
                 "line 3: 1 fields, not the two old,new"}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
