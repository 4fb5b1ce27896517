#include "engine/autodate.h"
#include "engine/criteriafields.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace
{
// mktime re-examines the time zone on every call and is slow, so conversions use plain
// arithmetic on the offsets from UTC that localtime_r reported once. The cache holds
// stretches of time with one offset, daylight-saving flag and zone name, found by
// probing a day apart and bisecting between two probes that differ: it assumes at most
// one clock change per day. A zone with leap seconds fails the arithmetic check and is
// left to the C library.
struct CRange
{
    int64_t tStart; // first and last second, inclusive
    int64_t tEnd;
    long nGmtOffset;
    int nIsDst;
    const char* pszZone;
};

constexpr int64_t kDaySeconds = 86400;
constexpr int kProbeDays = 400;
constexpr size_t kMaxRanges = 4096;
// UTC offsets differ by 26 hours at most, so a local time whose offset holds this long on
// either side has exactly one meaning.
constexpr int64_t kUniqueMargin = 2 * kDaySeconds;

struct CDateCache
{
    bool bHaveTz = false;
    bool bTzSet = false;
    std::string strTz;
    char** pEnviron = nullptr;
    size_t nTzIndex = 0;
    const char* pszTzEntry = nullptr;
    bool bZoneIrregular = false;
    std::vector<CRange> ranges; // sorted, not overlapping
    size_t nLastHit = 0;
};

CDateCache& Cache()
{
    thread_local CDateCache cache;
    return cache;
}

// A change of TZ (tests do this) empties the cache and re-reads the zone. getenv would
// scan the environment on every date, so the place where TZ was found is remembered and
// only looked at again: setenv, putenv and unsetenv all change the pointer stored there
// (or the array itself).
void CheckTimeZone(CDateCache& cache)
{
    char** pEnviron = environ;
    if (cache.bHaveTz && pEnviron == cache.pEnviron && pEnviron)
    {
        if (cache.bTzSet
                ? pEnviron[cache.nTzIndex] == cache.pszTzEntry
                : pEnviron[cache.nTzIndex] == nullptr &&
                      (cache.nTzIndex == 0 || pEnviron[cache.nTzIndex - 1] == cache.pszTzEntry))
            return;
    }
    size_t nIndex = 0;
    const char* pszValue = nullptr;
    for (; pEnviron && pEnviron[nIndex]; ++nIndex)
    {
        const char* pszEntry = pEnviron[nIndex];
        if (pszEntry[0] == 'T' && pszEntry[1] == 'Z' && pszEntry[2] == '=')
        {
            pszValue = pszEntry + 3;
            break;
        }
    }
    cache.pEnviron = pEnviron;
    cache.nTzIndex = nIndex;
    // Without TZ the last entry stands guard, so that an added or removed variable shows.
    cache.pszTzEntry = pszValue ? pEnviron[nIndex] : (nIndex ? pEnviron[nIndex - 1] : nullptr);
    const bool bSet = pszValue != nullptr;
    if (cache.bHaveTz && bSet == cache.bTzSet && (!bSet || cache.strTz == pszValue))
        return;
    cache.bHaveTz = true;
    cache.bTzSet = bSet;
    cache.strTz = bSet ? pszValue : "";
    cache.bZoneIrregular = false;
    cache.ranges.clear();
    tzset();
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Broken-down fields of a local time given as seconds since the epoch on the local
// clock.
bool FillFields(int64_t tLocal, tm& out)
{
    const int64_t nDays = FloorDiv(tLocal, kDaySeconds);
    const int64_t nSeconds = tLocal - nDays * kDaySeconds;
    int64_t nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    CivilFromDays(nDays, nYear, nMonth, nDay);
    if (nYear - 1900 < INT32_MIN || nYear - 1900 > INT32_MAX)
        return false;
    out.tm_year = static_cast<int>(nYear - 1900);
    out.tm_mon = nMonth - 1;
    out.tm_mday = nDay;
    out.tm_hour = static_cast<int>(nSeconds / 3600);
    out.tm_min = static_cast<int>(nSeconds / 60 % 60);
    out.tm_sec = static_cast<int>(nSeconds % 60);
    out.tm_wday = static_cast<int>(((nDays + 4) % 7 + 7) % 7);
    static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    out.tm_yday = kDaysBefore[nMonth - 1] + nDay - 1 + (bLeap && nMonth > 2 ? 1 : 0);
    return true;
}

bool SameClock(const tm& a, const tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

bool Probe(int64_t t, tm& out)
{
    const time_t tt = static_cast<time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
}

bool SameState(const tm& a, const CRange& r)
{
    return a.tm_gmtoff == r.nGmtOffset && a.tm_isdst == r.nIsDst &&
           (a.tm_zone == r.pszZone ||
            (a.tm_zone && r.pszZone && std::strcmp(a.tm_zone, r.pszZone) == 0));
}

bool ArithmeticHolds(int64_t t, const tm& local)
{
    tm computed {};
    return FillFields(t + local.tm_gmtoff, computed) && SameClock(computed, local);
}

// The cached stretch holding t, probing and adding one when there is none; nullptr when
// the C library must convert. Adding may move the other stretches: copy what you need.
const CRange* FindRange(CDateCache& cache, int64_t t)
{
    if (cache.bZoneIrregular)
        return nullptr;
    // Dates of one folder tend to lie close together.
    if (cache.nLastHit < cache.ranges.size())
    {
        const CRange& last = cache.ranges[cache.nLastHit];
        if (last.tStart <= t && t <= last.tEnd)
            return &last;
    }
    auto it = std::upper_bound(cache.ranges.begin(), cache.ranges.end(), t,
                               [](int64_t v, const CRange& r) { return v < r.tStart; });
    if (it != cache.ranges.begin() && std::prev(it)->tEnd >= t)
    {
        cache.nLastHit = static_cast<size_t>(std::prev(it) - cache.ranges.begin());
        return &*std::prev(it);
    }
    const int64_t tLow = it != cache.ranges.begin() ? std::prev(it)->tEnd + 1 : INT64_MIN / 2;
    const int64_t tHigh = it != cache.ranges.end() ? it->tStart - 1 : INT64_MAX / 2;

    tm at {};
    if (!Probe(t, at))
        return nullptr;
    if (!ArithmeticHolds(t, at))
    {
        cache.bZoneIrregular = true;
        return nullptr;
    }
    CRange range {t, t, at.tm_gmtoff, at.tm_isdst, at.tm_zone};
    auto same = [&range](int64_t v)
    {
        tm probe {};
        return Probe(v, probe) && SameState(probe, range);
    };
    for (int nStep = 0; nStep < kProbeDays && range.tStart > tLow; ++nStep)
    {
        const int64_t v = std::max(tLow, range.tStart - kDaySeconds);
        if (same(v))
        {
            range.tStart = v;
            continue;
        }
        int64_t lo = v; // differs
        int64_t hi = range.tStart;
        while (hi - lo > 1)
        {
            const int64_t mid = lo + (hi - lo) / 2;
            (same(mid) ? hi : lo) = mid;
        }
        range.tStart = hi;
        break;
    }
    for (int nStep = 0; nStep < kProbeDays && range.tEnd < tHigh; ++nStep)
    {
        const int64_t v = std::min(tHigh, range.tEnd + kDaySeconds);
        if (same(v))
        {
            range.tEnd = v;
            continue;
        }
        int64_t lo = range.tEnd;
        int64_t hi = v; // differs
        while (hi - lo > 1)
        {
            const int64_t mid = lo + (hi - lo) / 2;
            (same(mid) ? lo : hi) = mid;
        }
        range.tEnd = lo;
        break;
    }
    // Leap-second counts only grow, so matching arithmetic at both ends covers the middle.
    tm edge {};
    if (!Probe(range.tStart, edge) || !ArithmeticHolds(range.tStart, edge) ||
        !Probe(range.tEnd, edge) || !ArithmeticHolds(range.tEnd, edge))
    {
        cache.bZoneIrregular = true;
        return nullptr;
    }
    auto sameState = [&range](const CRange& r)
    {
        return r.nGmtOffset == range.nGmtOffset && r.nIsDst == range.nIsDst &&
               (r.pszZone == range.pszZone ||
                (r.pszZone && range.pszZone && std::strcmp(r.pszZone, range.pszZone) == 0));
    };
    // Fewer, longer stretches keep the search short.
    const bool bJoinPrev = it != cache.ranges.begin() && std::prev(it)->tEnd + 1 == range.tStart &&
                           sameState(*std::prev(it));
    const bool bJoinNext =
        it != cache.ranges.end() && range.tEnd + 1 == it->tStart && sameState(*it);
    if (bJoinPrev && bJoinNext)
    {
        std::prev(it)->tEnd = it->tEnd;
        const auto prev = cache.ranges.erase(it) - 1;
        return &*prev;
    }
    if (bJoinPrev)
    {
        std::prev(it)->tEnd = range.tEnd;
        return &*std::prev(it);
    }
    if (bJoinNext)
    {
        it->tStart = range.tStart;
        return &*it;
    }
    if (cache.ranges.size() >= kMaxRanges)
    {
        cache.ranges.clear();
        it = cache.ranges.end();
    }
    return &*cache.ranges.insert(it, range);
}

// True when every second from a to b has the offset nGmtOffset.
bool OffsetHolds(CDateCache& cache, int64_t a, int64_t b, long nGmtOffset)
{
    for (int64_t v = a; v <= b;)
    {
        const CRange* pRange = FindRange(cache, v);
        if (!pRange || pRange->nGmtOffset != nGmtOffset)
            return false;
        v = pRange->tEnd + 1;
    }
    return true;
}

bool TimeToLocal(CDateCache& cache, time_t t, tm& out)
{
    const CRange* pRange = FindRange(cache, static_cast<int64_t>(t));
    if (!pRange)
        return localtime_r(&t, &out) != nullptr;
    const long nOffset = pRange->nGmtOffset;
    out.tm_isdst = pRange->nIsDst;
    out.tm_gmtoff = nOffset;
    out.tm_zone = pRange->pszZone;
    if (!FillFields(static_cast<int64_t>(t) + nOffset, out))
        return false;
    return true;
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

bool MakeTime(const SystemTime& date, time_t& tOut)
{
    tm t {};
    t.tm_year = date.wYear - 1900;
    t.tm_mon = date.wMonth - 1;
    t.tm_mday = date.wDay;
    t.tm_hour = date.wHour;
    t.tm_min = date.wMinute;
    t.tm_sec = date.wSecond;
    t.tm_isdst = -1;
    t.tm_wday = -1; // stays -1 only when mktime fails, since -1 is also a valid result
    tOut = mktime(&t);
    return !(tOut == time_t(-1) && t.tm_wday == -1);
}

// bArithmetic tells that the date converted without mktime; range is then its stretch.
bool LocalToTime(CDateCache& cache, const SystemTime& date, time_t& tOut, CRange& range,
                 bool& bArithmetic)
{
    bArithmetic = false;
    const bool bInRange = date.wMonth >= 1 && date.wMonth <= 12 && date.wDay >= 1 &&
                          date.wDay <= DaysInMonth(date.wYear, date.wMonth) && date.wHour < 24 &&
                          date.wMinute < 60 && date.wSecond < 60;
    if (!bInRange)
        return MakeTime(date, tOut); // the system normalises out-of-range fields
    const int64_t tLocal = DaysFromCivil(date.wYear, date.wMonth, date.wDay) * kDaySeconds +
                           date.wHour * 3600 + date.wMinute * 60 + date.wSecond;
    const CRange* pGuess = FindRange(cache, tLocal);
    if (pGuess)
    {
        const long nOffset = pGuess->nGmtOffset;
        const int64_t t = tLocal - nOffset;
        if (pGuess->tStart <= t - kUniqueMargin && pGuess->tEnd >= t + kUniqueMargin)
        {
            range = *pGuess;
            tOut = static_cast<time_t>(t);
            bArithmetic = true;
            return true;
        }
        if (OffsetHolds(cache, t - kUniqueMargin, t + kUniqueMargin, nOffset))
        {
            const CRange* pRange = FindRange(cache, t);
            if (pRange)
            {
                range = *pRange;
                tOut = static_cast<time_t>(t);
                bArithmetic = true;
                return true;
            }
        }
    }
    return MakeTime(date, tOut);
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
    if (layout.m_nDirectLength > 127)
    {
        strOut.clear();
        return;
    }
    strOut.resize(layout.m_nDirectLength);
    char* p = strOut.data();
    auto two = [&p](int nValue)
    {
        std::memcpy(p, &kTwoDigits[2 * nValue], 2);
        p += 2;
    };
    const int nYear = t.tm_year + 1900;
    const std::string& strSeg = layout.m_strSeg;
    for (int i = 0; i < layout.m_nFields; ++i)
    {
        if (i > 0)
        {
            std::memcpy(p, strSeg.data(), strSeg.size());
            p += strSeg.size();
        }
        switch (layout.m_fields[i])
        {
        case kFieldDay: two(t.tm_mday); break;
        case kFieldMonth: two(t.tm_mon + 1); break;
        case kFieldYear:
            if (layout.m_bCentury)
                two(nYear / 100);
            two(nYear % 100);
            break;
        case kFieldHour: two(t.tm_hour); break;
        case kFieldMinute: two(t.tm_min); break;
        default: two(t.tm_sec); break;
        }
    }
}
} // namespace

void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, std::string& strOut)
{
    FormatAutoDate(date, criteria, ToNumber(criteria.m_strDateOffset), strOut);
}

CDateLayout::CDateLayout(const CRenameCriteria& criteria)
    : m_nFormat(criteria.m_nDateFormat),
      m_bDirect(m_nFormat >= kDateDMY && m_nFormat < kDateCustom &&
                criteria.m_strDateSeg.find('%') == std::string::npos),
      m_bCentury(criteria.m_bDateCentury != 0), m_strSeg(criteria.m_strDateSeg), m_fields {},
      m_nFields(0), m_nDirectLength(0)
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
    m_nDirectLength = static_cast<size_t>(m_nFields) * 2 + (m_bCentury ? 2 : 0) +
                      static_cast<size_t>(m_nFields - 1) * m_strSeg.size();
}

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
    CDateCache& cache = Cache();
    CheckTimeZone(cache);
    time_t t = 0;
    CRange from {};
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
        const CRange* pTo =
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
    if (layout.m_bDirect && local.tm_year + 1900 >= 1000 && local.tm_year + 1900 <= 9999)
    {
        FormatDirect(layout, local, strOut);
        return;
    }
    const std::string* pFormat = &layout.m_strFormat;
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
