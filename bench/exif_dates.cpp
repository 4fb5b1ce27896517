// exif_dates DIR: prints "name date" for every .jpg/.jpeg file of DIR that has a
// date taken, the way the folder scan reads them.
#include "exif/exif.h"

#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: exif_dates DIR\n");
        return 2;
    }
    std::string strDir = argv[1];
    DIR* pDir = opendir(strDir.c_str());
    if (!pDir)
    {
        perror(argv[1]);
        return 1;
    }
    int nFiles = 0, nDated = 0;
    while (dirent* pEntry = readdir(pDir))
    {
        const char* pszDot = strrchr(pEntry->d_name, '.');
        if (!pszDot || (strcasecmp(pszDot, ".jpg") != 0 && strcasecmp(pszDot, ".jpeg") != 0))
            continue;
        ++nFiles;
        SystemTime time;
        if (ReadJpegDateTaken(strDir + "/" + pEntry->d_name, time) && time.wYear != 0)
        {
            ++nDated;
            printf("%s %04u:%02u:%02u %02u:%02u:%02u\n", pEntry->d_name, time.wYear, time.wMonth,
                   time.wDay, time.wHour, time.wMinute, time.wSecond);
        }
    }
    closedir(pDir);
    fprintf(stderr, "%d files, %d with a date taken\n", nFiles, nDated);
    return 0;
}
