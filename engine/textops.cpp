#include "engine/textops.h"

#include "engine/utf8.h"

#include <cstdint>

const char* const kSymbolSet[34] = {
    "!", "\xC2\xA3", "$", "%", "^", "&", "*", "(", ")", "-", "_", "=", "+", "[", "]", "{", "}",
    ";", ":", "'",   "@", "#", "~", ",", ".", "<", ">", "/", "?", "\\", "|", "`", "\xC2\xAC",
    "\xC2\xA6"};

namespace
{
constexpr uint32_t kNotBoundary = UINT32_MAX;

// ASCII inline; other characters through the locale-aware helpers.
inline size_t AppendLower(std::string& strOut, std::string_view text, size_t i)
{
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80)
    {
        strOut.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
        return 1;
    }
    return AppendLowerChar(strOut, text, i);
}

inline size_t AppendUpper(std::string& strOut, std::string_view text, size_t i)
{
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80)
    {
        strOut.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
        return 1;
    }
    return AppendUpperChar(strOut, text, i);
}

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
    for (size_t i = 0; i < text.size();)
        i += AppendLower(strOut, text, i);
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
        for (size_t p = 0; p + nFind <= strText.size();)
        {
            if (!matchAt(p))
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
    s.strLowerSource.clear();
    s.sourceOffsets.clear();
    for (size_t i = 0; i < strText.size();)
    {
        const size_t nTaken = AppendLower(s.strLowerSource, strText, i);
        s.sourceOffsets.push_back(static_cast<uint32_t>(i));
        s.sourceOffsets.resize(s.strLowerSource.size(), kNotBoundary);
        i += nTaken;
    }
    s.sourceOffsets.push_back(static_cast<uint32_t>(strText.size()));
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

bool IsTitleBreak(char c)
{
    switch (c)
    {
    case '\n':
    case '\t':
    case ' ':
    case '(':
    case ')':
    case '.':
    case '{':
    case '[':
        return true;
    default:
        return false;
    }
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
    strOut.clear();
    for (size_t i = 0; i < strText.size();)
        i += AppendUpper(strOut, strText, i);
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
    strOut.clear();
    // Every break character is ASCII, so the previous character's last byte decides.
    char chPrevious = '\t';
    for (size_t i = 0; i < strText.size();)
    {
        const size_t nBefore = strOut.size();
        if (IsTitleBreak(chPrevious))
            i += AppendUpper(strOut, strText, i);
        else
            i += AppendLower(strOut, strText, i);
        chPrevious = strOut.size() - nBefore == 1 ? strOut.back() : '\0';
    }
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
