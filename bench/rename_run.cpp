// Renames every entry of one folder in place to "x_" plus its number (1, 2, ...) in name
// order, through the rename run and BuildNewName as the window would; timed by rename_bench.
//
//   rename_run FOLDER
#include "engine/buildnewname.h"
#include "engine/numbering.h"
#include "engine/renamecriteria.h"
#include "ops/renamerun.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

namespace
{

// No dialogs; a failure aborts, so a run that does not rename everything shows.
class CQuietHost : public IRenameHost
{
public:
    // Answers at once, so a timed run does not wait for somebody to press a button.
    CDialogAnswer ShowRenameWarning(const std::string&) override { return {true, true}; }
    CDialogAnswer ShowRenameComplete(const std::string&) override { return {true, true}; }
    bool AskIgnoreError(const std::string& strPrompt) override
    {
        std::fprintf(stderr, "%s\n", strPrompt.c_str());
        return false;
    }
    bool AskReverse(const std::string&) override { return false; }
    void ShowExclamation(const std::string& strText) override
    {
        std::fprintf(stderr, "%s\n", strText.c_str());
    }
    // There is no window to update, so the progress calls do nothing and add next to nothing to
    // the time.
    void SetStatusMessage(const std::string&) override {}
    void SetItemName(int, const std::string&) override {}
    void RefreshFileList() override {}
};

} // namespace

// Collects the names, prepares a row for each and only then starts the run. The exit status is 0
// when every row was renamed, 1 after a failure and 2 for a wrong call.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: rename_run FOLDER\n");
        return 2;
    }
    const std::string strFolder = argv[1];
    std::vector<std::string> vecNames;
    DIR* pDir = ::opendir(strFolder.c_str());
    if (!pDir)
    {
        std::perror(argv[1]);
        return 1;
    }
    // The listing is read to its end and closed before the first rename, because readdir may or
    // may not return entries that are renamed while it runs.
    while (const dirent* pEntry = ::readdir(pDir))
    {
        const std::string strName = pEntry->d_name;
        if (strName != "." && strName != "..")
            vecNames.push_back(strName);
    }
    ::closedir(pDir);
    // readdir gives no fixed order. This one compares bytes, so "a10" comes before "a2" and gets
    // the lower number.
    std::sort(vecNames.begin(), vecNames.end());

    CRenameCriteria criteria;
    criteria.m_nNameMode = 1; // Remove
    criteria.m_strPrefix = "x_";
    criteria.m_nNumMode = 2; // Suffix
    const int nBase = NumberBaseFromIndex(criteria.m_nNumBase);
    const int32_t nStart = ToNumber(criteria.m_strNumStart);
    const int32_t nIncr = ToNumber(criteria.m_strNumIncr);
    const int32_t nPad = ToNumber(criteria.m_strNumPad);

    std::vector<CRenameRow> vecRows(vecNames.size());
    for (size_t i = 0; i < vecNames.size(); ++i)
    {
        CRenameRow& row = vecRows[i];
        row.m_strName = vecNames[i];
        // Date, pattern and folder name stay empty, since no criterion set above uses them.
        row.m_strNewName =
            BuildNewName(criteria, vecNames[i], SystemTime {},
                         NumberToText(NumberAt(nStart, nIncr, int64_t(i)), nBase, nPad), nullptr,
                         "", false, false);
        row.m_strFolder = strFolder;
        // Position in the sorted list, the same i that the number was made from.
        row.m_nIndex = int(i);
    }

    CQuietHost host;
    CUndoJournal journal;
    CRenameOptions options;
    options.m_bWarningMessage = false;
    options.m_bConfirmationMessage = false;
    const CRenameResult result = CRenameRun(host, journal, options).OnRename(vecRows, "");
    // Both tests count: with 100 rows and 99 renamed, the status is 1 however the run ended.
    if (result.m_nEnd != ERenameEnd::Completed || result.m_nSucceeded != int(vecRows.size()))
        return 1;
    return 0;
}
