#pragma once

#include "engine/renamecriteria.h"
#include "filelist/fileitem.h"
#include "filelist/scan.h"
#include "filelist/sort.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A folder the scan could not open or read.
struct CScanError
{
    std::string m_strPath;
    int m_nErrno = 0;
};

// "Folder '/x/y' could not be read: Permission denied", the same in both front ends.
std::string DescribeScanError(const CScanError& error);

// The scan parameters of the selection panel (11) for strFolder.
ScanParams ScanParamsFor(const CRenameCriteria& criteria, const std::string& strFolder,
                         bool bDisplayIcons, bool bAutoSelect);

// The entries of one listed folder. m_vecRows is the list order; every row is
// selected (the command line has no selection of its own).
struct CListing
{
    std::vector<std::unique_ptr<CFileItem>> m_vecItems;
    std::vector<CFileItem*> m_vecRows;
    std::vector<CScanError> m_vecErrors;
};

// Called after each batch with the number of rows listed so far.
using ListProgress = std::function<void(size_t nRows)>;

// Scans strFolder (absolute, or relative to the working folder) by the criteria's
// selection panel, without a thread, and leaves the rows in the order found.
CListing ListFolder(const CRenameCriteria& criteria, const std::string& strFolder,
                    const ListProgress& progress = {});

// Whether ordering by this state needs the new names first (New Name, Length).
bool SortNeedsPreview(const CSortState& sort);

// Orders the rows as the list shows them. For New Name and Length the window's
// sequence: the rows arrive in name order, the preview fills in the new names, and the
// click on the column sorts by them. The new names stay in the rows.
void SortListing(CListing& listing, const CSortState& sort, const CRenameCriteria& criteria,
                 bool bIgnoreFolderExt);
