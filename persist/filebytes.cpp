/*
 * Reads a file into a string and replaces a file's content through a temporary that is renamed
 * over it. On the write path links are resolved first, so the temporary lands in the folder of the
 * real target; it then gets its permission bits, the bytes, a sync and a close before the rename.
 * A failure at one of these steps returns false with errno's text, and the destructor of CTempFile
 * deletes what was begun.
 */
#include "persist/filebytes.h"

#include "engine/usertext.h"
#include "sysio/fd.h"
#include "sysio/readfile.h"
#include "sysio/result.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// strPattern: "Cannot read %1: %2", already translated.
std::string ErrorText(const std::string& strPattern, const std::string& strFile,
                      const CError& error)
{
    return FillText(strPattern, {strFile, error.m_strMessage});
}

// The umask without setting it: umask(2) can only be read by changing it, and for that
// moment another thread would create its files with the wrong bits.
mode_t ProcessUmask()
{
    if (FILE* pStatus = std::fopen("/proc/self/status", "r"))
    {
        char szLine[256];
        unsigned int nMask = 0;
        while (std::fgets(szLine, sizeof szLine, pStatus))
            if (std::sscanf(szLine, "Umask: %o", &nMask) == 1)
            {
                std::fclose(pStatus);
                return static_cast<mode_t>(nMask);
            }
        std::fclose(pStatus);
    }
    return 022;
}

// The file a chain of symbolic links ends at (strFile itself when it is none): saving
// replaces that file and keeps the links.
std::string FollowLinks(const std::string& strFile)
{
    std::string strTarget = strFile;
    // The limit ends a ring of links, which would otherwise be followed forever.
    for (int nHops = 0; nHops < 40; ++nHops)
    {
        struct stat st;
        if (::lstat(strTarget.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        // Some file systems report length 0 for a link, hence the 4096. The extra byte lets a
        // completely filled buffer be told as a possibly cut result, which is not followed.
        std::string strLink(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(strTarget.c_str(), strLink.data(), strLink.size());
        if (n <= 0 || size_t(n) >= strLink.size())
            break;
        strLink.resize(size_t(n));
        // A relative link counts from the folder that holds it: "/a/b/link" pointing to "c/f"
        // gives "/a/b/c/f". A target without a slash has no folder part to put in front.
        if (strLink.front() == '/' || strTarget.find('/') == std::string::npos)
            strTarget = strLink;
        else
            strTarget = strTarget.substr(0, strTarget.rfind('/') + 1) + strLink;
    }
    return strTarget;
}

// write may take fewer bytes than asked, so the rest is offered again until nothing is left; a
// call interrupted by a signal is repeated.
bool WriteAll(int nFd, std::string_view strBytes)
{
    const char* p = strBytes.data();
    size_t nLeft = strBytes.size();
    while (nLeft > 0)
    {
        ssize_t n = ::write(nFd, p, nLeft);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        p += n;
        nLeft -= size_t(n);
    }
    return true;
}

// A temporary file beside the one it will replace; removed unless it was renamed into
// place.
class CTempFile
{
public:
    // "/etc/app.ini" gives "/etc/.app.ini.XXXXXX". It must share the target's folder because
    // rename cannot cross file systems. mkstemp fills in the X's inside m_strPath itself, so
    // Path() then names the real file.
    explicit CTempFile(const std::string& strTarget)
    {
        size_t nSlash = strTarget.rfind('/');
        m_strPath = nSlash == std::string::npos
                        ? "." + strTarget
                        : strTarget.substr(0, nSlash + 1) + "." + strTarget.substr(nSlash + 1);
        m_strPath += ".XXXXXX";
        m_fd.Reset(::mkstemp(m_strPath.data()));
        m_bCreated = m_fd.IsOpen();
    }
    ~CTempFile()
    {
        m_fd.Close();
        if (m_bCreated && !m_bKept)
            ::unlink(m_strPath.c_str());
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    CFd& Fd() { return m_fd; }
    const std::string& Path() const { return m_strPath; }
    void Keep() { m_bKept = true; }

private:
    std::string m_strPath;
    CFd m_fd;
    // Kept apart from m_fd because the descriptor is closed before the rename, and a failed rename
    // must still delete the file.
    bool m_bCreated = false;
    bool m_bKept = false;
};

} // namespace

std::optional<std::string> ReadFileBytes(const std::string& strFile, bool* pbMissing,
                                         std::string* pError, size_t nMaxBytes)
{
    if (pbMissing)
        *pbMissing = false;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could
    // tell it apart.
    CFd fd(::open(strFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen())
    {
        const CError error = CError::FromErrno();
        // Set only for ENOENT; a file that exists but may not be opened counts as an error, not as
        // missing.
        if (pbMissing)
            *pbMissing = (error.m_nErrno == ENOENT);
        if (pError)
            *pError = ErrorText(UserText("FileBytes", "Cannot open %1: %2"), strFile, error);
        return std::nullopt;
    }
    CResult<std::string> bytes = ReadWholeFile(fd.Get(), nMaxBytes);
    if (!bytes)
    {
        if (pError)
            *pError =
                ErrorText(UserText("FileBytes", "Cannot read %1: %2"), strFile, bytes.Error());
        return std::nullopt;
    }
    return std::move(*bytes);
}

bool WriteFileAtomic(const std::string& strFile, std::string_view strBytes, std::string* pError)
{
    auto fail = [&](const std::string& strPattern)
    {
        if (pError)
            *pError = ErrorText(strPattern, strFile, CError::FromErrno());
        return false;
    };
    const std::string strTarget = FollowLinks(strFile);
    CTempFile temp(strTarget);
    if (!temp.Fd().IsOpen())
        return fail(UserText("FileBytes", "Cannot create a temporary file beside %1: %2"));

    // mkstemp creates the file for its owner alone, so the bits are set explicitly: an existing
    // 0640 stays 0640, a new file gets what the umask allows.
    struct stat st;
    mode_t mode =
        ::stat(strTarget.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~ProcessUmask());
    if (::fchmod(temp.Fd().Get(), mode) != 0)
        return fail(UserText("FileBytes", "Cannot set the permissions for %1: %2"));
    // The data is synced before the rename, so that a crash cannot leave the final name on a file
    // whose bytes never reached the disk. Close is checked too, as some file systems report a
    // write error only there.
    if (!WriteAll(temp.Fd().Get(), strBytes) || ::fsync(temp.Fd().Get()) != 0 ||
        temp.Fd().Close() != 0)
        return fail(UserText("FileBytes", "Cannot write %1: %2"));
    if (::rename(temp.Path().c_str(), strTarget.c_str()) != 0)
        return fail(UserText("FileBytes", "Cannot replace %1: %2"));
    // Only after the rename: the temporary name is gone by then and the destructor must not unlink
    // it.
    temp.Keep();
    return true;
}
