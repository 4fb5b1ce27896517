#pragma once

#include "ops/renamerun.h"

#include <chrono>
#include <cstddef>
#include <string>

class CApplyReport;
class CJournalFile;

// Progress on standard error, at most a few times a second.
class CProgress
{
public:
    explicit CProgress(bool bOn) : m_bOn(bOn) {}
    ~CProgress() { Done(); }
    void Show(const char* pszWhat, size_t nDone, size_t nTotal);
    void Done();

private:
    bool m_bOn;
    bool m_bShown = false;
    std::chrono::steady_clock::time_point m_timeLast;
};

// The rename run's host for the command line: no dialogs, no prompts. A failure
// goes to standard error in the prompt's words without its question; the answer is
// fixed by --on-error. Moves are mirrored into the journal file.
class CCliRenameHost : public IRenameHost
{
public:
    CCliRenameHost(bool bAbortOnError, CJournalFile* pJournal, bool bCopy, CProgress& progress,
                   size_t nTotal)
        : m_bAbortOnError(bAbortOnError), m_pJournal(pJournal), m_bCopy(bCopy),
          m_progress(progress), m_nTotal(nTotal)
    {
    }

    CDialogAnswer ShowRenameWarning(const std::string&) override { return {true, false}; }
    CDialogAnswer ShowRenameComplete(const std::string&) override { return {true, false}; }
    bool AskIgnoreError(const std::string& strPrompt) override;
    bool AskReverse(const std::string&) override;
    void ShowExclamation(const std::string& strText) override;
    void SetStatusMessage(const std::string&) override {}
    void SetItemName(int, const std::string&) override {}
    void RefreshFileList() override {}
    int OnBeforeJournalledMove(const CUndoEntry& entry) override;
    size_t OnBeforeJournalledMoves(const std::vector<CUndoEntry>& vecEntries,
                                   int& nRefused) override;
    void OnJournalledMovesDone(const std::vector<CUndoEntry>& vecEntries,
                               const std::vector<int>& vecErrors) override;
    void OnMoveDone(const std::string& strOldPath, const std::string& strNewPath,
                    bool bOk) override;
    void OnUndoStep(const CUndoEntry& entry, int nOutcome) override;

    void OnJobDone(int nIndex, const std::string& strOldPath, const std::string& strNewPath,
                   int nError) override;
    bool WaitForFolder(const std::string& strFolder) override;
    // --no-wait: a folder held by another run ends the run before it changes anything.
    void SetNoWait(bool bNoWait) { m_bNoWait = bNoWait; }

    // Each entry's outcome also goes to report (--json).
    void SetReport(CApplyReport* pReport) { m_pReport = pReport; }
    // Undo mode: progress counts moves back.
    void BeginUndo() { m_bUndoing = true; }
    int Failures() const { return m_nFailures; }

private:
    bool m_bAbortOnError;
    CJournalFile* m_pJournal;
    CApplyReport* m_pReport = nullptr;
    bool m_bCopy;
    CProgress& m_progress;
    size_t m_nTotal;
    size_t m_nDone = 0;
    bool m_bUndoing = false;
    bool m_bNoWait = false;
    int m_nFailures = 0;
    size_t m_nKeptLines = 0; // journal lines at the end whose reversal failed
    std::string m_strJobOld; // the paths of the job done last, which a prompt names
    std::string m_strJobNew;
};

// Strips the prompt's closing question.
std::string PromptWithoutQuestion(const std::string& strPrompt);
