#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
    uint64_t m_low = 0;  // bytes 0 to 63
    uint64_t m_high = 0; // bytes 64 to 127
    bool m_bNonAscii = false;
};

// A set laid out as a table of bytes to keep, so that erasing it costs one load a byte.
// Made once per refresh, where a set is built per name.
class CByteFilter
{
public:
    CByteFilter() = default;
    explicit CByteFilter(const CByteSet& set) : m_bEmpty(set.Empty())
    {
        for (int c = 0; c < 256 && !m_bEmpty; ++c)
            m_keep[static_cast<size_t>(c)] = !set.Has(static_cast<unsigned char>(c));
    }
    bool Empty() const { return m_bEmpty; }
    void EraseFrom(std::string& strText) const
    {
        if (m_bEmpty)
            return;
        char* pText = strText.data();
        const size_t nSize = strText.size();
        size_t nKept = 0;
        for (size_t i = 0; i < nSize; ++i)
        {
            const char c = pText[i];
            pText[nKept] = c;
            nKept += m_keep[static_cast<unsigned char>(c)];
        }
        strText.resize(nKept);
    }

private:
    bool m_bEmpty = true;
    std::array<uint8_t, 256> m_keep {};
};
