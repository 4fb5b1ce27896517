#include "filelist/mounts.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace
{
// mountinfo writes space, tab, newline and backslash in a path as \ooo.
std::string Unescape(std::string_view field)
{
    std::string str;
    str.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i)
    {
        if (field[i] == '\\' && i + 3 < field.size())
        {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7')
            {
                str.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        str.push_back(field[i]);
    }
    return str;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> vecFields;
    size_t nPos = 0;
    while (nPos < line.size())
    {
        const size_t nEnd = line.find(' ', nPos);
        const size_t nStop = nEnd == std::string_view::npos ? line.size() : nEnd;
        if (nStop > nPos)
            vecFields.push_back(line.substr(nPos, nStop - nPos));
        nPos = nStop + 1;
    }
    return vecFields;
}

bool IsNetworkType(std::string_view type)
{
    static constexpr std::array<std::string_view, 12> kTypes = {
        "nfs",   "nfs4", "cifs", "smb3", "smbfs",       "fuse.sshfs",
        "sshfs", "9p",   "afs",  "ceph", "fuse.rclone", "davfs"};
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

bool IsUnder(const std::string& strPath, const std::string& strMount)
{
    if (strMount == "/")
        return !strPath.empty() && strPath[0] == '/';
    return strPath.size() >= strMount.size() &&
           strPath.compare(0, strMount.size(), strMount) == 0 &&
           (strPath.size() == strMount.size() || strPath[strMount.size()] == '/');
}

bool ReadFlag(const std::string& strFile)
{
    const int nFd = open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return false;
    char ch = 0;
    const bool bSet = read(nFd, &ch, 1) == 1 && ch == '1';
    close(nFd);
    return bSet;
}
} // namespace

bool IsRemovableBlockDevice(const std::string& strDevice)
{
    char szReal[PATH_MAX];
    const std::string strLink = "/sys/dev/block/" + strDevice;
    if (!realpath(strLink.c_str(), szReal))
        return false;
    const std::string strReal = szReal;
    if (strReal.find("/usb") != std::string::npos)
        return true;
    if (ReadFlag(strReal + "/removable"))
        return true;
    const size_t nSlash = strReal.rfind('/');
    return nSlash != std::string::npos && ReadFlag(strReal.substr(0, nSlash) + "/removable");
}

CMountTable CMountTable::Parse(std::string_view text, const IsRemovableDevice& isRemovable)
{
    CMountTable table;
    size_t nPos = 0;
    while (nPos < text.size())
    {
        size_t nEnd = text.find('\n', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::vector<std::string_view> vecFields = Fields(text.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
        // id parent major:minor root point options [optional...] - type source superoptions
        size_t nDash = 6;
        while (nDash < vecFields.size() && vecFields[nDash] != "-")
            ++nDash;
        if (vecFields.size() < 5 || nDash + 1 >= vecFields.size())
            continue;
        CMountPoint mount;
        mount.m_strDevice = std::string(vecFields[2]);
        mount.m_strPath = Unescape(vecFields[4]);
        mount.m_strFsType = std::string(vecFields[nDash + 1]);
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
    std::string strText;
    const int nFd = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return CMountTable();
    char buffer[8192];
    ssize_t nRead;
    while ((nRead = read(nFd, buffer, sizeof buffer)) > 0)
        strText.append(buffer, static_cast<size_t>(nRead));
    close(nFd);
    return Parse(strText, IsRemovableBlockDevice);
}

EMountKind CMountTable::KindOf(const std::string& strPath) const
{
    // Later lines stack on earlier ones at the same point, so the last longest wins.
    const CMountPoint* pBest = nullptr;
    for (const CMountPoint& mount : m_vecMounts)
        if (IsUnder(strPath, mount.m_strPath) &&
            (!pBest || mount.m_strPath.size() >= pBest->m_strPath.size()))
            pBest = &mount;
    return pBest ? pBest->m_kind : EMountKind::Fixed;
}

const CMountPoint* CMountTable::MountAt(const std::string& strPath) const
{
    const CMountPoint* pFound = nullptr;
    for (const CMountPoint& mount : m_vecMounts)
        if (mount.m_strPath == strPath)
            pFound = &mount;
    return pFound;
}
