#include "engine/textops.h"

#include "engine/utf8.h"

#include <array>
#include <cstdint>

const char* const kSymbolSet[34] = {
    "!", "\xC2\xA3", "$", "%", "^", "&", "*", "(", ")", "-", "_", "=", "+", "[", "]", "{", "}",
    ";", ":", "'",   "@", "#", "~", ",", ".", "<", ">", "/", "?", "\\", "|", "`", "\xC2\xAC",
    "\xC2\xA6"};

namespace
{
constexpr uint32_t kNotBoundary = UINT32_MAX;

// Scratch buffers reused across calls so the per-name path does not allocate.
struct CScratch
{
    std::string strOut;
    std::string strLowerSource;
    std::string strLowerFind;
    std::vector<uint32_t> sourceOffsets; // per lower-cased byte: source offset or kNotBoundary
};

CScratch& Scratch()
{
    thread_local CScratch scratch;
    return scratch;
}

// A character's other-case form is at most twice as long as the character.
void MapInto(std::string& strOut, std::string_view text, bool bUpper)
{
    strOut.resize(2 * text.size() + 4);
    char* pOut = strOut.data();
    size_t nOut = 0;
    for (size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80)
        {
            if (bUpper)
                pOut[nOut++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
            else
                pOut[nOut++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            ++i;
            continue;
        }
        size_t nWritten = 0;
        i += MapCharTo(pOut + nOut, nWritten, text, i, bUpper);
        nOut += nWritten;
    }
    strOut.resize(nOut);
}

void LowerInto(std::string& strOut, std::string_view text)
{
    strOut.clear();
    if (Utf8IsAscii(text))
    {
        strOut.assign(text);
        for (char& c : strOut)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return;
    }
    MapInto(strOut, text, false);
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

void ReplaceNoCase(std::string& strText, std::string_view find, std::string_view with)
{
    CScratch& s = Scratch();
    if (Utf8IsAscii(strText) && Utf8IsAscii(find))
    {
        // ASCII lower-casing keeps every offset, so compare in place.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        const size_t nFind = find.size();
        auto matchAt = [&](size_t p) {
            for (size_t k = 0; k < nFind; ++k)
                if (lower(strText[p + k]) != lower(find[k]))
                    return false;
            return true;
        };
        bool bAny = false;
        size_t nCopied = 0;
        const char chFirst = lower(find[0]);
        const char chFirstUpper =
            chFirst >= 'a' && chFirst <= 'z' ? static_cast<char>(chFirst - 32) : chFirst;
        for (size_t p = 0; p + nFind <= strText.size();)
        {
            if ((strText[p] != chFirst && strText[p] != chFirstUpper) || !matchAt(p))
            {
                ++p;
                continue;
            }
            if (!bAny)
            {
                s.strOut.clear();
                bAny = true;
            }
            s.strOut.append(strText, nCopied, p - nCopied);
            s.strOut.append(with);
            p += nFind;
            nCopied = p;
        }
        if (!bAny)
            return;
        s.strOut.append(strText, nCopied, std::string::npos);
        strText.swap(s.strOut);
        return;
    }
    LowerInto(s.strLowerFind, find);
    // Lower-case character by character, remembering where each lower-cased character
    // came from, since its lower-case form may have another byte length.
    // A character's other-case form is at most twice as long as the character.
    s.strLowerSource.resize(2 * strText.size() + 4);
    s.sourceOffsets.resize(2 * strText.size() + 5);
    char* pLower = s.strLowerSource.data();
    uint32_t* pOffsets = s.sourceOffsets.data();
    size_t nLower = 0;
    for (size_t i = 0; i < strText.size();)
    {
        const char c = strText[i];
        if (static_cast<unsigned char>(c) < 0x80)
        {
            pOffsets[nLower] = static_cast<uint32_t>(i);
            pLower[nLower++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            ++i;
            continue;
        }
        size_t nWritten = 0;
        const size_t nTaken = MapCharTo(pLower + nLower, nWritten, strText, i, false);
        pOffsets[nLower] = static_cast<uint32_t>(i);
        for (size_t k = 1; k < nWritten; ++k)
            pOffsets[nLower + k] = kNotBoundary;
        nLower += nWritten;
        i += nTaken;
    }
    pOffsets[nLower] = static_cast<uint32_t>(strText.size());
    s.strLowerSource.resize(nLower);
    const std::string_view lower(s.strLowerSource);
    const std::string_view lowerFind(s.strLowerFind);
    auto next = [&](size_t nFrom) {
        for (;;)
        {
            const size_t p = lower.find(lowerFind, nFrom);
            if (p == std::string_view::npos)
                return p;
            if (s.sourceOffsets[p] != kNotBoundary &&
                s.sourceOffsets[p + lowerFind.size()] != kNotBoundary)
                return p;
            nFrom = p + 1;
        }
    };
    size_t p = next(0);
    if (p == std::string_view::npos)
        return;
    s.strOut.clear();
    size_t nCopied = 0; // in the source
    while (p != std::string_view::npos)
    {
        const size_t nStart = s.sourceOffsets[p];
        s.strOut.append(strText, nCopied, nStart - nCopied);
        s.strOut.append(with);
        nCopied = s.sourceOffsets[p + lowerFind.size()];
        p = next(p + lowerFind.size());
    }
    s.strOut.append(strText, nCopied, std::string::npos);
    strText.swap(s.strOut);
}

constexpr auto kTitleBreaks = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("\n\t ().{["))
        table[c] = true;
    return table;
}();

inline bool IsTitleBreak(char c)
{
    return kTitleBreaks[static_cast<unsigned char>(c)];
}
} // namespace

void ReplaceTextInPlace(std::string& strText, std::string_view strFind,
                        std::string_view strWith, bool bMatchCase)
{
    if (strText.empty() || strFind.empty())
        return;
    if (bMatchCase)
        ReplaceExact(strText, strFind, strWith);
    else
        ReplaceNoCase(strText, strFind, strWith);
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
    if (Utf8IsAscii(strText))
    {
        for (char& c : strText)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return;
    }
    std::string& strOut = Scratch().strOut;
    LowerInto(strOut, strText);
    strText.swap(strOut);
}

void UpperInPlace(std::string& strText)
{
    if (Utf8IsAscii(strText))
    {
        for (char& c : strText)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        return;
    }
    std::string& strOut = Scratch().strOut;
    MapInto(strOut, strText, true);
    strText.swap(strOut);
}

void TitleCaseInPlace(std::string& strText)
{
    if (strText.empty())
        return;
    if (Utf8IsAscii(strText))
    {
        char chPrevious = '\t';
        for (char& c : strText)
        {
            if (IsTitleBreak(chPrevious))
            {
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 32);
            }
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
            chPrevious = c;
        }
        return;
    }
    std::string& strOut = Scratch().strOut;
    // A character's other-case form is at most twice as long as the character.
    strOut.resize(2 * strText.size() + 4);
    char* pOut = strOut.data();
    size_t nOut = 0;
    // Every break character is ASCII, so the previous character's last byte decides.
    char chPrevious = '\t';
    for (size_t i = 0; i < strText.size();)
    {
        const bool bUpper = IsTitleBreak(chPrevious);
        const char c = strText[i];
        if (static_cast<unsigned char>(c) < 0x80)
        {
            char ch = c;
            if (bUpper && c >= 'a' && c <= 'z')
                ch = static_cast<char>(c - 32);
            else if (!bUpper && c >= 'A' && c <= 'Z')
                ch = static_cast<char>(c + 32);
            pOut[nOut++] = ch;
            chPrevious = ch;
            ++i;
            continue;
        }
        size_t nWritten = 0;
        i += MapCharTo(pOut + nOut, nWritten, strText, i, bUpper);
        chPrevious = nWritten == 1 ? pOut[nOut] : '\0';
        nOut += nWritten;
    }
    strOut.resize(nOut);
    strText.swap(strOut);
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
