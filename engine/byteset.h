#pragma once

#include <cstdint>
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
