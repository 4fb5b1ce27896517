#include "ops/fsops.h"

#include "sysio/fd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace fsops
{
namespace
{

int OpenCall(const char* pszPath, int nFlags, mode_t nMode)
{
    return ::open(pszPath, nFlags, nMode);
}

const CSysCalls s_realCalls = {::renameat2, ::rename, ::link,           ::linkat,
                               ::unlink,    OpenCall, ::copy_file_range};
CSysCalls s_calls = s_realCalls;

// A folder given by a path of any length, opened with O_PATH a piece shorter than
// PATH_MAX at a time (each piece is resolved as the whole path would be).
CFd OpenLongFolder(std::string_view path)
{
    const bool bAbsolute = !path.empty() && path.front() == '/';
    CFd fd(::open(bAbsolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    while (!path.empty() && fd.IsOpen())
    {
        size_t nTake = path.size();
        if (nTake >= PATH_MAX)
        {
            nTake = path.rfind('/', PATH_MAX - 1);
            if (nTake == std::string_view::npos || nTake == 0)
            {
                errno = ENAMETOOLONG;
                return CFd();
            }
        }
        const std::string strPiece(path.substr(0, nTake));
        fd.Reset(::openat(fd.Get(), strPiece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        path.remove_prefix(std::min(path.size(), nTake + 1));
    }
    return fd;
}

// A path as a folder descriptor and a name in it, for the calls that take one: a path
// shorter than PATH_MAX is taken whole, a longer one through a descriptor of its folder,
// so an entry at any depth can be moved, copied and looked at.
class CAt
{
public:
    explicit CAt(const std::string& strPath)
    {
        if (strPath.size() < PATH_MAX)
        {
            m_pszName = strPath.c_str();
            return;
        }
        m_bLong = true;
        std::string_view path = strPath;
        while (path.size() > 1 && path.back() == '/')
            path.remove_suffix(1);
        const size_t nSlash = path.rfind('/');
        m_strName = path.substr(nSlash + 1);
        m_pszName = m_strName.c_str();
        m_folder = OpenLongFolder(path.substr(0, nSlash == 0 ? 1 : nSlash));
        if (!m_folder.IsOpen())
            m_nError = errno;
    }
    int Fd() const { return m_bLong ? m_folder.Get() : AT_FDCWD; }
    const char* Name() const { return m_pszName; }
    bool IsLong() const { return m_bLong; }
    // Why the folder of a long path could not be opened; 0 when it was.
    int Error() const { return m_nError; }

private:
    bool m_bLong = false;
    std::string m_strName;
    const char* m_pszName = nullptr;
    CFd m_folder;
    int m_nError = 0;
};

// The calls below use CSysCalls for a path taken whole, as they always did, and the
// descriptor variant for a long one. Each returns 0 or -1 with errno set.
int Fail(int nError)
{
    errno = nError;
    return -1;
}

int RenameAt(const CAt& from, const CAt& to, unsigned nFlags)
{
    if (from.Error() || to.Error())
        return Fail(from.Error() ? from.Error() : to.Error());
    return s_calls.m_pfnRenameat2(from.Fd(), from.Name(), to.Fd(), to.Name(), nFlags);
}

int PlainRename(const CAt& from, const CAt& to)
{
    if (from.Error() || to.Error())
        return Fail(from.Error() ? from.Error() : to.Error());
    if (!from.IsLong() && !to.IsLong())
        return s_calls.m_pfnRename(from.Name(), to.Name());
    return ::renameat(from.Fd(), from.Name(), to.Fd(), to.Name());
}

int LinkAt(const CAt& from, const CAt& to)
{
    if (from.Error() || to.Error())
        return Fail(from.Error() ? from.Error() : to.Error());
    if (!from.IsLong() && !to.IsLong())
        return s_calls.m_pfnLink(from.Name(), to.Name());
    return s_calls.m_pfnLinkat(from.Fd(), from.Name(), to.Fd(), to.Name(), 0);
}

int UnlinkAt(const CAt& at)
{
    if (at.Error())
        return Fail(at.Error());
    if (!at.IsLong())
        return s_calls.m_pfnUnlink(at.Name());
    return ::unlinkat(at.Fd(), at.Name(), 0);
}

int OpenAt(const CAt& at, int nFlags, mode_t nMode)
{
    if (at.Error())
        return Fail(at.Error());
    if (!at.IsLong())
        return s_calls.m_pfnOpen(at.Name(), nFlags, nMode);
    return ::openat(at.Fd(), at.Name(), nFlags, nMode);
}

bool LstatAt(const CAt& at, struct stat& st)
{
    return !at.Error() && ::fstatat(at.Fd(), at.Name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A name in strFolder that nothing else uses yet; the caller still creates it exclusively.
std::string TempName(const std::string& strFolder)
{
    static std::atomic<unsigned> s_nCounter {0};
    char szName[64];
    std::snprintf(szName, sizeof szName, "%.*s%ld-%u", static_cast<int>(kTempPrefix.size()),
                  kTempPrefix.data(), static_cast<long>(getpid()), s_nCounter.fetch_add(1));
    return (strFolder == "/" ? std::string("/") : strFolder + "/") + szName;
}

int CopyBytes(int nSrc, int nDst)
{
    bool bFirst = true;
    for (;;)
    {
        const ssize_t n =
            s_calls.m_pfnCopyFileRange(nSrc, nullptr, nDst, nullptr, size_t(1) << 30, 0);
        if (n > 0)
        {
            bFirst = false;
            continue;
        }
        // Some file systems answer a first 0 for a file they cannot splice; the plain
        // loop below then copies it (and finds the end at once for a really empty one).
        if (n == 0)
        {
            if (bFirst)
                break;
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (!bFirst ||
            (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return errno;
        break;
    }
    std::vector<char> vecBuffer(size_t(1) << 17);
    for (;;)
    {
        const ssize_t nRead = ::read(nSrc, vecBuffer.data(), vecBuffer.size());
        if (nRead == 0)
            return 0;
        if (nRead < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t nDone = 0; nDone < nRead;)
        {
            const ssize_t nWritten = ::write(nDst, vecBuffer.data() + nDone, size_t(nRead - nDone));
            if (nWritten < 0)
            {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            nDone += nWritten;
        }
    }
}

// Gives the unnamed file nFd the name strTo without replacing anything there.
int LinkUnnamed(int nFd, const std::string& strTo)
{
    const CAt to(strTo);
    if (to.Error())
        return to.Error();
    if (s_calls.m_pfnLinkat(nFd, "", to.Fd(), to.Name(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    // AT_EMPTY_PATH needs a capability; the /proc link does not.
    const std::string strProc = "/proc/self/fd/" + std::to_string(nFd);
    if (s_calls.m_pfnLinkat(AT_FDCWD, strProc.c_str(), to.Fd(), to.Name(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

// Renames strFrom to strTo without replacing; used only where hard links are refused.
// Between the check and the rename another process could create strTo, which the
// rename would then replace: that window is the price of such a file system.
int CheckedRename(const std::string& strFrom, const std::string& strTo)
{
    if (Exists(strTo))
        return EEXIST;
    return PlainRename(CAt(strFrom), CAt(strTo)) == 0 ? 0 : errno;
}

} // namespace

int MoveNoReplace(const std::string& strFrom, const std::string& strTo)
{
    const CAt from(strFrom), to(strTo);
    if (RenameAt(from, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int nError = errno;
    if (nError != EINVAL && nError != ENOSYS)
        return nError;

    // The file system refuses RENAME_NOREPLACE.
    struct stat st;
    if (!LstatAt(from, st))
        return errno;
    if (!S_ISDIR(st.st_mode))
    {
        if (LinkAt(from, to) == 0)
        {
            if (UnlinkAt(from) == 0)
                return 0;
            const int nUnlink = errno;
            UnlinkAt(to);
            return nUnlink;
        }
        if (errno != EPERM && errno != EOPNOTSUPP)
            return errno;
    }
    return CheckedRename(strFrom, strTo);
}

int MoveEntry(const std::string& strFrom, const std::string& strTo)
{
    const int nError = MoveNoReplace(strFrom, strTo);
    if (nError != EEXIST || strFrom == strTo || !IsSameEntry(strFrom, strTo))
        return nError;

    // strTo is strFrom under another spelling: a case change on a case-folding file system.
    // Once strFrom is out of the way the second step only succeeds if nothing else holds
    // the name (a hard link to the same file still fails with EEXIST, as it should).
    const std::string strFolder = FolderOf(strFrom);
    std::string strTemp;
    int nStep = EEXIST;
    for (int nTry = 0; nTry < 100 && nStep == EEXIST; ++nTry)
    {
        strTemp = TempName(strFolder);
        nStep = MoveNoReplace(strFrom, strTemp);
    }
    if (nStep != 0)
        return nStep;
    nStep = MoveNoReplace(strTemp, strTo);
    if (nStep != 0)
        MoveNoReplace(strTemp, strFrom);
    return nStep;
}

namespace
{
// An unnamed file in strFolder for the copy, else (where the file system has none) a new
// temporary one, whose name goes to strTemp. 0 or the errno.
int OpenCopyTarget(const std::string& strFolder, CFd& dst, std::string& strTemp)
{
    dst.Reset(OpenAt(CAt(strFolder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (dst.Get() >= 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
    for (int nTry = 0; nTry < 100 && dst.Get() < 0; ++nTry)
    {
        strTemp = TempName(strFolder);
        dst.Reset(OpenAt(CAt(strTemp), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (dst.Get() < 0 && errno != EEXIST)
            return errno;
    }
    return dst.Get() < 0 ? EEXIST : 0;
}

// Gives the unnamed copy a temporary name in strFolder: an atomic replace needs a name to
// rename from. strTemp stays empty when it could not.
int NameUnnamedCopy(int nFd, const std::string& strFolder, std::string& strTemp)
{
    int nError = EEXIST;
    for (int nTry = 0; nTry < 100 && nError == EEXIST; ++nTry)
    {
        strTemp = TempName(strFolder);
        nError = LinkUnnamed(nFd, strTemp);
    }
    if (nError != 0)
        strTemp.clear();
    return nError;
}

// Moves the finished copy from strTemp to strTo, over what is there only with bOverwrite.
int PublishCopy(const std::string& strTemp, const std::string& strTo, bool bOverwrite)
{
    const CAt temp(strTemp), to(strTo);
    if (bOverwrite)
        return PlainRename(temp, to) == 0 ? 0 : errno;
    if (LinkAt(temp, to) == 0)
    {
        UnlinkAt(temp);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    return CheckedRename(strTemp, strTo);
}
} // namespace

int CopyInto(const std::string& strFrom, const std::string& strTo, bool bOverwrite)
{
    CFd src(OpenAt(CAt(strFrom), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (src.Get() < 0)
        return errno;
    struct stat st;
    if (::fstat(src.Get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISREG(st.st_mode))
        return EINVAL;

    const std::string strFolder = FolderOf(strTo);
    CFd dst;
    std::string strTemp; // set when the copy has a name before it is published
    if (const int nError = OpenCopyTarget(strFolder, dst, strTemp))
        return nError;
    auto fail = [&](int nError)
    {
        dst.Close();
        if (!strTemp.empty())
            UnlinkAt(CAt(strTemp));
        return nError;
    };

    if (const int nError = CopyBytes(src.Get(), dst.Get()))
        return fail(nError);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(dst.Get(), st.st_mode & 07777) != 0 || ::futimens(dst.Get(), times) != 0 ||
        ::fsync(dst.Get()) != 0)
        return fail(errno);
    if (strTemp.empty() && !bOverwrite)
    {
        const int nError = LinkUnnamed(dst.Get(), strTo);
        return nError ? fail(nError) : 0;
    }
    if (strTemp.empty())
    {
        if (const int nError = NameUnnamedCopy(dst.Get(), strFolder, strTemp))
            return fail(nError);
    }
    const int nError = PublishCopy(strTemp, strTo, bOverwrite);
    return nError ? fail(nError) : 0;
}

void RemoveFile(const std::string& strPath)
{
    UnlinkAt(CAt(strPath));
}

int MoveReplacingFile(const std::string& strFrom, const std::string& strTo)
{
    struct stat stFrom, stTo;
    const CAt from(strFrom), to(strTo);
    if (!LstatAt(from, stFrom))
        return errno;
    const bool bTarget = LstatAt(to, stTo);
    if (S_ISDIR(stFrom.st_mode) || !bTarget || S_ISDIR(stTo.st_mode))
        return MoveEntry(strFrom, strTo);
    // Replacing is what the user asked for here, so the plain rename is the right call.
    if (RenameAt(from, to, 0) != 0)
        return errno;
    return 0;
}

CEntryIdentity ReadIdentity(const std::string& strPath)
{
    CEntryIdentity id;
    struct statx stx;
    const CAt at(strPath);
    if (at.Error() ||
        ::statx(at.Fd(), at.Name(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &stx) != 0)
        return id;
    id.m_bKnown = true;
    id.m_nDevice = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    id.m_nInode = stx.stx_ino;
    if (stx.stx_mask & STATX_BTIME)
    {
        id.m_bBirth = true;
        id.m_nBirthSec = stx.stx_btime.tv_sec;
        id.m_nBirthNsec = stx.stx_btime.tv_nsec;
    }
    return id;
}

bool IsSameIdentity(const CEntryIdentity& recorded, const CEntryIdentity& now)
{
    return recorded.m_bKnown && now.m_bKnown && recorded.m_nDevice == now.m_nDevice &&
           recorded.m_nInode == now.m_nInode &&
           (!recorded.m_bBirth || !now.m_bBirth ||
            (recorded.m_nBirthSec == now.m_nBirthSec && recorded.m_nBirthNsec == now.m_nBirthNsec));
}

std::string IdentityText(const CEntryIdentity& id)
{
    char szText[96];
    if (id.m_bBirth)
        std::snprintf(szText, sizeof szText, "%llu:%llu@%lld.%09ld", id.m_nDevice, id.m_nInode,
                      id.m_nBirthSec, id.m_nBirthNsec);
    else
        std::snprintf(szText, sizeof szText, "%llu:%llu", id.m_nDevice, id.m_nInode);
    return szText;
}

namespace
{

// An unsigned decimal number at the front of text, taken off it.
bool TakeNumber(std::string_view& text, unsigned long long& nValue)
{
    const auto [pEnd, ec] = std::from_chars(text.data(), text.data() + text.size(), nValue);
    if (ec != std::errc() || pEnd == text.data() || text.front() == '-' || text.front() == '+')
        return false;
    text.remove_prefix(size_t(pEnd - text.data()));
    return true;
}

bool TakeSigned(std::string_view& text, long long& nValue)
{
    const bool bNegative = !text.empty() && text.front() == '-';
    if (bNegative)
        text.remove_prefix(1);
    unsigned long long nMagnitude = 0;
    if (!TakeNumber(text, nMagnitude) || nMagnitude > (1ull << 62))
        return false;
    nValue = bNegative ? -static_cast<long long>(nMagnitude) : static_cast<long long>(nMagnitude);
    return true;
}

bool TakeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

bool ParseIdentityText(std::string_view text, CEntryIdentity& id)
{
    id = {};
    unsigned long long nSize = 0, nNsec = 0;
    long long nSec = 0;
    if (!TakeNumber(text, id.m_nDevice) || !TakeChar(text, ':') || !TakeNumber(text, id.m_nInode))
        return false;
    if (TakeChar(text, '@'))
    {
        if (!TakeSigned(text, nSec) || !TakeChar(text, '.') || !TakeNumber(text, nNsec) ||
            nNsec >= 1000000000ull)
            return false;
        id.m_bBirth = true;
        id.m_nBirthSec = nSec;
        id.m_nBirthNsec = static_cast<long>(nNsec);
    }
    else if (TakeChar(text, ':'))
    {
        // The earlier form: size and modification time, no longer compared.
        if (!TakeNumber(text, nSize) || !TakeChar(text, ':') || !TakeSigned(text, nSec) ||
            !TakeChar(text, '.') || !TakeNumber(text, nNsec))
            return false;
    }
    if (!text.empty())
        return false;
    id.m_bKnown = true;
    return true;
}

std::string TempNameIn(const std::string& strFolder)
{
    if (strFolder.size() > 1 && strFolder.back() == '/')
        return TempName(strFolder.substr(0, strFolder.size() - 1));
    return TempName(strFolder);
}

bool Exists(const std::string& strPath)
{
    struct stat st;
    return LstatAt(CAt(strPath), st);
}

bool IsFolder(const std::string& strPath)
{
    struct stat st;
    return LstatAt(CAt(strPath), st) && S_ISDIR(st.st_mode);
}

bool IsSameEntry(const std::string& strA, const std::string& strB)
{
    struct stat stA, stB;
    return LstatAt(CAt(strA), stA) && LstatAt(CAt(strB), stB) && stA.st_dev == stB.st_dev &&
           stA.st_ino == stB.st_ino;
}

bool IsCaseFolding(const std::string& strFolder)
{
    struct statfs fs;
    const CFd path(OpenFolder(strFolder, O_PATH));
    if (path.IsOpen() && ::fstatfs(path.Get(), &fs) == 0 &&
        (fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == 0x2011BAB0 /* exFAT */))
        return true;
    const CFd fd(OpenFolder(strFolder, O_RDONLY | O_NONBLOCK));
    int nFlags = 0;
    return fd.IsOpen() && ::ioctl(fd.Get(), FS_IOC_GETFLAGS, &nFlags) == 0 &&
           (nFlags & FS_CASEFOLD_FL);
}

bool IsNetworkFileSystem(const std::string& strFolder)
{
    struct statfs fs;
    const CFd path(OpenFolder(strFolder, O_PATH));
    if (!path.IsOpen() || ::fstatfs(path.Get(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type))
    {
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
    case 0x01021997: // 9P
    case 0x00C36400: // Ceph
    case 0x65735546: // FUSE
    case 0x6B414653: // AFS
        return true;
    default: return false;
    }
}

int OpenFolder(const std::string& strFolder, int nFlags)
{
    const CAt at(strFolder);
    if (at.Error())
        return Fail(at.Error());
    return ::openat(at.Fd(), at.Name(), nFlags | O_DIRECTORY | O_CLOEXEC);
}

CSysCalls& SysCalls()
{
    return s_calls;
}

const CSysCalls& RealSysCalls()
{
    return s_realCalls;
}

bool IsAlreadyExists(int nError)
{
    return nError == EEXIST || nError == ENOTEMPTY;
}

std::string FormatSystemError(int nError)
{
    char szBuffer[256];
    // GNU strerror_r: returns the text, which may or may not be in szBuffer.
    return ::strerror_r(nError, szBuffer, sizeof szBuffer);
}

std::string FolderOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

bool IsTemporaryPath(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return std::string_view(strPath)
        .substr(nSlash == std::string::npos ? 0 : nSlash + 1)
        .starts_with(kTempPrefix);
}

} // namespace fsops
