/*
 * Keeps names back to back in one string and finds them through a hash table with linear probing.
 * Add only appends, so Seal must run after the last Add: it enters every name into the table that
 * Contains then probes.
 */
#include "ops/nameset.h"

#include <functional>

namespace
{
size_t HashOf(std::string_view name)
{
    return std::hash<std::string_view>()(name);
}
} // namespace

void CNameSet::Reserve(size_t nNames)
{
    m_vecStart.reserve(nNames);
    m_strBytes.reserve(nNames * 16);
}

void CNameSet::Add(std::string_view name)
{
    m_vecStart.push_back(m_strBytes.size());
    m_strBytes.append(name);
}

std::string_view CNameSet::NameAt(size_t nName) const
{
    const size_t nEnd = nName + 1 < m_vecStart.size() ? m_vecStart[nName + 1] : m_strBytes.size();
    return std::string_view(m_strBytes).substr(m_vecStart[nName], nEnd - m_vecStart[nName]);
}

void CNameSet::Seal()
{
    // A power of two lets the mask pick the slot, and at least half the slots stay empty, so each
    // probe ends: 9 names get 32 slots.
    size_t nSlots = 16;
    while (nSlots < m_vecStart.size() * 2)
        nSlots <<= 1;
    m_vecSlots.assign(nSlots, CSlot {});
    m_nMask = nSlots - 1;
    for (size_t nName = 0; nName < m_vecStart.size(); ++nName)
    {
        const size_t nHash = HashOf(NameAt(nName));
        size_t nSlot = nHash & m_nMask;
        while (m_vecSlots[nSlot].m_nName != 0)
            nSlot = (nSlot + 1) & m_nMask;
        // The low hash bits chose the slot, so the high ones are kept to tell names apart.
        m_vecSlots[nSlot] = {uint32_t(nHash >> 32), uint32_t(nName + 1)};
    }
}

bool CNameSet::Contains(std::string_view name) const
{
    if (m_vecSlots.empty())
        return false;
    const size_t nHash = HashOf(name);
    for (size_t nSlot = nHash & m_nMask;; nSlot = (nSlot + 1) & m_nMask)
    {
        const CSlot& slot = m_vecSlots[nSlot];
        if (slot.m_nName == 0)
            return false;
        if (slot.m_nHash == uint32_t(nHash >> 32) && NameAt(slot.m_nName - 1) == name)
            return true;
    }
}
