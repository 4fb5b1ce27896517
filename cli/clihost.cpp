/*
 * Answers the rename engine's callbacks without a user: it shows progress and errors on standard
 * error, keeps the journal file in step with the moves, and passes outcomes to the JSON report. A
 * job's paths are stored when it is done, and a failure prompt that follows is worded with them.
 * Once a reversal starts, the callbacks for ordinary moves leave the journal alone, and the undo
 * steps shorten it instead.
 */
#include "cli/clihost.h"

#include "cli/applyreport.h"
#include "cli/output.h"
#include "ops/fsops.h"
#include "ops/journalfile.h"
#include "ops/renamerun.h"

#include <QCoreApplication>

#include <cstdio>

void CProgress::Show(const char* pszWhat, size_t nDone, size_t nTotal)
{
    if (!m_bOn)
        return;
    const auto now = std::chrono::steady_clock::now();
    // The first call is shown at once, and so is the one that reaches the total, so "50/50" is not
    // lost. Others within 100 milliseconds of the last one shown are dropped.
    if (m_bShown && nDone != nTotal && now - m_timeLast < std::chrono::milliseconds(100))
        return;
    m_timeLast = now;
    m_bShown = true;
    if (nTotal)
        std::fprintf(stderr, "\r%s %zu/%zu", pszWhat, nDone, nTotal);
    else
        std::fprintf(stderr, "\r%s %zu", pszWhat, nDone);
    std::fflush(stderr);
}

// Ends the progress line so that the next message starts on a line of its own. Calling it again
// does nothing, and the next Show is displayed without delay.
void CProgress::Done()
{
    if (m_bShown)
        std::fputs("\n", stderr);
    m_bShown = false;
}

std::string PromptWithoutQuestion(const std::string& strPrompt)
{
    const std::string strQuestion = '\n' + IgnoreErrorQuestion();
    // The size is tested first, since the subtraction is unsigned and would wrap for a prompt
    // shorter than the question. A prompt without the question at its end is returned whole.
    if (strPrompt.size() >= strQuestion.size() &&
        strPrompt.compare(strPrompt.size() - strQuestion.size(), strQuestion.size(), strQuestion) ==
            0)
        return strPrompt.substr(0, strPrompt.size() - strQuestion.size());
    return strPrompt;
}

// Expects OnJobDone to have stored the failed job's paths. Counts the failure, which later decides
// the exit status, and returns true to go on or false to abort.
bool CCliRenameHost::AskIgnoreError(const std::string& strPrompt)
{
    m_progress.Done();
    ++m_nFailures;
    std::string strError = PromptWithoutQuestion(strPrompt);
    const std::string strRenamed = ItemNotRenamedText(m_strJobOld);
    // The prompt speaks of renaming. For a copy its opening sentence is exchanged, and the reason
    // behind it stays.
    if (m_bCopy && strError.starts_with(strRenamed))
    {
        // The report is read by scripts, and its texts stay English (see RunApply).
        const QString strCopied =
            m_pReport
                ? QStringLiteral("Item '%1' could not be copied.")
                : QCoreApplication::translate("moxtane-cli", "Item '%1' could not be copied.");
        strError.replace(0, strRenamed.size(), Fill(strCopied, {m_strJobOld}));
    }
    // The report gets the text before the paths are escaped for the terminal.
    if (m_pReport)
        m_pReport->OnFailed(strError);
    // The job's paths are escaped whole, so a newline in a name does not break its line.
    std::string strShown = strError;
    // Paths are looked for with their quotes, so a short name does not match inside another word.
    // The search goes on behind each replacement: a path that needs no escaping is replaced by
    // itself and would otherwise be found again without end. An empty path is skipped, as it would
    // match any empty pair of quotes.
    for (const std::string* pPath : {&m_strJobOld, &m_strJobNew})
    {
        const std::string strQuoted = "'" + *pPath + "'";
        const std::string strSafe = "'" + TerminalSafe(*pPath, false) + "'";
        for (size_t nAt = 0;
             !pPath->empty() && (nAt = strShown.find(strQuoted, nAt)) != std::string::npos;
             nAt += strSafe.size())
            strShown.replace(nAt, strQuoted.size(), strSafe);
    }
    PrintMessage(stderr, strShown);
    return !m_bAbortOnError;
}

