/*
 * Checks how a counter value is computed for a position and then written in a chosen base with
 * zero padding. Edge cases cover negative values, bases outside 2 to 36 and overflow.
 */
#include "engine/numbering.h"
#include "localefixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
struct NumberRow
{
    const char* pszName;
    int32_t nValue;
    int nBase;
    int32_t nPad;
    std::string strExpected;
};

// Decimal keeps a minus sign, but other bases print a negative value as 64-bit two's complement,
// so -1 in hex is sixteen F digits. The pad is a minimum total width that counts the minus sign
// and puts zeros before it: -5 with pad 3 gives "0-5".
const NumberRow kNumberRows[] = {
    {"hex", 255, 16, 0, "FF"},
    {"base36", 35, 36, 0, "Z"},
    {"binary", 5, 2, 0, "101"},
    {"octal-zero", 0, 8, 0, "0"},
    {"decimal-zero", 0, 10, 0, "0"},
    {"decimal-negative", -42, 10, 0, "-42"},
    {"decimal-min", INT_MIN, 10, 0, "-2147483648"},
    {"decimal-max", INT_MAX, 10, 0, "2147483647"},
    {"hex-minus-one", -1, 16, 0, "FFFFFFFFFFFFFFFF"},
    {"binary-minus-one", -1, 2, 0, std::string(64, '1')},
    {"hex-min", INT_MIN, 16, 0, "FFFFFFFF80000000"},
    {"pad", 7, 10, 3, "007"},
    {"pad-before-minus", -5, 10, 3, "0-5"},
    {"pad-narrower-than-digits", 12345, 10, 3, "12345"},
    {"pad-negative-is-none", 7, 10, -4, "7"},
    {"pad-other-base", 10, 16, 4, "000A"},
    {"base-too-small-is-decimal", 12, 1, 0, "12"},
    {"base-too-large-is-decimal", 12, 37, 0, "12"},
    // A hand-edited pad must not build a gigabyte of zeros.
    {"pad-capped", 1, 10, INT_MAX, std::string(kMaxNumberPad - 1, '0') + "1"},
};

class NumberText : public ::testing::TestWithParam<NumberRow>
{
};

TEST_P(NumberText, Row)
{
    const NumberRow& row = GetParam();
    EXPECT_EQ(NumberToText(row.nValue, row.nBase, row.nPad), row.strExpected);
}

INSTANTIATE_TEST_SUITE_P(Numbering, NumberText, ::testing::ValuesIn(kNumberRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST(Numbering, BaseFromIndex)
{
    EXPECT_EQ(NumberBaseFromIndex(0), 2);
    EXPECT_EQ(NumberBaseFromIndex(8), 10);
    EXPECT_EQ(NumberBaseFromIndex(14), 16);
    EXPECT_EQ(NumberBaseFromIndex(34), 36);
    EXPECT_EQ(NumberBaseFromIndex(-1), 10);
    EXPECT_EQ(NumberBaseFromIndex(35), 10);
}

TEST(Numbering, NumberAtCountsAndWraps)
{
    const int32_t expected[] = {10, 7, 4, 1, -2};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(NumberAt(10, -3, k), expected[k]);
    EXPECT_EQ(NumberAt(INT_MAX, 1, 1), INT_MIN);
    // The sum wraps modulo 2^32 instead of saturating: 999 * 3000000 is 2997000000, which becomes
    // -1297967296 as int32_t.
    EXPECT_EQ(NumberAt(0, 999, 3000000), static_cast<int32_t>(2997000000u));
}
} // namespace
