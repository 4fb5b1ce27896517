#pragma once

#include "filelist/fileitem.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// What --apply did to each listed entry, for --json: renamed, unchanged, failed or
// skipped (never reached after an abort, or moved back by its reversal). Fed by the
// run's host in the order the run works.
class CApplyReport
{
public:
    CApplyReport(std::span<const CFileItem* const> rows, const std::string& strNewLocation);

    void OnAttempt(const std::string& strOldPath, const std::string& strNewPath);
    void OnDone();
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
    std::vector<CEntry> m_vecEntries;
    std::vector<size_t> m_vecAttempts; // entries the run moves or copies, in its order
    size_t m_nNextAttempt = 0;
    size_t m_nCurrent = SIZE_MAX;
    std::unordered_map<std::string, size_t> m_mapByOldPath; // of the attempts made
};
