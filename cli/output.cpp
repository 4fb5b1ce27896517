#include "cli/output.h"

#include <cstdio>

std::string FormatListTime(const SystemTime& time)
{
    if (time.wYear == 0)
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
    return buffer;
}
