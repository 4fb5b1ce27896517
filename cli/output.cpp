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

namespace
{
// The digits of nValue, at least nWidth of them, as "%0*u" writes them.
char* PutNumber(char* p, unsigned nValue, int nWidth)
{
    char digits[8];
    int n = 0;
    do
    {
        digits[n++] = static_cast<char>('0' + nValue % 10);
        nValue /= 10;
    } while (nValue);
    for (int i = n; i < nWidth; ++i)
        *p++ = '0';
    while (n)
        *p++ = digits[--n];
    return p;
}
} // namespace

void AppendListTime(std::string& strOut, const SystemTime& time)
{
    // By hand: a listing formats three times per row, and printf is most of its cost.
    if (time.wYear == 0)
        return;
    char buffer[40];
    char* p = PutNumber(buffer, time.wYear, 4);
    *p++ = '-';
    p = PutNumber(p, time.wMonth, 2);
    *p++ = '-';
    p = PutNumber(p, time.wDay, 2);
    *p++ = ' ';
    p = PutNumber(p, time.wHour, 2);
    *p++ = ':';
    p = PutNumber(p, time.wMinute, 2);
    *p++ = ':';
    p = PutNumber(p, time.wSecond, 2);
    strOut.append(buffer, static_cast<size_t>(p - buffer));
}

std::string FormatListTime(const SystemTime& time)
{
    std::string strOut;
    AppendListTime(strOut, time);
    return strOut;
}
