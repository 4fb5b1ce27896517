#pragma once

#include "engine/namerules.h"
#include "engine/systemtime.h"

#include <cstdint>
#include <memory>
#include <string>

// What every entry of one listed folder shares. One per folder visited by a scan,
// held by all its rows, so a row does not pay for its folder's path.
struct CFolderRef
{
    std::string m_strPath;       // absolute path of the folder, no trailing "/" (except "/")
    std::string m_strFolderName; // part of the path after its last "/"; empty for "/"
    std::string m_strSubDir;     // path relative to the scanned folder; empty at the top
    ENameRules m_eNameRules = ENameRules::Posix; // what the folder's file system refuses
};

// The type description and icon name of one kind of entry, shared per extension.
struct CTypeInfo
{
    std::string m_strType;     // e.g. "PNG image"
    std::string m_strIconName; // freedesktop icon name, e.g. "image-png"
    std::string m_strGenericIconName; // fallback when the theme lacks m_strIconName
};

// The record of one list row. The containing folder's location is m_pFolder's path;
// the entry's own location is that path plus "/" plus m_strName (ItemPath).
struct CFileItem
{
    std::shared_ptr<const CFolderRef> m_pFolder;
    std::string m_strName;
    std::shared_ptr<const CTypeInfo> m_pType;
    int64_t m_nSize = -1; // -1 for folders
    std::string m_strNewName;
    int32_t m_nNewNameLength = 0;
    SystemTime m_timeCreated;
    SystemTime m_timeModified;
    SystemTime m_timeAccessed;
    int32_t m_bFolder = 0;
    int32_t m_bInvalid = 0;
    int32_t m_bHasTaken = 0;
    // What the window's preview says the new name comes to (the run's ETargetStatus:
    // 0 same, 3 conflict, 4 exists, ...); only the window sets it.
    uint8_t m_nTargetStatus = 0;
    SystemTime m_timeTaken;

    const std::string& FolderPath() const { return m_pFolder->m_strPath; }
    const std::string& FolderName() const { return m_pFolder->m_strFolderName; }
    const std::string& SubDir() const { return m_pFolder->m_strSubDir; }
    const std::string& Type() const;
    const std::string& IconName() const;
    std::string ItemPath() const
    {
        const std::string& strFolder = FolderPath();
        return strFolder == "/" ? "/" + m_strName : strFolder + "/" + m_strName;
    }
};

inline const std::string& CFileItem::Type() const
{
    static const std::string strNone;
    return m_pType ? m_pType->m_strType : strNone;
}

inline const std::string& CFileItem::IconName() const
{
    static const std::string strNone;
    return m_pType ? m_pType->m_strIconName : strNone;
}
