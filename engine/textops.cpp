#include "engine/textops.h"

#include "engine/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

const char* const kSymbolSet[34] = {
    "!", "\xC2\xA3", "$", "%", "^", "&",  "*", "(", ")",        "-",       "_", "=",
    "+", "[",        "]", "{", "}", ";",  ":", "'", "@",        "#",       "~", ",",
    ".", "<",        ">", "/", "?", "\\", "|", "`", "\xC2\xAC", "\xC2\xA6"};

namespace
{
constexpr auto kAsciiLower = []
{
    std::array<char, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    return table;
}();

constexpr auto kAsciiUpper = []
{
    std::array<char, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char>(i >= 'a' && i <= 'z' ? i - 32 : i);
    return table;
}();

inline char LowerAscii(char c)
{
    return kAsciiLower[static_cast<unsigned char>(c)];
}

// Scratch buffers reused across calls so the per-name path does not allocate.
struct CScratch
{
    std::string strOut;
    std::string strMapped; // only ever grows, so it is not cleared for every name
};

CScratch& Scratch()
{
    thread_local CScratch scratch;
    return scratch;
}

// Room for the case-mapped form of nLength bytes: a character's other-case form is at
// most twice as long as the character.
char* MappedBuffer(size_t nLength)
{
    std::string& strMapped = Scratch().strMapped;
    if (strMapped.size() < 2 * nLength + 4)
        strMapped.resize(2 * nLength + 4);
    return strMapped.data();
}

// Writes the lower- or upper-case form of text to pOut (see MappedBuffer) and returns
// its length.
size_t MapTo(char* pOut, std::string_view text, bool bUpper)
{
    const auto& table = bUpper ? kAsciiUpper : kAsciiLower;
    size_t nOut = 0;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            pOut[nOut++] = table[c];
            ++i;
            continue;
        }
        size_t nWritten = 0;
        i += MapCharTo(pOut + nOut, nWritten, text, i, bUpper);
        nOut += nWritten;
    }
    return nOut;
}

// ASCII letters keep their length, so they are mapped in place; only from the first
// other byte on can the text change length.
void MapInPlace(std::string& strText, bool bUpper)
{
    const auto& table = bUpper ? kAsciiUpper : kAsciiLower;
    char* pText = strText.data();
    const size_t nSize = strText.size();
    size_t i = 0;
    for (; i < nSize; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(pText[i]);
        if (c >= 0x80)
            break;
        pText[i] = table[c];
    }
    if (i == nSize)
        return;
    const std::string_view rest = std::string_view(strText).substr(i);
    char* pOut = MappedBuffer(rest.size());
    strText.replace(i, std::string::npos, pOut, MapTo(pOut, rest, bUpper));
}

// Finds the next match at or after nFrom whose ends are character boundaries of text.
size_t FindWhole(std::string_view text, std::string_view find, size_t nFrom)
{
    for (;;)
    {
        const size_t p = text.find(find, nFrom);
        if (p == std::string_view::npos)
            return p;
        if (Utf8IsBoundary(text, p) && Utf8IsBoundary(text, p + find.size()))
            return p;
        nFrom = p + 1;
    }
}

void ReplaceExact(std::string& strText, std::string_view find, std::string_view with)
{
    size_t p = FindWhole(strText, find, 0);
    if (p == std::string::npos)
        return;
    std::string& strOut = Scratch().strOut;
    strOut.clear();
    size_t nCopied = 0;
    while (p != std::string::npos)
    {
        strOut.append(strText, nCopied, p - nCopied);
        strOut.append(with);
        nCopied = p + find.size();
        p = FindWhole(strText, find, nCopied);
    }
    strOut.append(strText, nCopied, std::string::npos);
    strText.swap(strOut);
}

