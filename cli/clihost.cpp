#include "cli/clihost.h"

#include "cli/applyreport.h"
#include "cli/journal.h"
#include "ops/fsops.h"

#include <cstdio>

void CProgress::Show(const char* pszWhat, size_t nDone, size_t nTotal)
{
    if (!m_bOn)
        return;
    const auto now = std::chrono::steady_clock::now();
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

void CProgress::Done()
{
    if (m_bShown)
        std::fputs("\n", stderr);
    m_bShown = false;
}

std::string PromptWithoutQuestion(const std::string& strPrompt)
{
    static const std::string strQuestion = "\nIgnore this error and continue processing?";
    if (strPrompt.size() >= strQuestion.size() &&
        strPrompt.compare(strPrompt.size() - strQuestion.size(), strQuestion.size(), strQuestion) == 0)
        return strPrompt.substr(0, strPrompt.size() - strQuestion.size());
    return strPrompt;
}

bool CCliRenameHost::AskIgnoreError(const std::string& strPrompt)
{
    m_progress.Done();
    ++m_nFailures;
    const std::string strError = PromptWithoutQuestion(strPrompt);
    if (m_pReport)
        m_pReport->OnFailed(strError);
    std::fprintf(stderr, "%s\n", strError.c_str());
    return !m_bAbortOnError;
}

bool CCliRenameHost::AskReverse(const std::string&)
{
    m_bUndoing = true;
    m_nDone = 0;
    return true;
}

void CCliRenameHost::ShowExclamation(const std::string& strText)
{
    m_progress.Done();
    std::fprintf(stderr, "%s\n", strText.c_str());
}

int CCliRenameHost::OnBeforeMove(const std::string& strOldPath, const std::string& strNewPath)
{
    if (m_bUndoing)
    {
        m_bSkipThis = !fsops::Exists(strOldPath);
        return 0;
    }
    if (m_pReport)
        m_pReport->OnAttempt(strOldPath, strNewPath);
    if (m_pJournal && !m_bCopy)
        return m_pJournal->BeforeMove(strOldPath, strNewPath);
    return 0;
}

void CCliRenameHost::OnMoveDone(const std::string& strOldPath, const std::string& strNewPath, bool bOk)
{
    if (m_bUndoing)
    {
        // Reversing an aborted run walks the journal from its end: the line of each
        // move undone is the last one but those whose reversal failed.
        if (m_pJournal)
        {
            if (bOk)
                m_pJournal->DropLast(m_nKeptLines);
            else
                ++m_nKeptLines;
        }
        if (m_pReport && !m_bSkipThis)
            m_pReport->OnMovedBack(strNewPath, bOk);
        if (!bOk && !m_bSkipThis)
        {
            ++m_nFailures;
            m_progress.Done();
            std::fprintf(stderr, "Item '%s' could not be moved back to '%s'.\n", strOldPath.c_str(),
                         strNewPath.c_str());
        }
        m_progress.Show("Reversed", ++m_nDone, m_nTotal);
        return;
    }
    if (bOk && m_pReport)
        m_pReport->OnDone();
    if (!bOk && m_pJournal && !m_bCopy)
        m_pJournal->DropLast();
    m_progress.Show(m_bCopy ? "Copied" : "Renamed", ++m_nDone, m_nTotal);
}
