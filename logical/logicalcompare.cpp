#include "logical/xpfunctions.h"

#include <cstdint>

// Logical order, independent of the process locale:
// - Texts are decoded as UTF-8; a byte that is not part of a valid sequence stands
//   for the character of the same value (U+0080 to U+00FF).
// - A run of ASCII digits is one number and compares by value, any length. Against
//   a character a number sorts where "0" would, so punctuation below "0" (space,
//   "-", ".") comes before numbers and everything else after them.
// - Letters compare without regard to case (ASCII, Latin-1, Latin Extended-A, Greek,
//   Cyrillic); other characters by code point. Texts that differ only in case are equal.
// - Leading zeros break ties only: when the texts are otherwise equal, the first
//   number whose zero-padding differs decides, the shorter run first ("1" < "01").

namespace
{
struct CCursor
{
    const unsigned char* m_pNext;
    const unsigned char* m_pEnd;

    bool AtEnd() const { return m_pNext == m_pEnd; }
    bool AtDigit() const { return !AtEnd() && *m_pNext >= '0' && *m_pNext <= '9'; }

    char32_t NextChar()
    {
        const unsigned char b0 = *m_pNext++;
        if (b0 < 0x80)
            return b0;
        int nMore;
        char32_t ch;
        char32_t chMin;
        if (b0 >= 0xC2 && b0 <= 0xDF)
            nMore = 1, ch = b0 & 0x1F, chMin = 0x80;
        else if (b0 >= 0xE0 && b0 <= 0xEF)
            nMore = 2, ch = b0 & 0x0F, chMin = 0x800;
        else if (b0 >= 0xF0 && b0 <= 0xF4)
            nMore = 3, ch = b0 & 0x07, chMin = 0x10000;
        else
            return b0;
        if (m_pEnd - m_pNext < nMore)
            return b0;
        for (int i = 0; i < nMore; ++i)
        {
            if ((m_pNext[i] & 0xC0) != 0x80)
                return b0;
            ch = (ch << 6) | (m_pNext[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not valid sequences.
        if (ch < chMin || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF)
            return b0;
        m_pNext += nMore;
        return ch;
    }
};

char32_t FoldCase(char32_t ch)
{
    if (ch < 0x80)
        return (ch >= 'A' && ch <= 'Z') ? ch + 0x20 : ch;
    if ((ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) || (ch >= 0x391 && ch <= 0x3AB && ch != 0x3A2) ||
        (ch >= 0x410 && ch <= 0x42F))
        return ch + 0x20;
    if (ch >= 0x400 && ch <= 0x40F)
        return ch + 0x50;
    if (ch == 0x178)
        return 0xFF;
    if (ch >= 0x100 && ch <= 0x17F)
    {
        // Latin Extended-A pairs capital/small, the capital first, except where the
        // pairing shifts by one (U+0139 to U+0148, U+0179 to U+017E).
        const bool bShifted = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
        if (ch == 0x130 || ch == 0x131 || ch == 0x138 || ch == 0x149 || ch == 0x17F)
            return ch;
        if (bShifted)
            return (ch & 1) ? ch + 1 : ch;
        return (ch & 1) ? ch : ch + 1;
    }
    return ch;
}

int Sign(long n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int Compare(const char* pA, size_t nA, const char* pB, size_t nB)
{
    CCursor a {reinterpret_cast<const unsigned char*>(pA),
               reinterpret_cast<const unsigned char*>(pA) + nA};
    CCursor b {reinterpret_cast<const unsigned char*>(pB),
               reinterpret_cast<const unsigned char*>(pB) + nB};
    int nTie = 0;
    while (!a.AtEnd() && !b.AtEnd())
    {
        const bool bDigitA = a.AtDigit();
        const bool bDigitB = b.AtDigit();
        if (bDigitA && bDigitB)
        {
            const unsigned char* pRunA = a.m_pNext;
            const unsigned char* pRunB = b.m_pNext;
            while (a.AtDigit())
                ++a.m_pNext;
            while (b.AtDigit())
                ++b.m_pNext;
            const unsigned char* pSigA = pRunA;
            const unsigned char* pSigB = pRunB;
            while (pSigA + 1 < a.m_pNext && *pSigA == '0')
                ++pSigA;
            while (pSigB + 1 < b.m_pNext && *pSigB == '0')
                ++pSigB;
            const long nLenA = a.m_pNext - pSigA;
            const long nLenB = b.m_pNext - pSigB;
            if (nLenA != nLenB)
                return Sign(nLenA - nLenB);
            for (long i = 0; i < nLenA; ++i)
            {
                if (pSigA[i] != pSigB[i])
                    return pSigA[i] < pSigB[i] ? -1 : 1;
            }
            if (nTie == 0)
                nTie = Sign((a.m_pNext - pRunA) - (b.m_pNext - pRunB));
            continue;
        }
        const char32_t chA = bDigitA ? U'0' : FoldCase(a.NextChar());
        const char32_t chB = bDigitB ? U'0' : FoldCase(b.NextChar());
        if (chA != chB)
            return chA < chB ? -1 : 1;
    }
    if (!a.AtEnd())
        return 1;
    if (!b.AtEnd())
        return -1;
    return nTie;
}
} // namespace

extern "C" int QEV_XP_LogicalCompare(const char* pA, size_t nA, const char* pB, size_t nB)
{
    return Compare(pA, nA, pB, nB);
}

CXPFunctions::CXPFunctions() = default;

CXPFunctions::~CXPFunctions() = default;

int CXPFunctions::LogicalCompare(std::string strFirst, std::string strSecond)
{
    return Compare(strFirst.data(), strFirst.size(), strSecond.data(), strSecond.size());
}
