#pragma once

#include <string>
#include <string_view>

// Which names a folder's file system can hold. Every Linux file system refuses "/" and
// NUL in a name, the names "", "." and "..", and names past 255 bytes; those made for
// another system (FAT, exFAT, NTFS, SMB shares) also refuse \ : * ? " < > |.
enum class ENameRules : unsigned char
{
    Posix,
    FatLike,
};

// False when a file system with these rules cannot hold strName.
bool IsNameAllowed(std::string_view strName, ENameRules rules);

// The message that stops a run holding such a name, naming what the rules refuse.
std::string InvalidNamesMessage(ENameRules rules);

// The rules of a file system by its type as the mount table names it ("vfat",
// "fuseblk", "fuse.exfat", ...).
ENameRules NameRulesOfFsType(std::string_view fsType);

// The rules of the file system holding strPath (statfs; the mount table for FUSE
// mounts). Posix when the path cannot be examined.
ENameRules NameRulesOfFolder(const std::string& strPath);
// The same for an open folder: no path to rebuild, and none too long to look up.
ENameRules NameRulesOfFd(int nFd);
