/*
 * Lists a folder through its open descriptor, reads entry attributes by name relative to that
 * descriptor, and turns the raw results into what a row shows. A folder must be started before
 * entries or attributes can be read from it, and closing it ends both. Each timestamp read goes
 * through a per-thread table of hours, so the C library converts only times the table can't vouch
 * for. Type records come from the MIME database through two caches, one per thread and behind it
 * one for the process under a lock. Failures are reported as errno values, which is why errno is
 * saved around calls that could change it.
 */
#include "filelist/shell.h"

#include "engine/autodate.h"
#include "sysio/fd.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <mutex>
#include <string_view>
#include <unordered_map>

CShellFolder::~CShellFolder()
{
    Close();
}

// Safe to repeat: a closed folder has a null m_pDir and m_nFd at -1. m_nError, the path and the
// flags stay, so Error() can still be asked afterwards.
void CShellFolder::Close()
{
    if (m_pDir)
        closedir(static_cast<DIR*>(m_pDir)); // closes m_nFd too
    m_pDir = nullptr;
    m_nFd = -1;
}

// Takes ownership of nFd: on success the DIR holds it and closedir releases it, on failure it is
// closed here. Path and flags change only on success.
bool CShellFolder::Start(int nFd, std::string strPath, int nFlags)
{
    // Must come first: nFd may be the result of an open that just failed, and closedir inside
    // Close could overwrite its errno.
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
        // Read before close, which may set errno itself.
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

// A link as the last name is followed here, unlike in OpenChild, so a scan may start at a link to
// a folder.
bool CShellFolder::Open(const std::string& strPath, int nFlags)
{
    Close();
    if (strPath.empty() || strPath[0] != '/')
    {
        m_nError = EINVAL;
        return false;
    }
    const int nFd = open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // ChildPath adds its own "/", so the stored path must not end in one: "/a/b//" is kept as
    // "/a/b", while "//" stops at "/".
    std::string strClean = strPath;
    while (strClean.size() > 1 && strClean.back() == '/')
        strClean.pop_back();
    return Start(nFd, std::move(strClean), nFlags);
}

// The parent must be another object: Close runs first, so a folder passed as its own parent has no
// descriptor left and fails with EBADF. Opening relative to the parent's descriptor still works if
// the parent has been renamed meanwhile.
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
    // The root already ends in "/": below "/" the name "a" gives "/a", below "/x" it gives "/x/a".
    return m_strPath == "/" ? "/" + strName : m_strPath + "/" + strName;
}

// Skips entries until one fits the flags, then copies its name out, since readdir's record lasts
// only until the next read. On a closed folder it returns false and leaves m_nError alone.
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
        // Only the exact names "." and ".." are dropped; "..a" goes on as a hidden entry.
        if (pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0)))
            continue;
        const bool bHidden = pszName[0] == '.';
        if (bHidden && !(m_nFlags & SHELL_INCLUDEHIDDEN))
            continue;
        unsigned char nType = pEntry->d_type;
        // Some file systems don't report the kind, so it is asked for here. Anything but a folder
        // or a link counts as a plain entry, and if the call fails the entry stays unknown and is
        // listed as a non-folder.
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
    // Still 0 at a plain end of the folder, because errno was cleared just before the last
    // readdir; a skipped entry's failed fstatat can't show up here.
    m_nError = errno;
    return false;
}

bool CShellFolder::ReadInfo(const std::string& strName, CShellInfo& info) const
{
    if (m_nFd < 0)
    {
        info = CShellInfo();
        return false;
    }
    return ReadShellInfo(m_nFd, strName.c_str(), info);
}

bool ReadShellInfo(int nDirFd, const char* pszName, CShellInfo& info)
{
    // Cleared before the call, so a failed read never leaves a previous entry's values behind.
    info = CShellInfo();
    struct statx stx;
    const unsigned nMask = STATX_TYPE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (statx(nDirFd, pszName, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, nMask, &stx) != 0)
        return false;
    info.m_bFolder = S_ISDIR(stx.stx_mode);
    info.m_bSymlink = S_ISLNK(stx.stx_mode);
    info.m_bRegular = S_ISREG(stx.stx_mode);
    info.m_nSize = static_cast<int64_t>(stx.stx_size);
    // The mask tells which fields the file system really filled in; a missing birth time is
    // replaced by the modification time. A time that can't be converted doesn't make the read
    // fail.
    const statx_timestamp& created = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
    LocalSystemTime(created.tv_sec, created.tv_nsec, info.m_timeCreated);
    LocalSystemTime(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec, info.m_timeModified);
    LocalSystemTime(stx.stx_atime.tv_sec, stx.stx_atime.tv_nsec, info.m_timeAccessed);
    return true;
}

