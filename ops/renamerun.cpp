#include "ops/renamerun.h"

#include "engine/namerules.h"
#include "engine/utf8.h"
#include "ops/fsops.h"

#include <cstdio>
#include <sys/stat.h>

namespace
{

std::string WithSlash(std::string strPath)
{
    if (!strPath.empty() && strPath.back() != '/')
        strPath += '/';
    return strPath;
}

// The host's wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    explicit CWaitCursor(IRenameHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~CWaitCursor() { m_host.EndWaitCursor(); }

private:
    IRenameHost& m_host;
};

} // namespace

std::string FormatRenameSummary(int nProcessed, int nSucceeded)
{
    char szText[160];
    if (nProcessed == nSucceeded)
        std::snprintf(szText, sizeof szText, "%d Entries successfully renamed.", nSucceeded);
    else
        std::snprintf(szText, sizeof szText,
                      "%d Entries processed, %d entries renamed. %d entries required no changes.",
                      nProcessed, nSucceeded, nProcessed - nSucceeded);
    return szText;
}

bool CRenameRun::ConfirmRename(int nCount)
{
    if (!m_options.m_bWarningMessage)
        return false;
    const CDialogAnswer answer = m_host.ShowRenameWarning(
        "You are about to rename " + std::to_string(nCount) + " files and/or folders!");
    if (!answer.m_bOk)
        return true;
    m_options.m_bWarningMessage = answer.m_bShowAgain;
    return false;
}

