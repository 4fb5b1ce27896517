#include "filelist/scan.h"

#include "engine/utf8.h"
#include "exif/exif.h"
#include "filelist/shell.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

ScanParams MakeScanParams(const std::string& strRoot, const std::string& strFilter, bool bFiles,
                          bool bFolders, bool bRecursive, bool bHidden,
                          const std::string& strMinLength, bool bDisplayIcons, bool bAutoSelect)
{
    ScanParams params;
    params.m_strRoot = strRoot;
    while (params.m_strRoot.size() > 1 && params.m_strRoot.back() == '/')
        params.m_strRoot.pop_back();
    params.m_strFilter = strFilter;
    // atoi's reading, without its undefined behaviour on overflow.
    const long nMin = std::strtol(strMinLength.c_str(), nullptr, 10);
    params.m_nMinLength = static_cast<int32_t>(nMin > INT32_MAX ? INT32_MAX : nMin < INT32_MIN ? INT32_MIN : nMin);
    params.m_bFiles = bFiles;
    params.m_bFolders = bFolders;
    params.m_bRecursive = bRecursive;
    params.m_bHidden = bHidden;
    params.m_bDisplayIcons = bDisplayIcons;
    params.m_bAutoSelect = bAutoSelect;
    params.m_nRootPathLength = static_cast<int32_t>(params.m_strRoot.size());
    return params;
}

CScanContext::CScanContext(IScanSink& sink, const ScanParams& params, const std::atomic<bool>* pStop,
                           size_t nBatchRows, std::chrono::milliseconds nBatchTime)
    : m_sink(sink)
    , m_pStop(pStop)
    , m_nBatchRows(nBatchRows ? nBatchRows : 1)
    , m_nBatchTime(nBatchTime)
    , m_timeLastFlush(std::chrono::steady_clock::now())
    , m_strLowerFilter(LowerText(params.m_strFilter))
{
}

void CScanContext::AddRow(std::unique_ptr<CFileItem> pItem)
{
    m_vecPending.push_back(std::move(pItem));
    if (m_vecPending.size() >= m_nBatchRows ||
        std::chrono::steady_clock::now() - m_timeLastFlush >= m_nBatchTime)
        Flush();
}

void CScanContext::NoticeFolder(const std::string& strPath)
{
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
    m_timeLastFlush = std::chrono::steady_clock::now();
    if (m_vecPending.empty())
        return;
    std::vector<std::unique_ptr<CFileItem>> vecRows;
    vecRows.swap(m_vecPending);
    m_sink.OnScanRows(std::move(vecRows));
}

bool MatchWildcard(const std::string& strPattern, const std::string& strName)
{
    if (strPattern.empty())
        return false;
    const size_t nPat = strPattern.size();
    const size_t nLen = strName.size();
    size_t p = 0;
    size_t n = 0;
    auto sameChar = [&](size_t nP, size_t nN, size_t& nPLen, size_t& nNLen) {
        nPLen = Utf8CharLength(strPattern, nP);
        nNLen = Utf8CharLength(strName, nN);
        return strPattern[nP] == '?' ? (nPLen = 1, true)
                                     : strPattern.compare(nP, nPLen, strName, nN, nNLen) == 0;
    };

    while (n < nLen && p < nPat && strPattern[p] != '*')
    {
        size_t nPLen, nNLen;
        if (!sameChar(p, n, nPLen, nNLen))
            return false;
        p += nPLen;
        n += nNLen;
    }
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
            p = nStarPat;
            n = nStarName;
            nStarName += Utf8CharLength(strName, nStarName);
        }
    }
    while (p < nPat && strPattern[p] == '*')
        ++p;
    return p == nPat;
}

