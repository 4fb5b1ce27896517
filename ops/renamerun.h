#pragma once

#include "ops/folderlock.h"
#include "ops/fsops.h"
#include "ops/nameset.h"
#include "ops/renameplan.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One selected row of the file list, as the run needs it. Rows go in in list order.
struct CRenameRow
{
    std::string m_strName;    // current name on disk
    std::string m_strNewName; // name shown in the "New Name" column
    std::string m_strFolder;  // containing folder's path; a trailing "/" is added when missing
    bool m_bFolder = false;
    bool m_bInvalid = false; // the target's file system cannot hold the new name
    int m_nIndex = 0;        // row index, handed back through IRenameHost::SetItemName
};

struct CRenameJob
{
    int m_nIndex = 0;
    std::string m_strFolder; // always ends in "/"
    std::string m_strName;
    std::string m_strNewName;
    bool m_bFolder = false;
};

struct CUndoEntry
{
    std::string m_strOldPath;
    std::string m_strNewPath;
    fsops::CEntryIdentity m_identity; // the moved entry; unknown for a journal of old
};

// Every real in-place move of the last run, in the order the moves succeeded: both
// halves of a move through a temporary name are there, so the reverse order is exact.
class CUndoJournal
{
public:
    void Clear() { m_vecEntries.clear(); }
    void Append(std::string strOldPath, std::string strNewPath, fsops::CEntryIdentity identity = {})
    {
        m_vecEntries.push_back({std::move(strOldPath), std::move(strNewPath), identity});
    }
    bool IsEmpty() const { return m_vecEntries.empty(); }
    size_t Size() const { return m_vecEntries.size(); }
    const std::vector<CUndoEntry>& Entries() const { return m_vecEntries; }

private:
    std::vector<CUndoEntry> m_vecEntries;
};

// The options the run reads. The run writes m_bWarningMessage and m_bConfirmationMessage
// back when the dialogs' show-again boxes switch them off.
struct CRenameOptions
{
    bool m_bOverwrite = false;
    bool m_bWarningMessage = true;
    bool m_bConfirmationMessage = true;
    bool m_bRecursive = false; // the Recursive box's check state
    // How many independent moves a run keeps in flight at once: 0 lets each folder's file
    // system decide (kMovesInFlight on a network or FUSE file system, one on a local
    // disk, where the moves of a folder wait for each other in the kernel anyway).
    int m_nMovesInFlight = 0;
};

inline constexpr int kMovesInFlight = 16;
inline constexpr int kMaxMovesInFlight = 64;

struct CDialogAnswer
{
    bool m_bOk = false;       // the dialog ended with OK
    bool m_bShowAgain = true; // the show-again box; stays true unless unticked and OK pressed
};

// Whoever drives a run: the main window, or the command line with scripted answers.
// All calls are made on the caller's thread, synchronously.
class IRenameHost
{
public:
    virtual ~IRenameHost() = default;

    // The warning dialog, given its full message ("You are about to rename N files and/or
    // folders!").
    virtual CDialogAnswer ShowRenameWarning(const std::string& strMessage) = 0;
    // The completion dialog, given the summary. Its m_bOk is not looked at.
    virtual CDialogAnswer ShowRenameComplete(const std::string& strSummary) = 0;
    // Yes/No with an exclamation icon: a failed move or copy. true means Yes (skip and go on).
    virtual bool AskIgnoreError(const std::string& strPrompt) = 0;
    // Yes/No without icon, after an abort. true means Yes (reverse).
    virtual bool AskReverse(const std::string& strQuestion) = 0;
    // Message box with an exclamation icon and an OK button.
    virtual void ShowExclamation(const std::string& strText) = 0;
    // Status bar pane 2.
    virtual void SetStatusMessage(const std::string& strText) = 0;
    // Store strName as row nIndex's current name (column 0).
    virtual void SetItemName(int nIndex, const std::string& strName) = 0;
    // Rescan the folder selected in the tree.
    virtual void RefreshFileList() = 0;

