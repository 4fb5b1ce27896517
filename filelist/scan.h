#pragma once

#include "filelist/fileitem.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// Receives what a scan finds. The scan calls it on the thread that runs the scan;
// the worker (scanworker.h) forwards every call to the user-interface thread.
class IScanSink
{
public:
    virtual ~IScanSink() = default;
    // Accepted rows, in the order found; the sink owns them from here.
    virtual void OnScanRows(std::vector<std::unique_ptr<CFileItem>>&& rows) = 0;
    // A folder is about to be listed (once per folder that could be enumerated).
    // Rows found before it have been handed over already.
    virtual void OnScanFolder(const std::string& strPath) { (void)strPath; }
    // A folder could not be opened or read to its end (nErrno says why); it gives no
    // rows, or only those read before the failure. The scan goes on with the rest.
    virtual void OnScanError(const std::string& strPath, int nErrno)
    {
        (void)strPath, (void)nErrno;
    }
    // Worker only: a new scan starts, the list must be emptied.
    virtual void OnScanClear() {}
    // Worker only: every row has arrived; sort now, before the finished notice.
    virtual void OnScanSort() {}
};

// The rules of one scan. Copied by value into every level of the recursion.
// Entries picked one by one (the file manager's selection): their paths below the
// scan's root, and every folder on the way to them.
struct COnlyEntries
{
    std::unordered_set<std::string> m_setEntries; // "a.txt", "Day2/IMG_7.JPG"
    std::unordered_set<std::string> m_setFolders; // "Day2"
};

struct ScanParams
{
    std::string m_strRoot; // folder to list, absolute path
    std::string m_strFilter = "*";
    int32_t m_nMinLength = 0;
    bool m_bFiles = true;
    bool m_bFolders = true;
    bool m_bRecursive = false;
    bool m_bHidden = false;
    bool m_bDisplayIcons = false;  // read by the list: rows show their type's icon
    bool m_bAutoSelect = false;    // read by the list: rows arrive selected
    int32_t m_nRootPathLength = 0; // byte length of m_strRoot, for "Sub Dir."
    // When set, these entries are the rows, whatever the filter and the boxes say, and
    // nothing else is.
    std::shared_ptr<const COnlyEntries> m_pOnlyEntries;
};

// The parameters as the scan request passes them: strMinLength is converted the
// way atoi does (leading integer, 0 when there is none); a trailing "/" of the
// root is dropped.
ScanParams MakeScanParams(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                          bool bFolders, bool bRecursive, bool bHidden,
                          const std::string& strMinLength, bool bDisplayIcons, bool bAutoSelect);

// What one scan carries through its recursion: the sink, the stop flag, the
// batch of rows not yet handed over and the lower-cased filter.
class CScanContext
{
public:
    // Rows are handed over every nBatchRows rows or after nBatchTime, whichever
    // comes first, before each folder notice and at Flush.
    CScanContext(IScanSink& sink, const ScanParams& params,
                 const std::atomic<bool>* pStop = nullptr, size_t nBatchRows = 256,
                 std::chrono::milliseconds nBatchTime = std::chrono::milliseconds(30));
    bool StopRequested() const { return m_pStop && m_pStop->load(std::memory_order_relaxed); }
    void AddRow(std::unique_ptr<CFileItem> pItem);
    // The rows [nBegin, nEnd) of vecRows, moved out, in order.
    void AddRows(std::vector<std::unique_ptr<CFileItem>>& vecRows, size_t nBegin, size_t nEnd);
    void NoticeFolder(const std::string& strPath);
    // A folder could not be opened or read to its end (nErrno says why).
    void ReportError(const std::string& strPath, int nErrno);
    void Flush();
    const std::string& LowerFilter() const { return m_strLowerFilter; }
    bool FilterTakesAll() const { return m_bFilterTakesAll; } // only "*"s: no name test

private:
    bool BatchDue() const;

    IScanSink& m_sink;
    const std::atomic<bool>* m_pStop;
    size_t m_nBatchRows;
    std::chrono::milliseconds m_nBatchTime;
    std::chrono::steady_clock::time_point m_timeLastFlush;
    std::vector<std::unique_ptr<CFileItem>> m_vecPending;
    std::string m_strLowerFilter;
    bool m_bFilterTakesAll = false;
};

// The filter test on texts that are already lower-cased: "*" matches any run of
// characters (none included), "?" exactly one character (one UTF-8 sequence, or
// one stray byte). An empty pattern matches nothing; ";" and "," are plain.
bool MatchWildcard(const std::string& strPattern, const std::string& strName);

// Lists one folder and, with m_bRecursive, the sub-folders it may descend into.
// Returns 1 when the folder was enumerated, 0 when it could not be opened.
int ScanFolder(const std::string& strFolder, const ScanParams& params, CScanContext& context);

// A whole scan without a thread: params.m_strRoot and below, every row handed to
// sink before it returns. pStop, when given, is polled before each entry.
// Sorting is the caller's (sort.h).
void RunScan(const ScanParams& params, IScanSink& sink, const std::atomic<bool>* pStop = nullptr);
