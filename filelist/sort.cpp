#include "filelist/sort.h"

#include "engine/utf8.h"
#include "filelist/logicalloader.h"
#include "sysio/chunks.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>

int SetSortColumn(CSortState& state, int nColumn, bool bFlag)
{
    const int nPrevious = state.m_nSortColumn;
    if (nColumn < 0 || nColumn >= COL_COUNT)
        nColumn = COL_NAME;
    if (state.m_nSortColumn == -1)
    {
        state.m_nSortColumn = nColumn;
        state.m_bSortAscending = bFlag;
    }
    else if (nColumn == state.m_nSortColumn)
        state.m_bSortAscending = !state.m_bSortAscending;
    else
    {
        state.m_bSortAscending = true;
        state.m_nSortColumn = nColumn;
    }
    state.m_bRandomSort = false;
    return nPrevious;
}

namespace
{
int Sign(int64_t n)
{
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

// Seconds of the local calendar; out-of-range fields carry over the way a
// calendar-to-seconds conversion normalises them.
int64_t CalendarSeconds(const SystemTime& time)
{
    int64_t m0 = static_cast<int64_t>(time.wMonth) - 1; // -1 for month 0
    const int64_t nYears = m0 >= 0 ? m0 / 12 : -1;
    const int64_t y = time.wYear + nYears;
    m0 -= nYears * 12;
    // Days from 1970-01-01 of the first of the month (proleptic Gregorian).
    const int64_t ym = m0 < 2 ? y - 1 : y;
    const int64_t era = (ym >= 0 ? ym : ym - 399) / 400;
    const int64_t yoe = ym - era * 400;
    const int64_t mp = (m0 + 10) % 12;
    const int64_t doy = (153 * mp + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t nDays = era * 146097 + doe - 719468 + static_cast<int64_t>(time.wDay) - 1;
    return nDays * 86400 + static_cast<int64_t>(time.wHour) * 3600 +
           static_cast<int64_t>(time.wMinute) * 60 + time.wSecond;
}

int CompareText(const CSortState& state, bool bLogical, const std::string& a, const std::string& b)
{
    if (bLogical && state.m_bLogicalSort)
        if (std::optional<int> nLogical = LogicalCompareLoaded(a, b))
            return Sign(*nLogical);
    return Sign(CompareNoCase(a, b));
}

int CompareNames(const CSortState& state, const CFileItem& a, const CFileItem& b)
{
    if (state.m_bLogicalSort)
    {
        const std::string strA = (a.m_bFolder ? "\x01" : "\xFF") + a.m_strName;
        const std::string strB = (b.m_bFolder ? "\x01" : "\xFF") + b.m_strName;
        if (std::optional<int> nLogical = LogicalCompareLoaded(strA, strB))
            return Sign(*nLogical);
    }
    // The ordinary order of the keys 0x01+name and 0xFF+name, without building them.
    const bool bFolderA = a.m_bFolder != 0;
    const bool bFolderB = b.m_bFolder != 0;
    if (bFolderA != bFolderB)
        return bFolderA ? -1 : 1;
    return Sign(CompareNoCase(a.m_strName, b.m_strName));
}

int CompareAscending(const CSortState& state, const CFileItem& a, const CFileItem& b)
{
    switch (state.m_nSortColumn)
    {
    case COL_NAME: return CompareNames(state, a, b);
    case COL_NEWNAME: return CompareText(state, true, a.m_strNewName, b.m_strNewName);
    case COL_SUBDIR:
        if (a.m_pFolder == b.m_pFolder)
            return 0;
        return CompareText(state, true, a.SubDir(), b.SubDir());
    case COL_TYPE: return CompareText(state, false, a.Type(), b.Type());
    case COL_SIZE: return a.m_nSize < b.m_nSize ? -1 : a.m_nSize > b.m_nSize ? 1 : 0;
    case COL_CREATED:
        return Sign(CalendarSeconds(a.m_timeCreated) - CalendarSeconds(b.m_timeCreated));
    case COL_MODIFIED:
        return Sign(CalendarSeconds(a.m_timeModified) - CalendarSeconds(b.m_timeModified));
    case COL_LENGTH:
        return a.m_nNewNameLength < b.m_nNewNameLength   ? -1
               : a.m_nNewNameLength > b.m_nNewNameLength ? 1
                                                         : 0;
    case COL_TAKEN:
    {
        auto taken = [](const CFileItem& item) -> int64_t {
            return item.m_bHasTaken && item.m_timeTaken.wYear != 0
                       ? CalendarSeconds(item.m_timeTaken)
                       : 0;
        };
        return Sign(taken(a) - taken(b));
    }
    default: return 0;
    }
}

// The text a row is sorted by. "Sub Dir." is built into strBuffer, once per run of
// rows of one folder (the order a scan delivers them in).
std::string_view SortText(int nColumn, const CFileItem& item, std::string& strBuffer,
                          const CFolderRef*& pBufferFolder)
{
    switch (nColumn)
    {
    case COL_NAME: return item.m_strName;
    case COL_NEWNAME: return item.m_strNewName;
    case COL_SUBDIR:
        if (item.m_pFolder.get() != pBufferFolder)
        {
            strBuffer.clear();
            item.m_pFolder->AppendSubDir(strBuffer);
            pBufferFolder = item.m_pFolder.get();
        }
        return strBuffer;
    default: return item.Type();
    }
}

// Threads worth sorting nRows keys on: each takes a chunk of at least 8,192.
size_t SortThreads(size_t nRows)
{
    return ChunkCount(nRows, 8192, 4);
}

// The row index of each place, taken from sorted keys: the keys can go before the rows
// move, so the peak holds the keys or the rows twice, never both.
template <typename Key, typename RowOf>
std::vector<uint32_t> OrderOf(std::vector<Key>& vecKeys, RowOf rowOf)
{
    std::vector<uint32_t> vecOrder(vecKeys.size());
    for (size_t i = 0; i < vecKeys.size(); ++i)
        vecOrder[i] = static_cast<uint32_t>(rowOf(vecKeys[i]));
    std::vector<Key>().swap(vecKeys);
    return vecOrder;
}

// Whether lower-casing leaves the text as it is: then its key is the text itself.
bool IsLowerAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

// The ordinary text columns, sorted by their lower-cased bytes worked out once per
// row: comparing those bytes is what CompareNoCase does, but it lowers both texts
// again at every comparison, which dominated the sort.
template <typename Row, typename Finish>
void SortByLoweredText(const CSortState& state, const std::vector<Row>& rows, Finish finish)
{
    // 16 bytes: with a million rows the keys are part of the peak memory. Most
    // comparisons end at the first eight bytes, kept in the key; only on a tie there are
    // the texts read, from the row or from the chunk's arena.
    struct CKey
    {
        uint64_t nPrefix; // the first eight bytes, big-endian, zero after the end
        uint32_t nRow : 30;
        uint32_t bFile : 1;       // the name column's folders-first key byte
        uint32_t bArena : 1;      // the text is a lowered copy in the chunk's arena
        uint32_t nLengthOrOffset; // the text's length, or its place in the arena
    };
    const int nColumn = state.m_nSortColumn;
    // A large list is cut into chunks whose keys are made and sorted on threads of
    // their own, then merged.
    const size_t nChunks = SortThreads(rows.size());
    std::vector<size_t> vecBounds(nChunks + 1);
    for (size_t i = 0; i <= nChunks; ++i)
        vecBounds[i] = rows.size() * i / nChunks;
    // An arena text is its length in four bytes, then its bytes.
    std::vector<std::string> vecArenas(nChunks);
    std::vector<CKey> vecKeys(rows.size());
    auto text = [&](const CKey& key) -> std::string_view
    {
        if (!key.bArena)
        {
            std::string strUnused;
            const CFolderRef* pUnused = nullptr;
            return SortText(nColumn, *rows[key.nRow], strUnused, pUnused);
        }
        size_t nChunk = 0; // one of at most four
        while (vecBounds[nChunk + 1] <= key.nRow)
            ++nChunk;
        const char* p = vecArenas[nChunk].data() + key.nLengthOrOffset;
        uint32_t nLength = 0;
        std::memcpy(&nLength, p, sizeof nLength);
        return std::string_view(p + sizeof nLength, nLength);
    };
    // The bytes every text begins with (a Prefix the new names share, say) decide
    // nothing: the keys' eight bytes are taken after them.
    size_t nSkip = 0;
    auto compare = [&](const CKey& a, const CKey& b)
    {
        if (a.bFile != b.bFile)
            return a.bFile ? 1 : -1;
        if (a.nPrefix != b.nPrefix)
            return a.nPrefix < b.nPrefix ? -1 : 1;
        const std::string_view strA = text(a);
        const std::string_view strB = text(b);
        // Equal up to the end of the shorter one: the shorter comes first.
        if (std::min(strA.size(), strB.size()) <= nSkip + 8)
            return strA.size() < strB.size() ? -1 : strA.size() > strB.size() ? 1 : 0;
        return Sign(strA.substr(nSkip + 8).compare(strB.substr(nSkip + 8)));
    };
    // Equal texts keep the rows' order, in both directions: the order is then the
    // same however the keys are split up to be sorted.
    const bool bAscending = state.m_bSortAscending;
    auto less = [&](const CKey& a, const CKey& b)
    {
        const int n = bAscending ? compare(a, b) : compare(b, a);
        return n < 0 || (n == 0 && a.nRow < b.nRow);
    };
    std::string strFirst; // the first row's lowered text, which the others are held to
    if (!rows.empty())
    {
        std::string strBuffer;
        const CFolderRef* pBufferFolder = nullptr;
        AppendLowerText(strFirst, SortText(nColumn, *rows[0], strBuffer, pBufferFolder));
    }
    std::vector<size_t> vecCommon(nChunks, strFirst.size());
    RunChunks(nChunks,
              [&](size_t nChunk)
              {
                  std::string& strArena = vecArenas[nChunk];
                  std::string strBuffer;
                  const CFolderRef* pBufferFolder = nullptr;
                  const size_t nBegin = vecBounds[nChunk];
                  const size_t nEnd = vecBounds[nChunk + 1];
                  // "Sub Dir." is built in a buffer that does not last; the other texts
                  // stay in their rows unless lower-casing changes them.
                  const bool bBuilt = nColumn == COL_SUBDIR;
                  size_t nTotal = 0;
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      const std::string_view strText =
                          SortText(nColumn, *rows[i], strBuffer, pBufferFolder);
                      const bool bArena = bBuilt || !IsLowerAscii(strText);
                      vecKeys[i].bArena = bArena;
                      if (bArena)
                          nTotal += 4 + strText.size();
                  }
                  strArena.reserve(nTotal + nTotal / 8);
                  pBufferFolder = nullptr;
                  size_t& nCommon = vecCommon[nChunk];
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      std::string_view strText =
                          SortText(nColumn, *rows[i], strBuffer, pBufferFolder);
                      CKey& key = vecKeys[i];
                      key.nRow = static_cast<uint32_t>(i);
                      key.bFile = nColumn == COL_NAME && !rows[i]->m_bFolder;
                      if (key.bArena)
                      {
                          const size_t nOffset = strArena.size();
                          strArena.append(4, '\0');
                          AppendLowerText(strArena, strText);
                          const auto nLength = static_cast<uint32_t>(strArena.size() - nOffset - 4);
                          std::memcpy(strArena.data() + nOffset, &nLength, sizeof nLength);
                          key.nLengthOrOffset = static_cast<uint32_t>(nOffset);
                          strText = std::string_view(strArena).substr(nOffset + 4);
                      }
                      else
                          key.nLengthOrOffset = static_cast<uint32_t>(strText.size());
                      size_t n = 0;
                      while (n < nCommon && n < strText.size() && strText[n] == strFirst[n])
                          ++n;
                      nCommon = n;
                  }
              });
    nSkip = *std::min_element(vecCommon.begin(), vecCommon.end());
    RunChunks(nChunks,
              [&](size_t nChunk)
              {
                  const size_t nBegin = vecBounds[nChunk];
                  const size_t nEnd = vecBounds[nChunk + 1];
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      const std::string_view strText = text(vecKeys[i]).substr(nSkip);
                      uint64_t nPrefix = 0;
                      for (size_t k = 0; k < 8; ++k)
                          nPrefix =
                              nPrefix << 8 |
                              (k < strText.size() ? static_cast<unsigned char>(strText[k]) : 0);
                      vecKeys[i].nPrefix = nPrefix;
                  }
                  std::sort(vecKeys.begin() + nBegin, vecKeys.begin() + nEnd, less);
              });
    // The chunks merged straight into the order of the rows, four bytes a row, rather
    // than the keys into a second buffer of keys; the keys go before the rows move.
    std::vector<uint32_t> vecOrder(rows.size());
    std::vector<size_t> vecNext(vecBounds.begin(), vecBounds.end() - 1);
    for (uint32_t& nOrder : vecOrder)
    {
        size_t nBest = nChunks;
        for (size_t c = 0; c < nChunks; ++c)
            if (vecNext[c] < vecBounds[c + 1] &&
                (nBest == nChunks || less(vecKeys[vecNext[c]], vecKeys[vecNext[nBest]])))
                nBest = c;
        nOrder = vecKeys[vecNext[nBest]++].nRow;
    }
    std::vector<CKey>().swap(vecKeys);
    vecArenas.clear();
    finish(vecOrder);
}

