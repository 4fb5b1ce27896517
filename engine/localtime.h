#pragma once

#include "engine/systemtime.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Local time without mktime, for the auto date: mktime re-examines the time zone on every
// call and is slow, so conversions use plain arithmetic on the offsets from UTC that
// localtime_r reported once, kept per thread.

constexpr int64_t kDaySeconds = 86400;

// A stretch of time with one offset, daylight-saving flag and zone name.
struct CZoneRange
{
    int64_t tStart; // first and last second, inclusive
    int64_t tEnd;
    long nGmtOffset;
    int nIsDst;
    const char* pszZone;
};

struct CLocalTimeCache
{
    bool bHaveTz = false;
    bool bTzSet = false;
    std::string strTz;
    char** pEnviron = nullptr;
    size_t nTzIndex = 0;
    const char* pszTzEntry = nullptr;
    bool bZoneIrregular = false;
    std::vector<CZoneRange> ranges; // sorted, not overlapping
    size_t nLastHit = 0;
};

// This thread's cache, emptied first when TZ has changed since its last use.
CLocalTimeCache& LocalTimeCache();

// The cached stretch holding t, probing and adding one when there is none; nullptr when
// the C library must convert. Adding may move the other stretches: copy what you need.
const CZoneRange* FindRange(CLocalTimeCache& cache, int64_t t);

// localtime_r's result for t.
bool TimeToLocal(CLocalTimeCache& cache, time_t t, tm& out);

// mktime's result for a local date. bArithmetic tells that the date converted without
// mktime; range is then its stretch.
bool LocalToTime(CLocalTimeCache& cache, const SystemTime& date, time_t& tOut, CZoneRange& range,
                 bool& bArithmetic);

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);

// Broken-down fields of a local time given as seconds since the epoch on the local clock.
bool FillFields(int64_t tLocal, tm& out);
