/*
 * Turns directory entries into list rows and delivers them to a sink in batches. RunScan creates
 * the context, lets WalkFolders go through the tree and flushes what is left. DecideEntry judges a
 * single entry: it may fill in a row, and separately it returns whether the entry counts as a
 * folder. CScanContext holds rows back until a batch is large or old enough, and sends them ahead
 * of any folder notice or error so that the sink sees events in order.
 */
#include "filelist/scan.h"

#include "engine/renamecriteria.h"
#include "engine/utf8.h"
#include "exif/exif.h"
#include "filelist/scanwalk.h"
#include "filelist/shell.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

ScanParams MakeScanParams(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                          bool bFolders, bool bRecursive, bool bHidden,
                          const std::string& strMinLength, bool bDisplayIcons, bool bAutoSelect)
{
    ScanParams params;
    params.m_strRoot = strRoot;
    // "/home/a//" becomes "/home/a", while "/" keeps its one slash. m_nRootPathLength below is the
    // byte length of this trimmed text, 7 in the example, so it has to be set after the loop.
    while (params.m_strRoot.size() > 1 && params.m_strRoot.back() == '/')
        params.m_strRoot.pop_back();
    params.m_strFilter = strFilter;
    params.m_nMinLength = ToNumber(strMinLength);
    params.m_bFiles = bFiles;
    params.m_bFolders = bFolders;
    params.m_bRecursive = bRecursive;
    params.m_bHidden = bHidden;
    params.m_bDisplayIcons = bDisplayIcons;
    params.m_bAutoSelect = bAutoSelect;
    params.m_nRootPathLength = static_cast<int32_t>(params.m_strRoot.size());
    return params;
}

// A batch size of 0 is raised to 1. m_bFilterTakesAll is worked out from m_strLowerFilter, so that
// member has to be initialised first. A filter of nothing but stars spares the matching of each
// name; an empty filter is no such case and matches nothing.
CScanContext::CScanContext(IScanSink& sink, const ScanParams& params,
                           const std::atomic<bool>* pStop, size_t nBatchRows,
                           std::chrono::milliseconds nBatchTime)
    : m_sink(sink), m_pStop(pStop), m_nBatchRows(nBatchRows ? nBatchRows : 1),
      m_nBatchTime(nBatchTime), m_timeLastFlush(std::chrono::steady_clock::now()),
      m_strLowerFilter(LowerText(params.m_strFilter)),
      m_bFilterTakesAll(!m_strLowerFilter.empty() &&
                        m_strLowerFilter.find_first_not_of('*') == std::string::npos)
{
}

bool CScanContext::BatchDue() const
{
    // The age test lets a slow walk deliver small batches instead of holding rows until the count
    // is reached.
    return m_vecPending.size() >= m_nBatchRows ||
           std::chrono::steady_clock::now() - m_timeLastFlush >= m_nBatchTime;
}

void CScanContext::AddRow(std::unique_ptr<CFileItem> pItem)
{
    m_vecPending.push_back(std::move(pItem));
    if (BatchDue())
        Flush();
}

void CScanContext::AddRows(std::vector<std::unique_ptr<CFileItem>>& vecRows, size_t nBegin,
                           size_t nEnd)
{
    // The clock is read once per full batch, not once per row.
    while (nBegin < nEnd)
    {
        // At least 1, so the loop moves on even if the batch is already full. With batches of 100,
        // 30 rows pending and 250 to add, the parts are 70, 100 and 80; the last 80 stay pending
        // unless the time is up.
        const size_t nRoom =
            m_nBatchRows > m_vecPending.size() ? m_nBatchRows - m_vecPending.size() : 1;
        const size_t nPart = std::min(nRoom, nEnd - nBegin);
        // Flush swaps the storage away with the rows, so each new batch reserves its space again.
        if (m_vecPending.empty() && m_vecPending.capacity() < std::min(m_nBatchRows, nEnd - nBegin))
            m_vecPending.reserve(std::min(m_nBatchRows, nEnd - nBegin));
        // Moving leaves null pointers behind in vecRows between nBegin and nEnd.
        for (size_t i = nBegin; i < nBegin + nPart; ++i)
            m_vecPending.push_back(std::move(vecRows[i]));
        nBegin += nPart;
        if (BatchDue())
            Flush();
    }
}

void CScanContext::NoticeFolder(const std::string& strPath)
{
    // Rows found earlier go out first, so the sink does not get them after the notice of a later
    // folder.
    Flush();
    m_sink.OnScanFolder(strPath);
}

