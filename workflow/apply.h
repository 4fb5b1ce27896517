#pragma once

#include "engine/renamecriteria.h"
#include "filelist/fileitem.h"
#include "ops/renamerun.h"
#include "workflow/preview.h"

#include <span>
#include <string>
#include <vector>

// The run's work list: the selected rows in list order, row k handed back to the host
// (SetItemName) as index k.
std::vector<CRenameRow> MakeRenameRows(std::span<const CFileItem* const> rows);

// Renames the rows in place, or copies them into the criteria's New Location, through
// host. options.m_bRecursive follows the criteria's Recursive box; the rest of the
// options and the undo journal are the caller's and outlive the run.
CRenameResult ApplyRename(IRenameHost& host, CUndoJournal& journal, CRenameOptions& options,
                          const CRenameCriteria& criteria, std::span<const CFileItem* const> rows);

// Moves the last run's entries back through host, last first, then empties the journal
// and lists the folder again. The result counts what went back and names what could not.
CUndoResult UndoLastRun(IRenameHost& host, CUndoJournal& journal);

// A status pass's work list, made from the rows now so that it can be worked out later
// on another thread: name k of pPreview, when given, and its invalid flag, else row k's own.
struct CStatusWork
{
    std::vector<CRenameJob> m_vecJobs;
    std::vector<unsigned char> m_vecInvalid;
    std::string m_strNewLocation;
};
CStatusWork MakeStatusWork(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                           const CSelectionPreview* pPreview = nullptr);
// Its statuses; pListings keeps the folder reads for the next call.
std::vector<ETargetStatus> PreviewStatuses(const CStatusWork& work,
                                           CFolderListings* pListings = nullptr);

// What each row will come to if applied now (same, new, invalid, conflict, exists),
// in row order: the command line's preview status, and the window's row colour and tooltip.
std::vector<ETargetStatus> PreviewStatuses(const CRenameCriteria& criteria,
                                           std::span<const CFileItem* const> rows);
// The same for new names not stored in the rows yet: PreviewSelection's, name k row k's,
// with its invalid flags. pListings keeps the folder reads for the next call.
std::vector<ETargetStatus> PreviewStatuses(const CRenameCriteria& criteria,
                                           std::span<const CFileItem* const> rows,
                                           const CSelectionPreview& preview,
                                           CFolderListings* pListings = nullptr);

// Whether renaming the rows in place would move the file strPath, a folder holding
// it, or put an entry at its path. A journal must stay where it was named, or no
// record of the run would be left to undo from. Only rows named like the file or
// one of its folders are looked at on disk.
bool RunWouldMoveFile(const std::string& strPath, std::span<const CFileItem* const> rows);