// The answer is always yes. From here on the flag keeps moves back from being recorded as new
// moves, and the count starts over.
bool CCliRenameHost::AskReverse(const std::string&)
{
    m_bUndoing = true;
    m_nDone = 0;
    return true;
}

void CCliRenameHost::ShowExclamation(const std::string& strText)
{
    m_progress.Done();
    PrintMessage(stderr, strText);
}

int CCliRenameHost::OnBeforeJournalledMove(const CUndoEntry& entry)
{
    if (!m_pJournal || m_bCopy || m_bUndoing)
        return 0;
    const int nError = m_pJournal->BeforeMove(entry);
    if (nError != 0)
    {
        m_progress.Done();
        PrintMessage(stderr, m_pJournal->LastError());
    }
    return nError;
}

// Returns how many moves of the wave may go ahead, which is all or 0; on refusal nRefused holds
// the error.
size_t CCliRenameHost::OnBeforeJournalledMoves(const std::vector<CUndoEntry>& vecEntries,
                                               int& nRefused)
{
    if (!m_pJournal || m_bCopy || m_bUndoing)
        return vecEntries.size();
    // One write for the wave: all its lines are in the journal, or none is and no move
    // of it happens.
    nRefused = m_pJournal->BeforeMoves(vecEntries);
    if (nRefused == 0)
        return vecEntries.size();
    m_progress.Done();
    PrintMessage(stderr, m_pJournal->LastError());
    return 0;
}

void CCliRenameHost::OnJournalledMovesDone(const std::vector<CUndoEntry>& vecEntries,
                                           const std::vector<int>& vecErrors)
{
    if (m_bUndoing || !m_pJournal || m_bCopy)
        return;
    // Marks are by position in the wave: errors {0, 2, 0} give {false, true, false}, so just the
    // second move's line goes.
    std::vector<bool> vecDrop(vecEntries.size());
    for (size_t i = 0; i < vecErrors.size(); ++i)
        vecDrop[i] = vecErrors[i] != 0;
    m_pJournal->DropLastOf(vecDrop);
}

void CCliRenameHost::OnMoveDone(const std::string&, const std::string&, bool bOk)
{
    if (m_bUndoing)
        return;
    // The failed move's line was the last one written, so cutting the end of the journal removes
    // it.
    if (!bOk && m_pJournal && !m_bCopy)
        m_pJournal->DropLast();
}

void CCliRenameHost::OnJobDone(int nIndex, const std::string& strOldPath,
                               const std::string& strNewPath, int nError)
{
    m_strJobOld = strOldPath;
    m_strJobNew = strNewPath;
    // Per job, not per move: a swap takes three moves for two entries.
    const QString strWhat = m_bCopy ? QCoreApplication::translate("moxtane-cli", "Copied")
                                    : QCoreApplication::translate("moxtane-cli", "Renamed");
    // Failed jobs count as done too, so the progress can reach the total.
    m_progress.Show(strWhat.toUtf8().constData(), ++m_nDone, m_nTotal);
    if (m_pReport)
        m_pReport->OnJob(nIndex, strOldPath, strNewPath, nError == 0);
}

void CCliRenameHost::OnUndoStep(const CUndoEntry& entry, int nOutcome)
{
    const bool bReversed = nOutcome == static_cast<int>(EUndoOutcome::Reversed);
    // Reversing an aborted run walks the journal from its end: the line of each
    // move undone is the last one but those whose reversal failed.
    if (m_pJournal)
    {
        // With lines A, B, C and a failed reversal of C, one line is kept; undoing B then drops
        // the line before it and leaves A and C.
        if (bReversed)
            m_pJournal->DropLast(m_nKeptLines);
        else
            ++m_nKeptLines;
    }
    if (m_pReport)
        m_pReport->OnMovedBack(entry.m_strOldPath, bReversed);
    m_progress.Show(QCoreApplication::translate("moxtane-cli", "Reversed").toUtf8().constData(),
                    ++m_nDone, m_nTotal);
}

// Returns true to wait for the other run and false to give up; either way the reason is printed
// here, so callers need not repeat it.
bool CCliRenameHost::WaitForFolder(const std::string& strFolder)
{
    m_progress.Done();
    if (m_bNoWait)
    {
        PrintMessage(stderr, Fill(QCoreApplication::translate(
                                      "moxtane-cli",
                                      "Another rename is running in %1; nothing was changed."),
                                  {strFolder}));
        return false;
    }
    PrintMessage(stderr, LockWaitMessage(strFolder));
    return true;
}
