#pragma once

#include <functional>
#include <string>
#include <vector>

// Advisory locks (flock) on the folders one run or undo changes, so two runs on one
// folder, in this process or another, take turns instead of mixing their moves.
class CFolderLocks
{
public:
    CFolderLocks() = default;
    ~CFolderLocks() { Release(); }
    CFolderLocks(const CFolderLocks&) = delete;
    CFolderLocks& operator=(const CFolderLocks&) = delete;

    // Called with a folder another run holds: true waits for it, false gives up.
    using WaitFn = std::function<bool(const std::string& strFolder)>;

    // Locks every folder of vecFolders (each spelling once per folder), in the order of
    // their device and inode, so two runs never wait on each other. A folder that cannot
    // be opened or locked at all is left out: its moves fail or succeed on their own.
    // False when fnWait gave up; nothing is then held.
    bool Lock(const std::vector<std::string>& vecFolders, const WaitFn& fnWait);
    void Release();

private:
    std::vector<int> m_vecFds;
};

// The text shown while a run waits for strFolder.
std::string LockWaitMessage(const std::string& strFolder);
