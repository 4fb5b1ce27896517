#pragma once

#include <string>

// The file-system calls of the rename run and the undo. Each returns 0 or an errno value;
// none replaces an existing entry unless told to.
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

bool Exists(const std::string& strPath); // lstat: a dangling link exists
bool IsSameEntry(const std::string& strA, const std::string& strB); // same device and inode

bool IsAlreadyExists(int nError);
std::string FormatSystemError(int nError);

} // namespace fsops