namespace
{
// Opens a path of several names in one call. O_NOFOLLOW covers only the last name, so
// RESOLVE_NO_SYMLINKS is what refuses links in the middle. An interrupted call is repeated; other
// errors, ENOSYS among them, go back through errno.
int OpenStep(int nBaseFd, const char* pszPath)
{
    open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    for (;;)
    {
        const long nFd = syscall(SYS_openat2, nBaseFd, pszPath, &how, sizeof how);
        if (nFd >= 0 || errno != EINTR)
            return static_cast<int>(nFd);
    }
}

// Without openat2: one name at a time, none of them followed if it is a link.
int OpenStepByNames(int nBaseFd, const std::string& strStep)
{
    // A duplicate, because this descriptor is closed as the walk moves on and the caller's must
    // stay open.
    CFd fd(dup(nBaseFd));
    size_t nName = 0;
    // For "a/b" nName goes 0, 2, 4: "a" is opened, then "b", and 4 is past the length of 3. A
    // failed open ends the loop too.
    while (fd.IsOpen() && nName <= strStep.size())
    {
        size_t nSlash = strStep.find('/', nName);
        if (nSlash == std::string::npos)
            nSlash = strStep.size();
        const std::string strName = strStep.substr(nName, nSlash - nName);
        CFd child(
            openat(fd.Get(), strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // The move closes the parent folder, which could change the errno of a failed openat.
        const int nError = errno;
        fd = std::move(child);
        errno = nError;
        nName = nSlash + 1;
    }
    return fd.Release();
}
} // namespace

// The caller owns the descriptor returned; nBaseFd is never closed here.
int OpenFolderBelow(int nBaseFd, const std::string& strRelative)
{
    // The kernel takes at most PATH_MAX bytes at once, so a deeper path is walked in
    // pieces, each opened below the one before.
    constexpr size_t MAX_STEP = PATH_MAX - 1;
    CFd fd;
    size_t nPos = 0;
    while (nPos < strRelative.size())
    {
        size_t nEnd = strRelative.size();
        if (nEnd - nPos > MAX_STEP)
        {
            // Cuts at the last "/" that leaves at most MAX_STEP bytes. With a PATH_MAX of 4096 and
            // nPos 0, a slash at index 4095 gives a step of 4095 bytes, leaving room for the
            // terminating null. No slash after nPos means a single name is too long.
            nEnd = strRelative.rfind('/', nPos + MAX_STEP);
            if (nEnd == std::string::npos || nEnd <= nPos)
            {
                errno = ENAMETOOLONG;
                return -1;
            }
        }
        const std::string strStep = strRelative.substr(nPos, nEnd - nPos);
        const int nBase = fd.IsOpen() ? fd.Get() : nBaseFd;
        int nNext = OpenStep(nBase, strStep.c_str());
        if (nNext < 0 && errno == ENOSYS)
            nNext = OpenStepByNames(nBase, strStep);
        const int nError = errno;
        // Closes the folder of the previous step, which was the base of this one, so it can't come
        // any earlier.
        fd.Reset(nNext);
        if (!fd.IsOpen())
        {
            errno = nError;
            return -1;
        }
        nPos = nEnd + 1;
    }
    // An empty path never enters the loop. It yields a duplicate of the base, so the caller has a
    // descriptor of its own to close in this case as well.
    if (!fd.IsOpen())
        return fcntl(nBaseFd, F_DUPFD_CLOEXEC, 0);
    return fd.Release();
}

bool CShellFolder::ReadFolderLinks(const std::string& strName, bool bFollow, uint64_t& nLinks) const
{
    struct statx stx;
    const int nFlags = (bFollow ? 0 : AT_SYMLINK_NOFOLLOW) | AT_NO_AUTOMOUNT;
    if (m_nFd < 0 || statx(m_nFd, strName.c_str(), nFlags, STATX_TYPE | STATX_NLINK, &stx) != 0 ||
        !S_ISDIR(stx.stx_mode))
        return false;
    // 0 when the count isn't reported, which falls under the "less than 2" case. On a false return
    // nLinks is left untouched.
    nLinks = (stx.stx_mask & STATX_NLINK) ? stx.stx_nlink : 0;
    return true;
}

std::string ShellFolderName(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(nSlash + 1);
}

namespace
{
// Division rounding down, where C++ rounds toward zero: second -1 belongs to day -1, at second
// 86399 of it, not to day 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Wall-clock fields of a count of local seconds since 1970, by the proleptic
// Gregorian calendar.
void FillLocalFields(int64_t nLocal, uint16_t nMilliseconds, SystemTime& time)
{
    const int64_t nDays = FloorDiv(nLocal, 86400);
    const int64_t nOfDay = nLocal - nDays * 86400;
    // Days are counted from 1 March of year 0, so a leap day is the last day of its year and needs
    // no special case. 146097 is the number of days in 400 years. For 2000-02-29, nDays 11016
    // gives z 730484, era 4, doe 146096, yoe 399, doy 365 and mp 11: month 2, day 29.
    const int64_t z = nDays + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t nMonth = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the year that began the March before, so they add one: 399 +
    // 1600 + 1 is 2000.
    time.wYear = static_cast<uint16_t>(yoe + era * 400 + (nMonth <= 2));
    time.wMonth = static_cast<uint16_t>(nMonth);
    time.wDay = static_cast<uint16_t>(doy - (153 * mp + 2) / 5 + 1);
    // 1970-01-01 was a Thursday, 4 when Sunday is 0. The second remainder brings days before 1970
    // back into 0 to 6.
    time.wDayOfWeek = static_cast<uint16_t>(((nDays + 4) % 7 + 7) % 7);
    time.wHour = static_cast<uint16_t>(nOfDay / 3600);
    time.wMinute = static_cast<uint16_t>(nOfDay / 60 % 60);
    time.wSecond = static_cast<uint16_t>(nOfDay % 60);
    time.wMilliseconds = nMilliseconds;
}

// One hour of UTC time and the offset that holds throughout it, when plain arithmetic
// gives what the C library gives there (not so near a clock change, outside the
// years a SystemTime holds, or in a zone that counts leap seconds).
struct CHourSlot
{
    // No time in 64-bit seconds falls in this hour, so an unused slot never matches.
    int64_t m_nHour = INT64_MIN;
    int64_t m_nOffset = 0;
    bool m_bPlain = false;
};

// Tests the first and the last second of the hour: both must convert to the same fields by
// arithmetic as by the library, with the same offset. An hour with a clock change in it has two
// offsets and is refused.
bool ProbeHour(int64_t nHour, int64_t& nOffset)
{
    // Keeps nHour * 3600 + 3599 within 64 bits.
    if (nHour > INT64_MAX / 3600 - 1 || nHour < INT64_MIN / 3600 + 1)
        return false;
    long anOffset[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        const int64_t nAt = nHour * 3600 + i * 3599;
        const time_t t = static_cast<time_t>(nAt);
        tm parts {};
        if (static_cast<int64_t>(t) != nAt || !localtime_r(&t, &parts))
            return false;
        SystemTime library = SystemTimeFromUnix(nAt, false);
        SystemTime plain;
        FillLocalFields(nAt + parts.tm_gmtoff, 0, plain);
        if (library.wYear == 0 || !(library == plain))
            return false;
        anOffset[i] = parts.tm_gmtoff;
    }
    nOffset = anOffset[0];
    return anOffset[0] == anOffset[1];
}

// Per thread: the zone as tzset last set it, and the hours seen in it. A listing's
// times cluster, so most rows cost a table look-up instead of the C library's
// conversion, which takes a process-wide lock.
struct CZoneCache
{
    bool m_bValid = false;
    long m_nTimezone = 0;
    int m_nDaylight = 0;
    const char* m_apszName[2] = {};
    CHourSlot m_aSlots[512];
};
} // namespace

// Finds the hour's slot, probes the hour if the slot holds another one, then adds the stored
// offset or falls back to the library.
bool LocalSystemTime(int64_t nSeconds, uint32_t nNanoseconds, SystemTime& time)
{
    const uint16_t nMilliseconds = static_cast<uint16_t>((nNanoseconds / 1000000u) % 1000u);
    thread_local CZoneCache t_cache;
    if (!t_cache.m_bValid)
        tzset();
    // tzset changes these when the zone changes (the C library's own conversion notices
    // nothing else either).
    if (!t_cache.m_bValid || t_cache.m_nTimezone != timezone || t_cache.m_nDaylight != daylight ||
        t_cache.m_apszName[0] != tzname[0] || t_cache.m_apszName[1] != tzname[1])
    {
        // Offsets learned in the old zone are wrong in the new one, so all slots go.
        t_cache = CZoneCache();
        t_cache.m_bValid = true;
        t_cache.m_nTimezone = timezone;
        t_cache.m_nDaylight = daylight;
        t_cache.m_apszName[0] = tzname[0];
        t_cache.m_apszName[1] = tzname[1];
    }
    const int64_t nHour = FloorDiv(nSeconds, 3600);
    // 512 consecutive hours, about 21 days, each get a slot of their own; hours 512 apart replace
    // each other. The unsigned cast keeps the index in range before 1970: hour -1 uses slot 511.
    CHourSlot& slot = t_cache.m_aSlots[static_cast<uint64_t>(nHour) % 512];
    if (slot.m_nHour != nHour)
    {
        // Stored even if the probe fails, so an hour that isn't plain is probed once and then goes
        // straight to the library while it keeps the slot.
        slot.m_nHour = nHour;
        slot.m_bPlain = ProbeHour(nHour, slot.m_nOffset);
    }
    if (!slot.m_bPlain)
    {
        time = SystemTimeFromUnix(nSeconds, false, nMilliseconds);
        return time.wYear != 0;
    }
    FillLocalFields(nSeconds + slot.m_nOffset, nMilliseconds, time);
    return true;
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

namespace
{
// With is_transparent here and in std::equal_to<>, the map can be searched by a string_view
// without building a std::string.
struct CTextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view str) const { return std::hash<std::string_view>()(str); }
};
using CTypeMap =
    std::unordered_map<std::string, std::shared_ptr<const CTypeInfo>, CTextHash, std::equal_to<>>;

std::shared_ptr<const CTypeInfo> LookupShared(std::string_view strKey, const std::string& strName,
                                              bool bFolder)
{
    static std::mutex s_mutex;
    static CTypeMap s_mapByKey;
    static std::shared_ptr<const CTypeInfo> s_pFolder;

    // Held during the database query too, so threads that meet a new kind together make one query
    // and share one record.
    std::lock_guard<std::mutex> lock(s_mutex);
    if (bFolder)
    {
        if (!s_pFolder)
            s_pFolder =
                MakeTypeInfo(QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")));
        return s_pFolder;
    }
    auto it = s_mapByKey.find(strKey);
    if (it != s_mapByKey.end())
        return it->second;
    // "photo.JPG" has the key "JPG" and is asked for as "a.JPG"; "Makefile" has the key
    // "/Makefile" and is asked for by its own name. MatchExtension goes by the name alone and
    // opens no file.
    const QString strProbe =
        !strKey.empty() && strKey[0] == '/'
            ? QString::fromUtf8(strName)
            : QStringLiteral("a.") + QString::fromUtf8(strKey.data(), strKey.size());
    auto pInfo =
        MakeTypeInfo(QMimeDatabase().mimeTypeForFile(strProbe, QMimeDatabase::MatchExtension));
    s_mapByKey.emplace(std::string(strKey), pInfo);
    return pInfo;
}
} // namespace

std::shared_ptr<const CTypeInfo> LookupTypeInfo(const std::string& strName, bool bFolder)
{
    // Each thread keeps the answers it has seen, so a listing takes the shared lock
    // once per kind of file and thread, and builds no key text per entry.
    thread_local CTypeMap t_mapSeen;
    thread_local std::shared_ptr<const CTypeInfo> t_pFolder;
    thread_local std::string t_strKey;
    if (bFolder)
    {
        if (!t_pFolder)
            t_pFolder = LookupShared({}, strName, true);
        return t_pFolder;
    }
    // Keyed by extension; a name without one keys by itself behind a "/" (which cannot
    // occur in a name, so the two kinds never collide). Looking up a stand-in name
    // keeps the answer independent of which file of an extension came first.
    const size_t nDot = strName.rfind('.');
    std::string_view strKey;
    if (nDot == std::string::npos)
    {
        t_strKey.assign(1, '/');
        t_strKey += strName;
        strKey = t_strKey;
    }
    else
        strKey = std::string_view(strName).substr(nDot + 1);
    auto it = t_mapSeen.find(strKey);
    if (it != t_mapSeen.end())
        return it->second;
    auto pInfo = LookupShared(strKey, strName, false);
    // The key is copied, since strKey only views strName or the reused t_strKey.
    t_mapSeen.emplace(std::string(strKey), pInfo);
    return pInfo;
}