// Where a case-insensitive match of lowerFind (lower-cased already) that starts at the
// character at nPos ends in text, or npos. The text is lower-cased a character at a time,
// since a character's lower-case form may have another byte length, and a match must end
// where a lower-cased character ends.
size_t MatchNoCase(std::string_view text, size_t nPos, std::string_view lowerFind)
{
    for (size_t k = 0; k < lowerFind.size();)
    {
        if (nPos >= text.size())
            return std::string_view::npos;
        const char c = text[nPos];
        if (static_cast<unsigned char>(c) < 0x80)
        {
            if (LowerAscii(c) != lowerFind[k])
                return std::string_view::npos;
            ++k;
            ++nPos;
            continue;
        }
        char mapped[4];
        size_t nWritten = 0;
        const size_t nTaken = MapCharTo(mapped, nWritten, text, nPos, false);
        if (nWritten > lowerFind.size() - k)
            return std::string_view::npos;
        for (size_t j = 0; j < nWritten; ++j)
            if (mapped[j] != lowerFind[k + j])
                return std::string_view::npos;
        k += nWritten;
        nPos += nTaken;
    }
    return nPos;
}

// lowerFind is the find text as LowerForMatch gives it.
void ReplaceLowered(std::string& strText, std::string_view lowerFind, std::string_view with)
{
    CScratch& s = Scratch();
    const std::string_view text(strText);
    const unsigned char chFirst = static_cast<unsigned char>(lowerFind[0]);
    // Upper- and lower-case forms of an ASCII first byte; a byte of 0x80 or more always
    // stops the skip, since it starts a character whose lower-case form may differ.
    unsigned char chUpperFirst = chFirst;
    if (chFirst >= 'a' && chFirst <= 'z')
        chUpperFirst = static_cast<unsigned char>(chFirst - 32);
    const unsigned char* pText = reinterpret_cast<const unsigned char*>(text.data());
    const size_t nSize = text.size();
    bool bAny = false;
    size_t nCopied = 0;
    // Eight bytes at a time: with bit 5 set on both sides, an ASCII letter matches its
    // other case and nothing else.
    const uint64_t nFold = chUpperFirst != chFirst ? 0x2020202020202020ULL : 0;
    const uint64_t nTarget = 0x0101010101010101ULL * chFirst;
    for (size_t p = 0; p < nSize;)
    {
        // Most positions fail on their first byte.
        for (uint64_t nWord; p + 8 <= nSize; p += 8)
        {
            std::memcpy(&nWord, pText + p, 8);
            const uint64_t nDiff = (nWord | nFold) ^ nTarget; // a zero byte where it matches
            const uint64_t nZero = (nDiff - 0x0101010101010101ULL) & ~nDiff;
            if ((nWord | nZero) & 0x8080808080808080ULL)
                break;
        }
        while (p < nSize && pText[p] < 0x80 && pText[p] != chFirst && pText[p] != chUpperFirst)
            ++p;
        if (p == nSize)
            break;
        const bool bAscii = pText[p] < 0x80;
        const size_t nEnd = MatchNoCase(text, p, lowerFind);
        if (nEnd == std::string_view::npos)
        {
            p += bAscii ? 1 : Utf8CharLength(text, p);
            continue;
        }
        if (!bAny)
        {
            s.strOut.clear();
            bAny = true;
        }
        s.strOut.append(text.substr(nCopied, p - nCopied));
        s.strOut.append(with);
        p = nEnd;
        nCopied = p;
    }
    if (!bAny)
        return;
    s.strOut.append(text.substr(nCopied));
    strText.swap(s.strOut);
}

void ReplaceNoCase(std::string& strText, std::string_view find, std::string_view with)
{
    char* pLowerFind = MappedBuffer(find.size());
    ReplaceLowered(strText, std::string_view(pLowerFind, MapTo(pLowerFind, find, false)), with);
}

constexpr auto kTitleBreaks = []
{
    std::array<bool, 256> table {};
    for (unsigned char c : std::string_view("\n\t ().{["))
        table[c] = true;
    return table;
}();

inline bool IsTitleBreak(char c)
{
    return kTitleBreaks[static_cast<unsigned char>(c)];
}

