/*
 * Turns a wall-clock date into the text of a date layout. The overloads taking criteria all end in
 * the one taking a CDateLayout, which converts the date to a time_t, adds the offset, goes back to
 * local fields and lays them out. The layout holds what depends on the criteria alone, so one
 * object can serve many dates. Three writers are tried, from the narrowest to the most general:
 * FormatDirect fills digits into a ready template, FormatSimple walks a format string, and
 * strftime takes the rest. SystemTimeFromUnix stands apart and converts through the C library.
 */
#include "engine/autodate.h"
#include "engine/criteriafields.h"
#include "engine/localtime.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace
{
// The index packs two choices: 4 is order 1 and time 1, so with "-" and the century it gives
// "%m-%d-%Y-%H-%M". The separator goes in unescaped, so a "%" in it is read as part of a
// directive.
void BuildFormat(const CRenameCriteria& c, std::string& strFormat)
{
    strFormat.clear();
    const char* pszYear = c.m_bDateCentury ? "%Y" : "%y";
    const std::string& s = c.m_strDateSeg;
    auto add = [&](const char* pszPart, bool bSeparator)
    {
        if (bSeparator)
            strFormat += s;
        strFormat += pszPart;
    };
    const int nFormat = c.m_nDateFormat;
    const int nOrder = nFormat / 3; // 0 DMY, 1 MDY, 2 YMD
    const int nTime = nFormat % 3;  // 0 date only, 1 HM, 2 HMS
    if (nOrder == 0)
    {
        add("%d", false);
        add("%m", true);
        add(pszYear, true);
    }
    else if (nOrder == 1)
    {
        add("%m", false);
        add("%d", true);
        add(pszYear, true);
    }
    else
    {
        add(pszYear, false);
        add("%m", true);
        add("%d", true);
    }
    if (nTime >= 1)
    {
        add("%H", true);
        add("%M", true);
    }
    if (nTime == 2)
        add("%S", true);
}

// The seven directives of the built-in layouts (and "%%"), written directly; false for
// anything else, which then goes to strftime.
bool FormatSimple(const std::string& strFormat, const tm& t, std::string& strOut)
{
    const int nYear = t.tm_year + 1900;
    // Digits are written in pairs, so 12345 would give 123 as its first pair and a character that
    // is no digit.
    if (nYear < 1000 || nYear > 9999)
        return false;
    // Room for the 127 bytes allowed and one more to notice an overlong result; written
    // in place, since copying a small buffer costs more than the formatting.
    strOut.resize(130);
    char* buffer = strOut.data();
    size_t n = 0;
    auto two = [&buffer, &n](int nValue)
    {
        buffer[n++] = static_cast<char>('0' + nValue / 10);
        buffer[n++] = static_cast<char>('0' + nValue % 10);
    };
    // A pass starts with n at 127 at most and adds two bytes, or four for %Y only while n is still
    // below 128. So n never passes 129 and stays inside the 130 bytes.
    for (size_t i = 0; i < strFormat.size() && n < 128; ++i)
    {
        const char c = strFormat[i];
        // strftime gets the format as a C string and would stop here too.
        if (c == '\0')
            break;
        if (c != '%')
        {
            buffer[n++] = c;
            continue;
        }
        if (++i == strFormat.size())
        {
            strOut.clear();
            return false;
        }
        switch (strFormat[i])
        {
        case 'd': two(t.tm_mday); break;
        case 'm': two(t.tm_mon + 1); break;
        case 'y': two(nYear % 100); break;
        case 'Y':
            two(nYear / 100);
            if (n < 128)
                two(nYear % 100);
            break;
        case 'H': two(t.tm_hour); break;
        case 'M': two(t.tm_min); break;
        case 'S': two(t.tm_sec); break;
        case '%': buffer[n++] = '%'; break;
        default: strOut.clear(); return false;
        }
    }
    // An overlong text becomes empty but still returns true: strftime has the same limit and need
    // not be tried.
    strOut.resize(n > 127 ? 0 : n);
    return true;
}
// The digits of v stand at 2 * v and 2 * v + 1, so 37 is read from 74 and 75.
constexpr auto kTwoDigits = []
{
    std::array<char, 200> digits {};
    for (int i = 0; i < 100; ++i)
    {
        digits[2 * i] = static_cast<char>('0' + i / 10);
        digits[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// The values index the array in FormatDirect, so both must keep the same order.
enum EDateField : uint8_t
{
    kFieldDay,
    kFieldMonth,
    kFieldYear,
    kFieldHour,
    kFieldMinute,
    kFieldSecond,
};

// A built-in layout written straight out, for a four-digit year: the same text strftime
// gives for the layout's format.
void FormatDirect(const CDateLayout& layout, const tm& t, std::string& strOut)
{
    strOut = layout.m_strDirect;
    // An empty template means the text would be too long, and the result stays empty.
    if (strOut.empty())
        return;
    char* p = strOut.data();
    // The table lookup is unchecked: nValue must be 0 to 99, which is why a year is written in
    // halves. In "00-00-0000" the year starts at 6, so 2024 puts 20 at 6 and 24 at 8.
    auto two = [p](size_t nAt, int nValue) { std::memcpy(p + nAt, &kTwoDigits[2 * nValue], 2); };
    // In the order of EDateField.
    const int nYear = t.tm_year + 1900;
    const int values[6] = {t.tm_mday, t.tm_mon + 1, nYear, t.tm_hour, t.tm_min, t.tm_sec};
    for (int i = 0; i < layout.m_nFields; ++i)
    {
        const size_t nAt = layout.m_offsets[i];
        const uint8_t nField = layout.m_fields[i];
        if (nField != kFieldYear)
            two(nAt, values[nField]);
        else if (layout.m_bCentury)
        {
            two(nAt, nYear / 100);
            two(nAt + 2, nYear % 100);
        }
        else
            two(nAt, nYear % 100);
    }
}
} // namespace

void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, std::string& strOut)
{
    FormatAutoDate(date, criteria, ToNumber(criteria.m_strDateOffset), strOut);
}

// m_bDirect is computed from m_nFormat, so m_nFormat must stay declared before it.
CDateLayout::CDateLayout(const CRenameCriteria& criteria)
    : m_nFormat(criteria.m_nDateFormat),
      m_bDirect(m_nFormat >= kDateDMY && m_nFormat < kDateCustom &&
                criteria.m_strDateSeg.find('%') == std::string::npos),
      m_bCentury(criteria.m_bDateCentury != 0), m_fields {}, m_offsets {}, m_nFields(0)
{
    if (m_nFormat < kDateDMY || m_nFormat > kDateCustom)
        return;
    if (m_nFormat == kDateCustom)
    {
        m_strFormat = criteria.m_strDateCustom;
        return;
    }
    BuildFormat(criteria, m_strFormat);
    auto add = [this](EDateField field) { m_fields[m_nFields++] = field; };
    const int nOrder = m_nFormat / 3;
    if (nOrder == 0)
    {
        add(kFieldDay);
        add(kFieldMonth);
        add(kFieldYear);
    }
    else if (nOrder == 1)
    {
        add(kFieldMonth);
        add(kFieldDay);
        add(kFieldYear);
    }
    else
    {
        add(kFieldYear);
        add(kFieldMonth);
        add(kFieldDay);
    }
    if (m_nFormat % 3 >= 1)
    {
        add(kFieldHour);
        add(kFieldMinute);
    }
    if (m_nFormat % 3 == 2)
        add(kFieldSecond);
    if (!m_bDirect)
        return;
    const std::string& strSeg = criteria.m_strDateSeg;
    // Two digits a field, two more for the century, and a separator between fields. Format 8 with
    // the century and a 22-byte separator takes 12 + 2 + 110 = 124 bytes and fits; 23 bytes make
    // 129. The limit also keeps each offset within uint8_t.
    if (static_cast<size_t>(m_nFields) * 2 + (m_bCentury ? 2 : 0) +
            static_cast<size_t>(m_nFields - 1) * strSeg.size() >
        127)
        return;
    for (int i = 0; i < m_nFields; ++i)
    {
        if (i > 0)
            m_strDirect += strSeg;
        m_offsets[i] = static_cast<uint8_t>(m_strDirect.size());
        m_strDirect += m_fields[i] == kFieldYear && m_bCentury ? "0000" : "00";
    }
}

// Builds a layout on each call; a loop over many dates should build one and pass it in.
void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, int32_t nOffset,
                    std::string& strOut)
{
    FormatAutoDate(date, CDateLayout(criteria), nOffset, strOut);
}

void FormatAutoDate(const SystemTime& date, const CDateLayout& layout, int32_t nOffset,
                    std::string& strOut)
{
    strOut.clear();
    const int nFormat = layout.m_nFormat;
    if (nFormat < kDateDMY || nFormat > kDateCustom)
        return;
    CLocalTimeCache& cache = LocalTimeCache();
    time_t t = 0;
    CZoneRange from {};
    bool bArithmetic = false;
    if (!LocalToTime(cache, date, t, from, bArithmetic))
        return;
    // Widened first, because the seconds pass 32 bits from 596,524 hours on.
    const int64_t nOffsetHours = nOffset;
    t += static_cast<time_t>(nOffsetHours * 3600);
    tm local {};
    bool bLocal = false;
    // 22:00 plus 1 stays in the day; plus 3 gives 25 and needs the full conversion below.
    const int64_t nHour = date.wHour + nOffsetHours;
    if (bArithmetic && nHour >= 0 && nHour < 24)
    {
        // Same local day and the same offset from UTC: only the hour moves.
        const int64_t tShifted = static_cast<int64_t>(t);
        const CZoneRange* pTo =
            from.tStart <= tShifted && tShifted <= from.tEnd ? &from : FindRange(cache, tShifted);
        // Across a clock change the hour cannot simply be added: 01:30 plus two elapsed hours over
        // a one-hour jump forward is 04:30, not 03:30.
        if (pTo && pTo->nGmtOffset == from.nGmtOffset)
        {
            local.tm_year = date.wYear - 1900;
            local.tm_mon = date.wMonth - 1;
            local.tm_mday = date.wDay;
            local.tm_hour = static_cast<int>(nHour);
            local.tm_min = date.wMinute;
            local.tm_sec = date.wSecond;
            local.tm_isdst = pTo->nIsDst;
            local.tm_gmtoff = pTo->nGmtOffset;
            local.tm_zone = pTo->pszZone;
            local.tm_wday = -1; // filled in only if strftime needs it
            bLocal = true;
        }
    }
    if (!bLocal && !TimeToLocal(cache, t, local))
        return;
    // The year is tested after the shift, which can carry 9999 into 10000.
    if (layout.m_bDirect && local.tm_year + 1900 >= 1000 && local.tm_year + 1900 <= 9999)
    {
        FormatDirect(layout, local, strOut);
        return;
    }
    const std::string* pFormat = &layout.m_strFormat;
    if (FormatSimple(*pFormat, local, strOut))
        return;
    strOut.clear();
    // Weekday and day of the year depend on the calendar date alone, so they are taken from its
    // midnight with no zone involved.
    if (local.tm_wday == -1)
    {
        tm full {};
        FillFields(DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) *
                       kDaySeconds,
                   full);
        local.tm_wday = full.tm_wday;
        local.tm_yday = full.tm_yday;
    }
    constexpr size_t kMaxDateText = 127;
    char buffer[kMaxDateText + 1];
    // strftime returns 0 when the text and its terminator do not fit, leaving the buffer
    // unspecified; assigning 0 bytes then gives an empty result.
    const size_t n = strftime(buffer, sizeof(buffer), pFormat->c_str(), &local);
    strOut.assign(buffer, n);
}

