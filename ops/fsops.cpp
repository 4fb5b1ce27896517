#include "ops/fsops.h"

#include "sysio/fd.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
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

std::string FolderOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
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
    if (s_calls.m_pfnLinkat(nFd, "", AT_FDCWD, strTo.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    // AT_EMPTY_PATH needs a capability; the /proc link does not.
    const std::string strProc = "/proc/self/fd/" + std::to_string(nFd);
    if (s_calls.m_pfnLinkat(AT_FDCWD, strProc.c_str(), AT_FDCWD, strTo.c_str(),
                            AT_SYMLINK_FOLLOW) == 0)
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
    return s_calls.m_pfnRename(strFrom.c_str(), strTo.c_str()) == 0 ? 0 : errno;
}

} // namespace

int MoveNoReplace(const std::string& strFrom, const std::string& strTo)
{
    if (s_calls.m_pfnRenameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(),
                               RENAME_NOREPLACE) == 0)
        return 0;
    const int nError = errno;
    if (nError != EINVAL && nError != ENOSYS)
        return nError;

    // The file system refuses RENAME_NOREPLACE.
    struct stat st;
    if (::lstat(strFrom.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
    {
        if (s_calls.m_pfnLink(strFrom.c_str(), strTo.c_str()) == 0)
        {
            if (s_calls.m_pfnUnlink(strFrom.c_str()) == 0)
                return 0;
            const int nUnlink = errno;
            s_calls.m_pfnUnlink(strTo.c_str());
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

int CopyInto(const std::string& strFrom, const std::string& strTo, bool bOverwrite)
{
    CFd src(s_calls.m_pfnOpen(strFrom.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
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
    CFd dst(s_calls.m_pfnOpen(strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    std::string strTemp; // set when the copy has a name before it is published
    if (dst.Get() < 0)
    {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
        for (int nTry = 0; nTry < 100 && dst.Get() < 0; ++nTry)
        {
            strTemp = TempName(strFolder);
            dst.Reset(
                s_calls.m_pfnOpen(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (dst.Get() < 0 && errno != EEXIST)
                return errno;
        }
        if (dst.Get() < 0)
            return EEXIST;
    }

    auto fail = [&](int nError)
    {
        dst.Close();
        if (!strTemp.empty())
            s_calls.m_pfnUnlink(strTemp.c_str());
        return nError;
    };

    if (const int nError = CopyBytes(src.Get(), dst.Get()))
        return fail(nError);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::fchmod(dst.Get(), st.st_mode & 07777) != 0 || ::futimens(dst.Get(), times) != 0 ||
        ::fsync(dst.Get()) != 0)
        return fail(errno);

    if (strTemp.empty())
    {
        if (!bOverwrite)
        {
            const int nError = LinkUnnamed(dst.Get(), strTo);
            return nError ? fail(nError) : 0;
        }
        // An atomic replace needs a name to rename from.
        int nError = EEXIST;
        for (int nTry = 0; nTry < 100 && nError == EEXIST; ++nTry)
        {
            strTemp = TempName(strFolder);
            nError = LinkUnnamed(dst.Get(), strTemp);
        }
        if (nError != 0)
        {
            strTemp.clear();
            return fail(nError);
        }
    }

    if (bOverwrite)
        return s_calls.m_pfnRename(strTemp.c_str(), strTo.c_str()) == 0 ? 0 : fail(errno);
    if (s_calls.m_pfnLink(strTemp.c_str(), strTo.c_str()) == 0)
    {
        s_calls.m_pfnUnlink(strTemp.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return fail(errno);
    const int nError = CheckedRename(strTemp, strTo);
    return nError ? fail(nError) : 0;
}

void RemoveFile(const std::string& strPath)
{
    s_calls.m_pfnUnlink(strPath.c_str());
}

int MoveReplacingFile(const std::string& strFrom, const std::string& strTo)
{
    struct stat stFrom, stTo;
    if (::lstat(strFrom.c_str(), &stFrom) != 0)
        return errno;
    const bool bTarget = ::lstat(strTo.c_str(), &stTo) == 0;
    if (S_ISDIR(stFrom.st_mode) || !bTarget || S_ISDIR(stTo.st_mode))
        return MoveEntry(strFrom, strTo);
    // Replacing is what the user asked for here, so the plain rename is the right call.
    if (s_calls.m_pfnRenameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(), 0) != 0)
        return errno;
    return 0;
}

CEntryIdentity ReadIdentity(const std::string& strPath)
{
    CEntryIdentity id;
    struct statx stx;
    if (::statx(AT_FDCWD, strPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &stx) != 0)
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
    return ::lstat(strPath.c_str(), &st) == 0;
}

bool IsSameEntry(const std::string& strA, const std::string& strB)
{
    struct stat stA, stB;
    return ::lstat(strA.c_str(), &stA) == 0 && ::lstat(strB.c_str(), &stB) == 0 &&
           stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool IsCaseFolding(const std::string& strFolder)
{
    struct statfs fs;
    if (::statfs(strFolder.c_str(), &fs) == 0 &&
        (fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == 0x2011BAB0 /* exFAT */))
        return true;
    const CFd fd(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    int nFlags = 0;
    return fd.IsOpen() && ::ioctl(fd.Get(), FS_IOC_GETFLAGS, &nFlags) == 0 &&
           (nFlags & FS_CASEFOLD_FL);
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

} // namespace fsops
