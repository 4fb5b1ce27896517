#include "filelist/fileitem.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

CTypeRef::CTypeRef(std::shared_ptr<const CTypeInfo> pType) : m_pType(pType.get())
{
    if (!pType)
        return;
    // Never destroyed, like the records it keeps.
    static std::mutex* const s_pMutex = new std::mutex;
    static auto* const s_pKept = new std::unordered_set<std::shared_ptr<const CTypeInfo>>;
    std::lock_guard<std::mutex> lock(*s_pMutex);
    s_pKept->insert(std::move(pType));
}

// Address sanitizer builds keep the ordinary allocator, which checks every row.
#if defined(__SANITIZE_ADDRESS__)
#define MOXTANE_ROW_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOXTANE_ROW_POOL 0
#endif
#endif
#ifndef MOXTANE_ROW_POOL
#define MOXTANE_ROW_POOL 1
#endif

#if MOXTANE_ROW_POOL
namespace
{
struct CFreeSlot
{
    CFreeSlot* m_pNext;
};

constexpr size_t kSlotSize = sizeof(CFileItem);
static_assert(kSlotSize % alignof(CFileItem) == 0 && kSlotSize >= sizeof(CFreeSlot));
constexpr size_t kSlotsPerBlock = 4096;
// Slots a thread takes from or gives back to the shared pool at once.
constexpr size_t kBatch = 64;

// Slots live in large blocks that are never given back: a list that is cleared leaves
// its slots for the next scan.
class CRowPool
{
public:
    // kBatch slots, linked.
    CFreeSlot* Take(size_t& nTaken)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        nTaken = 0;
        CFreeSlot* pHead = nullptr;
        while (nTaken < kBatch && m_pFree)
        {
            CFreeSlot* pSlot = m_pFree;
            m_pFree = pSlot->m_pNext;
            pSlot->m_pNext = pHead;
            pHead = pSlot;
            ++nTaken;
        }
        for (; nTaken < kBatch; ++nTaken)
        {
            CFreeSlot* pSlot = Carve();
            pSlot->m_pNext = pHead;
            pHead = pSlot;
        }
        return pHead;
    }
    CFreeSlot* TakeOne()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pFree)
        {
            CFreeSlot* pSlot = m_pFree;
            m_pFree = pSlot->m_pNext;
            return pSlot;
        }
        return Carve();
    }
    void Give(CFreeSlot* pHead, CFreeSlot* pTail)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pTail->m_pNext = m_pFree;
        m_pFree = pHead;
    }

private:
    // A slot never used yet; the mutex is held.
    CFreeSlot* Carve()
    {
        if (m_pNext == m_pEnd)
        {
            m_vecBlocks.push_back(static_cast<char*>(::operator new(kSlotSize* kSlotsPerBlock)));
            m_pNext = m_vecBlocks.back();
            m_pEnd = m_pNext + kSlotSize * kSlotsPerBlock;
        }
        auto* pSlot = reinterpret_cast<CFreeSlot*>(m_pNext);
        m_pNext += kSlotSize;
        return pSlot;
    }

    std::mutex m_mutex;
    CFreeSlot* m_pFree = nullptr;
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::vector<char*> m_vecBlocks;
};

CRowPool& Pool()
{
    // Never destroyed: rows may still be freed while statics go away.
    static CRowPool* const s_pPool = new CRowPool;
    return *s_pPool;
}

// A thread's own slots, so that most rows cost no lock. Plain data, readable even
// after the thread's destructors ran.
struct CThreadSlots
{
    CFreeSlot* m_pHead = nullptr;
    size_t m_nCount = 0;
    bool m_bGone = false;
};
thread_local CThreadSlots t_slots;

// Hands a finishing thread's slots back to the pool.
struct CThreadSlotsOwner
{
    ~CThreadSlotsOwner()
    {
        if (t_slots.m_pHead)
        {
            CFreeSlot* pTail = t_slots.m_pHead;
            while (pTail->m_pNext)
                pTail = pTail->m_pNext;
            Pool().Give(t_slots.m_pHead, pTail);
        }
        t_slots = {nullptr, 0, true};
    }
};
thread_local CThreadSlotsOwner t_slotsOwner;
} // namespace

void* CFileItem::operator new(size_t nSize)
{
    if (nSize != kSlotSize)
        return ::operator new(nSize);
    CThreadSlots& slots = t_slots;
    if (!slots.m_pHead)
    {
        if (slots.m_bGone)
            return Pool().TakeOne();
        (void)&t_slotsOwner; // registers the hand-back at thread exit
        slots.m_pHead = Pool().Take(slots.m_nCount);
    }
    CFreeSlot* pSlot = slots.m_pHead;
    slots.m_pHead = pSlot->m_pNext;
    --slots.m_nCount;
    return pSlot;
}

void CFileItem::operator delete(void* p, size_t nSize) noexcept
{
    if (!p)
        return;
    if (nSize != kSlotSize)
    {
        ::operator delete(p);
        return;
    }
    auto* pSlot = static_cast<CFreeSlot*>(p);
    CThreadSlots& slots = t_slots;
    if (slots.m_bGone)
    {
        Pool().Give(pSlot, pSlot);
        return;
    }
    if (!slots.m_pHead)
        (void)&t_slotsOwner;
    pSlot->m_pNext = slots.m_pHead;
    slots.m_pHead = pSlot;
    if (++slots.m_nCount < 2 * kBatch)
        return;
    // Half of them back, so that rows freed on one thread serve another's scan.
    CFreeSlot* pTail = slots.m_pHead;
    for (size_t i = 1; i < kBatch; ++i)
        pTail = pTail->m_pNext;
    CFreeSlot* pGiven = slots.m_pHead;
    slots.m_pHead = pTail->m_pNext;
    slots.m_nCount -= kBatch;
    Pool().Give(pGiven, pTail);
}
#else
void* CFileItem::operator new(size_t nSize)
{
    return ::operator new(nSize);
}

void CFileItem::operator delete(void* p, size_t) noexcept
{
    ::operator delete(p);
}
#endif
