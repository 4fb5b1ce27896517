/*
 * Checks how FormatAutoDate turns a date and the criteria into text, where BuildNewName puts that
 * text, and how SystemTimeFromUnix splits a Unix time. The tests run on the AutoDate fixture,
 * which starts them in UTC and restores TZ afterwards; a test that needs another zone calls
 * SetZone before it formats. Two tables of rows hold literal results, while the spring gap and the
 * sweep over zones compare with what mktime, localtime_r and strftime give.
 */
#include "engine/autodate.h"
#include "engine/buildnewname.h"
#include "localefixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace
{
// Nothing is range-checked, so month 13 or day 32 reaches the code under test as it is; the
// overflow rows rely on that.
SystemTime Date(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    SystemTime st;
    st.wYear = static_cast<uint16_t>(nYear);
    st.wMonth = static_cast<uint16_t>(nMonth);
    st.wDay = static_cast<uint16_t>(nDay);
    st.wHour = static_cast<uint16_t>(nHour);
    st.wMinute = static_cast<uint16_t>(nMinute);
    st.wSecond = static_cast<uint16_t>(nSecond);
    return st;
}

// The zone is set through TZ (POSIX rules need no zone files) and put back afterwards.
class AutoDate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied at once, because the setenv in SetZone may invalidate the pointer that getenv
        // returned.
        if (const char* psz = std::getenv("TZ"))
            m_strOldTz = psz;
        SetZone("UTC0");
    }
    void TearDown() override
    {
        // An unset TZ means the system's own zone while an empty one means UTC, so the two must be
        // put back differently.
        if (m_strOldTz)
            setenv("TZ", m_strOldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Changing TZ alone is not enough: localtime_r need not read it again, so tzset makes the C
    // library take up the new zone.
    static void SetZone(const char* pszZone)
    {
        setenv("TZ", pszZone, 1);
        tzset();
    }
    // POSIX counts offsets westwards, so CET-1 is one hour ahead of UTC. Summer time runs from the
    // last Sunday of March at 02:00, the default hour, to the last Sunday of October at 03:00; in
    // 2004 that is 28 March and 31 October.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

private:
    std::optional<std::string> m_strOldTz;
};

struct FormatRow
{
    const char* pszName;
    int nFormat;
    const char* pszSeg;
    bool bCentury;
    const char* pszOffset;
    const char* pszCustom;
    SystemTime date;
    std::string strExpected;
};

// The fields all differ, so a swapped one shows, and the 7 and the 9 show the zero padding.
const SystemTime kJuly = Date(2004, 7, 15, 13, 45, 9);

// Formats 0 to 2 are day first, 3 to 5 month first and 6 to 8 year first, each trio adding hours
// and minutes, then seconds; 9 takes the custom pattern. The segment becomes part of the strftime
// pattern: with % it reads %d%%m%%y, which prints 15%m%y. Offsets are hours, so 72 moves 15 July
// to 18 July.
const FormatRow kFormatRows[] = {
    {"dmy", 0, "-", false, "", "", kJuly, "15-07-04"},
    {"dmy-century", 0, "-", true, "", "", kJuly, "15-07-2004"},
    {"dmy-hm", 1, ".", false, "", "", kJuly, "15.07.04.13.45"},
    {"dmy-hms", 2, "", false, "", "", kJuly, "150704134509"},
    {"mdy", 3, "/", false, "", "", kJuly, "07/15/04"},
    {"mdy-hm", 4, "-", true, "", "", kJuly, "07-15-2004-13-45"},
    {"mdy-hms", 5, "", false, "", "", kJuly, "071504134509"},
    {"ymd", 6, "-", true, "", "", kJuly, "2004-07-15"},
    {"ymd-hm", 7, "", false, "", "", kJuly, "0407151345"},
    {"ymd-hms", 8, "", true, "", "", kJuly, "20040715134509"},
    {"custom", 9, "-", false, "", "%Y-%m-%d", kJuly, "2004-07-15"},
    {"custom-plain-text", 9, "", false, "", "day", kJuly, "day"},
    {"unknown-format", 10, "-", false, "", "", kJuly, ""},
    {"no-format", -1, "-", false, "", "", kJuly, ""},
    {"percent-segment-is-a-directive", 0, "%", false, "", "", kJuly, "15%m%y"},
    {"offset-back-a-day", 0, "-", false, "-1", "", Date(2004, 7, 15, 0, 30), "14-07-04"},
    {"offset-three-days", 0, "-", false, "72", "", Date(2004, 7, 15, 0, 30), "18-07-04"},
    {"offset-across-year", 8, "", true, "2", "", Date(2004, 12, 31, 23, 0), "20050101010000"},
    {"month-overflow-normalised", 0, "-", false, "", "", Date(2004, 13, 1), "01-01-05"},
    {"day-overflow-normalised", 0, "-", false, "", "", Date(2004, 7, 32), "01-08-04"},
    {"leap-day", 0, "-", false, "", "", Date(2004, 2, 29), "29-02-04"},
    {"after-2038", 8, "", true, "", "", Date(2050, 1, 2, 3, 4, 5), "20500102030405"},
    {"before-1970", 6, "-", true, "", "", Date(1960, 5, 6), "1960-05-06"},
    {"before-1900", 6, "-", true, "", "", Date(1850, 5, 6), "1850-05-06"},
};

// The row comes from WithParamInterface rather than TestWithParam, because AutoDate already
// derives from Test and a second Test base would be ambiguous.
class AutoDateFormat : public AutoDate, public ::testing::WithParamInterface<FormatRow>
{
};

TEST_P(AutoDateFormat, Row)
{
    const FormatRow& row = GetParam();
    CRenameCriteria c;
    c.m_nDateFormat = row.nFormat;
    c.m_strDateSeg = row.pszSeg;
    c.m_bDateCentury = row.bCentury;
    c.m_strDateOffset = row.pszOffset;
    c.m_strDateCustom = row.pszCustom;
    EXPECT_EQ(FormatAutoDate(row.date, c), row.strExpected);
}

INSTANTIATE_TEST_SUITE_P(AutoDate, AutoDateFormat, ::testing::ValuesIn(kFormatRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST_F(AutoDate, ResultOfMoreThan127BytesIsEmpty)
{
    CRenameCriteria c;
    c.m_nDateFormat = 9;
    c.m_strDateCustom = std::string(127, 'x');
    EXPECT_EQ(FormatAutoDate(kJuly, c), std::string(127, 'x'));
    c.m_strDateCustom = std::string(128, 'x');
    EXPECT_EQ(FormatAutoDate(kJuly, c), "");
    c.m_strDateCustom = std::string(63, 'x') + "%Y"; // 67 bytes of output
    EXPECT_EQ(FormatAutoDate(kJuly, c).size(), 67u);
    // The limit applies to the result, not to the pattern: each %Y takes two bytes here and prints
    // four, so a pattern under 127 bytes still goes over.
    c.m_strDateCustom = "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y";
    EXPECT_EQ(FormatAutoDate(kJuly, c), "");
}

TEST_F(AutoDate, OffsetFollowsDaylightSavingOfTheZone)
{
    CRenameCriteria c;
    c.m_nDateFormat = 8;
    c.m_bDateCentury = 1;
    c.m_strDateOffset = "1";
    // In UTC one hour later is one hour later.
    EXPECT_EQ(FormatAutoDate(Date(2004, 3, 28, 1, 30), c), "20040328023000");
    // In central Europe 02:00 to 03:00 does not exist that night; a zone change must
    // not reuse what was worked out for the old zone.
    SetZone(kCentralEurope);
    // 01:30 winter time is 00:30 UTC; one hour more is 01:30 UTC, which this zone shows as 03:30
    // summer time.
    EXPECT_EQ(FormatAutoDate(Date(2004, 3, 28, 1, 30), c), "20040328033000");
    // The autumn hour 02:00-03:00 comes twice: 01:30 summer time + 2 h is 02:30 winter time.
    c.m_strDateOffset = "2";
    EXPECT_EQ(FormatAutoDate(Date(2004, 10, 31, 1, 30), c), "20041031023000");
    // Minutes and seconds within one ordinary hour.
    c.m_strDateOffset = "";
    EXPECT_EQ(FormatAutoDate(Date(2004, 7, 15, 13, 0, 0), c), "20040715130000");
    EXPECT_EQ(FormatAutoDate(Date(2004, 7, 15, 13, 59, 59), c), "20040715135959");
    EXPECT_EQ(FormatAutoDate(Date(2004, 7, 15, 13, 30, 1), c), "20040715133001");
}

// 02:30 does not exist on this night and the C library decides which time it becomes, so the
// expected text is computed.
TEST_F(AutoDate, TimeInTheSpringGapIsNormalisedLikeTheSystemDoes)
{
    SetZone(kCentralEurope);
    CRenameCriteria c;
    c.m_nDateFormat = 8;
    c.m_bDateCentury = 1;
    tm t {};
    t.tm_year = 104;
    t.tm_mon = 2;
    t.tm_mday = 28;
    t.tm_hour = 2;
    t.tm_min = 30;
    t.tm_isdst = -1;
    const time_t tGap = mktime(&t);
    tm back {};
    localtime_r(&tGap, &back);
    char expected[32];
    strftime(expected, sizeof(expected), "%Y%m%d%H%M%S", &back);
    EXPECT_EQ(FormatAutoDate(Date(2004, 3, 28, 2, 30), c), expected);
}

// The remembered per-day offsets must give what the C library gives, around clock
// changes too, in zones with half-hour shifts and south of the equator.
TEST_F(AutoDate, AgreesWithTheCLibraryAcrossZones)
{
    const char* const kZones[] = {"UTC0", kCentralEurope, "EST5EDT,M3.2.0,M11.1.0",
                                  "NZST-12NZDT,M9.5.0,M4.1.0/3",
                                  "LHST-10:30LHDT-11,M10.1.0,M4.1.0"};
    CRenameCriteria c;
    c.m_nDateFormat = 9;
    c.m_strDateCustom = "%Y-%m-%d %H:%M:%S %Z %j %a";
    uint32_t nSeed = 1;
    // A linear congruential generator that wraps at 32 bits, giving 0 to nRange - 1. Its low bits
    // have short cycles, so the shift drops eight of them.
    auto next = [&nSeed](uint32_t nRange)
    {
        nSeed = nSeed * 1103515245u + 12345u;
        return (nSeed >> 8) % nRange;
    };
    for (const char* pszZone : kZones)
    {
        SetZone(pszZone);
        for (int i = 0; i < 3000; ++i)
        {
            // Half the dates fall on the last days of March, April, September to
            // November, where the clock changes.
            const bool bNearChange = i % 2 == 0;
            const int nMonths[] = {3, 4, 9, 10, 11};
            // Near a change the day is 25 to 31, or a week earlier: next(31) giving 10 and next(2)
            // giving 1 make 1 + 3 + 24 - 7 = 21. Day 31 of a shorter month is normalised on both
            // sides of the comparison.
            const SystemTime date = Date(
                1990 + static_cast<int>(next(60)),
                bNearChange ? nMonths[next(5)] : 1 + static_cast<int>(next(12)),
                bNearChange
                    ? 1 + static_cast<int>(next(31) % 7) + 24 - 7 * static_cast<int>(next(2))
                    : 1 + static_cast<int>(next(28)),
                static_cast<int>(next(24)), static_cast<int>(next(60)), static_cast<int>(next(60)));
            const int nOffset = static_cast<int>(next(145)) - 72;
            c.m_strDateOffset = std::to_string(nOffset);

            tm t {};
            t.tm_year = date.wYear - 1900;
            t.tm_mon = date.wMonth - 1;
            t.tm_mday = date.wDay;
            t.tm_hour = date.wHour;
            t.tm_min = date.wMinute;
            t.tm_sec = date.wSecond;
            t.tm_isdst = -1;
            // The offset is added to the absolute time, so it counts elapsed hours; added to
            // tm_hour it would count wall-clock hours and differ across a clock change.
            const time_t tShifted = mktime(&t) + nOffset * 3600;
            tm back {};
            ASSERT_NE(localtime_r(&tShifted, &back), nullptr);
            char expected[128];
            strftime(expected, sizeof(expected), c.m_strDateCustom.c_str(), &back);
            ASSERT_EQ(FormatAutoDate(date, c), expected)
                << pszZone << " " << date.wYear << "-" << date.wMonth << "-" << date.wDay << " "
                << date.wHour << ":" << date.wMinute << ":" << date.wSecond << " offset "
                << nOffset;
        }
    }
}

struct StepRow
{
    const char* pszName;
    int nMode;
    int nFormat;
    const char* pszSep;
    const char* pszSeg;
    bool bCentury;
    SystemTime date;
    std::string strExpected;
};

// Mode 1 puts the date before the name and 2 after it, ahead of the extension. An empty SystemTime
// skips the step, but an unknown format still leaves its separator: name, _ and no text give
// name_.txt.
const StepRow kStepRows[] = {
    {"suffix-dmy", 2, 0, "_", "-", false, kJuly, "name_15-07-04.txt"},
    {"suffix-dmy-century", 2, 0, "_", "-", true, kJuly, "name_15-07-2004.txt"},
    {"prefix-ymd-hms", 1, 8, " ", "", true, kJuly, "20040715134509 name.txt"},
    {"custom-has-no-separator", 2, 9, "_", "-", false, kJuly, "name2004-07-15.txt"},
    {"no-date-no-change", 2, 0, "_", "-", false, SystemTime {}, "name.txt"},
    {"empty-date-text-keeps-separator", 2, 12, "_", "-", false, kJuly, "name_.txt"},
    {"unknown-mode", 3, 0, "_", "-", false, kJuly, "name.txt"},
};

class AutoDateStep : public AutoDate, public ::testing::WithParamInterface<StepRow>
{
};

TEST_P(AutoDateStep, Row)
{
    const StepRow& row = GetParam();
    CRenameCriteria c;
    c.m_nDateMode = row.nMode;
    c.m_nDateFormat = row.nFormat;
    c.m_strDateSep = row.pszSep;
    c.m_strDateSeg = row.pszSeg;
    c.m_bDateCentury = row.bCentury;
    c.m_strDateCustom = "%Y-%m-%d";
    EXPECT_EQ(BuildNewName(c, "name.txt", row.date, "", nullptr, "", false, false),
              row.strExpected);
}

INSTANTIATE_TEST_SUITE_P(AutoDate, AutoDateStep, ::testing::ValuesIn(kStepRows),
                         [](const auto& info) { return RowName(info.param.pszName); });

TEST_F(AutoDate, SystemTimeFromUnix)
{
    const SystemTime epoch = SystemTimeFromUnix(0, true);
    // The third field is the weekday, counted from Sunday as 0: 1 January 1970 was a Thursday, 4.
    EXPECT_EQ(epoch, (SystemTime {1970, 1, 4, 1, 0, 0, 0, 0}));
    SetZone(kCentralEurope);
    const SystemTime local = SystemTimeFromUnix(1089899109, false); // 2004-07-15 13:45:09 UTC
    EXPECT_EQ(local, (SystemTime {2004, 7, 4, 15, 15, 45, 9, 0}));
}
} // namespace