    virtual void FocusNewLocation() {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Around every move or copy of a run, and every move back of an undo (source, target).
    // A non-zero errno value from OnBeforeMove refuses the step (a record of it could not
    // be kept): the step then fails with that error, and OnMoveDone is not called for it.
    virtual int OnBeforeMove(const std::string& /*strOldPath*/, const std::string& /*strNewPath*/)
    {
        return 0;
    }
    virtual void OnMoveDone(const std::string& /*strOldPath*/, const std::string& /*strNewPath*/,
                            bool /*bOk*/)
    {
    }
    // In place of OnBeforeMove for a move of the run that goes into the undo journal.
    virtual int OnBeforeJournalledMove(const CUndoEntry& entry)
    {
        return OnBeforeMove(entry.m_strOldPath, entry.m_strNewPath);
    }
    // In place of OnBeforeJournalledMove for moves issued together, before any of them:
    // how many of vecEntries, from the first, may happen (the others are not tried); when
    // fewer than all, nRefused is the errno value that refuses the first of the rest.
    virtual size_t OnBeforeJournalledMoves(const std::vector<CUndoEntry>& vecEntries, int& nRefused)
    {
        for (size_t i = 0; i < vecEntries.size(); ++i)
            if ((nRefused = OnBeforeJournalledMove(vecEntries[i])) != 0)
                return i;
        return vecEntries.size();
    }
    // Once all the moves of OnBeforeJournalledMoves are over, with each one's errno value
    // (0: done), in the same order.
    virtual void OnJournalledMovesDone(const std::vector<CUndoEntry>& vecEntries,
                                       const std::vector<int>& vecErrors)
    {
        for (size_t i = 0; i < vecEntries.size(); ++i)
            OnMoveDone(vecEntries[i].m_strOldPath, vecEntries[i].m_strNewPath, vecErrors[i] == 0);
    }
    // Once per job that needed a file operation, when it is over (nError 0: done),
    // before the prompt of a failure. nIndex is the row's; the paths are the job's own
    // (a folder moved earlier in the run shows in them).
    virtual void OnJobDone(int /*nIndex*/, const std::string& /*strOldPath*/,
                           const std::string& /*strNewPath*/, int /*nError*/)
    {
    }
    // After each journal entry an undo dealt with, last first (nOutcome: EUndoOutcome).
    virtual void OnUndoStep(const CUndoEntry& /*entry*/, int /*nOutcome*/) {}
    // Another run holds strFolder, one this run or undo changes: true waits until it is
    // over, false gives up with nothing changed.
    virtual bool WaitForFolder(const std::string& strFolder)
    {
        SetStatusMessage(LockWaitMessage(strFolder));
        return true;
    }
};

enum class EUndoOutcome
{
    Reversed,      // moved back now, or found moved back already
    SourceMissing, // nothing is at the new path any more
    NotTheEntry,   // something else holds the new path now
    Failed,        // the move back failed (m_nError)
    RolledBack,    // its cycle could not be completed, so it was left where the run put it
};

struct CUndoFailure
{
    CUndoEntry m_entry;
    EUndoOutcome m_nOutcome = EUndoOutcome::Failed;
    int m_nError = 0;
    std::string Reason() const;
};

// What an undo did.
struct CUndoResult
{
    int m_nTotal = 0;
    int m_nReversed = 0;
    int m_nSkipped = 0;                      // SourceMissing or NotTheEntry
    int m_nFailed = 0;                       // Failed or RolledBack
    std::vector<CUndoFailure> m_vecFailures; // skipped and failed, in the order met
    // Where the entries of cycles left as they stood are (RolledBack), last first.
    std::vector<std::string> m_vecStood;
    bool m_bBusy = false; // another run held a folder and the host gave up waiting: nothing moved
    bool IsComplete() const { return m_nReversed == m_nTotal; }
    // "Previous changes successfully reversed.", or how many could not be moved back and
    // (with bFirstFailure; not where every failure is shown already) the first of them.
    std::string Message(bool bFirstFailure = true) const;
};

// Moves every entry back, last first. An entry moves back only when its new path still
// holds the entry that was moved (edited or not); one already back at its old path counts
// as reversed. A cycle of the run (the moves from one to a temporary name to the move
// from it) is reversed whole or not at all: when one of its moves back fails, the others
// go forward again and the cycle's entries are RolledBack.
// fnAfter (may be empty) hears of each entry as it is dealt with. bLock: the folders of
// the entries are locked first (CFolderLocks) unless the caller holds them already.
CUndoResult ReverseMoves(IRenameHost* pHost, const std::vector<CUndoEntry>& vecEntries,
                         const std::function<void(size_t nEntry, EUndoOutcome)>& fnAfter,
                         bool bLock = true);

enum class ERenameEnd
{
    InvalidLocation, // New Location names nothing; nothing touched
    InvalidName,     // a new name holds an invalid character; nothing touched
    Conflict,        // two or more jobs have one target; nothing touched, journal kept
    Cancelled,       // the warning dialog was cancelled; the previous journal survives
    NothingSelected, // no rows (journal already cleared)
    Completed,       // all jobs done; m_strSummary set
    Aborted,         // a prompt was answered No
    Busy, // another run held a folder and the host gave up waiting, or moved entries of this
          // run while it waited; nothing touched
};

struct CRenameResult
{
    ERenameEnd m_nEnd = ERenameEnd::NothingSelected;
    int m_nProcessed = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0; // failed jobs, skipped or the one that aborted
    bool m_bFolderMoved = false;
    bool m_bReversed = false; // aborted and the reversal was accepted
    CUndoResult m_reversal;   // what the reversal did
    std::string
        m_strSummary; // the status text of a completed run, e.g. "3 Entries successfully renamed."
};

// The rename run and the undo of the last one. Holds references only: the journal and
// the options belong to whoever owns the window (or the command line).
class CRenameRun
{
public:
    CRenameRun(IRenameHost& host, CUndoJournal& journal, CRenameOptions& options)
        : m_host(host), m_journal(journal), m_options(options)
    {
    }

