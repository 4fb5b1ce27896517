#include "engine/buildnewname.h"

#include "engine/autodate.h"
#include "engine/regex.h"
#include "engine/textops.h"
#include "engine/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace
{
struct CWork
{
    std::string strN;
    std::string strE;
    std::string strGroup;
    std::string strDate;
    std::string strTemp;
};

CWork& Work()
{
    thread_local CWork work;
    return work;
}

template <typename Pred> void EraseBytes(std::string& strText, Pred pred)
{
    strText.erase(std::remove_if(strText.begin(), strText.end(),
                                 [&](char c) { return pred(static_cast<unsigned char>(c)); }),
                  strText.end());
}

// The ASCII part of kSymbolSet as a byte table.
constexpr auto kAsciiSymbols = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("!$%^&*()-_=+[]{};:'@#~,.<>/?\\|`"))
        table[c] = true;
    return table;
}();

bool IsAsciiSymbol(unsigned char c)
{
    return kAsciiSymbols[c];
}

void RemoveChar(std::string& strN, std::string_view ch)
{
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80)
    {
        // An ASCII byte is always a whole character.
        const char c = ch[0];
        EraseBytes(strN, [c](unsigned char b) { return b == static_cast<unsigned char>(c); });
        return;
    }
    ReplaceTextInPlace(strN, ch, std::string_view(), true);
}

void ApplyRegex(const CRenameCriteria& c, const std::string& strName, const CRegex* pPattern,
                CWork& w)
{
    if (!pPattern || c.m_strRxReplace.empty())
        return;
    int ovector[CRegex::kVectorSize];
    const int nResult = pPattern->Exec(strName, ovector);
    if (nResult < 0)
        return;
    w.strN = c.m_strRxReplace;
    const bool bMatchCase = c.m_bReplaceMatchCase != 0;
    for (int i = 1; i < nResult && i <= 9; ++i)
    {
        if (!pPattern->CopyGroup(strName, ovector, nResult, i, w.strGroup))
        {
            // Too long for the group buffer: take the whole group rather than lose it.
            w.strGroup.assign(strName, static_cast<size_t>(ovector[2 * i]),
                              static_cast<size_t>(ovector[2 * i + 1] - ovector[2 * i]));
        }
        const char token[3] = {'\\', static_cast<char>('0' + i), '\0'};
        ReplaceTextInPlace(w.strN, std::string_view(token, 2), w.strGroup, bMatchCase);
    }
}

void ApplyRemovals(const CRenameCriteria& c, std::string& strN)
{
    const int32_t nFirst = ToNumber(c.m_strFirstN);
    if (nFirst > 0)
        strN.erase(0, Utf8ByteOffset(strN, static_cast<size_t>(nFirst)));

    const int32_t nLast = ToNumber(c.m_strLastN);
    if (nLast > 0 && !strN.empty())
    {
        const size_t nCount = Utf8CharCount(strN);
        if (nCount > static_cast<size_t>(nLast))
            strN.resize(Utf8ByteOffset(strN, nCount - static_cast<size_t>(nLast)));
    }

    const int32_t nFrom = ToNumber(c.m_strFrom);
    const int32_t nTo = ToNumber(c.m_strTo);
    // A negative From (only from a hand-edited file) removes nothing.
    if (nFrom > 0 && nTo > 0 && nFrom <= nTo)
    {
        const size_t nStart = Utf8ByteOffset(strN, static_cast<size_t>(nFrom - 1));
        if (nStart < strN.size())
        {
            const size_t nEnd = Utf8ByteOffset(strN, static_cast<size_t>(nTo));
            strN.erase(nStart, nEnd - nStart);
        }
    }

    for (size_t i = 0; i < c.m_strChars.size() && !strN.empty();)
    {
        const size_t n = Utf8CharLength(c.m_strChars, i);
        RemoveChar(strN, std::string_view(c.m_strChars).substr(i, n));
        i += n;
    }

    // Words are split at every single space; the empty words between repeated spaces
    // remove nothing.
    const std::string_view words(c.m_strWords);
    for (size_t nStart = 0; nStart < words.size() && !strN.empty();)
    {
        size_t nSpace = words.find(' ', nStart);
        if (nSpace == std::string_view::npos)
            nSpace = words.size();
        if (nSpace > nStart)
            ReplaceTextInPlace(strN, words.substr(nStart, nSpace - nStart), std::string_view(),
                               true);
        nStart = nSpace + 1;
    }

    if (c.m_bAllDigits)
        EraseBytes(strN, [](unsigned char b) { return b >= '0' && b <= '9'; });
    if (c.m_bAllHigh)
        EraseBytes(strN, [](unsigned char b) { return b >= 0x80; });
    if (c.m_bAllChars)
        EraseBytes(strN, [](unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; });
    if (c.m_bAllSymbols && !strN.empty())
    {
        if (std::memchr(strN.data(), 0xC2, strN.size()) == nullptr)
        {
            // Without a 0xC2 byte none of the three two-byte symbols can appear, and
            // removing ASCII bytes in one pass is the same as one pass per symbol.
            EraseBytes(strN, IsAsciiSymbol);
        }
        else
        {
            for (const char* pszSymbol : kSymbolSet)
                RemoveChar(strN, pszSymbol);
        }
    }
}

