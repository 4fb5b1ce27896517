#pragma once

#include "engine/renamecriteria.h"
#include "engine/systemtime.h"

#include <cstdint>
#include <string>

// The date text of panel (7): the date read as local wall-clock time, shifted by the
// offset in hours, laid out by the chosen format. Empty when the format index is
// unknown, the result passes 127 bytes, or the local-time conversion fails.
std::string FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria);
void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, std::string& strOut);
// The same with the offset already read from m_strDateOffset.
void FormatAutoDate(const SystemTime& date, const CRenameCriteria& criteria, int32_t nOffsetHours,
                    std::string& strOut);

// What the layout takes from the criteria, read once for all the dates of a refresh.
struct CDateLayout
{
    explicit CDateLayout(const CRenameCriteria& criteria);

    int m_nFormat;
    // A built-in layout whose separator holds no "%": written directly for years of four
    // digits, without a format string.
    bool m_bDirect;
    bool m_bCentury;
    uint8_t m_fields[6];  // which field comes where, day first for DMY and so on
    uint8_t m_offsets[6]; // where each field's digits go in m_strDirect
    int m_nFields;
    // The directly written text with its separators in place, the digits left to fill;
    // empty when it would pass 127 bytes.
    std::string m_strDirect;
    std::string m_strFormat; // the strftime form of the layout
};
void FormatAutoDate(const SystemTime& date, const CDateLayout& layout, int32_t nOffsetHours,
                    std::string& strOut);

// Seconds since the epoch as local (or, with bUtc, UTC) broken-down time; all zero when
// it cannot be represented. A leap second reads as second 59.
SystemTime SystemTimeFromUnix(int64_t tSeconds, bool bUtc, uint16_t nMilliseconds = 0);
