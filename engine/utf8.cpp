/*
 * Treats text as a run of characters in which a byte that begins no valid UTF-8 sequence stands
 * for itself, so damaged text can still be walked, mapped and compared. One validity check decides
 * sequence lengths, and decoding and boundary tests rest on it. Case mapping decodes a character,
 * asks the C library for its other case and encodes the answer, while ASCII takes shorter paths.
 * Comparison draws lower-cased bytes from two streams in step.
 */
#include "engine/utf8.h"

#include <cstdint>
#include <cstring>
#include <cwctype>

namespace
{
inline bool IsCont(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the valid sequence at p, or 0 when there is none. nLeft must be at least 1, because
// p[0] is read unchecked; later bytes are read only once nLeft is known to cover them.
inline size_t ValidLength(const unsigned char* p, size_t nLeft)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    // C0 and C1 are left out: they could only encode values below 0x80, which take a single byte.
    if (c >= 0xC2 && c <= 0xDF)
        return nLeft >= 2 && IsCont(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
    {
        if (nLeft < 3 || !IsCont(p[1]) || !IsCont(p[2]))
            return 0;
        if (c == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (c == 0xED && p[1] > 0x9F)
            return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4)
    {
        if (nLeft < 4 || !IsCont(p[1]) || !IsCont(p[2]) || !IsCont(p[3]))
            return 0;
        // Overlong as well: the value would be below 0x10000, which fits in three bytes.
        if (c == 0xF0 && p[1] < 0x90)
            return 0;
        if (c == 0xF4 && p[1] > 0x8F)
            return 0; // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// Writes ch as UTF-8 and returns the byte count, 1 to 4, for which p must have room. Surrogates
// and values above 0x10FFFF are not checked here, so the caller has to keep them out. For 0xE9 the
// bytes are C0 | 3 = C3 and 80 | 29 = A9.
size_t EncodeTo(char* p, char32_t ch)
{
    if (ch < 0x80)
    {
        p[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800)
    {
        p[0] = static_cast<char>(0xC0 | (ch >> 6));
        p[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if (ch < 0x10000)
    {
        p[0] = static_cast<char>(0xE0 | (ch >> 12));
        p[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (ch & 0x3F));
        return 3;
    }
    p[0] = static_cast<char>(0xF0 | (ch >> 18));
    p[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return 4;
}

// nPos must lie inside text. The return value counts bytes read and nWritten bytes written, and
// the two can differ: where the locale maps U+023A to U+2C65, two bytes are read and three
// written.
size_t MapInto(char* pOut, size_t& nWritten, std::string_view text, size_t nPos, bool bUpper)
{
    const unsigned char c = static_cast<unsigned char>(text[nPos]);
    if (c < 0x80)
    {
        char ch = static_cast<char>(c);
        if (bUpper && c >= 'a' && c <= 'z')
            ch = static_cast<char>(c - 32);
        else if (!bUpper && c >= 'A' && c <= 'Z')
            ch = static_cast<char>(c + 32);
        pOut[0] = ch;
        nWritten = 1;
        return 1;
    }
    size_t nLength = 0;
    bool bValid = false;
    const char32_t code = Utf8Decode(text, nPos, nLength, bValid);
    // An invalid byte is copied alone and unmapped, so it is preserved and the next call starts at
    // the byte after it.
    if (!bValid)
    {
        pOut[0] = static_cast<char>(c);
        nWritten = 1;
        return 1;
    }
    const wint_t mapped = bUpper ? std::towupper(static_cast<wint_t>(code))
                                 : std::towlower(static_cast<wint_t>(code));
    // Keeps the original bytes when there is no other case, and also when the result is something
    // EncodeTo must not be given.
    if (mapped == static_cast<wint_t>(code) || mapped == 0 || mapped > 0x10FFFF ||
        (mapped >= 0xD800 && mapped <= 0xDFFF))
    {
        std::memcpy(pOut, text.data() + nPos, nLength);
        nWritten = nLength;
    }
    else
        nWritten = EncodeTo(pOut, static_cast<char32_t>(mapped));
    return nLength;
}

size_t AppendMapped(std::string& strOut, std::string_view text, size_t nPos, bool bUpper)
{
    char buffer[4];
    size_t nWritten = 0;
    const size_t nTaken = MapInto(buffer, nWritten, text, nPos, bUpper);
    strOut.append(buffer, nWritten);
    return nTaken;
}

// Names are mostly ASCII: those bytes are mapped here, without a call per character.
void AppendMappedText(std::string& strOut, std::string_view text, bool bUpper)
{
    const char chFrom = bUpper ? 'a' : 'A';
    const int nShift = bUpper ? -32 : 32;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            i += AppendMapped(strOut, text, i, bUpper);
            continue;
        }
        const bool bMap = c >= static_cast<unsigned char>(chFrom) && c <= chFrom + 25;
        strOut.push_back(static_cast<char>(bMap ? c + nShift : c));
        ++i;
    }
}

std::string MapText(const std::string& text, bool bUpper)
{
    std::string strOut;
    strOut.reserve(text.size() + 4);
    AppendMappedText(strOut, text, bUpper);
    return strOut;
}

// Produces the lower-cased bytes of a text one at a time, for comparing without
// building both lower-cased copies.
class CLowerStream
{
public:
    // The stream holds only a view, so the text must outlive it.
    explicit CLowerStream(std::string_view text) : m_text(text) {}
    // -1 at the end.
    int Next()
    {
        // The buffer holds the mapped form of one non-ASCII character, and the next character is
        // read only when those bytes are used up. ASCII bypasses the buffer and leaves it used up.
        if (m_nBufPos == m_strBuf.size())
        {
            if (m_nPos >= m_text.size())
                return -1;
            const unsigned char c = static_cast<unsigned char>(m_text[m_nPos]);
            if (c < 0x80)
            {
                ++m_nPos;
                return c >= 'A' && c <= 'Z' ? c + 32 : c;
            }
            m_strBuf.clear();
            m_nBufPos = 0;
            m_nPos += AppendMapped(m_strBuf, m_text, m_nPos, false);
        }
        // Going through unsigned char keeps bytes from 0x80 up positive, so none can be taken for
        // the -1 that marks the end.
        return static_cast<unsigned char>(m_strBuf[m_nBufPos++]);
    }

private:
    std::string_view m_text;
    size_t m_nPos = 0;
    std::string m_strBuf;
    size_t m_nBufPos = 0;
};
} // namespace

size_t Utf8CharLength(std::string_view text, size_t nPos)
{
    if (nPos >= text.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + nPos;
    const size_t n = ValidLength(p, text.size() - nPos);
    return n ? n : 1;
}

size_t Utf8CharCount(std::string_view text)
{
    size_t nCount = 0;
    for (size_t i = 0; i < text.size(); ++nCount)
        i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8CharLength(text, i);
    return nCount;
}

// In "aéb", nIndex 2 steps over one byte and then two, giving offset 3.
size_t Utf8ByteOffset(std::string_view text, size_t nIndex)
{
    size_t i = 0;
    for (; nIndex > 0 && i < text.size(); --nIndex)
        i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8CharLength(text, i);
    return i;
}

char32_t Utf8Decode(std::string_view text, size_t nPos, size_t& nLength, bool& bValid)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + nPos;
    const size_t n = nPos < text.size() ? ValidLength(p, text.size() - nPos) : 0;
    bValid = n != 0;
    nLength = n ? n : (nPos < text.size() ? 1 : 0);
    // Length 0 arises only at or past the end, where p must not be read.
    if (nLength == 0)
        return 0;
    switch (n)
    {
    case 1: return p[0];
    // The lead byte supplies the high bits and each continuation byte six more: C3 A9 gives (3 <<
    // 6) | 29 = 0xE9.
    case 2: return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    case 4:
        return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
               (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    // Reached for an invalid byte. A lone E9 gives the same value as a valid U+00E9, so only
    // bValid tells them apart.
    default: return p[0];
    }
}

bool Utf8IsBoundary(std::string_view text, size_t nPos)
{
    // Both ends of the text are boundaries; a position beyond the end is not.
    if (nPos == 0 || nPos >= text.size())
        return nPos <= text.size();
    if (!IsCont(static_cast<unsigned char>(text[nPos])))
        return true;
    // A continuation byte lies inside a character only when a lead byte at most three
    // bytes back starts a valid sequence that covers it.
    for (size_t nBack = 1; nBack <= 3 && nBack <= nPos; ++nBack)
    {
        const size_t q = nPos - nBack;
        // The nearest byte that is no continuation byte decides. In E2 82 AC with nPos at AC,
        // nBack is 2 and the length 3 reaches past it, so nPos is inside. After a plain "a" the
        // length 1 does not, and the continuation byte stands alone.
        if (!IsCont(static_cast<unsigned char>(text[q])))
            return Utf8CharLength(text, q) <= nBack;
    }
    return true;
}

bool Utf8IsAscii(std::string_view text)
{
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8)
    {
        // The copy allows any alignment. The mask tests the top bit of eight bytes at once, so
        // byte order does not matter.
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

size_t MapCharTo(char* pOut, size_t& nWritten, std::string_view text, size_t nPos, bool bUpper)
{
    return MapInto(pOut, nWritten, text, nPos, bUpper);
}

std::string LowerText(const std::string& text)
{
    return MapText(text, false);
}

void AppendLowerText(std::string& strOut, std::string_view text)
{
    AppendMappedText(strOut, text, false);
}

std::string UpperText(const std::string& text)
{
    return MapText(text, true);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    CLowerStream sa(a);
    CLowerStream sb(b);
    for (;;)
    {
        // An ended stream gives -1, lower than any byte, so a text that is a prefix of the other
        // sorts first: "ab" comes before "ABC".
        const int ca = sa.Next();
        const int cb = sb.Next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Equal and negative means both streams ended together.
        if (ca < 0)
            return 0;
    }
}

bool EqualAsciiNoCase(std::string_view a, std::string_view b)
{
    // Bytes outside A to Z pass unchanged, so non-ASCII letters must match exactly, whatever the
    // locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}