    CRenameResult OnRename(const std::vector<CRenameRow>& vecRows,
                           const std::string& strNewLocation);
    CUndoResult OnUndoRename();

    // Asked once per folder whether it compares names without regard to case; the file
    // system's answer unless a test says otherwise.
    void SetCaseFolding(CaseFoldingFn fn) { m_isCaseFolding = std::move(fn); }

    // TRUE-means-cancel, as the window's confirmation has always worked.
    bool ConfirmRename(int nCount);

private:
    CUndoResult Undo(bool bLock);
    // The summary, the completion message, and a new listing after a folder moved.
    void Completed(CRenameResult& result);
    // Offers to reverse what the stopped run did.
    void Aborted(CRenameResult& result);

    IRenameHost& m_host;
    CUndoJournal& m_journal;
    CRenameOptions& m_options;
    CaseFoldingFn m_isCaseFolding = fsops::IsCaseFolding;
};

// The summary text of a completed run; " N failed." is added when any job failed.
// bCopied: the entries were copied into a New Location (the command line says so).
std::string FormatRenameSummary(int nProcessed, int nSucceeded, int nFailed = 0,
                                bool bCopied = false);

// The first line and the last of the prompt AskIgnoreError gets, for a host that shows
// the failure without the question.
std::string ItemNotRenamedText(const std::string& strOld);
std::string IgnoreErrorQuestion();

// strPath with a "/" at its end (an empty path stays empty).
std::string FolderWithSlash(std::string strPath);

// The work list of the rows: the folders end in "/".
std::vector<CRenameJob> MakeRenameJobs(const std::vector<CRenameRow>& vecRows);

// The names of the folders many targets go to, kept from one status pass to the next
// (the window's preview asks on every keystroke). A folder is read again when its
// identity or times differ from those of the read, or when it changed less than a
// second before that read, within the clock's granularity.
class CFolderListings
{
public:
    CFolderListings();
    ~CFolderListings();
    CFolderListings(const CFolderListings&) = delete;
    CFolderListings& operator=(const CFolderListings&) = delete;

    // strFolder's names (folded when bFolding), or nullptr when it cannot be read.
    const CNameSet* Names(const std::string& strFolder, bool bFolding);
    // Ends a status pass: folders no pass asked for in a while are forgotten.
    void EndPass();
    size_t FolderCount() const;

private:
    static constexpr size_t kKeptPasses = 16;
    struct CListing;
    std::unordered_map<std::string, std::unique_ptr<CListing>> m_mapListings;
    size_t m_nPass = 0;
};

// What each row will come to if run now (ETargetStatus), in row order. Looks at disk
// for targets that exist; pListings, when given, keeps its folder reads for the next call.
std::vector<ETargetStatus>
ComputeTargetStatuses(const std::vector<CRenameRow>& vecRows, const std::string& strNewLocation,
                      const CaseFoldingFn& isCaseFolding = fsops::IsCaseFolding,
                      CFolderListings* pListings = nullptr);
// The same for a work list made already (MakeRenameJobs), vecInvalid[i] nonzero where
// row i's name is invalid.
std::vector<ETargetStatus> ComputeTargetStatuses(const std::vector<CRenameJob>& vecJobs,
                                                 const std::vector<unsigned char>& vecInvalid,
                                                 const std::string& strNewLocation,
                                                 const CaseFoldingFn& isCaseFolding,
                                                 CFolderListings* pListings);
