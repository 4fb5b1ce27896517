/*
 * Checks the name ordering that compares runs of digits by value and letters without case. A table
 * of pairs goes through the C entry point in both directions and through the CXPFunctions wrapper,
 * with results reduced to a sign. Two further tests sort a whole list and repeat key comparisons
 * under the C locale.
 */
#include "logical/xpfunctions.h"

#include "tests/common/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace
{
int Sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int Compare(const std::string& strA, const std::string& strB)
{
    // Lengths are passed along, so a NUL inside a name counts as a character.
    return Sign(QEV_XP_LogicalCompare(strA.data(), strA.size(), strB.data(), strB.size()));
}

struct CCase
{
    const char* m_pszName;
    // A std::string can hold the embedded NUL of the last row, which a plain literal pointer would
    // cut to "a".
    std::string m_strA;
    std::string m_strB;
    int m_nExpected;
};

const std::string k40Digits = "1234567890123456789012345678901234567890";

// The 40-digit numbers exceed even 128 bits, so a comparison through a built-in integer would
// overflow. Bytes that are not valid UTF-8 count one by one as Latin-1: C0 AF equals the two
// characters C3 80 and C2 AF. Some literals are split because a hex escape would otherwise swallow
// a following "d".
const CCase kCases[] = {
    {"empty/both", "", "", 0},
    {"empty/before-text", "", "a", -1},
    {"prefix/shorter-first", "file", "file1", -1},
    {"numbers/file2-before-file10", "file2", "file10", -1},
    {"numbers/by-value-not-text", "a9b", "a10a", -1},
    {"numbers/in-the-middle", "x2y10", "x2y9", 1},
    {"numbers/40-digits-equal", "n" + k40Digits, "n" + k40Digits, 0},
    {"numbers/40-digits-last-differs", "n" + k40Digits, "n1234567890123456789012345678901234567891",
     -1},
    {"numbers/40-digits-above-39", "n" + k40Digits, "n999999999999999999999999999999999999999", 1},
    {"numbers/beyond-64-bit", "v18446744073709551616", "v18446744073709551615", 1},
    {"zeros/value-first", "file001", "file2", -1},
    {"zeros/shorter-run-first", "1", "01", -1},
    {"zeros/only-a-tie-break", "01b", "1a", 1},
    {"zeros/first-difference-decides", "01x001", "1x01", 1},
    {"zeros/all-zero-runs", "a0", "a000", -1},
    {"case/ascii", "FILE10.TXT", "file10.txt", 0},
    {"case/not-a-tie-break", "Abc", "abd", -1},
    {"case/latin1-utf8", "\xC3\x84rger", "\xC3\xA4rger", 0},
    {"case/greek", "\xCE\xA9", "\xCF\x89", 0},
    {"case/cyrillic", "\xD0\xAF\xD0\x81", "\xD1\x8F\xD1\x91", 0},
    {"case/latin-extended",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "\xC5\x82\xC3\x93"
     "D\xC5\xB9",
     0},
    {"punctuation/space-before-number", "x 1", "x1", -1},
    {"punctuation/dash-before-number", "a-1", "a1", -1},
    {"punctuation/underscore-after-number", "a_1", "a1", 1},
    {"punctuation/number-before-letter", "a1", "aa", -1},
    {"bytes/lone-byte-is-latin1", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9", 0},
    {"bytes/lone-bytes-fold-case", "\xC9", "\xE9", 0},
    {"bytes/code-point-order", "\x80", "\xFF", -1},
    {"bytes/above-ascii-letters", "\xE9", "z", 1},
    {"bytes/overlong-is-two-chars", "\xC0\xAF", "\xC3\x80\xC2\xAF", 0},
    {"bytes/truncated-sequence", "\xE2\x82", "\xC3\xA2\xC2\x82", 0},
    {"bytes/surrogate-is-not-valid", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80", 0},
    {"bytes/embedded-nul-counts", std::string("a\0b", 3), "a", 1},
};

class CLogicalCompareTest : public testing::TestWithParam<CCase>
{
};

TEST_P(CLogicalCompareTest, OrdersBothWays)
{
    const CCase& c = GetParam();
    EXPECT_EQ(Compare(c.m_strA, c.m_strB), c.m_nExpected);
    // Swapping the arguments has to flip the sign, which std::sort relies on.
    EXPECT_EQ(Compare(c.m_strB, c.m_strA), -c.m_nExpected);
    EXPECT_EQ(Sign(CXPFunctions::LogicalCompare(c.m_strA, c.m_strB)), c.m_nExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CLogicalCompareTest, testing::ValuesIn(kCases), CRowNameOf());

TEST(LogicalCompare, SortsAListIntoOneConsistentOrder)
{
    std::vector<std::string> names = {"file10", "File2",  "file01", "file1", "file",
                                      "file1a", "file 3", "file-9", "img"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    // "file01" and "file1a" tie on the value 1, and the end of the name then beats "a". The extra
    // zero counts only when the rest is equal, as between "file1" and "file01".
    const std::vector<std::string> expected = {"file",   "file 3", "file-9", "file1", "file01",
                                               "file1a", "File2",  "file10", "img"};
    EXPECT_EQ(names, expected);
}

// A collator under the C locale would drop the numeric ordering and the case folding.
TEST(LogicalCompare, DoesNotDependOnTheProcessLocale)
{
    // Copied, since the next setlocale call may overwrite the returned text.
    const std::string strSaved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(Compare("file2", "file10"), -1);
    EXPECT_EQ(Compare("\xC3\x84", "\xC3\xA4"), 0);
    EXPECT_EQ(Compare("\xE9", "z"), 1);
    std::setlocale(LC_ALL, strSaved.c_str());
}
} // namespace
