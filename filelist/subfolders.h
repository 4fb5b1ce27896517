#pragma once

#include "filelist/mounts.h"

#include <string>
#include <vector>

// One sub-folder as the folder tree shows it.
struct CSubFolder
{
    std::string m_strName;
    bool m_bLink = false;   // a symbolic link to a folder
    bool m_bHidden = false; // the name starts with "."
    // False only when the folder is known to hold no sub-folder; the tree then shows
    // no expand button.
    bool m_bHasSubFolders = true;
    // The file system mounted on this very folder, Fixed when none is.
    EMountKind m_mountKind = EMountKind::Fixed;
};

// The sub-folders of strPath, hidden ones and links to folders included, in the
// order of SortSubFolders. False when the folder cannot be opened. Folders on a
// removable or network file system are not looked into further: they all keep an
// expand button, and listing a slow share costs one directory read.
bool ListSubFolders(const std::string& strPath, const CMountTable& mounts,
                    std::vector<CSubFolder>& vecFolders);

// Case-insensitive, number-aware when the companion library is loaded; names that
// compare equal then go by their bytes, so the order is always the same.
void SortSubFolders(std::vector<CSubFolder>& vecFolders);
