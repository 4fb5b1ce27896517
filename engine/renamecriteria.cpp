#include "engine/renamecriteria.h"

#include <cstdint>
#include <limits>

int32_t ToNumber(const std::string& text)
{
    if (text.empty())
        return 0;
    if (text.size() == 1)
        return text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
    // The white space of the classic conversion, tested inline: this runs for every
    // number field of every name.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    int64_t nValue = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        if (nValue <= int64_t(std::numeric_limits<int32_t>::max()) + 1)
            nValue = nValue * 10 + (text[i] - '0');
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (nValue < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(nValue);
}

void ResetPanel(CRenameCriteria& c, int nPanel)
{
    const CRenameCriteria start;
    switch (nPanel)
    {
    case 1:
        c.m_strRxMatch = start.m_strRxMatch;
        c.m_strRxReplace = start.m_strRxReplace;
        c.m_bRxMatchCase = start.m_bRxMatchCase;
        break;
    case 2:
        c.m_nNameMode = start.m_nNameMode;
        c.m_strNameFixed = start.m_strNameFixed;
        break;
    case 3:
        c.m_strReplace = start.m_strReplace;
        c.m_strWith = start.m_strWith;
        c.m_bReplaceMatchCase = start.m_bReplaceMatchCase;
        break;
    case 4:
        c.m_nCase = start.m_nCase;
        break;
    case 5:
        c.m_strFirstN = start.m_strFirstN;
        c.m_strLastN = start.m_strLastN;
        c.m_strFrom = start.m_strFrom;
        c.m_strTo = start.m_strTo;
        c.m_strChars = start.m_strChars;
        c.m_strWords = start.m_strWords;
        c.m_bAllDigits = start.m_bAllDigits;
        c.m_bAllChars = start.m_bAllChars;
        c.m_bAllSymbols = start.m_bAllSymbols;
        c.m_bAllHigh = start.m_bAllHigh;
        break;
    case 6:
        c.m_strPrefix = start.m_strPrefix;
        c.m_strInsert = start.m_strInsert;
        c.m_strInsertPos = start.m_strInsertPos;
        c.m_strSuffix = start.m_strSuffix;
        break;
    case 7:
        c.m_nDateMode = start.m_nDateMode;
        c.m_nDateType = start.m_nDateType;
        c.m_nDateFormat = start.m_nDateFormat;
        c.m_strDateSep = start.m_strDateSep;
        c.m_strDateSeg = start.m_strDateSeg;
        c.m_strDateCustom = start.m_strDateCustom;
        c.m_bDateCentury = start.m_bDateCentury;
        c.m_strDateOffset = start.m_strDateOffset;
        break;
    case 8:
        // The separator is kept on purpose: users set it once and toggle the mode.
        c.m_nFolderMode = start.m_nFolderMode;
        break;
    case 9:
        c.m_nNumMode = start.m_nNumMode;
        c.m_strNumStart = start.m_strNumStart;
        c.m_strNumInsert = start.m_strNumInsert;
        c.m_strNumIncr = start.m_strNumIncr;
        c.m_strNumPad = start.m_strNumPad;
        c.m_strNumSep = start.m_strNumSep;
        c.m_nNumBase = start.m_nNumBase;
        break;
    case 10:
        c.m_nExtMode = start.m_nExtMode;
        c.m_strExtFixed = start.m_strExtFixed;
        break;
    case 11:
        c.m_strFilter = start.m_strFilter;
        c.m_bFolders = start.m_bFolders;
        c.m_bFiles = start.m_bFiles;
        c.m_bHidden = start.m_bHidden;
        c.m_bRecursive = start.m_bRecursive;
        c.m_strMinLength = start.m_strMinLength;
        break;
    case 12:
        c.m_strNewLocation = start.m_strNewLocation;
        break;
    default:
        break;
    }
}

bool IsPanelActive(const CRenameCriteria& c, int nPanel)
{
    switch (nPanel)
    {
    case 1:
        return !c.m_strRxMatch.empty() || !c.m_strRxReplace.empty();
    case 2:
        return c.m_nNameMode != 0 || !c.m_strNameFixed.empty();
    case 3:
        return !c.m_strReplace.empty() || !c.m_strWith.empty();
    case 4:
        return c.m_nCase != 0;
    case 5:
        return ToNumber(c.m_strFirstN) != 0 || ToNumber(c.m_strLastN) != 0 ||
               ToNumber(c.m_strFrom) != 0 || ToNumber(c.m_strTo) != 0 || !c.m_strChars.empty() ||
               !c.m_strWords.empty() || c.m_bAllDigits || c.m_bAllChars || c.m_bAllSymbols ||
               c.m_bAllHigh;
    case 6:
        return !c.m_strPrefix.empty() || !c.m_strInsert.empty() || !c.m_strSuffix.empty() ||
               ToNumber(c.m_strInsertPos) != 0;
    case 7:
        return c.m_nDateMode != 0;
    case 8:
        return c.m_nFolderMode != 0;
    case 9:
        return c.m_nNumMode != 0;
    case 10:
        return c.m_nExtMode != 0 || !c.m_strExtFixed.empty();
    case 12:
        return !c.m_strNewLocation.empty();
    default:
        return false;
    }
}

void KeepFromToOrdered(std::string& strFrom, std::string& strTo, bool bEditedFrom)
{
    if (ToNumber(strFrom) <= ToNumber(strTo))
        return;
    if (bEditedFrom)
        strTo = strFrom;
    else
        strFrom = strTo;
}