void CScanContext::ReportError(const std::string& strPath, int nErrno)
{
    Flush();
    m_sink.OnScanError(strPath, nErrno);
}

void CScanContext::Flush()
{
    // Reset even with nothing pending; otherwise the first row after a long empty stretch would be
    // overdue at once and go out alone.
    m_timeLastFlush = std::chrono::steady_clock::now();
    if (m_vecPending.empty())
        return;
    std::vector<std::unique_ptr<CFileItem>> vecRows;
    // The member is empty before the sink is called, and the sink takes ownership of the batch.
    vecRows.swap(m_vecPending);
    m_sink.OnScanRows(std::move(vecRows));
}

// Matches the whole name, where "*" stands for any run of characters, even none, and "?" for one
// UTF-8 character. Case counts here, so DecideEntry passes both texts in lower case. It works
// without recursion: on a mismatch it goes back to the latest star alone, which is enough because
// an earlier star taking more could not help.
bool MatchWildcard(const std::string& strPattern, const std::string& strName)
{
    if (strPattern.empty())
        return false;
    const size_t nPat = strPattern.size();
    const size_t nLen = strName.size();
    size_t p = 0;
    size_t n = 0;
    auto sameChar = [&](size_t nP, size_t nN, size_t& nPLen, size_t& nNLen)
    {
        nPLen = Utf8CharLength(strPattern, nP);
        nNLen = Utf8CharLength(strName, nN);
        // The two lengths can differ: "?" against a two-byte letter advances the pattern by 1 and
        // the name by 2. Both are set before the result is used.
        return strPattern[nP] == '?' ? (nPLen = 1, true)
                                     : strPattern.compare(nP, nPLen, strName, nN, nNLen) == 0;
    };

    // Up to the first star the texts must agree character by character, as there is nothing to go
    // back to yet.
    while (n < nLen && p < nPat && strPattern[p] != '*')
    {
        size_t nPLen, nNLen;
        if (!sameChar(p, n, nPLen, nNLen))
            return false;
        p += nPLen;
        n += nNLen;
    }
    // The pattern is used up but the name is not: "ab" does not match "abc".
    if (n < nLen && p >= nPat)
        return false;

    size_t nStarPat = std::string::npos;
    size_t nStarName = 0;
    while (n < nLen)
    {
        size_t nPLen, nNLen;
        if (p < nPat && strPattern[p] == '*')
        {
            if (++p == nPat)
                return true;
            // The star first takes nothing, as n stays where it is; nStarName is where to retry
            // with one character more.
            nStarPat = p;
            nStarName = n + Utf8CharLength(strName, n);
        }
        else if (p < nPat && sameChar(p, n, nPLen, nNLen))
        {
            p += nPLen;
            n += nNLen;
        }
        else
        {
            if (nStarPat == std::string::npos)
                return false;
            // The star takes one more character and the rest is tried again. For "*.jpg" and
            // "a.b.jpg", the first "." matches, "b" fails against "j", and the retries move on
            // until the second "." fits.
            p = nStarPat;
            n = nStarName;
            nStarName += Utf8CharLength(strName, nStarName);
        }
    }
    // The name is used up; stars left over match nothing, so "a*" matches "a".
    while (p < nPat && strPattern[p] == '*')
        ++p;
    return p == nPat;
}

namespace
{
// Whether the entry, or what a symbolic link points to, is a plain file: only those
// can be opened for reading without waiting (a FIFO waits for a writer).
bool IsPlainFile(int nDirFd, const char* pszName, const CShellInfo& info)
{
    if (info.m_bRegular)
        return true;
    struct stat st;
    // Without a no-follow flag fstatat looks at the link's target; a broken link fails and counts
    // as no plain file.
    return info.m_bSymlink && fstatat(nDirFd, pszName, &st, 0) == 0 && S_ISREG(st.st_mode);
}
} // namespace

bool IsJpegName(std::string_view strName)
{
    // A name without a dot is itself taken as the extension, so a file called just "jpg" counts.
    const size_t nDot = strName.rfind('.');
    const std::string_view strExt =
        nDot == std::string_view::npos ? strName : strName.substr(nDot + 1);
    // Only ASCII letters fold to these, so other lengths never match.
    if (strExt.size() != 3 && strExt.size() != 4)
        return false;
    const std::string strLower = LowerText(std::string(strExt));
    return strLower == "jpg" || strLower == "jpeg";
}