void ApplyAdditions(const CRenameCriteria& c, std::string& strN)
{
    if (!c.m_strPrefix.empty())
        strN.insert(0, c.m_strPrefix);
    const int32_t nPos = ToNumber(c.m_strInsertPos);
    if (!c.m_strInsert.empty() && nPos > 0)
        strN.insert(Utf8ByteOffset(strN, static_cast<size_t>(nPos - 1)), c.m_strInsert);
    if (!c.m_strSuffix.empty())
        strN += c.m_strSuffix;
}

void PlaceAround(std::string& strN, int32_t nMode, const std::string& strText,
                 const std::string& strSep)
{
    if (nMode == 1)
    {
        strN.insert(0, strSep);
        strN.insert(0, strText);
    }
    else if (nMode == 2)
    {
        strN += strSep;
        strN += strText;
    }
}

void ApplyNumbering(const CRenameCriteria& c, const std::string& strNumber, CWork& w)
{
    std::string& strN = w.strN;
    const std::string& strSep = c.m_strNumSep;
    switch (c.m_nNumMode)
    {
    case 1:
    case 2:
        PlaceAround(strN, c.m_nNumMode, strNumber, strSep);
        break;
    case 3:
        PlaceAround(strN, 1, strNumber, strSep);
        PlaceAround(strN, 2, strNumber, strSep);
        break;
    case 4: {
        const int32_t nAt = std::max<int32_t>(0, ToNumber(c.m_strNumInsert));
        w.strTemp.clear();
        w.strTemp += strSep;
        w.strTemp += strNumber;
        w.strTemp += strSep;
        strN.insert(Utf8ByteOffset(strN, static_cast<size_t>(nAt)), w.strTemp);
        break;
    }
    default:
        break;
    }
}

void ApplyExtension(const CRenameCriteria& c, std::string& strE)
{
    switch (c.m_nExtMode)
    {
    case 1:
        LowerInPlace(strE);
        break;
    case 2:
        UpperInPlace(strE);
        break;
    case 3:
        TitleCaseInPlace(strE);
        break;
    case 4:
        strE.assign(1, '.');
        strE += c.m_strExtFixed;
        break;
    case 5:
        strE += '.';
        strE += c.m_strExtFixed;
        break;
    case 6:
        strE.clear();
        break;
    case 7:
        if (!strE.empty() && strE[0] == '.')
            strE.erase(0, 1);
        break;
    default:
        break;
    }
}
} // namespace

SplitResult SplitName(const std::string& strName, bool bFolder, bool bIgnoreFolderExt)
{
    SplitResult result;
    const size_t nDot = bFolder && bIgnoreFolderExt ? std::string::npos : strName.rfind('.');
    if (nDot == std::string::npos)
        result.strName = strName;
    else
    {
        result.strName.assign(strName, 0, nDot);
        result.strExtension.assign(strName, nDot, std::string::npos);
    }
    return result;
}

void BuildNewName(const CRenameCriteria& c, const std::string& strName, const SystemTime& date,
                  const std::string& strNumber, const CRegex* pPattern,
                  const std::string& strFolderName, bool bFolder, bool bIgnoreFolderExt,
                  std::string& strOut)
{
    CWork& w = Work();
    std::string& strN = w.strN;
    std::string& strE = w.strE;

    const size_t nDot = bFolder && bIgnoreFolderExt ? std::string::npos : strName.rfind('.');
    if (nDot == std::string::npos)
    {
        strN.assign(strName);
        strE.clear();
    }
    else
    {
        strN.assign(strName, 0, nDot);
        strE.assign(strName, nDot, std::string::npos);
    }

    ApplyRegex(c, strName, pPattern, w);

    if (c.m_nNameMode == 1)
        strN.clear();
    else if (c.m_nNameMode == 2)
        strN.assign(c.m_strNameFixed);

    if (!strN.empty() && !c.m_strReplace.empty())
        ReplaceTextInPlace(strN, c.m_strReplace, c.m_strWith, c.m_bReplaceMatchCase != 0);

    if (c.m_nCase == 1)
        LowerInPlace(strN);
    else if (c.m_nCase == 2)
        UpperInPlace(strN);
    else if (c.m_nCase == 3)
        TitleCaseInPlace(strN);

    ApplyRemovals(c, strN);
    ApplyAdditions(c, strN);

    if (c.m_nDateMode != 0 && date.wYear != 0)
    {
        FormatAutoDate(date, c, w.strDate);
        static const std::string kNoSeparator;
        PlaceAround(strN, c.m_nDateMode, w.strDate,
                    c.m_nDateFormat == 9 ? kNoSeparator : c.m_strDateSep);
    }

    PlaceAround(strN, c.m_nFolderMode, strFolderName, c.m_strFolderSep);
    ApplyNumbering(c, strNumber, w);
    ApplyExtension(c, strE);

    strOut.clear();
    strOut.reserve(strN.size() + strE.size());
    strOut += strN;
    strOut += strE;
}

std::string BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                         const SystemTime& date, const std::string& strNumber,
                         const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                         bool bIgnoreFolderExt)
{
    std::string strOut;
    BuildNewName(criteria, strName, date, strNumber, pPattern, strFolderName, bFolder,
                 bIgnoreFolderExt, strOut);
    return strOut;
}
