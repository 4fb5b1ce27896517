#pragma once

#include "ops/renamerun.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// Answers from scripts; records everything it was told.
class CScriptHost : public IRenameHost
{
public:
    CDialogAnswer m_warningAnswer {true, true};
    CDialogAnswer m_completeAnswer {true, true};
    std::deque<bool> m_dqIgnoreAnswers; // Yes when empty would hide faults: empty means No
    bool m_bReverseAnswer = false;
    std::function<void(const std::string&, const std::string&)> m_fnBeforeMove;
    int m_nRefuseMoves = 0; // this many steps are refused before they start

    std::vector<std::string> m_vecWarnings;
    std::vector<std::string> m_vecCompletions;
    std::vector<std::string> m_vecPrompts;
    std::vector<std::string> m_vecReverseQuestions;
    std::vector<std::string> m_vecExclamations;
    std::vector<std::string> m_vecStatus;
    // Keeps the latest name for an index; earlier ones are overwritten.
    std::map<int, std::string> m_mapItemNames;
    std::vector<std::pair<std::string, std::string>> m_vecMoves; // as announced
    std::vector<bool> m_vecMoveResults;
    int m_nRefreshes = 0;
    int m_nFocus = 0;
    // Back at 0 when begin and end calls balance, and negative after an end too many.
    int m_nWaitDepth = 0;
    int m_nWaves = 0; // moves issued together, more than one

    CDialogAnswer ShowRenameWarning(const std::string& strMessage) override
    {
        m_vecWarnings.push_back(strMessage);
        return m_warningAnswer;
    }
    CDialogAnswer ShowRenameComplete(const std::string& strSummary) override
    {
        m_vecCompletions.push_back(strSummary);
        return m_completeAnswer;
    }
    bool AskIgnoreError(const std::string& strPrompt) override
    {
        m_vecPrompts.push_back(strPrompt);
        if (m_dqIgnoreAnswers.empty())
            return false;
        // Answers are used up in order, one for each prompt.
        const bool bYes = m_dqIgnoreAnswers.front();
        m_dqIgnoreAnswers.pop_front();
        return bYes;
    }
    bool AskReverse(const std::string& strQuestion) override
    {
        m_vecReverseQuestions.push_back(strQuestion);
        return m_bReverseAnswer;
    }
    void ShowExclamation(const std::string& strText) override
    {
        m_vecExclamations.push_back(strText);
    }
    void SetStatusMessage(const std::string& strText) override { m_vecStatus.push_back(strText); }
    void SetItemName(int nIndex, const std::string& strName) override
    {
        m_mapItemNames[nIndex] = strName;
    }
    void RefreshFileList() override { ++m_nRefreshes; }
    void FocusNewLocation() override { ++m_nFocus; }
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }
    int OnBeforeMove(const std::string& strOld, const std::string& strNew) override
    {
        // A refused step returns before it is recorded and before the hook runs, so m_vecMoves
        // lists accepted moves. With 2 set here, the first two calls return EIO and the third goes
        // through.
        if (m_nRefuseMoves > 0)
        {
            --m_nRefuseMoves;
            return EIO;
        }
        m_vecMoves.emplace_back(strOld, strNew);
        // The hook runs once the move is recorded but before the caller gets its go-ahead, so a
        // test can change the disk in between.
        if (m_fnBeforeMove)
            m_fnBeforeMove(strOld, strNew);
        return 0;
    }
    size_t OnBeforeJournalledMoves(const std::vector<CUndoEntry>& vecEntries,
                                   int& nRefused) override
    {
        // The comparison adds 1 for two or more entries and 0 for a single one.
        m_nWaves += vecEntries.size() > 1;
        return IRenameHost::OnBeforeJournalledMoves(vecEntries, nRefused);
    }
    // The moves of a wave were announced together: they are the last ones.
    void OnJournalledMovesDone(const std::vector<CUndoEntry>& vecEntries,
                               const std::vector<int>& vecErrors) override
    {
        // Stops here on too few moves, because the unsigned subtraction below would wrap around.
        // With 5 recorded moves and 2 entries, nFirst is 3 and the moves at 3 and 4 are compared.
        ASSERT_GE(m_vecMoves.size(), vecEntries.size());
        const size_t nFirst = m_vecMoves.size() - vecEntries.size();
        for (size_t i = 0; i < vecEntries.size(); ++i)
        {
            EXPECT_EQ(m_vecMoves[nFirst + i].first, vecEntries[i].m_strOldPath);
            EXPECT_EQ(m_vecMoves[nFirst + i].second, vecEntries[i].m_strNewPath);
            // vecErrors needs one value for each entry, in the same order; 0 means success.
            m_vecMoveResults.push_back(vecErrors[i] == 0);
        }
    }
    void OnMoveDone(const std::string& strOld, const std::string& strNew, bool bOk) override
    {
        EXPECT_FALSE(m_vecMoves.empty());
        if (!m_vecMoves.empty())
        {
            EXPECT_EQ(m_vecMoves.back().first, strOld);
            EXPECT_EQ(m_vecMoves.back().second, strNew);
        }
        // Recorded even if the paths did not match, so the results stay complete.
        m_vecMoveResults.push_back(bOk);
    }
    const std::string& LastStatus() const
    {
        // Static because a reference is returned; a local string would be gone by then. The other
        // reference, into m_vecStatus, may become invalid with the next status message.
        static const std::string strNone = "<none>";
        return m_vecStatus.empty() ? strNone : m_vecStatus.back();
    }
};