// The logical text columns, with each row's key made once: the name column's key
// (folder flag byte plus name) would otherwise be built twice per comparison. False,
// with the rows untouched, when the companion library cannot be loaded.
template <typename Row, typename Finish>
bool SortLogically(const CSortState& state, const std::vector<Row>& rows, Finish finish)
{
    if (!LogicalCompareLoaded({}, {}))
        return false;
    const int nColumn = state.m_nSortColumn;
    std::string strArena;
    if (nColumn == COL_NAME)
    {
        size_t nTotal = 0;
        for (const Row& pRow : rows)
            nTotal += pRow->m_strName.size() + 1;
        strArena.reserve(nTotal);
        for (const Row& pRow : rows)
        {
            strArena.push_back(pRow->m_bFolder ? '\x01' : '\xFF');
            strArena += pRow->m_strName;
        }
    }
    // "Sub Dir." is built on demand: made once per row here, not per comparison.
    std::vector<size_t> vecEnds;
    if (nColumn == COL_SUBDIR)
    {
        std::string strBuffer;
        const CFolderRef* pBufferFolder = nullptr;
        vecEnds.reserve(rows.size());
        for (const Row& pRow : rows)
        {
            strArena += SortText(nColumn, *pRow, strBuffer, pBufferFolder);
            vecEnds.push_back(strArena.size());
        }
    }
    std::string strUnused;
    const CFolderRef* pUnused = nullptr;
    std::vector<std::pair<std::string_view, size_t>> vecKeys;
    vecKeys.reserve(rows.size());
    size_t nOffset = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (nColumn == COL_NAME)
        {
            const size_t nLength = rows[i]->m_strName.size() + 1;
            vecKeys.emplace_back(std::string_view(strArena).substr(nOffset, nLength), i);
            nOffset += nLength;
        }
        else if (nColumn == COL_SUBDIR)
        {
            vecKeys.emplace_back(std::string_view(strArena).substr(nOffset, vecEnds[i] - nOffset),
                                 i);
            nOffset = vecEnds[i];
        }
        else
            vecKeys.emplace_back(SortText(nColumn, *rows[i], strUnused, pUnused), i);
    }
    const bool bAscending = state.m_bSortAscending != 0;
    std::sort(vecKeys.begin(), vecKeys.end(),
              [bAscending](const auto& a, const auto& b)
              {
                  const int n = *LogicalCompareLoaded(a.first, b.first);
                  return bAscending ? n < 0 : n > 0;
              });
    std::vector<uint32_t> vecOrder = OrderOf(vecKeys, [](const auto& key) { return key.second; });
    finish(vecOrder);
    return true;
}

