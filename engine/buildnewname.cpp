#include "engine/buildnewname.h"

#include "engine/autodate.h"
#include "engine/byteset.h"
#include "engine/criteriafields.h"
#include "engine/regex.h"
#include "engine/textops.h"
#include "engine/unicodeforms.h"
#include "engine/utf8.h"

#include <algorithm>
#include <cstdint>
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
    std::string strNew;
};

CWork& Work()
{
    thread_local CWork work;
    return work;
}

constexpr CByteSet kDigits = CByteSet::Range('0', '9');
constexpr CByteSet kHigh = CByteSet::NonAscii();
constexpr CByteSet kLetters = CByteSet::Range('A', 'Z') | CByteSet::Range('a', 'z');
// The ASCII part of kSymbolSet.
constexpr CByteSet kAsciiSymbols = CByteSet::Of("!$%^&*()-_=+[]{};:'@#~,.<>/?\\|`");

// Utf8ByteOffset for the small counts of the removals and the insert: while the bytes
// are ASCII the count is the offset, without a call.
inline size_t ByteOffset(std::string_view text, size_t nChars)
{
    const size_t nEnd = std::min(nChars, text.size());
    for (size_t i = 0; i < nEnd; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return Utf8ByteOffset(text, nChars);
    return nEnd;
}

// Appends strText in the case the escapes ask for: a one-character change first, then
// the span's.
enum class ECaseSpan : uint8_t
{
    None,
    Upper,
    Lower,
};

void AppendCased(std::string& strOut, std::string_view text, ECaseSpan& eNext, ECaseSpan eSpan)
{
    size_t nPos = 0;
    char buffer[4];
    while (nPos < text.size())
    {
        const ECaseSpan eCase = eNext != ECaseSpan::None ? eNext : eSpan;
        eNext = ECaseSpan::None;
        if (eCase == ECaseSpan::None)
        {
            strOut += text[nPos++];
            continue;
        }
        size_t nWritten = 0;
        nPos += MapCharTo(buffer, nWritten, text, nPos, eCase == ECaseSpan::Upper);
        strOut.append(buffer, nWritten);
    }
}

// Replace read in one pass: \1 to \9 the groups, \U and \L upper or lower case up to
// \E (or the end), \u and \l the next character alone, \\ one backslash (so a tag value
// holding "\1" stays text); any other backslash is kept.
void ExpandWithCaseEscapes(const std::string& strReplace, const std::string& strName,
                           const CRegex& pattern, const int* ovector, int nResult, CWork& w)
{
    // Built in the row's scratch string, so a name costs no allocation of its own.
    std::string& strOut = w.strTemp;
    strOut.clear();
    ECaseSpan eSpan = ECaseSpan::None;
    ECaseSpan eNext = ECaseSpan::None;
    for (size_t nPos = 0; nPos < strReplace.size();)
    {
        const char ch = strReplace[nPos];
        const char chNext = nPos + 1 < strReplace.size() ? strReplace[nPos + 1] : '\0';
        if (ch == '\\' && chNext >= '1' && chNext <= '9')
        {
            const int nGroup = chNext - '0';
            w.strGroup.clear();
            if (nGroup < nResult &&
                !pattern.CopyGroup(strName, ovector, nResult, nGroup, w.strGroup))
                w.strGroup.assign(
                    strName, static_cast<size_t>(ovector[2 * nGroup]),
                    static_cast<size_t>(ovector[2 * nGroup + 1] - ovector[2 * nGroup]));
            if (nGroup < nResult)
                AppendCased(strOut, w.strGroup, eNext, eSpan);
            else
                AppendCased(strOut, std::string_view(strReplace).substr(nPos, 2), eNext, eSpan);
            nPos += 2;
            continue;
        }
        if (ch == '\\' && chNext == '\\')
        {
            AppendCased(strOut, std::string_view(strReplace).substr(nPos, 1), eNext, eSpan);
            nPos += 2;
            continue;
        }
        if (ch == '\\' && (chNext == 'U' || chNext == 'L' || chNext == 'E'))
        {
            eSpan = chNext == 'U'   ? ECaseSpan::Upper
                    : chNext == 'L' ? ECaseSpan::Lower
                                    : ECaseSpan::None;
            nPos += 2;
            continue;
        }
        if (ch == '\\' && (chNext == 'u' || chNext == 'l'))
        {
            eNext = chNext == 'u' ? ECaseSpan::Upper : ECaseSpan::Lower;
            nPos += 2;
            continue;
        }
        const size_t nLength = std::max<size_t>(1, Utf8CharLength(strReplace, nPos));
        AppendCased(strOut, std::string_view(strReplace).substr(nPos, nLength), eNext, eSpan);
        nPos += nLength;
    }
    w.strN.swap(strOut);
}

// False when the pattern gave up at its limit.
bool ApplyRegex(const CRenameCriteria& c, const std::string& strName, const CRegex* pPattern,
                CWork& w)
{
    if (!pPattern || c.m_strRxReplace.empty())
        return true;
    int ovector[CRegex::kVectorSize];
    const int nResult = pPattern->Exec(strName, ovector);
    if (nResult == CRegex::kLimitReached)
        return false;
    if (nResult < 0)
        return true;
    // Tag tokens read Replace in one pass too: their values may hold backslashes.
    if (c.m_bRxCaseEscapes || c.m_bTags)
    {
        ExpandWithCaseEscapes(c.m_strRxReplace, strName, *pPattern, ovector, nResult, w);
        return true;
    }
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
    return true;
}

void ApplyRemovals(const CPreparedCriteria& p, std::string& strN)
{
    const CRenameCriteria& c = p.Criteria();
    if (p.m_nFirstN > 0)
        strN.erase(0, ByteOffset(strN, static_cast<size_t>(p.m_nFirstN)));

    if (p.m_nLastN > 0 && !strN.empty())
    {
        const size_t nCount = Utf8CharCount(strN);
        if (nCount > static_cast<size_t>(p.m_nLastN))
            strN.resize(ByteOffset(strN, nCount - static_cast<size_t>(p.m_nLastN)));
    }

    // A negative From (only from a hand-edited file) removes nothing.
    if (p.m_nFrom > 0 && p.m_nTo > 0 && p.m_nFrom <= p.m_nTo)
    {
        const size_t nStart = ByteOffset(strN, static_cast<size_t>(p.m_nFrom - 1));
        if (nStart < strN.size())
        {
            const size_t nEnd = ByteOffset(strN, static_cast<size_t>(p.m_nTo));
            strN.erase(nStart, nEnd - nStart);
        }
    }

    for (const CPreparedCriteria::CCharStep& step : p.m_vecCharSteps)
    {
        step.m_eraseBefore.EraseFrom(strN);
        ReplaceTextInPlace(strN, step.m_strWide, std::string_view(), true);
    }

    if (!c.m_strWords.empty())
        p.m_eraseBeforeWords.EraseFrom(strN);
    for (const std::string& strWord : p.m_vecWords)
    {
        if (strN.empty())
            break;
        ReplaceTextInPlace(strN, strWord, std::string_view(), true);
    }

    // Without a 0xC2 byte none of the three two-byte symbols can appear, and the ASCII
    // ones are plain bytes. The bytes erased with them are ASCII or all high ones, so
    // erasing those first cannot change whether a 0xC2 byte is left.
    if (c.m_bAllSymbols && !c.m_bAllHigh && std::memchr(strN.data(), 0xC2, strN.size()) != nullptr)
    {
        p.m_eraseBeforeSymbols.EraseFrom(strN);
        for (const char* pszSymbol : kSymbolSet)
            ReplaceTextInPlace(strN, pszSymbol, std::string_view(), true);
    }
    else
        p.m_eraseLast.EraseFrom(strN);
}

void ApplyAdditions(const CPreparedCriteria& p, std::string& strN)
{
    const CRenameCriteria& c = p.Criteria();
    if (!c.m_strPrefix.empty())
        strN.insert(0, c.m_strPrefix);
    const int32_t nPos = p.m_nInsertPos;
    if (!c.m_strInsert.empty() && nPos > 0)
        strN.insert(ByteOffset(strN, static_cast<size_t>(nPos - 1)), c.m_strInsert);
    if (!c.m_strSuffix.empty())
        strN += c.m_strSuffix;
}

void ApplyExtension(const CRenameCriteria& c, std::string& strE)
{
    switch (c.m_nExtMode)
    {
    case kExtLower: LowerInPlace(strE); break;
    case kExtUpper: UpperInPlace(strE); break;
    case kExtTitle: TitleCaseInPlace(strE); break;
    case kExtFixed:
        strE.assign(1, '.');
        strE += c.m_strExtFixed;
        break;
    case kExtExtra:
        strE += '.';
        strE += c.m_strExtFixed;
        break;
    case kExtRemove: strE.clear(); break;
    case kExtConvert:
        if (!strE.empty() && strE[0] == '.')
            strE.erase(0, 1);
        break;
    default: break;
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

CPreparedCriteria::CPreparedCriteria(const CRenameCriteria& criteria)
    : m_pCriteria(&criteria), m_nFirstN(ToNumber(criteria.m_strFirstN)),
      m_nLastN(ToNumber(criteria.m_strLastN)), m_nFrom(ToNumber(criteria.m_strFrom)),
      m_nTo(ToNumber(criteria.m_strTo)), m_nInsertPos(ToNumber(criteria.m_strInsertPos)),
      m_nNumInsert(std::max<int32_t>(0, ToNumber(criteria.m_strNumInsert))),
      m_nDateOffset(ToNumber(criteria.m_strDateOffset)),
      m_strReplaceFind(criteria.m_bReplaceMatchCase ? criteria.m_strReplace
                                                    : LowerForMatch(criteria.m_strReplace)),
      m_dateLayout(criteria)
{
    // ASCII characters are erased as a set, other characters one by one in their place:
    // erasing bytes first can join what is left into a character listed later.
    const std::string& strChars = criteria.m_strChars;
    CByteSet charsTail;
    for (size_t i = 0; i < strChars.size();)
    {
        const size_t n = Utf8CharLength(strChars, i);
        // An ASCII byte is always a whole character.
        if (n == 1 && static_cast<unsigned char>(strChars[i]) < 0x80)
            charsTail.AddAscii(static_cast<unsigned char>(strChars[i]));
        else
        {
            m_vecCharSteps.push_back({CByteFilter(charsTail), strChars.substr(i, n)});
            charsTail = CByteSet();
        }
        i += n;
    }
    // Erasing bytes does not depend on where they stand, so erasing one set after
    // another is the same as erasing their union once: the sets are joined up to the
    // next step that looks at whole characters or words.
    CByteSet last;
    if (criteria.m_strWords.empty())
        last = charsTail;
    else
        m_eraseBeforeWords = CByteFilter(charsTail);
    if (criteria.m_bAllDigits)
        last |= kDigits;
    if (criteria.m_bAllHigh)
        last |= kHigh;
    if (criteria.m_bAllChars)
        last |= kLetters;
    m_eraseBeforeSymbols = CByteFilter(last);
    if (criteria.m_bAllSymbols)
        last |= kAsciiSymbols;
    m_eraseLast = CByteFilter(last);
    // Words are split at every single space; the empty words between repeated spaces
    // remove nothing.
    const std::string_view words(criteria.m_strWords);
    for (size_t nStart = 0; nStart < words.size();)
    {
        size_t nSpace = words.find(' ', nStart);
        if (nSpace == std::string_view::npos)
            nSpace = words.size();
        if (nSpace > nStart)
            m_vecWords.emplace_back(words.substr(nStart, nSpace - nStart));
        nStart = nSpace + 1;
    }
}

ENameBuild BuildNewName(const CPreparedCriteria& p, const std::string& strName,
                        const SystemTime& date, const std::string& strNumber,
                        const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                        bool bIgnoreFolderExt, std::string& strOut)
{
    const CRenameCriteria& c = p.Criteria();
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

    if (!ApplyRegex(c, strName, pPattern, w))
    {
        strOut = strName;
        return ENameBuild::MatchLimit;
    }

    if (c.m_nNameMode == kNameRemove)
        strN.clear();
    else if (c.m_nNameMode == kNameFixed)
        strN.assign(c.m_strNameFixed);

    if (!strN.empty() && !c.m_strReplace.empty())
    {
        if (c.m_bReplaceMatchCase)
            ReplaceTextInPlace(strN, p.m_strReplaceFind, c.m_strWith, true);
        else
            ReplaceLoweredInPlace(strN, p.m_strReplaceFind, c.m_strWith);
    }

    if (c.m_nCase == kCaseLower)
        LowerInPlace(strN);
    else if (c.m_nCase == kCaseUpper)
        UpperInPlace(strN);
    else if (c.m_nCase == kCaseTitle)
        TitleCaseInPlace(strN);
    else if (c.m_nCase == kCaseNoAccents)
        TransliterateToAsciiInPlace(strN);
    else if (c.m_nCase == kCaseComposed)
        ComposeInPlace(strN);
    else if (c.m_nCase == kCaseDecomposed)
        DecomposeInPlace(strN);

    ApplyRemovals(p, strN);
    ApplyAdditions(p, strN);

    const bool bDate =
        (c.m_nDateMode == kPlacePrefix || c.m_nDateMode == kPlaceSuffix) && date.wYear != 0;
    if (bDate)
        FormatAutoDate(date, p.m_dateLayout, p.m_nDateOffset, w.strDate);
    static const std::string kNoSeparator;
    const std::string& strDateSep = c.m_nDateFormat == kDateCustom ? kNoSeparator : c.m_strDateSep;
    const bool bNumberFront = c.m_nNumMode == kNumPrefix || c.m_nNumMode == kNumPrefixSuffix;
    const bool bNumberBack = c.m_nNumMode == kNumSuffix || c.m_nNumMode == kNumPrefixSuffix;

    // Date, folder name and number wrap the name in that order, so the number goes
    // outermost. The result is put together in one buffer rather than by inserting in
    // front of the name again and again.
    // The name itself is not read from here on, but the number and folder name are.
    const bool bOutIsInput = &strOut == &strNumber || &strOut == &strFolderName;
    std::string& strNew = bOutIsInput ? w.strNew : strOut;
    strNew.clear();
    if (bNumberFront)
        strNew.append(strNumber).append(c.m_strNumSep);
    if (c.m_nFolderMode == kPlacePrefix)
        strNew.append(strFolderName).append(c.m_strFolderSep);
    if (bDate && c.m_nDateMode == kPlacePrefix)
        strNew.append(w.strDate).append(strDateSep);
    strNew += strN;
    if (bDate && c.m_nDateMode == kPlaceSuffix)
        strNew.append(strDateSep).append(w.strDate);
    if (c.m_nFolderMode == kPlaceSuffix)
        strNew.append(c.m_strFolderSep).append(strFolderName);
    if (bNumberBack)
        strNew.append(c.m_strNumSep).append(strNumber);
    if (c.m_nNumMode == kNumInsert)
    {
        const int32_t nAt = p.m_nNumInsert;
        w.strTemp.clear();
        w.strTemp.append(c.m_strNumSep).append(strNumber).append(c.m_strNumSep);
        strNew.insert(ByteOffset(strNew, static_cast<size_t>(nAt)), w.strTemp);
    }

    ApplyExtension(c, strE);
    strNew += strE;
    if (bOutIsInput)
        strOut.swap(strNew);
    return ENameBuild::Built;
}

ENameBuild BuildNewName(const CRenameCriteria& criteria, const std::string& strName,
                        const SystemTime& date, const std::string& strNumber,
                        const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                        bool bIgnoreFolderExt, std::string& strOut)
{
    return BuildNewName(CPreparedCriteria(criteria), strName, date, strNumber, pPattern,
                        strFolderName, bFolder, bIgnoreFolderExt, strOut);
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
