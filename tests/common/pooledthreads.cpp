// LeakSanitizer checks at exit. Qt joins its pooled threads when the application
// object goes, but a joined QThread still tears down its per-thread data for a
// moment after; a check in that moment reports the data as leaked. Registered
// after the sanitizer's own check, this runs before it and waits the moment out.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
bool PooledThreadsRemain()
{
    DIR* pDir = opendir("/proc/self/task");
    if (!pDir)
        return false;
    bool bFound = false;
    while (const dirent* pEntry = readdir(pDir))
    {
        if (pEntry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + pEntry->d_name + "/comm");
        std::string strName;
        std::getline(comm, strName);
        if (strName == "Thread (pooled)")
            bFound = true;
    }
    closedir(pDir);
    return bFound;
}

void WaitForPooledThreads()
{
    for (int nTry = 0; nTry < 2000 && PooledThreadsRemain(); ++nTry)
        usleep(5000);
}

const int kRegistered = std::atexit(WaitForPooledThreads);
} // namespace
