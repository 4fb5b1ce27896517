#include "engine/autodate.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
// mktime re-examines the time zone on every call and is slow, so the start of each
// local hour is converted once and remembered. An hour is used from the cache only when
// it is "regular": no clock change or leap second inside it, so that every minute and
// second of it lies at a fixed distance from its start.
struct CHourEntry
{
    bool bUsed = false;
    bool bRegular = false;
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    time_t tHour = 0;
};

constexpr size_t kHourSlots = 256;

struct CDateCache
{
    bool bHaveTz = false;
    bool bTzSet = false;
    std::string strTz;
    CHourEntry hours[kHourSlots];
    std::string strFormat;
};

CDateCache& Cache()
{
    thread_local CDateCache cache;
    return cache;
}

// A change of TZ (tests do this) empties the cache and re-reads the zone.
void CheckTimeZone(CDateCache& cache)
{
    const char* pszTz = std::getenv("TZ");
    const bool bSet = pszTz != nullptr;
    if (cache.bHaveTz && bSet == cache.bTzSet && (!bSet || cache.strTz == pszTz))
        return;
    cache.bHaveTz = true;
    cache.bTzSet = bSet;
    cache.strTz = bSet ? pszTz : "";
    for (CHourEntry& entry : cache.hours)
        entry.bUsed = false;
    tzset();
}

bool IsLeap(int nYear)
{
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return nMonth == 2 && IsLeap(nYear) ? 29 : kDays[nMonth - 1];
}

bool SameFields(const tm& t, int nYear, int nMonth, int nDay, int nHour, int nMinute,
                int nSecond)
{
    return t.tm_year == nYear - 1900 && t.tm_mon == nMonth - 1 && t.tm_mday == nDay &&
           t.tm_hour == nHour && t.tm_min == nMinute && t.tm_sec == nSecond;
}

bool MakeTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
              time_t& tOut)
{
    tm t{};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMinute;
    t.tm_sec = nSecond;
    t.tm_isdst = -1;
    t.tm_wday = -1; // stays -1 only when mktime fails, since -1 is also a valid result
    tOut = mktime(&t);
    return !(tOut == time_t(-1) && t.tm_wday == -1);
}

bool LocalToTime(const SystemTime& date, time_t& tOut)
{
    CDateCache& cache = Cache();
    CheckTimeZone(cache);
    const int nYear = date.wYear;
    const int nMonth = date.wMonth;
    const int nDay = date.wDay;
    const int nHour = date.wHour;
    const int nMinute = date.wMinute;
    const int nSecond = date.wSecond;
    const bool bInRange = nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                          nDay <= DaysInMonth(nYear, nMonth) && nHour < 24 && nMinute < 60 &&
                          nSecond < 60;
    if (!bInRange)
        return MakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond, tOut);

    const size_t nSlot =
        (static_cast<size_t>(nYear) * 8191u + static_cast<size_t>(nMonth) * 337u +
         static_cast<size_t>(nDay) * 31u + static_cast<size_t>(nHour)) %
        kHourSlots;
    CHourEntry& entry = cache.hours[nSlot];
    if (!entry.bUsed || entry.nYear != nYear || entry.nMonth != nMonth || entry.nDay != nDay ||
        entry.nHour != nHour)
    {
        entry = CHourEntry{};
        entry.bUsed = true;
        entry.nYear = nYear;
        entry.nMonth = nMonth;
        entry.nDay = nDay;
        entry.nHour = nHour;
        time_t tHour = 0;
        if (MakeTime(nYear, nMonth, nDay, nHour, 0, 0, tHour))
        {
            tm tStart{};
            tm tEnd{};
            const time_t tLast = tHour + 3599;
            entry.tHour = tHour;
            entry.bRegular = localtime_r(&tHour, &tStart) && localtime_r(&tLast, &tEnd) &&
                             SameFields(tStart, nYear, nMonth, nDay, nHour, 0, 0) &&
                             SameFields(tEnd, nYear, nMonth, nDay, nHour, 59, 59);
        }
    }
    if (entry.bRegular)
    {
        tOut = entry.tHour + nMinute * 60 + nSecond;
        return true;
    }
    return MakeTime(nYear, nMonth, nDay, nHour, nMinute, nSecond, tOut);
}

void BuildFormat(const CRenameCriteria& c, std::string& strFormat)
{
    strFormat.clear();
    const char* pszYear = c.m_bDateCentury ? "%Y" : "%y";
    const std::string& s = c.m_strDateSeg;
    auto add = [&](const char* pszPart, bool bSeparator) {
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
} // namespace

void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, std::string& strOut)
{
    strOut.clear();
    const int nFormat = criteria.m_nDateFormat;
    if (nFormat < 0 || nFormat > 9)
        return;
    time_t t = 0;
    if (!LocalToTime(date, t))
        return;
    t += static_cast<time_t>(ToNumber(criteria.m_strDateOffset)) * 3600;
    tm local{};
    if (!localtime_r(&t, &local))
        return;
    CDateCache& cache = Cache();
    if (nFormat == 9)
        cache.strFormat = criteria.m_strDateCustom;
    else
        BuildFormat(criteria, cache.strFormat);
    char buffer[128];
    const size_t n = strftime(buffer, sizeof(buffer), cache.strFormat.c_str(), &local);
    strOut.assign(buffer, n);
}

std::string FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria)
{
    std::string strOut;
    FormatAutoDate(date, criteria, strOut);
    return strOut;
}

SystemTime SystemTimeFromUnix(int64_t tSeconds, bool bUtc)
{
    SystemTime st;
    const time_t t = static_cast<time_t>(tSeconds);
    tm parts{};
    if (!(bUtc ? gmtime_r(&t, &parts) : localtime_r(&t, &parts)))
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
    st.wSecond = static_cast<uint16_t>(parts.tm_sec);
    return st;
}