namespace
{
bool OnlyStars(const std::string& strPattern)
{
    return !strPattern.empty() && strPattern.find_first_not_of('*') == std::string::npos;
}

bool IsJpegName(const std::string& strName)
{
    const size_t nDot = strName.rfind('.');
    const std::string strExt = nDot == std::string::npos ? strName : strName.substr(nDot + 1);
    return CompareNoCase(strExt, "jpg") == 0 || CompareNoCase(strExt, "jpeg") == 0;
}

int EnumFlags(const ScanParams& params)
{
    return SHELL_FOLDERS | SHELL_NONFOLDERS | (params.m_bHidden ? SHELL_INCLUDEHIDDEN : 0);
}

// The entry went away, or is no longer a folder, since its folder was read: not a
// folder that cannot be read.
bool ChangedSinceRead(int nErrno)
{
    return nErrno == ENOENT || nErrno == ENOTDIR || nErrno == ELOOP;
}

int ScanOpenFolder(CShellFolder& folder, const ScanParams& params, CScanContext& context)
{
    const std::string& strPath = folder.Path();
    context.NoticeFolder(strPath);

    auto pRef = std::make_shared<CFolderRef>();
    pRef->m_strPath = strPath;
    pRef->m_strFolderName = ShellFolderName(strPath);
    pRef->m_eNameRules = NameRulesOfFolder(strPath);
    if (strPath.size() > static_cast<size_t>(params.m_nRootPathLength) && params.m_nRootPathLength >= 0)
        pRef->m_strSubDir = strPath.substr(static_cast<size_t>(params.m_nRootPathLength));
    const std::shared_ptr<const CFolderRef> pFolder = std::move(pRef);

    CShellItem item;
    while (!context.StopRequested() && folder.Next(item))
    {
        const bool bDescend = AddEntry(folder, item, pFolder, params, context);
        if (params.m_bRecursive && bDescend)
        {
            CShellFolder child;
            if (child.OpenChild(folder, item.m_strName, EnumFlags(params)))
                ScanOpenFolder(child, ScanParams(params), context);
            else if (!ChangedSinceRead(child.Error()))
                context.ReportError(folder.ChildPath(item.m_strName), child.Error());
        }
    }
    if (!context.StopRequested() && folder.Error() != 0)
        context.ReportError(strPath, folder.Error());
    return 1;
}
} // namespace

int ScanFolder(const std::string& strFolder, ScanParams params, CScanContext& context)
{
    CShellFolder folder;
    if (!folder.Open(strFolder, EnumFlags(params)))
    {
        context.ReportError(strFolder, folder.Error());
        return 0;
    }
    return ScanOpenFolder(folder, params, context);
}

bool AddEntry(const CShellFolder& folder, const CShellItem& item,
              const std::shared_ptr<const CFolderRef>& pFolder, const ScanParams& params,
              CScanContext& context)
{
    const std::string& strName = item.m_strName;
    if (CompareNoCase(strName, "System Volume Information") == 0 || CompareNoCase(strName, "RECYCLER") == 0)
        return false;

    // The filter needs the name only: an entry it turns away costs no statx.
    const std::string& strFilter = context.LowerFilter();
    if (!OnlyStars(strFilter) && !MatchWildcard(strFilter, LowerText(strName)))
        return false;

    CShellInfo info;
    if (!folder.ReadInfo(strName, info))
    {
        // Vanished or unreadable since the folder was read: keep what the folder said.
        info.m_bFolder = item.m_bFolder;
        info.m_bSymlink = item.m_bSymlink;
    }

    const bool bFolder = info.m_bFolder;
    if (static_cast<int64_t>(strName.size()) < params.m_nMinLength)
        return bFolder;
    if (bFolder ? !params.m_bFolders : !params.m_bFiles)
        return bFolder;

    auto pItem = std::make_unique<CFileItem>();
    pItem->m_pFolder = pFolder;
    pItem->m_strName = strName;
    pItem->m_pType = LookupTypeInfo(strName, bFolder);
    pItem->m_nSize = bFolder ? -1 : (info.m_nSize < 0 ? 0 : info.m_nSize);
    pItem->m_strNewName = strName;
    pItem->m_nNewNameLength = static_cast<int32_t>(strName.size());
    pItem->m_timeCreated = info.m_timeCreated;
    pItem->m_timeModified = info.m_timeModified;
    pItem->m_timeAccessed = info.m_timeAccessed;
    pItem->m_bFolder = bFolder ? 1 : 0;
    pItem->m_bInvalid = 0;
    if (!bFolder && !strName.empty() && IsJpegName(strName) && folder.IsRegularFile(strName))
    {
        SystemTime timeTaken;
        if (ReadJpegDateTaken(folder.ChildPath(strName), timeTaken))
        {
            pItem->m_bHasTaken = 1;
            pItem->m_timeTaken = timeTaken;
        }
    }
    context.AddRow(std::move(pItem));
    return bFolder;
}

void RunScan(const ScanParams& params, IScanSink& sink, const std::atomic<bool>* pStop)
{
    CScanContext context(sink, params, pStop);
    ScanFolder(params.m_strRoot, params, context);
    context.Flush();
}
