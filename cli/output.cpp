#include "cli/output.h"

#include <cstdio>

void AppendEscaped(std::string& strOut, std::string_view field)
{
    size_t nStart = 0;
    for (size_t i = 0; i < field.size(); ++i)
    {
        const char* pEscape = nullptr;
        switch (field[i])
        {
        case '\\': pEscape = "\\\\"; break;
        case '\t': pEscape = "\\t"; break;
        case '\n': pEscape = "\\n"; break;
        case '\r': pEscape = "\\r"; break;
        default: continue;
        }
        strOut.append(field.substr(nStart, i - nStart));
        strOut.append(pEscape);
        nStart = i + 1;
    }
    strOut.append(field.substr(nStart));
}

bool UnescapeField(std::string_view field, std::string& strOut)
{
    strOut.clear();
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] != '\\')
        {
            strOut += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i])
        {
        case '\\': strOut += '\\'; break;
        case 't': strOut += '\t'; break;
        case 'n': strOut += '\n'; break;
        case 'r': strOut += '\r'; break;
        default:
            strOut += '\\';
            strOut += field[i];
        }
    }
    return true;
}

std::string FormatListTime(const SystemTime& time)
{
    if (time.wYear == 0)
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
    return buffer;
}
