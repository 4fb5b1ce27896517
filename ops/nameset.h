#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names of one folder in one block of bytes with an open-addressing index: a folder
// of 100,000 names costs a few allocations, not one node per name.
class CNameSet
{
public:
    // Room for about nNames names; a hint only.
    void Reserve(size_t nNames);
    void Add(std::string_view name);
    // Builds the index; Contains answers only after it.
    void Seal();
    bool Contains(std::string_view name) const;
    size_t Size() const { return m_vecStart.size(); }

private:
    std::string_view NameAt(size_t nName) const;

    std::string m_strBytes;
    std::vector<size_t> m_vecStart; // name i is the bytes from m_vecStart[i] to the next start
    struct CSlot
    {
        uint32_t m_nHash = 0;
        uint32_t m_nName = 0; // name number + 1; 0 marks an empty slot
    };
    std::vector<CSlot> m_vecSlots;
    size_t m_nMask = 0;
};
