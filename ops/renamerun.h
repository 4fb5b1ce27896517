#pragma once

#include <string>
#include <utility>
#include <vector>

// One selected row of the file list, as the run needs it. Rows go in in list order.
struct CRenameRow
{
    std::string m_strName;    // current name on disk
    std::string m_strNewName; // name shown in the "New Name" column
    std::string m_strFolder;  // containing folder's path; a trailing "/" is added when missing
    bool m_bFolder = false;
    bool m_bInvalid = false;  // the target's file system cannot hold the new name
    int m_nIndex = 0;         // row index, handed back through IRenameHost::SetItemName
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
};

// Every in-place move of the last run, in the order the moves succeeded.
class CUndoJournal
{
public:
    void Clear() { m_vecEntries.clear(); }
    void Append(std::string strOldPath, std::string strNewPath)
    {
        m_vecEntries.push_back({std::move(strOldPath), std::move(strNewPath)});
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
};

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

    // The warning dialog, given its full message ("You are about to rename N files and/or folders!").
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
                            bool /*bOk*/) {}
};

enum class ERenameEnd
{
    InvalidLocation, // New Location names nothing; nothing touched
    InvalidName,     // a new name holds an invalid character; nothing touched
    Cancelled,       // the warning dialog was cancelled; the previous journal survives
    NothingSelected, // no rows (journal already cleared)
    Completed,       // all jobs done; m_strSummary set
    Aborted,         // a prompt was answered No
};

struct CRenameResult
{
    ERenameEnd m_nEnd = ERenameEnd::NothingSelected;
    int m_nProcessed = 0;
    int m_nSucceeded = 0;
    bool m_bFolderMoved = false;
    bool m_bReversed = false;  // aborted and the reversal was accepted
    std::string m_strSummary;  // the status text of a completed run, e.g. "3 Entries successfully renamed."
};

// The rename run and the undo of the last one. Holds references only: the journal and
// the options belong to whoever owns the window (or the command line).
class CRenameRun
{
public:
    CRenameRun(IRenameHost& host, CUndoJournal& journal, CRenameOptions& options)
        : m_host(host), m_journal(journal), m_options(options) {}

    CRenameResult OnRename(const std::vector<CRenameRow>& vecRows, const std::string& strNewLocation);
    void OnUndoRename();

    // TRUE-means-cancel, as the window's confirmation has always worked.
    bool ConfirmRename(int nCount);

private:
    IRenameHost& m_host;
    CUndoJournal& m_journal;
    CRenameOptions& m_options;
};

// The summary text of a completed run.
std::string FormatRenameSummary(int nProcessed, int nSucceeded);
