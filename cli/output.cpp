/*
 * Builds the text the command prints: times for listings, messages filled from translated
 * templates, and names that may hold control characters or bytes that are not UTF-8. Message
 * arguments stay raw bytes while Fill inserts them, and PrintMessage escapes the finished line
 * just before it is written. JSON takes its own way through PutJsonText, which adds a second,
 * reversible form when a text is not valid UTF-8.
 */
#include "cli/output.h"

#include "engine/utf8.h"

namespace
{
// The digits of nValue, at least nWidth of them, as "%0*u" writes them.
char* PutNumber(char* p, unsigned nValue, int nWidth)
{
    // Room for eight digits, so nValue must stay below 100000000.
    char digits[8];
    int n = 0;
    // A do loop, so that 0 still yields one digit. Digits come out last first and are written back
    // in reverse: 7 with width 2 gives one padding zero and then "7". The width is a minimum, so
    // 12345 with width 4 keeps all five.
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

// Appends "YYYY-MM-DD HH:MM:SS". Year 0 stands for no time and appends nothing, which leaves the
// column empty.
void AppendListTime(std::string& strOut, const SystemTime& time)
{
    // By hand: a listing formats three times per row, and printf is most of its cost.
    if (time.wYear == 0)
        return;
    // These limits keep each pair of digits below 100 and so inside the table; year 2024 is
    // written as 20 and 24. Other values, such as year 476, take the slower path below and come
    // out padded as "0476".
    if (time.wYear >= 1000 && time.wYear <= 9999 && time.wMonth < 100 && time.wDay < 100 &&
        time.wHour < 100 && time.wMinute < 100 && time.wSecond < 100)
    {
        // Every field its fixed width: two digits at a time.
        static const char s_achPairs[] = "00010203040506070809101112131415161718192021222324"
                                         "25262728293031323334353637383940414243444546474849"
                                         "50515253545556575859606162636465666768697071727374"
                                         "75767778798081828384858687888990919293949596979899";
        char ach[19] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0, ' ', 0, 0, ':', 0, 0, ':', 0, 0};
        auto put = [&](int nAt, unsigned nValue)
        {
            // Pair n starts at offset 2n in the table: 37 is at 74 and 75.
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

// Replaces control characters, DEL, U+0080 to U+009F and invalid UTF-8 with visible escapes, so a
// file name cannot send escape sequences to the terminal or break a line. ESC becomes \x1b. A
// backslash already in the text is left alone, so the result cannot be turned back with certainty.
std::string TerminalSafe(std::string_view text, bool bKeepNewlines)
{
    std::string strOut;
    strOut.reserve(text.size());
    for (size_t nPos = 0; nPos < text.size();)
    {
        size_t nLength = 1;
        bool bValid = false;
        const char32_t ch = Utf8Decode(text, nPos, nLength, bValid);
        const bool bControl = !bValid || ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
        if (!bControl || (bKeepNewlines && ch == '\n'))
        {
            strOut.append(text.substr(nPos, nLength));
            nPos += nLength;
            continue;
        }
        // Escapes byte by byte, so a control character of two bytes gives two escapes: U+009B is
        // shown as \xc2\x9b.
        for (size_t i = 0; i < nLength; ++i)
        {
            const auto nByte = static_cast<unsigned char>(text[nPos + i]);
            switch (nByte)
            {
            case '\t': strOut += "\\t"; break;
            case '\n': strOut += "\\n"; break;
            case '\r': strOut += "\\r"; break;
            default:
            {
                static const char s_szHex[] = "0123456789abcdef";
                strOut += "\\x";
                strOut += s_szHex[nByte >> 4];
                strOut += s_szHex[nByte & 15];
            }
            }
        }
        nPos += nLength;
    }
    return strOut;
}

// Replaces %1 to %9 in a single pass. Inserted text is not scanned again, so a file name
// containing "%2" stays as it is, which chained QString::arg calls would not ensure.
std::string Fill(const QString& strTemplate, std::initializer_list<std::string_view> args)
{
    const std::string strText = strTemplate.toStdString();
    std::string strOut;
    for (size_t i = 0; i < strText.size(); ++i)
    {
        // For '%' followed by a character below '1' the difference is negative and wraps to a huge
        // size_t, so it fails the test below, as does a number without an argument. The '%' is
        // then copied as plain text.
        const size_t nArg = i + 1 < strText.size() && strText[i] == '%'
                                ? static_cast<size_t>(strText[i + 1] - '1')
                                : args.size();
        if (nArg < args.size() && nArg < 9)
        {
            strOut += args.begin()[nArg];
            ++i;
        }
        else
            strOut += strText[i];
    }
    return strOut;
}

void PrintMessage(std::FILE* pFile, std::string_view message)
{
    // Newlines are kept because messages may have several lines. A zero byte is escaped here, so
    // fputs does not stop early at it.
    std::string strLine = TerminalSafe(message, true);
    strLine += '\n';
    std::fputs(strLine.c_str(), pFile);
}

void PutJsonText(QJsonObject& object, const QString& strKey, const std::string& strText)
{
    // Invalid bytes turn into U+FFFD in this conversion, and different names could then look
    // alike; the extra key below keeps them apart.
    object[strKey] = QString::fromStdString(strText);
    bool bValid = true;
    for (size_t nPos = 0, nLength = 0; bValid && nPos < strText.size(); nPos += nLength)
        Utf8Decode(strText, nPos, nLength, bValid);
    if (bValid)
        return;
    static const char s_szHex[] = "0123456789abcdef";
    std::string strBytes;
    for (const char ch : strText)
    {
        const auto nByte = static_cast<unsigned char>(ch);
        // The backslash is doubled so that a single one always starts an \x escape and the bytes
        // can be recovered. Bytes from 0x7f up are written in hex, including those of valid
        // characters in the same text.
        if (ch == '\\')
            strBytes += "\\\\";
        else if (nByte >= 0x20 && nByte < 0x7f)
            strBytes += ch;
        else
        {
            strBytes += "\\x";
            strBytes += s_szHex[nByte >> 4];
            strBytes += s_szHex[nByte & 15];
        }
    }
    object[strKey + "_bytes"] = QString::fromLatin1(strBytes.data(), qsizetype(strBytes.size()));
}
