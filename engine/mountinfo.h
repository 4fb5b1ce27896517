#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a mountinfo table:
// "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - FSTYPE SOURCE ...".
struct CMountInfoLine
{
    std::string m_strDevice; // "major:minor"
    std::string m_strPath;   // mount point, octal escapes undone
    std::string m_strFsType; // "ext4", "nfs4", "fuse.sshfs", ...
};

// The lines of a mountinfo text; a line without its fields is left out.
std::vector<CMountInfoLine> ParseMountInfo(std::string_view text);

// The running process's table (/proc/self/mountinfo); empty when it cannot be read.
std::string ReadMountInfo();
