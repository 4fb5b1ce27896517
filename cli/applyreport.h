#pragma once

#include "filelist/fileitem.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// What --apply did to each listed entry, for --json: renamed (copied, for a copy into
// the New Location), unchanged, failed or skipped (never reached after an abort, or moved back by
// its reversal). Fed by the run's host, each job by its row.
class CApplyReport
{
public:
    CApplyReport(std::span<const CFileItem* const> rows, const std::string& strNewLocation);

    // Row nIndex's job is over, with the paths it used.
    void OnJob(int nIndex, const std::string& strOldPath, const std::string& strNewPath, bool bOk);
    // Why the job reported last failed.
    void OnFailed(const std::string& strError);
    // A move back of the reversal after an abort: strOldPath is where the entry was.
    void OnMovedBack(const std::string& strOldPath, bool bOk);

    // One JSON object per entry, then {"summary":...} when strSummary is not empty.
    std::string Json(const std::string& strSummary) const;

private:
    struct CEntry
    {
        std::string m_strOld;
        std::string m_strNew;
        const char* m_pszStatus = "skipped";
        std::string m_strError;
    };
    bool m_bCopy;
    std::vector<CEntry> m_vecEntries;
    size_t m_nCurrent = SIZE_MAX;
    std::unordered_map<std::string, size_t> m_mapByOldPath; // of the jobs done
};
