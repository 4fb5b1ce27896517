#pragma once

#include "engine/renamecriteria.h"
#include "filelist/fileitem.h"
#include "ops/renamerun.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// What is wrong with one line of edited names, worst first.
enum class ENameMark : unsigned char
{
    None,
    Invalid,   // the target folder's file system cannot hold it
    Duplicate, // another line gives it too
    Exists,    // an entry outside the run holds it
};

struct CNameMarks
{
    std::vector<ENameMark> m_vecMarks; // one per name
    size_t m_nMarked = 0;
};

// Marks names[k] as row k's new name, for every k both hold; names past the rows (or
// rows past the names) are left unmarked, the count tells of them. pListings keeps the
// folder reads for the next call.
CNameMarks MarkEditedNames(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                           std::span<const std::string> names,
                           CFolderListings* pListings = nullptr);
