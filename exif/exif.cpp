#include "exif/exif.h"

#include "exif/exifreader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Large enough for the header segments of a small picture in one read; an Exif
// block beyond it is read straight into the reader's segment buffer.
constexpr size_t READ_BUFFER = 8192;

bool ReadOpenFile(int nFd, SystemTime& timeTaken)
{
    thread_local CExifReader s_reader;
    thread_local uint8_t s_abBuffer[READ_BUFFER];
    CFdByteSource source(nFd, s_abBuffer, sizeof s_abBuffer);
    CExifImageInfo info;
    const bool bOk = s_reader.ReadJpegSections(source, info);
    close(nFd);
    if (bOk)
        timeTaken = info.m_timeTaken;
    return bOk;
}
} // namespace

bool ReadJpegDateTaken(const std::string& strPath, SystemTime& timeTaken)
{
    return ReadJpegDateTaken(AT_FDCWD, strPath.c_str(), timeTaken);
}

bool ReadJpegDateTaken(int nDirFd, const char* pszName, SystemTime& timeTaken)
{
    timeTaken = SystemTime();
    // Listing a folder must not change it, access times included. O_NOATIME is refused
    // for files of another owner; those are read the ordinary way.
    int nFd = openat(nDirFd, pszName, O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (nFd < 0 && errno == EPERM)
        nFd = openat(nDirFd, pszName, O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return false;
    return ReadOpenFile(nFd, timeTaken);
}
