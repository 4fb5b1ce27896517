#include "workflow/listing.h"

#include "engine/usertext.h"
#include "filelist/preview.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::string DescribeScanError(const CScanError& error)
{
    return FillText(UserText("DescribeScanError", "Folder '%1' could not be read: %2"),
                    {error.m_strPath, std::strerror(error.m_nErrno)});
}

namespace
{

std::string AbsoluteFolder(const std::string& strFolder)
{
    if (strFolder.empty())
        return strFolder; // no folder chosen is not the working folder
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(strFolder, error);
    if (error)
        return strFolder;
    std::string strPath = path.lexically_normal().string();
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    return strPath;
}

class CListingSink : public IScanSink
{
public:
    CListingSink(CListing& listing, const ListProgress& progress)
        : m_listing(listing), m_progress(progress)
    {
    }
    void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) override
    {
        for (auto& pItem : rows)
        {
            m_listing.m_vecRows.push_back(pItem.get());
            m_listing.m_vecItems.push_back(std::move(pItem));
        }
        if (m_progress)
            m_progress(m_listing.m_vecRows.size());
    }
    void OnScanError(const std::string& strPath, int nErrno) override
    {
        m_listing.m_vecErrors.push_back({strPath, nErrno});
    }

private:
    CListing& m_listing;
    const ListProgress& m_progress;
};

} // namespace

ScanParams ScanParamsFor(const CRenameCriteria& criteria, const std::string& strFolder,
                         bool bDisplayIcons, bool bAutoSelect)
{
    return MakeScanParams(AbsoluteFolder(strFolder), criteria.m_strFilter, criteria.m_bFiles != 0,
                          criteria.m_bFolders != 0, criteria.m_bRecursive != 0,
                          criteria.m_bHidden != 0, criteria.m_strMinLength, bDisplayIcons,
                          bAutoSelect);
}

CListing ListFolder(const CRenameCriteria& criteria, const std::string& strFolder,
                    const ListProgress& progress)
{
    CListing listing;
    CListingSink sink(listing, progress);
    RunScan(ScanParamsFor(criteria, strFolder, false, true), sink);
#if defined(__GLIBC__)
    // The scan's scratch (names read ahead, batches handed over) is freed by now but
    // still held by the allocator, under the sort's keys that come next.
    malloc_trim(0);
#endif
    return listing;
}

bool SortNeedsPreview(const CSortState& sort)
{
    return sort.m_nSortColumn == COL_NEWNAME || sort.m_nSortColumn == COL_LENGTH;
}

namespace
{
// While the rows are still in their owners' order, the owners' list is sorted and the
// second list of the same rows dropped meanwhile: with a million rows that list is 8 MB
// of the peak, next to the sort's keys.
void SortRows(CListing& listing, const CSortState& sort)
{
    std::vector<CFileItem*>& vecRows = listing.m_vecRows;
    std::vector<std::unique_ptr<CFileItem>>& vecItems = listing.m_vecItems;
    const bool bOwnersOrder =
        vecRows.size() == vecItems.size() &&
        std::equal(vecRows.begin(), vecRows.end(), vecItems.begin(),
                   [](const CFileItem* pRow, const std::unique_ptr<CFileItem>& pItem)
                   { return pRow == pItem.get(); });
    if (!bOwnersOrder)
    {
        SortItems(sort, vecRows);
        return;
    }
    std::vector<CFileItem*>().swap(vecRows);
    SortItems(sort, vecItems);
    vecRows.reserve(vecItems.size());
    for (const std::unique_ptr<CFileItem>& pItem : vecItems)
        vecRows.push_back(pItem.get());
}
} // namespace

void SortListing(CListing& listing, const CSortState& sort, const CRenameCriteria& criteria,
                 bool bIgnoreFolderExt)
{
    if (SortNeedsPreview(sort))
    {
        CSortState byName = sort;
        byName.m_nSortColumn = COL_NAME;
        byName.m_bSortAscending = true;
        SortRows(listing, byName);
        ComputePreview(criteria, bIgnoreFolderExt, listing.m_vecRows);
    }
    SortRows(listing, sort);
}