// What a number or date column sorts by, the same order CompareAscending gives.
int64_t NumberKey(int nColumn, const CFileItem& item)
{
    switch (nColumn)
    {
    case COL_SIZE: return item.m_nSize;
    case COL_CREATED: return CalendarSeconds(item.m_timeCreated);
    case COL_MODIFIED: return CalendarSeconds(item.m_timeModified);
    case COL_LENGTH: return item.m_nNewNameLength;
    case COL_TAKEN:
        return item.m_bHasTaken && item.m_timeTaken.wYear != 0 ? CalendarSeconds(item.m_timeTaken)
                                                               : 0;
    default: return 0;
    }
}

// Each row's key is made once and the keys are sorted side by side: comparing the rows
// themselves reads two records scattered over the heap, and works out two dates, for
// every comparison. Rows of one key keep their order.
template <typename Row, typename Finish>
void SortByNumber(const CSortState& state, const std::vector<Row>& rows, Finish finish)
{
    std::vector<std::pair<int64_t, size_t>> vecKeys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        vecKeys[i] = {NumberKey(state.m_nSortColumn, *rows[i]), i};
    if (state.m_bSortAscending)
        std::sort(vecKeys.begin(), vecKeys.end());
    else
        std::sort(vecKeys.begin(), vecKeys.end(),
                  [](const auto& a, const auto& b)
                  { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<uint32_t> vecOrder = OrderOf(vecKeys, [](const auto& key) { return key.second; });
    finish(vecOrder);
}

// The rows put in the order of vecOrder (the row index of each place), or that order
// told. The rows are gathered in order into a new list: moving them in place, one cycle
// at a time, waits on memory at every step.
template <typename Row> struct CPermute
{
    std::vector<Row>& m_rows;
    void operator()(std::vector<uint32_t>& vecOrder) const
    {
        std::vector<Row> vecSorted;
        vecSorted.reserve(m_rows.size());
        for (const uint32_t nRow : vecOrder)
            vecSorted.push_back(std::move(m_rows[nRow]));
        std::vector<uint32_t>().swap(vecOrder);
        m_rows.swap(vecSorted);
    }
};

struct COrder
{
    std::vector<int>& m_vecOrder;
    void operator()(const std::vector<uint32_t>& vecOrder) const
    {
        m_vecOrder.assign(vecOrder.begin(), vecOrder.end());
    }
};

// Never seeded, as the program always was: the same run of shuffles every start.
template <typename T> void Shuffle(std::vector<T>& vec)
{
    static std::mutex s_mutex;
    static std::mt19937 s_generator;
    std::lock_guard<std::mutex> lock(s_mutex);
    std::shuffle(vec.begin(), vec.end(), s_generator);
}

// False when the state gives no order (a column out of range).
template <typename Row, typename Finish>
bool SortKeys(const CSortState& state, const std::vector<Row>& rows, Finish finish)
{
    if (state.m_nSortColumn < 0 || state.m_nSortColumn >= COL_COUNT)
        return false;
    const bool bText = state.m_nSortColumn <= COL_TYPE;
    if (bText && state.m_nSortColumn != COL_TYPE && state.m_bLogicalSort &&
        SortLogically(state, rows, finish))
        return true;
    if (bText)
        SortByLoweredText(state, rows, finish);
    else
        SortByNumber(state, rows, finish);
    return true;
}

template <typename Row> void SortRows(const CSortState& state, std::vector<Row>& rows)
{
    if (state.m_bRandomSort)
        Shuffle(rows);
    else
        SortKeys(state, rows, CPermute<Row> {rows});
}
} // namespace

int CompareItems(const CSortState& state, const CFileItem& item1, const CFileItem& item2)
{
    if (state.m_bRandomSort)
        return 0;
    const int n = CompareAscending(state, item1, item2);
    return state.m_bSortAscending ? n : -n;
}

void SortItems(const CSortState& state, std::vector<std::unique_ptr<CFileItem>>& rows)
{
    SortRows(state, rows);
}

void SortItems(const CSortState& state, std::vector<CFileItem*>& rows)
{
    SortRows(state, rows);
}

std::vector<int> SortOrder(const CSortState& state, const std::vector<const CFileItem*>& rows)
{
    std::vector<int> vecOrder;
    if (state.m_bRandomSort || !SortKeys(state, rows, COrder {vecOrder}))
    {
        vecOrder.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            vecOrder[i] = static_cast<int>(i);
        // The same shuffle the rows themselves would get.
        if (state.m_bRandomSort)
            Shuffle(vecOrder);
    }
    return vecOrder;
}