// kAsciiLower and kAsciiUpper side by side, picked by whether a break came before.
constexpr auto kTitleCase = []
{
    std::array<std::array<char, 256>, 2> tables {};
    tables[0] = kAsciiLower;
    tables[1] = kAsciiUpper;
    return tables;
}();
} // namespace

void ReplaceTextInPlace(std::string& strText, std::string_view strFind, std::string_view strWith,
                        bool bMatchCase)
{
    if (strText.empty() || strFind.empty())
        return;
    if (bMatchCase)
        ReplaceExact(strText, strFind, strWith);
    else
        ReplaceNoCase(strText, strFind, strWith);
}

std::string LowerForMatch(std::string_view strFind)
{
    std::string strLower(2 * strFind.size() + 4, '\0');
    strLower.resize(MapTo(strLower.data(), strFind, false));
    return strLower;
}

void ReplaceLoweredInPlace(std::string& strText, std::string_view strLowerFind,
                           std::string_view strWith)
{
    if (strText.empty() || strLowerFind.empty())
        return;
    ReplaceLowered(strText, strLowerFind, strWith);
}

std::string ReplaceText(const std::string& strSource, const std::string& strFind,
                        const std::string& strWith, bool bMatchCase)
{
    std::string strResult = strSource;
    ReplaceTextInPlace(strResult, strFind, strWith, bMatchCase);
    return strResult;
}

void LowerInPlace(std::string& strText)
{
    MapInPlace(strText, false);
}

void UpperInPlace(std::string& strText)
{
    MapInPlace(strText, true);
}

void TitleCaseInPlace(std::string& strText)
{
    // Every break character is ASCII, so the previous character's last byte decides.
    // Mapping leaves break characters as they are, so in the ASCII part the byte before
    // mapping decides too, and each byte does not wait for the one before it.
    char* pText = strText.data();
    const size_t nSize = strText.size();
    size_t i = 0;
    bool bBreak = true; // the start counts as one
    for (; i < nSize; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(pText[i]);
        if (c >= 0x80)
            break;
        pText[i] = kTitleCase[bBreak][c];
        bBreak = kTitleBreaks[c];
    }
    if (i == nSize)
        return;
    char chPrevious = i == 0 ? '\t' : pText[i - 1];
    const size_t nStart = i;
    char* pOut = MappedBuffer(strText.size() - nStart);
    size_t nOut = 0;
    for (; i < strText.size();)
    {
        const bool bUpper = IsTitleBreak(chPrevious);
        const char c = strText[i];
        if (static_cast<unsigned char>(c) < 0x80)
        {
            pOut[nOut] = (bUpper ? kAsciiUpper : kAsciiLower)[static_cast<unsigned char>(c)];
            chPrevious = pOut[nOut++];
            ++i;
            continue;
        }
        size_t nWritten = 0;
        i += MapCharTo(pOut + nOut, nWritten, strText, i, bUpper);
        chPrevious = nWritten == 1 ? pOut[nOut] : '\0';
        nOut += nWritten;
    }
    strText.replace(nStart, std::string::npos, pOut, nOut);
}

std::string TitleCase(const std::string& strText)
{
    std::string strResult = strText;
    TitleCaseInPlace(strResult);
    return strResult;
}

void SplitText(const std::string& strText, const std::string& strSeparator, bool bKeepEmpty,
               std::vector<std::string>& pieces)
{
    const std::string_view sep = strSeparator.empty() ? std::string_view(",") : strSeparator;
    size_t nStart = 0;
    for (;;)
    {
        const size_t p = FindWhole(strText, sep, nStart);
        if (p == std::string::npos)
            break;
        if (p > nStart || bKeepEmpty)
            pieces.emplace_back(strText, nStart, p - nStart);
        nStart = p + sep.size();
    }
    if (nStart < strText.size())
        pieces.emplace_back(strText, nStart, std::string::npos);
}
