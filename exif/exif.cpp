#include "exif/exif.h"

#include "exif/exifreader.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool ReadJpegDateTaken(const std::string& strPath, SystemTime& timeTaken)
{
    timeTaken = SystemTime();
    // Listing a folder must not change it, access times included. O_NOATIME is refused
    // for files of another owner; those are read the ordinary way.
    int nFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (nFd < 0 && errno == EPERM)
        nFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return false;
    FILE* pFile = fdopen(nFd, "rb");
    if (!pFile) {
        close(nFd);
        return false;
    }
    CExifReader reader;
    CExifImageInfo info;
    bool bOk = reader.ReadJpegSections(pFile, info);
    fclose(pFile);
    if (bOk)
        timeTaken = info.m_timeTaken;
    return bOk;
}
