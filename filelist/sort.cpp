#include "filelist/sort.h"

#include "engine/utf8.h"
#include "filelist/logicalloader.h"
#include "sysio/chunks.h"

#include <algorithm>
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

// Merges the sorted ranges between vecBounds into one. less must be a total order (no
// two keys equal): then the result is exactly the order one std::sort gives.
template <typename T, typename Less>
void MergeChunks(std::vector<T>& vecKeys, const std::vector<size_t>& vecBounds, Less less)
{
    const size_t nChunks = vecBounds.size() - 1;
    for (size_t nStep = 1; nStep < nChunks; nStep *= 2)
        for (size_t i = 0; i + nStep < nChunks; i += 2 * nStep)
            std::inplace_merge(vecKeys.begin() + vecBounds[i],
                               vecKeys.begin() + vecBounds[i + nStep],
                               vecKeys.begin() + vecBounds[std::min(i + 2 * nStep, nChunks)], less);
}

// Puts the rows in the order of vecOrder (vecOrder[i] is the row that goes to place i)
// in place, one cycle at a time: a second vector of every row would cost as much as the
// list of rows itself at the peak. vecOrder is consumed.
template <typename Row, typename Key, typename RowOf, typename SetRow>
void PermuteRows(std::vector<Row>& rows, std::vector<Key>& vecOrder, RowOf rowOf, SetRow setRow)
{
    for (size_t nStart = 0; nStart < rows.size(); ++nStart)
    {
        if (rowOf(vecOrder[nStart]) == nStart)
            continue;
        Row held = std::move(rows[nStart]);
        for (size_t j = nStart;;)
        {
            const size_t k = rowOf(vecOrder[j]);
            setRow(vecOrder[j], j); // placed
            if (k == nStart)
            {
                rows[j] = std::move(held);
                break;
            }
            rows[j] = std::move(rows[k]);
            j = k;
        }
    }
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
template <typename Row> void SortByLoweredText(const CSortState& state, std::vector<Row>& rows)
{
    // 16 bytes: with a million rows the keys are part of the peak memory.
    struct CKey
    {
        const char* pText;
        uint32_t nLength;
        uint32_t nRow : 30;
        uint32_t bFile : 1;  // the name column's folders-first key byte
        uint32_t bArena : 1; // pText is still an offset into the chunk's arena
    };
    const int nColumn = state.m_nSortColumn;
    // A large list is cut into chunks whose keys are made and sorted on threads of
    // their own, then merged.
    const size_t nChunks = SortThreads(rows.size());
    std::vector<size_t> vecBounds(nChunks + 1);
    for (size_t i = 0; i <= nChunks; ++i)
        vecBounds[i] = rows.size() * i / nChunks;
    std::vector<std::string> vecArenas(nChunks);
    std::vector<CKey> vecKeys(rows.size());
    auto compare = [](const CKey& a, const CKey& b)
    {
        if (a.bFile != b.bFile)
            return a.bFile ? 1 : -1;
        return std::string_view(a.pText, a.nLength).compare(std::string_view(b.pText, b.nLength));
    };
    // Equal texts keep the rows' order, in both directions: the order is then the
    // same however the keys are split up to be sorted.
    const bool bAscending = state.m_bSortAscending;
    auto less = [&](const CKey& a, const CKey& b)
    {
        const int n = bAscending ? compare(a, b) : compare(b, a);
        return n < 0 || (n == 0 && a.nRow < b.nRow);
    };
    RunChunks(nChunks,
              [&](size_t nChunk)
              {
                  std::string& strArena = vecArenas[nChunk];
                  std::string strBuffer;
                  const CFolderRef* pBufferFolder = nullptr;
                  const size_t nBegin = vecBounds[nChunk];
                  const size_t nEnd = vecBounds[nChunk + 1];
                  // "Sub Dir." is built in a buffer that does not last; the other texts stay
                  // in their rows.
                  const bool bBuilt = nColumn == COL_SUBDIR;
                  size_t nTotal = 0;
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      const std::string_view strText =
                          SortText(nColumn, *rows[i], strBuffer, pBufferFolder);
                      if (bBuilt || !IsLowerAscii(strText))
                          nTotal += strText.size();
                  }
                  strArena.reserve(nTotal + nTotal / 8);
                  pBufferFolder = nullptr;
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      const std::string_view strText =
                          SortText(nColumn, *rows[i], strBuffer, pBufferFolder);
                      CKey& key = vecKeys[i];
                      key.nRow = static_cast<uint32_t>(i);
                      key.bFile = nColumn == COL_NAME && !rows[i]->m_bFolder;
                      if (!bBuilt && IsLowerAscii(strText))
                      {
                          key.pText = strText.data();
                          key.nLength = static_cast<uint32_t>(strText.size());
                          key.bArena = 0;
                          continue;
                      }
                      const size_t nOffset = strArena.size();
                      AppendLowerText(strArena, strText);
                      // The arena may still grow: its offsets become pointers once it is complete.
                      key.pText = reinterpret_cast<const char*>(nOffset);
                      key.nLength = static_cast<uint32_t>(strArena.size() - nOffset);
                      key.bArena = 1;
                  }
                  for (size_t i = nBegin; i < nEnd; ++i)
                      if (vecKeys[i].bArena)
                          vecKeys[i].pText =
                              strArena.data() + reinterpret_cast<size_t>(vecKeys[i].pText);
                  std::sort(vecKeys.begin() + nBegin, vecKeys.begin() + nEnd, less);
              });
    MergeChunks(vecKeys, vecBounds, less);
    vecArenas.clear();
    PermuteRows(
        rows, vecKeys, [](const CKey& key) -> size_t { return key.nRow; },
        [](CKey& key, size_t nRow) { key.nRow = static_cast<uint32_t>(nRow); });
}

// The logical text columns, with each row's key made once: the name column's key
// (folder flag byte plus name) would otherwise be built twice per comparison. False,
// with the rows untouched, when the companion library cannot be loaded.
template <typename Row> bool SortLogically(const CSortState& state, std::vector<Row>& rows)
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
    PermuteRows(
        rows, vecKeys, [](const auto& key) -> size_t { return key.second; },
        [](auto& key, size_t nRow) { key.second = nRow; });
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
template <typename Row> void SortByNumber(const CSortState& state, std::vector<Row>& rows)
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
    PermuteRows(
        rows, vecKeys, [](const auto& key) -> size_t { return key.second; },
        [](auto& key, size_t nRow) { key.second = nRow; });
}

template <typename Row> void SortRows(const CSortState& state, std::vector<Row>& rows)
{
    if (state.m_bRandomSort)
    {
        // Never seeded, as the program always was: the same run of shuffles every start.
        static std::mutex s_mutex;
        static std::mt19937 s_generator;
        std::lock_guard<std::mutex> lock(s_mutex);
        std::shuffle(rows.begin(), rows.end(), s_generator);
        return;
    }
    if (state.m_nSortColumn < 0 || state.m_nSortColumn >= COL_COUNT)
        return;
    const bool bText = state.m_nSortColumn <= COL_TYPE;
    if (bText && state.m_nSortColumn != COL_TYPE && state.m_bLogicalSort &&
        SortLogically(state, rows))
        return;
    if (bText)
    {
        SortByLoweredText(state, rows);
        return;
    }
    SortByNumber(state, rows);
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
