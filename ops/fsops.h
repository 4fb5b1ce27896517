#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// The file-system calls of the rename run and the undo. Each returns 0 or an errno value;
// none replaces an existing entry unless told to. Paths may be longer than PATH_MAX.
namespace fsops
{

// Moves strFrom to strTo, failing with EEXIST when strTo exists. When strTo resolves to
// strFrom itself (a case change on a case-folding file system), goes through a temporary.
int MoveEntry(const std::string& strFrom, const std::string& strTo);

// The no-replace move alone, with the fallbacks for file systems that refuse the flag.
int MoveNoReplace(const std::string& strFrom, const std::string& strTo);

// Copies the file strFrom to strTo. The copy appears under strTo complete or not at all.
// Without bOverwrite an existing strTo fails with EEXIST; with it, strTo is replaced
// atomically. A folder fails with EISDIR.
int CopyInto(const std::string& strFrom, const std::string& strTo, bool bOverwrite);

// Removes the file strPath; folders are never removed. The result is of no interest to the run.
void RemoveFile(const std::string& strPath);

// Moves the file strFrom to strTo, replacing a file that holds the name in the same step,
// so a failed move leaves the old target in place. A folder source, or a folder at
// strTo, is never replaced: those take the no-replace move.
int MoveReplacingFile(const std::string& strFrom, const std::string& strTo);

// Who an entry is, so a later step can tell it is still the one that was moved, edited
// or not: device and inode, and its birth time where the file system keeps one (an inode
// freed and used again gets a new one). Journals of old also hold a file's size and
// modification time; those are read but not compared, as an edit changes them.
struct CEntryIdentity
{
    bool m_bKnown = false;
    unsigned long long m_nDevice = 0;
    unsigned long long m_nInode = 0;
    bool m_bBirth = false;
    long long m_nBirthSec = 0;
    long m_nBirthNsec = 0;
    bool operator==(const CEntryIdentity&) const = default;
};
// lstat (statx) of strPath; an unknown identity when nothing is there.
CEntryIdentity ReadIdentity(const std::string& strPath);
// Whether the entry found now is the one recorded: the same device and inode, and the same
// birth time when both know one.
bool IsSameIdentity(const CEntryIdentity& recorded, const CEntryIdentity& now);
// The journal's text form: "DEV:INO", or "DEV:INO@SEC.NSEC" with a birth time.
std::string IdentityText(const CEntryIdentity& id);
// Reads that form, and the earlier "DEV:INO:SIZE:SEC.NSEC"; false for anything else.
bool ParseIdentityText(std::string_view text, CEntryIdentity& id);

// Every temporary's name starts so: ".moxtane-" PID "-" count.
inline constexpr std::string_view kTempPrefix = ".moxtane-";
// Whether the last part of strPath is such a temporary name.
bool IsTemporaryPath(const std::string& strPath);
// The folder part of strPath: "." without a "/", "/" for an entry of the root.
std::string FolderOf(const std::string& strPath);

// A name for a temporary in strFolder that nothing else uses yet; the caller still
// creates it exclusively and tries again on EEXIST.
std::string TempNameIn(const std::string& strFolder);

// A descriptor of the folder strFolder (O_DIRECTORY and O_CLOEXEC added to nFlags), at any
// depth: a path of PATH_MAX or more is opened a piece at a time. -1 with errno set.
int OpenFolder(const std::string& strFolder, int nFlags);

bool Exists(const std::string& strPath);   // lstat: a dangling link exists
bool IsFolder(const std::string& strPath); // lstat: a link to a folder is none
bool IsSameEntry(const std::string& strA, const std::string& strB); // same device and inode

// Whether names in strFolder are compared without regard to case (a case-folding folder
// of ext4 or f2fs, or a FAT-like file system).
bool IsCaseFolding(const std::string& strFolder);

// Whether strFolder lies on a file system whose every operation is a round trip to
// another process or machine (NFS, SMB, 9P, Ceph, FUSE): there moves side by side pay off.
bool IsNetworkFileSystem(const std::string& strFolder);

bool IsAlreadyExists(int nError);
std::string FormatSystemError(int nError);

// The system calls behind the functions above, so a test can make one of them fail the
// way a file system without the feature would. Each has the signature of its namesake.
struct CSysCalls
{
    int (*m_pfnRenameat2)(int, const char*, int, const char*, unsigned);
    int (*m_pfnRename)(const char*, const char*);
    int (*m_pfnLink)(const char*, const char*);
    int (*m_pfnLinkat)(int, const char*, int, const char*, int);
    int (*m_pfnUnlink)(const char*);
    int (*m_pfnOpen)(const char*, int, mode_t);
    ssize_t (*m_pfnCopyFileRange)(int, off_t*, int, off_t*, size_t, unsigned);
};
CSysCalls& SysCalls();
const CSysCalls& RealSysCalls();

} // namespace fsops
