#pragma once

#include "engine/renamecriteria.h"
#include "filelist/fileitem.h"
#include "filelist/preview.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The new names of the selected rows, passed in list order: name k is row k's.
struct CSelectionPreview
{
    std::vector<std::string> m_vecNewNames;
    std::vector<unsigned char> m_vecInvalid; // 1 where name k is invalid (StoreNewName's flag)
    bool m_bPatternInvalid = false;
    std::string m_strPatternError; // the library's reason, when m_bPatternInvalid
    int m_nPatternErrorOffset = 0;
    size_t m_nInvalidNames = 0;
    size_t m_nMatchLimitNames = 0; // names the pattern gave up on (MatchLimitMessage)
    // With tag tokens on: per row, the tags it lacks ("Album, Disc"), else empty.
    std::vector<std::string> m_vecMissingTags;
};

// Names the rows on up to nThreads threads, each a contiguous range numbered from
// its place in the selection, so the result is the one a single walk gives; clock is
// called from those threads. The rows are only read: the caller stores the names (the list model in
// one bulk update).
// With the criteria's tag tokens on, tags gives each row's values.
CSelectionPreview PreviewSelection(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                                   std::span<const CFileItem* const> rows, unsigned nThreads = 1,
                                   const PreviewClock& clock = SystemClockNow,
                                   const RowTagLookup& tags = {});

// Empty when the criteria's pattern is empty or compiles; else the library's reason,
// "Regular expression is invalid at offset 1: missing )".
std::string DescribePatternError(const CRenameCriteria& criteria);

// The same, stored into the rows themselves (StoreNewName): the command line's form.
CPreviewResult PreviewRows(const CRenameCriteria& criteria, bool bIgnoreFolderExt,
                           std::span<CFileItem* const> rows, const RowTagLookup& tags = {});
