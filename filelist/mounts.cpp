/*
 * Sorts mounted file systems into fixed, removable and network ones and tells which of them a path
 * lies on. Parse turns mount table text into entries, and Current feeds it the live table together
 * with the sysfs check. KindOf and MountAt search the entries and depend on their being kept in
 * the order of the text. A table is a snapshot: mounts made later do not show in it.
 */
#include "filelist/mounts.h"

#include "engine/mountinfo.h"
#include "sysio/fd.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace
{
bool IsNetworkType(std::string_view type)
{
    static constexpr std::array<std::string_view, 12> kTypes = {
        "nfs",   "nfs4", "cifs", "smb3", "smbfs",       "fuse.sshfs",
        "sshfs", "9p",   "afs",  "ceph", "fuse.rclone", "davfs"};
    // Whole names are compared, so "nfs" does not cover "nfs4" and each variant needs its own
    // entry.
    for (std::string_view t : kTypes)
        if (type == t)
            return true;
    return false;
}

// File systems of memory sticks and cards; removable only when the device says so.
bool IsStickType(std::string_view type)
{
    return type == "vfat" || type == "exfat" || type == "msdos" || type == "ntfs" ||
           type == "ntfs3" || type == "fuseblk";
}

bool IsOpticalType(std::string_view type)
{
    return type == "iso9660" || type == "udf";
}

bool ReadFlag(const std::string& strFile)
{
    const CFd fd(open(strFile.c_str(), O_RDONLY | O_CLOEXEC));
    char ch = 0;
    // A missing file, a failed read and any first byte other than "1" all count as no.
    return fd.IsOpen() && read(fd.Get(), &ch, 1) == 1 && ch == '1';
}
} // namespace

bool IsUnder(const std::string& strPath, const std::string& strFolder)
{
    // The general test below would fail for the root: in "/home" the character after the "/"
    // prefix is "h", not a slash.
    if (strFolder == "/")
        return !strPath.empty() && strPath[0] == '/';
    // The prefix must end at a path boundary: "/mnt/usb/a" lies under "/mnt/usb", "/mnt/usb2" does
    // not. strFolder must therefore come without a trailing slash.
    return strPath.size() >= strFolder.size() &&
           strPath.compare(0, strFolder.size(), strFolder) == 0 &&
           (strPath.size() == strFolder.size() || strPath[strFolder.size()] == '/');
}

bool IsRemovableBlockDevice(const std::string& strDevice)
{
    char szReal[PATH_MAX];
    const std::string strLink = "/sys/dev/block/" + strDevice;
    // The resolved path names the devices above this one, which is what makes the search for a USB
    // bus below possible.
    if (!realpath(strLink.c_str(), szReal))
        return false;
    const std::string strReal = szReal;
    if (strReal.find("/usb") != std::string::npos)
        return true;
    if (ReadFlag(strReal + "/removable"))
        return true;
    // A partition's directory sits inside that of its disk, which holds the flag: for
    // ".../sdb/sdb1" the file read is ".../sdb/removable".
    const size_t nSlash = strReal.rfind('/');
    return nSlash != std::string::npos && ReadFlag(strReal.substr(0, nSlash) + "/removable");
}

CMountTable CMountTable::Parse(std::string_view text, const IsRemovableDevice& isRemovable)
{
    CMountTable table;
    for (CMountInfoLine& line : ParseMountInfo(text))
    {
        CMountPoint mount;
        mount.m_strDevice = std::move(line.m_strDevice);
        mount.m_strPath = std::move(line.m_strPath);
        mount.m_strFsType = std::move(line.m_strFsType);
        // The device is asked about for stick types alone, so other mounts cost no sysfs access.
        // An empty isRemovable counts as no, and what matches neither branch stays Fixed.
        if (IsNetworkType(mount.m_strFsType))
            mount.m_kind = EMountKind::Network;
        else if (IsOpticalType(mount.m_strFsType) ||
                 (IsStickType(mount.m_strFsType) && isRemovable && isRemovable(mount.m_strDevice)))
            mount.m_kind = EMountKind::Removable;
        table.m_vecMounts.push_back(std::move(mount));
    }
    return table;
}

CMountTable CMountTable::Current()
{
    return Parse(ReadMountInfo(), IsRemovableBlockDevice);
}

EMountKind CMountTable::KindOf(const std::string& strPath) const
{
    // Later lines stack on earlier ones at the same point, so the last longest wins.
    const CMountPoint* pBest = nullptr;
    for (const CMountPoint& mount : m_vecMounts)
        if (IsUnder(strPath, mount.m_strPath) &&
            (!pBest || mount.m_strPath.size() >= pBest->m_strPath.size()))
            pBest = &mount;
    // A path under no known mount, as with an empty table, counts as Fixed.
    return pBest ? pBest->m_kind : EMountKind::Fixed;
}

// Compares the text exactly, so a trailing slash prevents a match. With stacked mounts the last
// one is returned. The pointer leads into m_vecMounts and must not outlive the table.
const CMountPoint* CMountTable::MountAt(const std::string& strPath) const
{
    const CMountPoint* pFound = nullptr;
    for (const CMountPoint& mount : m_vecMounts)
        if (mount.m_strPath == strPath)
            pFound = &mount;
    return pFound;
}