CRenameResult CRenameRun::OnRename(const std::vector<CRenameRow>& vecRows,
                                   const std::string& strNewLocation)
{
    CRenameResult result;

    if (!strNewLocation.empty() && !fsops::Exists(strNewLocation)) {
        m_host.ShowExclamation(strNewLocation + " is not a valid Folder - please correct or clear.");
        m_host.SetStatusMessage("New Location is invalid. Please correct or clear.");
        m_host.FocusNewLocation();
        result.m_nEnd = ERenameEnd::InvalidLocation;
        return result;
    }
    m_host.SetStatusMessage("");

    // The message names what the target refuses: a copy goes into the New Location, a
    // rename stays in each row's folder.
    bool bInvalid = false;
    ENameRules rules = ENameRules::Posix;
    for (const CRenameRow& row : vecRows) {
        if (row.m_bInvalid && rules != ENameRules::FatLike) {
            bInvalid = true;
            rules = NameRulesOfFolder(strNewLocation.empty() ? row.m_strFolder : strNewLocation);
        }
    }
    if (bInvalid) {
        m_host.ShowExclamation(InvalidNamesMessage(rules));
        result.m_nEnd = ERenameEnd::InvalidName;
        return result;
    }

    if (ConfirmRename(static_cast<int>(vecRows.size()))) {
        m_host.SetStatusMessage("Rename Operation Cancelled");
        result.m_nEnd = ERenameEnd::Cancelled;
        return result;
    }

    CWaitCursor wait(m_host);
    m_journal.Clear();
    if (vecRows.empty())
        return result;

    m_host.SetStatusMessage("Generating list of files for processing...");
    const std::string strTargetFolder = WithSlash(strNewLocation);
    const bool bCopy = !strTargetFolder.empty();

    std::vector<CRenameJob> vecJobs;
    vecJobs.reserve(vecRows.size());
    for (const CRenameRow& row : vecRows)
        vecJobs.push_back({row.m_nIndex, WithSlash(row.m_strFolder), row.m_strName,
                           row.m_strNewName, row.m_bFolder});

    m_host.SetStatusMessage("Renaming Files and Folders...Please Wait...");

    for (size_t nJob = 0; nJob < vecJobs.size(); ++nJob) {
        const CRenameJob& job = vecJobs[nJob];
        const std::string strOld = job.m_strFolder + job.m_strName;
        const std::string strNew = (bCopy ? strTargetFolder : job.m_strFolder) + job.m_strNewName;

        if (strOld == strNew) {
            ++result.m_nProcessed;
            continue;
        }

        // Overwrite replaces the target in the same step as the move or copy, never by
        // deleting it first: a move that then failed would have lost the target. Never
        // the entry itself: on a file system that folds case otherwise than we do, or under
        // another spelling of the same folder, the "target" would be the source.
        const bool bReplace = !job.m_bFolder && m_options.m_bOverwrite
                              && (bCopy || CompareNoCase(strOld, strNew) != 0)
                              && !fsops::IsSameEntry(strOld, strNew);

        int nError = m_host.OnBeforeMove(strOld, strNew);
        if (nError == 0) {
            nError = bCopy      ? fsops::CopyInto(strOld, strNew, bReplace)
                     : bReplace ? fsops::MoveReplacingFile(strOld, strNew)
                                : fsops::MoveEntry(strOld, strNew);
            m_host.OnMoveDone(strOld, strNew, nError == 0);
        }

        if (nError == 0) {
            ++result.m_nSucceeded;
            ++result.m_nProcessed;
            if (result.m_nProcessed % 10 == 0)
                m_host.SetStatusMessage("Processed " + std::to_string(result.m_nProcessed)
                                        + " files...");
            if (!bCopy) {
                m_journal.Append(strOld, strNew);
                m_host.SetItemName(job.m_nIndex, job.m_strNewName);
            }
            if (job.m_bFolder) {
                result.m_bFolderMoved = true;
                const std::string strOldPrefix = strOld + "/";
                const std::string strNewPrefix = strNew + "/";
                for (size_t nLater = nJob + 1; nLater < vecJobs.size(); ++nLater) {
                    std::string& strFolder = vecJobs[nLater].m_strFolder;
                    if (strFolder.compare(0, strOldPrefix.size(), strOldPrefix) == 0)
                        strFolder.replace(0, strOldPrefix.size(), strNewPrefix);
                }
            }
            continue;
        }

        std::string strPrompt = "Item '" + strOld + "' could not be renamed.";
        if (fsops::IsAlreadyExists(nError))
            strPrompt += "\nTarget item '" + strNew + "' already exists.";
        else
            strPrompt += "\nError Code: " + fsops::FormatSystemError(nError);
        strPrompt += "\nIgnore this error and continue processing?";
        if (m_host.AskIgnoreError(strPrompt))
            continue;

        result.m_nEnd = ERenameEnd::Aborted;
        if (!m_journal.IsEmpty()
            && m_host.AskReverse(
                "Would you like to reverse all the entries which were successfully renamed?")) {
            OnUndoRename();
            result.m_bReversed = true;
        }
        return result;
    }

    result.m_nEnd = ERenameEnd::Completed;
    result.m_strSummary = FormatRenameSummary(result.m_nProcessed, result.m_nSucceeded);
    m_host.SetStatusMessage(result.m_strSummary);
    if (m_options.m_bConfirmationMessage)
        m_options.m_bConfirmationMessage = m_host.ShowRenameComplete(result.m_strSummary).m_bShowAgain;
    if (result.m_bFolderMoved && m_options.m_bRecursive)
        m_host.RefreshFileList();
    return result;
}

void CRenameRun::OnUndoRename()
{
    CWaitCursor wait(m_host);
    const std::vector<CUndoEntry>& vecEntries = m_journal.Entries();
    for (auto it = vecEntries.rbegin(); it != vecEntries.rend(); ++it) {
        if (m_host.OnBeforeMove(it->m_strNewPath, it->m_strOldPath) != 0)
            continue;
        const int nError = fsops::MoveEntry(it->m_strNewPath, it->m_strOldPath);
        m_host.OnMoveDone(it->m_strNewPath, it->m_strOldPath, nError == 0);
    }
    m_journal.Clear();
    m_host.RefreshFileList();
    m_host.SetStatusMessage("Previous changes successfully reversed.");
}
