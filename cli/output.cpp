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
    if (time.wYear >= 1000 && time.wYear <= 9999 && time.wMonth < 100 && time.wDay < 100 && time.wHour < 100 &&
        time.wMinute < 100 && time.wSecond < 100)
    {
        // Every field its fixed width: two digits at a time.
        static const char s_achPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
        char ach[19] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0, ' ', 0, 0, ':', 0, 0, ':', 0, 0};
        auto put = [&](int nAt, unsigned nValue) {
            ach[nAt] = s_achPairs[2 * nValue];
            ach[nAt + 1] = s_achPairs[2 * nValue + 1];
        };
        put(0, time.wYear / 100);
        put(2, time.wYear % 100);
        put(5, time.wMonth);
        put(8, time.wDay);
        put(11, time.wHour);
        put(14, time.wMinute);
        put(17, time.wSecond);
        strOut.append(ach, sizeof ach);
        return;
    }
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
