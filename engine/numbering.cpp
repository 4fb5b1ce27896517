/*
 * Computes the number for a row and writes it as text in a chosen base. The steps are independent
 * and keep no state: a list index becomes a base, start and increment give the row's value, and
 * NumberToText turns value, base and padding into digits.
 */
#include "engine/numbering.h"

#include <algorithm>

int NumberBaseFromIndex(int32_t nBaseIndex)
{
    // Index 0 is base 2, index 8 is base 10 and index 34 is base 36.
    return nBaseIndex >= 0 && nBaseIndex <= 34 ? nBaseIndex + 2 : 10;
}

int32_t NumberAt(int32_t nStart, int32_t nIncrement, int64_t k)
{
    // Overflow wraps as 32-bit two's complement.
    const uint64_t nValue =
        static_cast<uint64_t>(nStart) +
        static_cast<uint64_t>(static_cast<int64_t>(nIncrement)) * static_cast<uint64_t>(k);
    // The sum is unsigned because signed overflow would be undefined. Keeping the low 32 bits
    // makes 2147483647 plus one step of 1 come out as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(nValue));
}

void NumberToText(int32_t nValue, int nBase, int32_t nPad, std::string& strOut)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (nBase < 2 || nBase > 36)
        nBase = 10;
    // The longest text is a negative value in base 2, with 64 digits. They are written from the
    // end backwards, as division yields the lowest digit first.
    char buffer[72];
    char* pEnd = buffer + sizeof(buffer);
    char* p = pEnd;
    if (nBase == 10)
    {
        // Widening before negating keeps -2147483648 valid, as its positive counterpart doesn't
        // fit 32 bits.
        uint64_t n = nValue < 0 ? uint64_t(-int64_t(nValue)) : uint64_t(nValue);
        do
        {
            *--p = kDigits[n % 10];
            n /= 10;
        } while (n);
        if (nValue < 0)
            *--p = '-';
    }
    else
    {
        // Sign extension makes -5 in base 16 "FFFFFFFFFFFFFFFB".
        uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(nValue));
        do
        {
            *--p = kDigits[n % static_cast<unsigned>(nBase)];
            n /= static_cast<unsigned>(nBase);
        } while (n);
    }
    // The minus sign counts as a character here, so -5 padded to 4 becomes "00-5".
    const size_t nDigits = static_cast<size_t>(pEnd - p);
    const size_t nWidth = static_cast<size_t>(std::clamp(nPad, 0, kMaxNumberPad));
    strOut.clear();
    if (nWidth > nDigits)
        strOut.append(nWidth - nDigits, '0');
    strOut.append(p, nDigits);
}

std::string NumberToText(int32_t nValue, int nBase, int32_t nPad)
{
    std::string strOut;
    NumberToText(nValue, nBase, nPad, strOut);
    return strOut;
}
