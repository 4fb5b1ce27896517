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
// The format the nine built-in layouts were last turned into, per thread.
struct CFormatCache
{
    std::string strFormat;
    int nFormatBuilt = -1;
    bool bCenturyBuilt = false;
    std::string strSegBuilt;
};

CFormatCache& FormatCache()
{
    thread_local CFormatCache cache;
    return cache;
}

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
    for (size_t i = 0; i < strFormat.size() && n < 128; ++i)
    {
        const char c = strFormat[i];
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
    strOut.resize(n > 127 ? 0 : n);
    return true;
}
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

// A built-in layout written straight out, for a segment text without "%" and a
// four-digit year: the same text strftime gives for the format BuildFormat makes.
void FormatBuiltIn(int nFormat, bool bCentury, const std::string& strSeg, const tm& t,
                   std::string& strOut)
{
    constexpr int kYear = -1;
    int fields[6];
    int nFields = 0;
    auto add = [&](int nValue) { fields[nFields++] = nValue; };
    const int nOrder = nFormat / 3;
    if (nOrder == 0)
    {
        add(t.tm_mday);
        add(t.tm_mon + 1);
        add(kYear);
    }
    else if (nOrder == 1)
    {
        add(t.tm_mon + 1);
        add(t.tm_mday);
        add(kYear);
    }
    else
    {
        add(kYear);
        add(t.tm_mon + 1);
        add(t.tm_mday);
    }
    if (nFormat % 3 >= 1)
    {
        add(t.tm_hour);
        add(t.tm_min);
    }
    if (nFormat % 3 == 2)
        add(t.tm_sec);

    const size_t nLength = static_cast<size_t>(nFields) * 2 + (bCentury ? 2 : 0) +
                           static_cast<size_t>(nFields - 1) * strSeg.size();
    if (nLength > 127)
    {
        strOut.clear();
        return;
    }
    strOut.resize(nLength);
    char* p = strOut.data();
    auto two = [&p](int nValue)
    {
        std::memcpy(p, &kTwoDigits[2 * nValue], 2);
        p += 2;
    };
    const int nYear = t.tm_year + 1900;
    for (int i = 0; i < nFields; ++i)
    {
        if (i > 0)
            for (char c : strSeg)
                *p++ = c;
        if (fields[i] != kYear)
            two(fields[i]);
        else
        {
            if (bCentury)
                two(nYear / 100);
            two(nYear % 100);
        }
    }
}
} // namespace

void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, std::string& strOut)
{
    FormatAutoDate(date, criteria, ToNumber(criteria.m_strDateOffset), strOut);
}

void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, int32_t nOffset,
                    std::string& strOut)
{
    strOut.clear();
    const int nFormat = criteria.m_nDateFormat;
    if (nFormat < kDateDMY || nFormat > kDateCustom)
        return;
    CLocalTimeCache& cache = LocalTimeCache();
    time_t t = 0;
    CZoneRange from {};
    bool bArithmetic = false;
    if (!LocalToTime(cache, date, t, from, bArithmetic))
        return;
    const int64_t nOffsetHours = nOffset;
    t += static_cast<time_t>(nOffsetHours * 3600);
    tm local {};
    bool bLocal = false;
    const int64_t nHour = date.wHour + nOffsetHours;
    if (bArithmetic && nHour >= 0 && nHour < 24)
    {
        // Same local day and the same offset from UTC: only the hour moves.
        const int64_t tShifted = static_cast<int64_t>(t);
        const CZoneRange* pTo =
            from.tStart <= tShifted && tShifted <= from.tEnd ? &from : FindRange(cache, tShifted);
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
    const std::string& strSeg = criteria.m_strDateSeg;
    if (nFormat != kDateCustom && local.tm_year + 1900 >= 1000 && local.tm_year + 1900 <= 9999 &&
        strSeg.find('%') == std::string::npos)
    {
        FormatBuiltIn(nFormat, criteria.m_bDateCentury != 0, strSeg, local, strOut);
        return;
    }
    const std::string* pFormat = &criteria.m_strDateCustom;
    if (nFormat != kDateCustom)
    {
        CFormatCache& formats = FormatCache();
        const bool bCentury = criteria.m_bDateCentury != 0;
        if (formats.nFormatBuilt != nFormat || formats.bCenturyBuilt != bCentury ||
            formats.strSegBuilt != criteria.m_strDateSeg)
        {
            BuildFormat(criteria, formats.strFormat);
            formats.nFormatBuilt = nFormat;
            formats.bCenturyBuilt = bCentury;
            formats.strSegBuilt = criteria.m_strDateSeg;
        }
        pFormat = &formats.strFormat;
    }
    if (FormatSimple(*pFormat, local, strOut))
        return;
    strOut.clear();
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
    if (static_cast<int64_t>(t) != tSeconds ||
        !(bUtc ? gmtime_r(&t, &parts) : localtime_r(&t, &parts)))
        return st;
    const long nYear = static_cast<long>(parts.tm_year) + 1900;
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
