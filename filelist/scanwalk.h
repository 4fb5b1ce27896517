#pragma once

#include "filelist/scan.h"

#include <memory>
#include <string>
#include <string_view>

// Whether the text after the last "." of the name (all of it without one) is "jpg" or
// "jpeg", case ignored: the files whose date taken is read.
bool IsJpegName(std::string_view strName);

// Decides about one entry of the open folder nDirFd: the rules of one scan on its
// name, then one statx of it. Fills pRow when the entry is listed, and returns whether
// the scan may descend into it. nType is the kind the folder reported (a DT_ value),
// used when the entry cannot be read.
bool DecideEntry(int nDirFd, std::string&& strName, unsigned char nType,
                 const std::shared_ptr<const CFolderRef>& pFolder, const ScanParams& params,
                 const CScanContext& context, std::unique_ptr<CFileItem>& pRow);

// The whole walk below strFolder: names are read one folder at a time, the attributes
// of a large folder's entries and the sub-folders of a recursive scan are handled by a
// small pool of threads, and what they find reaches the context on the calling thread
// in the order a depth-first walk would give (a folder's notice, its rows up to a
// sub-folder, that sub-folder's part, its further rows). Returns 1 when strFolder
// could be listed.
int WalkFolders(const std::string& strFolder, const ScanParams& params, CScanContext& context);

// Threads the walk may use besides the calling one: one less than the CPUs the process
// may run on, at most seven.
int ScanHelperThreads();
