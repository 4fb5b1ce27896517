#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a mounted file system behaves for the folder tree: a fixed disk lists the same
// every time, the others may fail now and work later (no medium, unreachable share).
enum class EMountKind
{
    Fixed,
    Removable,
    Network,
};

struct CMountPoint
{
    std::string m_strPath;   // mount point, as the kernel spells it (octal escapes undone)
    std::string m_strFsType; // "ext4", "nfs4", "fuse.sshfs", ...
    std::string m_strDevice; // "major:minor"
    EMountKind m_kind = EMountKind::Fixed;
};

class CMountTable
{
public:
    // Whether the block device "major:minor" is removable media; reads sysfs unless
    // a test gives its own answer.
    using IsRemovableDevice = std::function<bool(const std::string& strDevice)>;

    // The table of the running process (/proc/self/mountinfo); empty when unreadable.
    static CMountTable Current();
    static CMountTable Parse(std::string_view text, const IsRemovableDevice& isRemovable);

    // The kind of the file system a path lies on (the longest mount point before it).
    EMountKind KindOf(const std::string& strPath) const;
    // The mount whose point is exactly this path, or null.
    const CMountPoint* MountAt(const std::string& strPath) const;

    const std::vector<CMountPoint>& Mounts() const { return m_vecMounts; }

private:
    std::vector<CMountPoint> m_vecMounts;
};

// sysfs's answer for a block device "major:minor": its "removable" flag (of the disk
// for a partition), or a device that hangs off a USB bus.
bool IsRemovableBlockDevice(const std::string& strDevice);

// strPath is strFolder itself or lies below it ("/" holds every absolute path).
bool IsUnder(const std::string& strPath, const std::string& strFolder);