bool DecideEntry(int nDirFd, std::string&& strName, unsigned char nType,
                 const std::shared_ptr<const CFolderRef>& pFolder, const ScanParams& params,
                 const CScanContext& context, std::unique_ptr<CFileItem>& pRow)
{
    // Made once: built from its literal per entry, the longer name costs an allocation.
    static const std::string kSystemVolume = "System Volume Information";
    static const std::string kRecycler = "RECYCLER";
    // These two names are dropped in any letter case, ahead of all other tests and even when they
    // were picked.
    if (CompareNoCase(strName, kSystemVolume) == 0 || CompareNoCase(strName, kRecycler) == 0)
        return false;

    // A given set of entries takes the place of the filter, the minimum length and the file and
    // folder switches.
    const bool bPicked = params.m_pOnlyEntries != nullptr;
    if (bPicked)
    {
        std::string strPath;
        // The key has no leading slash: subfolder "/a/b" and name "c" give "a/b/c", and an empty
        // subfolder gives "c". An entry that is not picked yields no row, but the result is still
        // true if its path is in m_setFolders.
        pFolder->AppendSubDir(strPath);
        if (!strPath.empty() && strPath.front() == '/')
            strPath.erase(0, 1);
        if (!strPath.empty())
            strPath += '/';
        strPath += strName;
        if (!params.m_pOnlyEntries->m_setEntries.count(strPath))
            return params.m_pOnlyEntries->m_setFolders.count(strPath) != 0;
    }
    // The filter needs the name only: an entry it turns away costs no statx.
    else if (!context.FilterTakesAll() && !MatchWildcard(context.LowerFilter(), LowerText(strName)))
        return false;

    CShellInfo info;
    if (!ReadShellInfo(nDirFd, strName.c_str(), info))
    {
        // Vanished or unreadable since the folder was read: keep what the folder said.
        info.m_bFolder = nType == DT_DIR;
        info.m_bSymlink = nType == DT_LNK;
    }

    const bool bFolder = info.m_bFolder;
    // The length is in bytes, and the signed cast keeps a negative minimum from turning into a
    // huge one. A folder that fails here or at the next test gets no row but still returns true,
    // unlike one the filter turned away.
    if (!bPicked && static_cast<int64_t>(strName.size()) < params.m_nMinLength)
        return bFolder;
    if (!bPicked && (bFolder ? !params.m_bFolders : !params.m_bFiles))
        return bFolder;

    auto pItem = std::make_unique<CFileItem>();
    pItem->m_pFolder = pFolder;
    // The records of LookupTypeInfo are never given up.
    pItem->m_pType = CTypeRef::Lasting(LookupTypeInfo(strName, bFolder).get());
    // Folders carry -1 as their size, and a negative file size is stored as 0.
    pItem->m_nSize = bFolder ? -1 : (info.m_nSize < 0 ? 0 : info.m_nSize);
    pItem->m_nNewNameLength = static_cast<int32_t>(strName.size());
    pItem->m_timeCreated = info.m_timeCreated;
    pItem->m_timeModified = info.m_timeModified;
    pItem->m_timeAccessed = info.m_timeAccessed;
    pItem->m_bFolder = bFolder ? 1 : 0;
    pItem->m_bInvalid = 0;
    // The name is tested first, so the link check and the reading of the picture are spent on JPEG
    // names alone. m_bHasTaken is set just when a date was read.
    if (!bFolder && !strName.empty() && IsJpegName(strName) &&
        IsPlainFile(nDirFd, strName.c_str(), info))
    {
        SystemTime timeTaken;
        if (ReadJpegDateTaken(nDirFd, strName.c_str(), timeTaken))
        {
            pItem->m_bHasTaken = 1;
            pItem->m_timeTaken = timeTaken;
        }
    }
    // The new name starts as a copy of the old one, which matches the length and the valid flag
    // set above. The copy must come before the move, which empties strName.
    pItem->m_strNewName = strName;
    pItem->m_strName = std::move(strName);
    pRow = std::move(pItem);
    return bFolder;
}

int ScanFolder(const std::string& strFolder, const ScanParams& params, CScanContext& context)
{
    return WalkFolders(strFolder, params, context);
}

void RunScan(const ScanParams& params, IScanSink& sink, const std::atomic<bool>* pStop)
{
    CScanContext context(sink, params, pStop);
    ScanFolder(params.m_strRoot, params, context);
    // Hands over the last, partly filled batch, which would otherwise be lost with the context.
    context.Flush();
}
