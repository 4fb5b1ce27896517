#include "filelist/shell.h"

#include "engine/autodate.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>

CShellFolder::~CShellFolder()
{
    Close();
}

void CShellFolder::Close()
{
    if (m_pDir)
        closedir(static_cast<DIR*>(m_pDir)); // closes m_nFd too
    m_pDir = nullptr;
    m_nFd = -1;
}

bool CShellFolder::Start(int nFd, std::string strPath, int nFlags)
{
    const int nOpenError = errno;
    Close();
    m_nError = 0;
    if (nFd < 0)
    {
        m_nError = nOpenError;
        return false;
    }
    DIR* pDir = fdopendir(nFd);
    if (!pDir)
    {
        m_nError = errno;
        close(nFd);
        return false;
    }
    m_pDir = pDir;
    m_nFd = nFd;
    m_nFlags = nFlags;
    m_strPath = std::move(strPath);
    return true;
}

bool CShellFolder::Open(const std::string& strPath, int nFlags)
{
    Close();
    if (strPath.empty() || strPath[0] != '/')
    {
        m_nError = EINVAL;
        return false;
    }
    const int nFd = open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string strClean = strPath;
    while (strClean.size() > 1 && strClean.back() == '/')
        strClean.pop_back();
    return Start(nFd, std::move(strClean), nFlags);
}

bool CShellFolder::OpenChild(const CShellFolder& parent, const std::string& strName, int nFlags)
{
    Close();
    if (parent.m_nFd < 0)
    {
        m_nError = EBADF;
        return false;
    }
    // O_NOFOLLOW: an entry that was swapped for a link after it was read is not entered.
    const int nFd =
        openat(parent.m_nFd, strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return Start(nFd, parent.ChildPath(strName), nFlags);
}

std::string CShellFolder::ChildPath(const std::string& strName) const
{
    return m_strPath == "/" ? "/" + strName : m_strPath + "/" + strName;
}

bool CShellFolder::Next(CShellItem& item)
{
    if (!m_pDir)
        return false;
    DIR* pDir = static_cast<DIR*>(m_pDir);
    for (;;)
    {
        // readdir tells the end from a read error only by errno.
        errno = 0;
        const dirent* pEntry = readdir(pDir);
        if (!pEntry)
            break;
        const char* pszName = pEntry->d_name;
        if (pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0)))
            continue;
        const bool bHidden = pszName[0] == '.';
        if (bHidden && !(m_nFlags & SHELL_INCLUDEHIDDEN))
            continue;
        unsigned char nType = pEntry->d_type;
        if (nType == DT_UNKNOWN)
        {
            struct stat st;
            if (fstatat(m_nFd, pszName, &st, AT_SYMLINK_NOFOLLOW) == 0)
                nType = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        const bool bFolder = nType == DT_DIR;
        if (!(m_nFlags & (bFolder ? SHELL_FOLDERS : SHELL_NONFOLDERS)))
            continue;
        item.m_strName.assign(pszName);
        item.m_bFolder = bFolder;
        item.m_bSymlink = nType == DT_LNK;
        item.m_bHidden = bHidden;
        return true;
    }
    m_nError = errno;
    return false;
}

bool CShellFolder::ReadInfo(const std::string& strName, CShellInfo& info) const
{
    info = CShellInfo();
    struct statx stx;
    const unsigned nMask = STATX_TYPE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (m_nFd < 0 ||
        statx(m_nFd, strName.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, nMask, &stx) != 0)
        return false;
    info.m_bFolder = S_ISDIR(stx.stx_mode);
    info.m_bSymlink = S_ISLNK(stx.stx_mode);
    info.m_nSize = static_cast<int64_t>(stx.stx_size);
    const statx_timestamp& created = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
    LocalSystemTime(created.tv_sec, created.tv_nsec, info.m_timeCreated);
    LocalSystemTime(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec, info.m_timeModified);
    LocalSystemTime(stx.stx_atime.tv_sec, stx.stx_atime.tv_nsec, info.m_timeAccessed);
    return true;
}

bool CShellFolder::IsRegularFile(const std::string& strName) const
{
    struct stat st;
    return m_nFd >= 0 && fstatat(m_nFd, strName.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool CShellFolder::ReadFolderLinks(const std::string& strName, bool bFollow, uint64_t& nLinks) const
{
    struct statx stx;
    const int nFlags = (bFollow ? 0 : AT_SYMLINK_NOFOLLOW) | AT_NO_AUTOMOUNT;
    if (m_nFd < 0 || statx(m_nFd, strName.c_str(), nFlags, STATX_TYPE | STATX_NLINK, &stx) != 0 ||
        !S_ISDIR(stx.stx_mode))
        return false;
    nLinks = (stx.stx_mask & STATX_NLINK) ? stx.stx_nlink : 0;
    return true;
}

std::string ShellFolderName(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(nSlash + 1);
}

bool LocalSystemTime(int64_t nSeconds, uint32_t nNanoseconds, SystemTime& time)
{
    time = SystemTimeFromUnix(nSeconds, false, static_cast<uint16_t>((nNanoseconds / 1000000u) % 1000u));
    return time.wYear != 0;
}

namespace
{
std::shared_ptr<const CTypeInfo> MakeTypeInfo(const QMimeType& type)
{
    auto pInfo = std::make_shared<CTypeInfo>();
    pInfo->m_strType = type.comment().toStdString();
    pInfo->m_strIconName = type.iconName().toStdString();
    pInfo->m_strGenericIconName = type.genericIconName().toStdString();
    return pInfo;
}
} // namespace

std::shared_ptr<const CTypeInfo> LookupTypeInfo(const std::string& strName, bool bFolder)
{
    static std::mutex s_mutex;
    static std::unordered_map<std::string, std::shared_ptr<const CTypeInfo>> s_mapByKey;
    static std::shared_ptr<const CTypeInfo> s_pFolder;

    std::lock_guard<std::mutex> lock(s_mutex);
    if (bFolder)
    {
        if (!s_pFolder)
            s_pFolder = MakeTypeInfo(QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")));
        return s_pFolder;
    }
    // Keyed by extension; a name without one keys by itself ("/" cannot occur in a
    // name, so the two kinds never collide). Looking up a stand-in name keeps the
    // answer independent of which file of an extension came first.
    const size_t nDot = strName.rfind('.');
    std::string strKey = nDot == std::string::npos ? "/" + strName : strName.substr(nDot + 1);
    auto it = s_mapByKey.find(strKey);
    if (it != s_mapByKey.end())
        return it->second;
    const QString strProbe = nDot == std::string::npos
                                 ? QString::fromUtf8(strName)
                                 : QStringLiteral("a.") + QString::fromUtf8(strKey);
    auto pInfo = MakeTypeInfo(QMimeDatabase().mimeTypeForFile(strProbe, QMimeDatabase::MatchExtension));
    s_mapByKey.emplace(std::move(strKey), pInfo);
    return pInfo;
}
