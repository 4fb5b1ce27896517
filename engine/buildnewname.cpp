#include "engine/buildnewname.h"

#include "engine/autodate.h"
#include "engine/criteriafields.h"
#include "engine/regex.h"
#include "engine/textops.h"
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

// A set of bytes: ASCII ones one by one, the others only all together, which is all the
// removals need. Small enough to stay in registers while a name is scanned.
class CByteSet
{
public:
    static constexpr CByteSet Range(unsigned char first, unsigned char last)
    {
        CByteSet set;
        for (int c = first; c <= last; ++c)
            set.AddAscii(static_cast<unsigned char>(c));
        return set;
    }
    static constexpr CByteSet Of(std::string_view bytes)
    {
        CByteSet set;
        for (char c : bytes)
            set.AddAscii(static_cast<unsigned char>(c));
        return set;
    }
    static constexpr CByteSet NonAscii()
    {
        CByteSet set;
        set.m_bNonAscii = true;
        return set;
    }
    constexpr void AddAscii(unsigned char c) // c < 0x80
    {
        (c < 64 ? m_low : m_high) |= uint64_t(1) << (c & 63);
    }
    constexpr CByteSet& operator|=(const CByteSet& other)
    {
        m_low |= other.m_low;
        m_high |= other.m_high;
        m_bNonAscii = m_bNonAscii || other.m_bNonAscii;
        return *this;
    }
    friend constexpr CByteSet operator|(CByteSet a, const CByteSet& b) { return a |= b; }
    constexpr bool Has(unsigned char c) const
    {
        if (c >= 0x80)
            return m_bNonAscii;
        return ((c < 64 ? m_low : m_high) >> (c & 63)) & 1;
    }
    constexpr bool Empty() const { return !m_low && !m_high && !m_bNonAscii; }

private:
    uint64_t m_low = 0; // bytes 0 to 63
    uint64_t m_high = 0; // bytes 64 to 127
    bool m_bNonAscii = false;
};

constexpr CByteSet kDigits = CByteSet::Range('0', '9');
constexpr CByteSet kHigh = CByteSet::NonAscii();
constexpr CByteSet kLetters = CByteSet::Range('A', 'Z') | CByteSet::Range('a', 'z');
// The ASCII part of kSymbolSet.
constexpr CByteSet kAsciiSymbols = CByteSet::Of("!$%^&*()-_=+[]{};:'@#~,.<>/?\\|`");

// Erasing bytes does not depend on where they stand, so erasing one set after another is
// the same as erasing their union once. Removals gather byte sets here and erase them in
// one pass before any step that looks at whole characters or words.
class CByteEraser
{
public:
    void Add(const CByteSet& set) { m_pending |= set; }
    void AddAscii(unsigned char c) { m_pending.AddAscii(c); }
    void Apply(std::string& strText)
    {
        if (m_pending.Empty())
            return;
        // Locals, since a store through a char pointer could otherwise change them.
        const CByteSet erase = m_pending;
        char* pText = strText.data();
        const size_t nSize = strText.size();
        size_t nKept = 0;
        for (size_t i = 0; i < nSize; ++i)
        {
            const char c = pText[i];
            pText[nKept] = c;
            nKept += !erase.Has(static_cast<unsigned char>(c));
        }
        strText.resize(nKept);
        m_pending = CByteSet();
    }

private:
    CByteSet m_pending;
};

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

    CByteEraser eraser;
    for (size_t i = 0; i < c.m_strChars.size();)
    {
        const size_t n = Utf8CharLength(c.m_strChars, i);
        const std::string_view ch = std::string_view(c.m_strChars).substr(i, n);
        // An ASCII byte is always a whole character.
        if (n == 1 && static_cast<unsigned char>(ch[0]) < 0x80)
            eraser.AddAscii(static_cast<unsigned char>(ch[0]));
        else
        {
            eraser.Apply(strN);
            ReplaceTextInPlace(strN, ch, std::string_view(), true);
        }
        i += n;
    }

    // Words are split at every single space; the empty words between repeated spaces
    // remove nothing.
    const std::string_view words(c.m_strWords);
    if (!words.empty())
        eraser.Apply(strN);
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
        eraser.Add(kDigits);
    if (c.m_bAllHigh)
        eraser.Add(kHigh);
    if (c.m_bAllChars)
        eraser.Add(kLetters);
    if (c.m_bAllSymbols)
    {
        // Without a 0xC2 byte none of the three two-byte symbols can appear, and the
        // ASCII ones are plain bytes. The bytes gathered so far are ASCII or all high
        // ones, so erasing them first cannot change whether a 0xC2 byte is left.
        if (c.m_bAllHigh || std::memchr(strN.data(), 0xC2, strN.size()) == nullptr)
            eraser.Add(kAsciiSymbols);
        else
        {
            eraser.Apply(strN);
            for (const char* pszSymbol : kSymbolSet)
                ReplaceTextInPlace(strN, pszSymbol, std::string_view(), true);
        }
    }
    eraser.Apply(strN);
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

void ApplyExtension(const CRenameCriteria& c, std::string& strE)
{
    switch (c.m_nExtMode)
    {
    case kExtLower:
        LowerInPlace(strE);
        break;
    case kExtUpper:
        UpperInPlace(strE);
        break;
    case kExtTitle:
        TitleCaseInPlace(strE);
        break;
    case kExtFixed:
        strE.assign(1, '.');
        strE += c.m_strExtFixed;
        break;
    case kExtExtra:
        strE += '.';
        strE += c.m_strExtFixed;
        break;
    case kExtRemove:
        strE.clear();
        break;
    case kExtConvert:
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

ENameBuild BuildNewName(const CRenameCriteria& c, const std::string& strName,
                        const SystemTime& date, const std::string& strNumber,
                        const CRegex* pPattern, const std::string& strFolderName, bool bFolder,
                        bool bIgnoreFolderExt, std::string& strOut)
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
        ReplaceTextInPlace(strN, c.m_strReplace, c.m_strWith, c.m_bReplaceMatchCase != 0);

    if (c.m_nCase == kCaseLower)
        LowerInPlace(strN);
    else if (c.m_nCase == kCaseUpper)
        UpperInPlace(strN);
    else if (c.m_nCase == kCaseTitle)
        TitleCaseInPlace(strN);

    ApplyRemovals(c, strN);
    ApplyAdditions(c, strN);

    const bool bDate = (c.m_nDateMode == kPlacePrefix || c.m_nDateMode == kPlaceSuffix) && date.wYear != 0;
    if (bDate)
        FormatAutoDate(date, c, w.strDate);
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
        const int32_t nAt = std::max<int32_t>(0, ToNumber(c.m_strNumInsert));
        w.strTemp.clear();
        w.strTemp.append(c.m_strNumSep).append(strNumber).append(c.m_strNumSep);
        strNew.insert(Utf8ByteOffset(strNew, static_cast<size_t>(nAt)), w.strTemp);
    }

    ApplyExtension(c, strE);
    strNew += strE;
    if (bOutIsInput)
        strOut.swap(strNew);
    return ENameBuild::Built;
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