std::string FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria)
{
    std::string strOut;
    FormatAutoDate(date, criteria, strOut);
    return strOut;
}

SystemTime SystemTimeFromUnix(int64_t tSeconds, bool bUtc, uint16_t nMilliseconds)
{
    SystemTime st;
    const time_t t = static_cast<time_t>(tSeconds);
    tm parts {};
    // The cast back catches a time_t too narrow for tSeconds, before a truncated time is
    // converted.
    if (static_cast<int64_t>(t) != tSeconds ||
        !(bUtc ? gmtime_r(&t, &parts) : localtime_r(&t, &parts)))
        return st;
    const long nYear = static_cast<long>(parts.tm_year) + 1900;
    // wYear is 16 bits wide, and a year of 0 stands for no date.
    if (nYear < 1 || nYear > 65535)
        return st;
    st.wYear = static_cast<uint16_t>(nYear);
    st.wMonth = static_cast<uint16_t>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(parts.tm_wday);
    st.wDay = static_cast<uint16_t>(parts.tm_mday);
    st.wHour = static_cast<uint16_t>(parts.tm_hour);
    st.wMinute = static_cast<uint16_t>(parts.tm_min);
    st.wSecond = static_cast<uint16_t>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    st.wMilliseconds = nMilliseconds;
    return st;
}
