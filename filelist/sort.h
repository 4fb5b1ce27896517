#pragma once

#include "filelist/fileitem.h"

#include <memory>
#include <vector>

// Columns of the list, in their order.
enum EListColumn
{
    COL_NAME = 0,
    COL_NEWNAME,
    COL_SUBDIR,
    COL_TYPE,
    COL_SIZE,
    COL_CREATED,
    COL_MODIFIED,
    COL_LENGTH,
    COL_TAKEN,
    COL_COUNT
};

struct CSortState
{
    int m_nSortColumn = -1; // 0..8 once SetSortColumn ran
    bool m_bSortAscending = false;
    bool m_bLogicalSort = false; // number-aware order for the three name columns
    bool m_bRandomSort = false;  // sorts shuffle instead of comparing
};

// Header-click and start-up rule. A column outside 0..8 becomes 0. The first call
// takes the column and bFlag as the direction; a call on the current column
// reverses it; another column starts ascending. Ends the random mode. Returns the
// previous column (-1 on the first call) so the caller can clear its arrow; the
// caller sorts when bFlag is set.
int SetSortColumn(CSortState& state, int nColumn, bool bFlag);

// -1, 0 or 1 by the sort column and direction. 0 in random mode (rows then have no
// order; SortItems shuffles).
int CompareItems(const CSortState& state, const CFileItem& item1, const CFileItem& item2);

// Sorts by the state, or shuffles in random mode (a fixed-seed generator that
// keeps running from one shuffle to the next). Equal rows have no defined order.
void SortItems(const CSortState& state, std::vector<std::unique_ptr<CFileItem>>& rows);
void SortItems(const CSortState& state, std::vector<CFileItem*>& rows);
// The order SortItems gives, without moving the rows: element i is the index in rows of
// the row that goes to place i.
std::vector<int> SortOrder(const CSortState& state, const std::vector<const CFileItem*>& rows);
