#pragma once

#include "engine/systemtime.h"
#include "filelist/fileitem.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

// The file-system-backed stand-in for the shell namespace. A location is an
// absolute path; the root is "/"; there are no virtual folders. Names are the bytes
// the file system holds.

enum EShellEnumFlags
{
    SHELL_FOLDERS = 1,
    SHELL_NONFOLDERS = 2,
    SHELL_INCLUDEHIDDEN = 4,
};

// One entry as the enumeration yields it: name and kind, from the directory itself.
struct CShellItem
{
    std::string m_strName;
    bool m_bFolder = false; // a symbolic link never is one
    bool m_bSymlink = false;
    bool m_bHidden = false; // the name starts with "."
};

// Attributes, times and size of one entry (the link itself for a symbolic link).
struct CShellInfo
{
    bool m_bFolder = false;
    bool m_bSymlink = false;
    bool m_bRegular = false; // a plain file itself, not a link to one
    int64_t m_nSize = 0;
    SystemTime m_timeCreated; // birth time when the file system reports it, else mtime
    SystemTime m_timeModified;
    SystemTime m_timeAccessed;
};

// An open, enumerable folder. Entries are read once, in the order the file system
// returns them; "." and ".." never come back.
class CShellFolder
{
public:
    CShellFolder() = default;
    ~CShellFolder();
    CShellFolder(const CShellFolder&) = delete;
    CShellFolder& operator=(const CShellFolder&) = delete;

    // Bind and start the enumeration; false when the folder cannot be opened (Error()
    // says why). nFlags combines EShellEnumFlags.
    bool Open(const std::string& strPath, int nFlags);
    // The same for the entry strName of an open parent; never follows a symbolic link.
    bool OpenChild(const CShellFolder& parent, const std::string& strName, int nFlags);
    void Close();
    bool IsOpen() const { return m_pDir != nullptr; }

    // The next entry that fits the flags; false at the end, or on a read error (Error()).
    bool Next(CShellItem& item);
    // One statx of the entry, relative to this folder; false when it cannot be read.
    bool ReadInfo(const std::string& strName, CShellInfo& info) const;
    // Whether the entry is a folder (what a symbolic link points to when bFollow),
    // with its link count: 2 + its sub-folders on file systems that keep the count,
    // less than 2 on those that do not. Never triggers an automount.
    bool ReadFolderLinks(const std::string& strName, bool bFollow, uint64_t& nLinks) const;

    const std::string& Path() const { return m_strPath; }
    int Fd() const { return m_nFd; }
    // The errno of the last failed open or read; 0 when none failed.
    int Error() const { return m_nError; }
    std::string ChildPath(const std::string& strName) const;

private:
    bool Start(int nFd, std::string strPath, int nFlags);

    void* m_pDir = nullptr; // DIR*
    int m_nFd = -1;
    int m_nFlags = 0;
    int m_nError = 0;
    std::string m_strPath;
};

// One statx of the entry pszName of the open folder nDirFd (the link itself for a
// symbolic link); false when it cannot be read.
bool ReadShellInfo(int nDirFd, const char* pszName, CShellInfo& info);

// Opens the folder at strRelative (a path of names joined by "/") below the open folder
// nBaseFd, following no symbolic link on the way, however long the path. -1 and errno
// on failure.
int OpenFolderBelow(int nBaseFd, const std::string& strRelative);

// Part of the path after its last "/"; empty for "/" and for a path without one.
std::string ShellFolderName(const std::string& strPath);

// Local wall-clock time of a POSIX time. False (and an all-zero value) when the
// platform cannot convert it.
bool LocalSystemTime(int64_t nSeconds, uint32_t nNanoseconds, SystemTime& time);

// Type description and icon name for an entry, from the MIME database by name only.
// Shared per extension (folders share one), so a listing pays one database query
// per kind of file. Safe to call from any thread. The records are kept until the
// program ends, so rows may point at them without a share.
std::shared_ptr<const CTypeInfo> LookupTypeInfo(const std::string& strName, bool bFolder);
