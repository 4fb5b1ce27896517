/*
 * Checks the text that FormatSize, FormatNumber and FormatDateTime produce for given values and
 * locales. The locale is an argument in each call, so the expected strings do not depend on the
 * settings of the machine. Sizes and numbers run from tables through parameterized tests, where
 * one row gives the input and the exact text expected. Dates are checked directly, with the same
 * moment shown in several locales.
 */
#include "filelist/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kIndia(QLocale::English, QLocale::India);

struct CSizeCase
{
    uint64_t m_nSize;
    const char* m_pszExpected;
};

class CFormatSizeTest : public testing::TestWithParam<CSizeCase>
{
};

TEST_P(CFormatSizeTest, RoundsToKilobytes)
{
    EXPECT_EQ(FormatSize(GetParam().m_nSize, kUs).toStdString(), GetParam().m_pszExpected);
}

// The pairs around each half pin the rounding: 1536 is 1024 + 512 and stays at 1 KB, while 1537 is
// one byte past the half and gives 2 KB. The same edge lies at 512 and 513.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CFormatSizeTest,
    testing::Values(CSizeCase {0, "0 KB"}, CSizeCase {1, "0 KB"}, CSizeCase {512, "0 KB"},
                    CSizeCase {513, "1 KB"}, CSizeCase {1024, "1 KB"}, CSizeCase {1536, "1 KB"},
                    CSizeCase {1537, "2 KB"}, CSizeCase {1048576, "1,024 KB"},
                    CSizeCase {1048576000, "1,024,000 KB"},
                    // The remainder rounds up without wrapping the largest value.
                    CSizeCase {std::numeric_limits<uint64_t>::max(), "18,014,398,509,481,984 KB"}));

TEST(FormatSize, UsesTheLocaleSeparator)
{
    EXPECT_EQ(FormatSize(1048576, kGerman), QStringLiteral("1.024 KB"));
    // Digits as well as the separator come from the locale here, so the expected text holds
    // Arabic-Indic 1, the Arabic thousands separator, then 0, 2 and 4.
    EXPECT_EQ(FormatSize(1048576, QLocale(QLocale::Arabic, QLocale::Egypt)),
              QString::fromUtf8("\u0661\u066C\u0660\u0662\u0664 KB"));
}

// The locale groups 3;2 (lakh style); sizes still group in threes.
TEST(FormatSize, GroupsInThreesWhateverTheLocaleGrouping)
{
    // Confirms that the locale data really groups 3;2. Otherwise the check below would pass
    // without showing that the grouping is overridden.
    ASSERT_EQ(kIndia.toString(1024000), QStringLiteral("10,24,000"));
    EXPECT_EQ(FormatSize(1048576000, kIndia), QStringLiteral("1,024,000 KB"));
}

struct CNumberCase
{
    const char* m_pszName;
    const char* m_pszNumber;
    // -1 keeps the fraction as given, and 0 or more rounds or pads to that many digits. A lower
    // value is refused and the text comes back unchanged.
    int m_nDigits;
    const QLocale* m_pLocale;
    const char* m_pszExpected;
};

class CFormatNumberTest : public testing::TestWithParam<CNumberCase>
{
};

TEST_P(CFormatNumberTest, Formats)
{
    const CNumberCase& c = GetParam();
    EXPECT_EQ(
        FormatNumber(QString::fromUtf8(c.m_pszNumber), c.m_nDigits, *c.m_pLocale).toStdString(),
        c.m_pszExpected);
}

// Refused input is returned as it came, not as an empty string. In the carry case 999.96 rounds to
// 1000.0, so grouping has to follow rounding; -0.4 rounds to 0 and loses its sign.
const CNumberCase kNumberCases[] = {
    {"grouping_short", "999", -1, &kUs, "999"},
    {"grouping_long", "1234567", -1, &kUs, "1,234,567"},
    {"grouping_twenty_digits", "18446744073709551615", -1, &kUs, "18,446,744,073,709,551,615"},
    {"fraction_all", "1234.5678", -1, &kUs, "1,234.5678"},
    {"fraction_rounded", "1234.5678", 2, &kUs, "1,234.57"},
    {"fraction_rounds_down", "1.234", 2, &kUs, "1.23"},
    {"fraction_carry_into_integer", "999.96", 1, &kUs, "1,000.0"},
    {"fraction_none_rounds", "1.5", 0, &kUs, "2"},
    {"fraction_padded", "12", 2, &kUs, "12.00"},
    {"fraction_without_integer", ".5", -1, &kUs, "0.5"},
    {"leading_zeros_dropped", "007", -1, &kUs, "7"},
    {"negative", "-1234", -1, &kUs, "-1,234"},
    {"negative_rounds_to_zero", "-0.4", 0, &kUs, "0"},
    {"german_separators", "1234567.5", -1, &kGerman, "1.234.567,5"},
    // The fraction is found by ".", not by the locale's "," (which would round to 2).
    {"german_keeps_fraction", "1.5", -1, &kGerman, "1,5"},
    {"refused_letters", "12a", -1, &kUs, "12a"},
    {"refused_two_points", "1.2.3", -1, &kUs, "1.2.3"},
    {"refused_empty", "", -1, &kUs, ""},
    {"refused_sign_only", "-", -1, &kUs, "-"},
    {"refused_digit_count", "12", -2, &kUs, "12"},
};

// The names become part of the test names, so each must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Numbers, CFormatNumberTest, testing::ValuesIn(kNumberCases),
                         [](const testing::TestParamInfo<CNumberCase>& info)
                         { return std::string(info.param.m_pszName); });

// The third field is the day of the week (3, Wednesday) and the fourth is the day of the month,
// hence the 1 in the expected dates.
const SystemTime kTaken {2005, 6, 3, 1, 14, 30, 5, 0};

TEST(FormatDateTime, ShortDateSpaceTimeWithSeconds)
{
    EXPECT_EQ(FormatDateTime(kTaken, kUs), QStringLiteral("6/1/05 2:30:05 PM"));
    EXPECT_EQ(FormatDateTime(kTaken, kGerman), QStringLiteral("01.06.05 14:30:05"));
}

// Locales whose long time carries the zone in brackets or in front.
TEST(FormatDateTime, LeavesNoTimeZoneBehind)
{
    EXPECT_EQ(FormatDateTime(kTaken, QLocale(QLocale::Spanish, QLocale::Spain)),
              QStringLiteral("1/6/05 14:30:05"));
    EXPECT_EQ(FormatDateTime(kTaken, QLocale(QLocale::Chinese, QLocale::China)),
              QStringLiteral("2005/6/1 14:30:05"));
}

TEST(FormatDateTime, NoDateAndImpossibleParts)
{
    // An all-zero time gives an empty string. When one half is impossible (month 13 or hour 25),
    // that half is left out but the space between the halves stays.
    EXPECT_EQ(FormatDateTime(SystemTime {}, kUs), QString());
    EXPECT_EQ(FormatDateTime(SystemTime {2005, 13, 0, 1, 14, 30, 5, 0}, kGerman),
              QStringLiteral(" 14:30:05"));
    EXPECT_EQ(FormatDateTime(SystemTime {2005, 6, 0, 1, 25, 0, 0, 0}, kGerman),
              QStringLiteral("01.06.05 "));
}
} // namespace
