#include "exif/exif.h"

#include "exif/exifreader.h"

#include <cstdio>

bool ReadJpegDateTaken(const std::string& strPath, SystemTime& timeTaken)
{
    timeTaken = SystemTime();
    FILE* pFile = fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    CExifReader reader;
    CExifImageInfo info;
    bool bOk = reader.ReadJpegSections(pFile, info);
    fclose(pFile);
    if (bOk)
        timeTaken = info.m_timeTaken;
    return bOk;
}
