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

void KeepFromToOrdered(std::string& strFrom, std::string& strTo, bool bEditedFrom)
{
    if (ToNumber(strFrom) <= ToNumber(strTo))
        return;
    if (bEditedFrom)
        strTo = strFrom;
    else
        strFrom = strTo;
}
