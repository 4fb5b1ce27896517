#include "engine/namerules.h"

#include "engine/mountinfo.h"
#include "engine/usertext.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t kMaxNameBytes = 255;
constexpr std::string_view kFatRefused = "\\:*?\"<>|";

// f_type values of statfs (linux/magic.h and the file systems' own headers).
constexpr unsigned long kMsdosMagic = 0x4d44;
constexpr unsigned long kExfatMagic = 0x2011BAB0;
constexpr unsigned long kNtfsMagic = 0x5346544e; // ntfs and ntfs3
constexpr unsigned long kCifsMagic = 0xFF534D42;
constexpr unsigned long kSmb2Magic = 0xFE534D42;
constexpr unsigned long kSmbMagic = 0x517B;
constexpr unsigned long kFuseMagic = 0x65735546; // fuse and fuseblk alike

// The type of the mount with this device number.
std::string MountTypeOf(dev_t device)
{
    const std::string strDevice =
        std::to_string(major(device)) + ":" + std::to_string(minor(device));
    for (const CMountInfoLine& line : ParseMountInfo(ReadMountInfo()))
        if (line.m_strDevice == strDevice)
            return line.m_strFsType;
    return std::string();
}
} // namespace

bool IsNameAllowed(std::string_view strName, ENameRules rules)
{
    if (strName.empty() || strName == "." || strName == ".." || strName.size() > kMaxNameBytes)
        return false;
    if (strName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return false;
    // In UTF-8 none of these bytes occurs inside a longer character.
    return rules != ENameRules::FatLike ||
           strName.find_first_of(kFatRefused) == std::string_view::npos;
}

std::string InvalidNamesMessage(ENameRules rules)
{
    if (rules == ENameRules::FatLike)
        return UserText("InvalidNamesMessage",
                        "One or more new names cannot be used on this file system: they are "
                        "empty, are \".\" or \"..\", are longer than 255 bytes, or contain one "
                        "of these characters: /:*\\?\"<>|");
    return UserText("InvalidNamesMessage",
                    "One or more new names cannot be used on this file system: they contain "
                    "\"/\", are empty, are \".\" or \"..\", or are longer than 255 bytes.");
}

ENameRules NameRulesOfFsType(std::string_view fsType)
{
    for (std::string_view type :
         {"vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "cifs", "smb3", "smbfs"})
    {
        if (fsType == type)
            return ENameRules::FatLike;
    }
    // FUSE drivers of those formats name themselves after the prefix.
    if (fsType.starts_with("fuse.") && (fsType.find("ntfs") != std::string_view::npos ||
                                        fsType.find("exfat") != std::string_view::npos))
        return ENameRules::FatLike;
    return ENameRules::Posix;
}

namespace
{
// What the statfs type f_type tells; statEntry fills in the entry's stat for the
// FUSE case, which only the mount table can tell apart.
template <typename StatEntry> ENameRules RulesOfType(unsigned long nType, StatEntry statEntry)
{
    switch (nType)
    {
    case kMsdosMagic:
    case kExfatMagic:
    case kNtfsMagic:
    case kCifsMagic:
    case kSmb2Magic:
    case kSmbMagic: return ENameRules::FatLike;
    case kFuseMagic:
    {
        // Only the mount table tells a disk in a Windows format (fuseblk, or a driver
        // naming its format) from any other FUSE file system.
        struct stat st
        {
        };
        if (!statEntry(st))
            return ENameRules::Posix;
        return NameRulesOfFsType(MountTypeOf(st.st_dev));
    }
    default: return ENameRules::Posix;
    }
}
} // namespace

ENameRules NameRulesOfFolder(const std::string& strPath)
{
    struct statfs fs
    {
    };
    if (::statfs(strPath.c_str(), &fs) != 0)
        return ENameRules::Posix;
    return RulesOfType(static_cast<unsigned long>(fs.f_type),
                       [&](struct stat& st) { return ::stat(strPath.c_str(), &st) == 0; });
}

ENameRules NameRulesOfFd(int nFd)
{
    struct statfs fs
    {
    };
    if (::fstatfs(nFd, &fs) != 0)
        return ENameRules::Posix;
    return RulesOfType(static_cast<unsigned long>(fs.f_type),
                       [&](struct stat& st) { return ::fstat(nFd, &st) == 0; });
}
