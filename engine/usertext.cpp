/*
 * Builds messages for the user in two separate steps: looking up the sentence, then filling in its
 * numbered arguments. The only shared state is the translator pointer, an atomic that lookups may
 * read from several threads at once.
 */
#include "engine/usertext.h"

#include <atomic>
#include <vector>

namespace
{

std::atomic<FnTranslateText> s_pfnTranslate {nullptr};

std::string ReplaceCount(const char* pszText, int n)
{
    std::string strText = pszText;
    if (n < 0)
        return strText;
    const std::string strCount = std::to_string(n);
    for (size_t nAt = strText.find("%n"); nAt != std::string::npos;
         nAt = strText.find("%n", nAt + strCount.size()))
        strText.replace(nAt, 2, strCount);
    return strText;
}

} // namespace

void SetTextTranslator(FnTranslateText pfnTranslate)
{
    s_pfnTranslate.store(pfnTranslate);
}

std::string UserText(const char* pszContext, const char* pszSource, const char* pszDisambiguation,
                     int n)
{
    // Loaded once, so the pointer tested is the pointer called.
    if (const FnTranslateText pfn = s_pfnTranslate.load())
        return pfn(pszContext, pszSource, pszDisambiguation, n);
    return ReplaceCount(pszSource, n);
}

std::string FillText(std::string_view strPattern, std::initializer_list<std::string_view> args)
{
    std::string strText;
    strText.reserve(strPattern.size());
    for (size_t i = 0; i < strPattern.size(); ++i)
    {
        const char c = strPattern[i];
        if (c == '%' && i + 1 < strPattern.size() && strPattern[i + 1] >= '1' &&
            strPattern[i + 1] <= '9')
        {
            const size_t nArg = static_cast<size_t>(strPattern[i + 1] - '1');
            // A number without an argument stays as written: with two arguments "%3" gives nArg 2
            // and is copied literally. Only one digit is read, so "%12" is argument 1 followed by
            // "2".
            if (nArg < args.size())
            {
                strText += args.begin()[nArg];
                ++i;
                continue;
            }
        }
        strText += c;
    }
    return strText;
}
