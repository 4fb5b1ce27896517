#include "engine/localtime.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace
{
// The cache holds stretches of time with one offset, daylight-saving flag and zone name,
// found by probing a day apart and bisecting between two probes that differ: it assumes
// at most one clock change per day. A zone with leap seconds fails the arithmetic check
// and is left to the C library.
constexpr int kProbeDays = 400;
constexpr size_t kMaxRanges = 4096;
// UTC offsets differ by 26 hours at most, so a local time whose offset holds this long on
// either side has exactly one meaning.
constexpr int64_t kUniqueMargin = 2 * kDaySeconds;

// A change of TZ (tests do this) empties the cache and re-reads the zone. getenv would
// scan the environment on every date, so the place where TZ was found is remembered and
// only looked at again: setenv, putenv and unsetenv all change the pointer stored there
// (or the array itself).
void CheckTimeZone(CLocalTimeCache& cache)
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

} // namespace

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

namespace
{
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

bool SameState(const tm& a, const CZoneRange& r)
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

// The first (bEarlier) or last second, not past tLimit, of the stretch around range's
// end that keeps its state: probes a day apart, then bisects between the last two probes.
int64_t StretchEdge(const CZoneRange& range, int64_t tLimit, bool bEarlier)
{
    auto same = [&range](int64_t v)
    {
        tm probe {};
        return Probe(v, probe) && SameState(probe, range);
    };
    int64_t tEdge = bEarlier ? range.tStart : range.tEnd;
    for (int nStep = 0; nStep < kProbeDays && (bEarlier ? tEdge > tLimit : tEdge < tLimit); ++nStep)
    {
        const int64_t v = bEarlier ? std::max(tLimit, tEdge - kDaySeconds)
                                   : std::min(tLimit, tEdge + kDaySeconds);
        if (same(v))
        {
            tEdge = v;
            continue;
        }
        // One of lo and hi keeps the state, the other (v) differs.
        int64_t lo = bEarlier ? v : tEdge;
        int64_t hi = bEarlier ? tEdge : v;
        while (hi - lo > 1)
        {
            const int64_t mid = lo + (hi - lo) / 2;
            (same(mid) == bEarlier ? hi : lo) = mid;
        }
        return bEarlier ? hi : lo;
    }
    return tEdge;
}

bool SameRangeState(const CZoneRange& a, const CZoneRange& b)
{
    return a.nGmtOffset == b.nGmtOffset && a.nIsDst == b.nIsDst &&
           (a.pszZone == b.pszZone ||
            (a.pszZone && b.pszZone && std::strcmp(a.pszZone, b.pszZone) == 0));
}

// Puts range before it, joined to a neighbour of the same state where they touch: fewer,
// longer stretches keep the search short.
const CZoneRange* AddRange(CLocalTimeCache& cache, std::vector<CZoneRange>::iterator it,
                           const CZoneRange& range)
{
    const bool bJoinPrev = it != cache.ranges.begin() && std::prev(it)->tEnd + 1 == range.tStart &&
                           SameRangeState(*std::prev(it), range);
    const bool bJoinNext =
        it != cache.ranges.end() && range.tEnd + 1 == it->tStart && SameRangeState(*it, range);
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
} // namespace

const CZoneRange* FindRange(CLocalTimeCache& cache, int64_t t)
{
    if (cache.bZoneIrregular)
        return nullptr;
    // Dates of one folder tend to lie close together.
    if (cache.nLastHit < cache.ranges.size())
    {
        const CZoneRange& last = cache.ranges[cache.nLastHit];
        if (last.tStart <= t && t <= last.tEnd)
            return &last;
    }
    auto it = std::upper_bound(cache.ranges.begin(), cache.ranges.end(), t,
                               [](int64_t v, const CZoneRange& r) { return v < r.tStart; });
    if (it != cache.ranges.begin() && std::prev(it)->tEnd >= t)
    {
        cache.nLastHit = static_cast<size_t>(std::prev(it) - cache.ranges.begin());
        return &*std::prev(it);
    }
    // Not cached: the stretch around t, up to its cached neighbours.
    tm at {};
    if (!Probe(t, at))
        return nullptr;
    if (!ArithmeticHolds(t, at))
    {
        cache.bZoneIrregular = true;
        return nullptr;
    }
    CZoneRange range {t, t, at.tm_gmtoff, at.tm_isdst, at.tm_zone};
    range.tStart = StretchEdge(
        range, it != cache.ranges.begin() ? std::prev(it)->tEnd + 1 : INT64_MIN / 2, true);
    range.tEnd =
        StretchEdge(range, it != cache.ranges.end() ? it->tStart - 1 : INT64_MAX / 2, false);
    // Leap-second counts only grow, so matching arithmetic at both ends covers the middle.
    tm edge {};
    if (!Probe(range.tStart, edge) || !ArithmeticHolds(range.tStart, edge) ||
        !Probe(range.tEnd, edge) || !ArithmeticHolds(range.tEnd, edge))
    {
        cache.bZoneIrregular = true;
        return nullptr;
    }
    return AddRange(cache, it, range);
}

CLocalTimeCache& LocalTimeCache()
{
    thread_local CLocalTimeCache cache;
    CheckTimeZone(cache);
    return cache;
}

namespace
{
// True when every second from a to b has the offset nGmtOffset.
bool OffsetHolds(CLocalTimeCache& cache, int64_t a, int64_t b, long nGmtOffset)
{
    for (int64_t v = a; v <= b;)
    {
        const CZoneRange* pRange = FindRange(cache, v);
        if (!pRange || pRange->nGmtOffset != nGmtOffset)
            return false;
        v = pRange->tEnd + 1;
    }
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

} // namespace

bool TimeToLocal(CLocalTimeCache& cache, time_t t, tm& out)
{
    const CZoneRange* pRange = FindRange(cache, static_cast<int64_t>(t));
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

// bArithmetic tells that the date converted without mktime; range is then its stretch.
bool LocalToTime(CLocalTimeCache& cache, const SystemTime& date, time_t& tOut, CZoneRange& range,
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
    const CZoneRange* pGuess = FindRange(cache, tLocal);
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
            const CZoneRange* pRange = FindRange(cache, t);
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
