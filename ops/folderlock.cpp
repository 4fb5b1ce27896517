#include "ops/folderlock.h"

#include "engine/usertext.h"
#include "ops/fsops.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace
{
struct CFolder
{
    dev_t m_nDevice;
    ino_t m_nInode;
    int m_nFd;
    const std::string* m_pName;
};

// The folders that open, in the order of their identities: every run takes its locks
// in the same order, so two runs never wait for each other both ways, and a folder
// named twice sits next to itself.
std::vector<CFolder> OpenInOrder(const std::vector<std::string>& vecFolders)
{
    std::vector<CFolder> vecOpen;
    for (const std::string& strFolder : vecFolders)
    {
        const int nFd = fsops::OpenFolder(strFolder, O_RDONLY);
        struct stat info
        {
        };
        if (nFd < 0)
            continue;
        if (::fstat(nFd, &info) != 0)
        {
            ::close(nFd);
            continue;
        }
        vecOpen.push_back({info.st_dev, info.st_ino, nFd, &strFolder});
    }
    std::sort(vecOpen.begin(), vecOpen.end(),
              [](const CFolder& a, const CFolder& b)
              { return std::tie(a.m_nDevice, a.m_nInode) < std::tie(b.m_nDevice, b.m_nInode); });
    return vecOpen;
}

// False when the lock is held elsewhere and fnWait gives up waiting for it.
bool LockFolder(const CFolder& folder, const CFolderLocks::WaitFn& fnWait)
{
    int nResult;
    while ((nResult = ::flock(folder.m_nFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {
    }
    if (nResult != 0 && errno == EWOULDBLOCK)
    {
        if (fnWait && !fnWait(*folder.m_pName))
            return false;
        while ((nResult = ::flock(folder.m_nFd, LOCK_EX)) != 0 && errno == EINTR)
        {
        }
    }
    return true;
}
} // namespace

bool CFolderLocks::Lock(const std::vector<std::string>& vecFolders, const WaitFn& fnWait)
{
    Release();
    const std::vector<CFolder> vecOpen = OpenInOrder(vecFolders);
    bool bGaveUp = false;
    for (size_t i = 0; i < vecOpen.size(); ++i)
    {
        const CFolder& folder = vecOpen[i];
        const bool bRepeat = i > 0 && folder.m_nDevice == vecOpen[i - 1].m_nDevice &&
                             folder.m_nInode == vecOpen[i - 1].m_nInode;
        if (bGaveUp || bRepeat)
        {
            ::close(folder.m_nFd);
            continue;
        }
        if (!LockFolder(folder, fnWait))
        {
            bGaveUp = true;
            ::close(folder.m_nFd);
            continue;
        }
        // A file system without locks (some network mounts) runs unlocked, as it always did.
        m_vecFds.push_back(folder.m_nFd);
    }
    if (bGaveUp)
        Release();
    return !bGaveUp;
}

void CFolderLocks::Release()
{
    for (const int nFd : m_vecFds)
        ::close(nFd);
    m_vecFds.clear();
}

std::string LockWaitMessage(const std::string& strFolder)
{
    return FillText(UserText("CFolderLocks", "Another rename is running in %1; waiting..."),
                    {strFolder});
}
