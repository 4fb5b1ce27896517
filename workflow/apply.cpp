/*
 * Turns listed rows into the work lists of a rename run or a status pass, and starts the run or
 * the undo. For statuses, MakeStatusWork first copies what is needed out of the rows and the
 * optional preview, and PreviewStatuses then works from that copy alone; the shorter overloads
 * chain the two. RunWouldMoveFile compares entries on disk by identity to tell whether a planned
 * run would disturb a given file.
 */
#include "workflow/apply.h"

#include "sysio/chunks.h"

#include <cstdlib>
#include <sys/stat.h>
#include <utility>

std::vector<CRenameRow> MakeRenameRows(std::span<const CFileItem* const> rows)
{
    std::vector<CRenameRow> vecRows;
    vecRows.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const CFileItem& item = *rows[i];
        vecRows.push_back({item.m_strName, item.m_strNewName, item.FolderPath(),
                           item.m_bFolder != 0, item.m_bInvalid != 0, static_cast<int>(i)});
    }
    return vecRows;
}

CRenameResult ApplyRename(IRenameHost& host, CUndoJournal& journal, CRenameOptions& options,
                          const CRenameCriteria& criteria, std::span<const CFileItem* const> rows)
{
    // Written into the caller's options before the run is built on them, so the caller sees the
    // changed value afterwards.
    options.m_bRecursive = criteria.m_bRecursive != 0;
    CRenameRun run(host, journal, options);
    return run.OnRename(MakeRenameRows(rows), criteria.m_strNewLocation);
}

CUndoResult UndoLastRun(IRenameHost& host, CUndoJournal& journal)
{
    CRenameOptions options; // an undo asks nothing the options answer
    CRenameRun run(host, journal, options);
    return run.OnUndoRename();
}

CStatusWork MakeStatusWork(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                           const CSelectionPreview* pPreview)
{
    CStatusWork work;
    work.m_strNewLocation = criteria.m_strNewLocation;
    work.m_vecJobs.resize(rows.size());
    // Both vectors get their full size before the threads start, so each thread fills only its own
    // slots and nothing reallocates. The flags are bytes because neighbouring elements of a
    // vector<bool> share storage and could not be written from two threads.
    work.m_vecInvalid.resize(rows.size());
    // On a few threads: a list of 100,000 rows is mostly waiting on memory.
    RunRanges(rows.size(), ChunkCount(rows.size(), 4096, 8),
              [&](size_t, size_t nBegin, size_t nEnd)
              {
                  // Rows of one folder tend to follow each other, so its path is built once and
                  // reused until the folder changes. Each range keeps its own copy, so the threads
                  // share none of this.
                  const CFolderRef* pFolder = nullptr;
                  std::string strFolder;
                  for (size_t i = nBegin; i < nEnd; ++i)
                  {
                      const CFileItem& item = *rows[i];
                      if (item.m_pFolder.get() != pFolder)
                      {
                          pFolder = item.m_pFolder.get();
                          strFolder.clear();
                          pFolder->AppendPath(strFolder);
                          // The folder of a job ends in exactly one added slash at most: "/a/b"
                          // becomes "/a/b/", while "/" stays as it is.
                          if (strFolder.empty() || strFolder.back() != '/')
                              strFolder += '/';
                      }
                      // A preview may be shorter than the rows. With 3 rows, 2 names and 1 flag,
                      // row 0 takes both from the preview, row 1 takes the name and counts as
                      // valid, and row 2 falls back to its own name and flag.
                      const bool bPreviewed = pPreview && i < pPreview->m_vecNewNames.size();
                      CRenameJob& job = work.m_vecJobs[i];
                      job.m_nIndex = static_cast<int>(i);
                      job.m_strFolder = strFolder;
                      job.m_strName = item.m_strName;
                      job.m_strNewName =
                          bPreviewed ? pPreview->m_vecNewNames[i] : item.m_strNewName;
                      job.m_bFolder = item.m_bFolder != 0;
                      work.m_vecInvalid[i] = bPreviewed ? i < pPreview->m_vecInvalid.size() &&
                                                              pPreview->m_vecInvalid[i] != 0
                                                        : item.m_bInvalid != 0;
                  }
              });
    return work;
}

std::vector<ETargetStatus> PreviewStatuses(const CStatusWork& work, CFolderListings* pListings)
{
    return ComputeTargetStatuses(work.m_vecJobs, work.m_vecInvalid, work.m_strNewLocation,
                                 fsops::IsCaseFolding, pListings);
}

std::vector<ETargetStatus> PreviewStatuses(const CRenameCriteria& criteria,
                                           std::span<const CFileItem* const> rows)
{
    return PreviewStatuses(MakeStatusWork(criteria, rows));
}

std::vector<ETargetStatus> PreviewStatuses(const CRenameCriteria& criteria,
                                           std::span<const CFileItem* const> rows,
                                           const CSelectionPreview& preview,
                                           CFolderListings* pListings)
{
    return PreviewStatuses(MakeStatusWork(criteria, rows, &preview), pListings);
}

namespace
{

// Device and inode are compared together because inode numbers repeat from one file system to
// another.
struct CEntryId
{
    dev_t nDevice = 0;
    ino_t nInode = 0;
    bool operator==(const CEntryId&) const = default;
};

// Follows a symbolic link at the end of the path only when bFollow is set. On failure id keeps its
// old value, so use it only after true.
bool GetEntryId(const std::string& strPath, CEntryId& id, bool bFollow)
{
    struct stat info
    {
    };
    if ((bFollow ? stat(strPath.c_str(), &info) : lstat(strPath.c_str(), &info)) != 0)
        return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

} // namespace

bool RunWouldMoveFile(const std::string& strPath, std::span<const CFileItem* const> rows)
{
    const size_t nSlash = strPath.rfind('/');
    const std::string strBase = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    // Only the parent is resolved, so the file itself need not exist. The slash is kept in the
    // cut, which makes the parent of "/x" come out as "/" and not as an empty path. The temporary
    // string lives until realpath returns, and the buffer realpath allocates is released with
    // free.
    char* pszParent = realpath(
        nSlash == std::string::npos ? "." : strPath.substr(0, nSlash + 1).c_str(), nullptr);
    if (!pszParent)
        return false;
    const std::string strParent = pszParent;
    std::free(pszParent);
    CEntryId parentId;
    if (!GetEntryId(strParent, parentId, true))
        return false;

    std::vector<std::pair<std::string, CEntryId>> vecHolders; // the file and its folders
    CEntryId id;
    if (GetEntryId(strPath, id, true))
        vecHolders.emplace_back(strBase, id);
    // Climbs from the parent towards the root, which is left out as it has no name: "/a/b" yields
    // "b" with the identity of "/a/b", then "a" with that of "/a".
    for (size_t nEnd = strParent.size(); nEnd > 1; nEnd = strParent.rfind('/', nEnd - 1))
    {
        const size_t nStart = strParent.rfind('/', nEnd - 1);
        if (GetEntryId(strParent.substr(0, nEnd), id, true))
            vecHolders.emplace_back(strParent.substr(nStart + 1, nEnd - nStart - 1), id);
    }

    for (const CFileItem* pItem : rows)
    {
        if (pItem->m_strNewName == pItem->m_strName)
            continue;
        // The name is compared first because it is cheap; the disk is read only on a match. A row
        // that is a link is looked at as the link itself, since renaming a link does not move the
        // folder it points to.
        for (const auto& [strName, holderId] : vecHolders)
            if (pItem->m_strName == strName && GetEntryId(pItem->ItemPath(), id, false) &&
                id == holderId)
                return true;
        // The folder is compared by identity rather than by text, so another spelling of the same
        // folder, for instance through a link, still matches.
        if (pItem->m_strNewName == strBase && GetEntryId(pItem->FolderPath(), id, true) &&
            id == parentId)
            return true;
    }
    return false;
}
