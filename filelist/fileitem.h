#pragma once

#include "engine/namerules.h"
#include "engine/systemtime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What every entry of one listed folder shares. One per folder visited by a scan,
// held by all its rows, so a row does not pay for its folder's path.
//
// A folder found by a scan holds only its own name and its parent: a chain of D
// nested folders costs O(D) bytes, not O(D²). Its path and "Sub Dir." are built on
// demand. A record without a parent (the scanned folder, or one made by hand) holds
// both texts itself.
struct CFolderRef
{
    std::string m_strPath;       // without a parent: absolute path, no trailing "/" (except "/")
    std::string m_strFolderName; // part of the path after its last "/"; empty for "/"
    std::string m_strSubDir;     // without a parent: path relative to the scanned folder
    ENameRules m_eNameRules = ENameRules::Posix;           // what the folder's file system refuses
    std::shared_ptr<const CFolderRef> m_pParent = nullptr; // set: path is the parent's + "/" + name
    uint32_t m_nPathLength = 0;                            // with a parent: byte length of the path
    uint32_t m_nSubDirFrom = 0; // with a parent: "Sub Dir." is the path from this byte on

    // The record of sub-folder strName of pParent, "Sub Dir." taken from byte nSubDirFrom.
    static std::shared_ptr<CFolderRef> Child(const std::shared_ptr<const CFolderRef>& pParent,
                                             std::string strName, size_t nSubDirFrom);

    size_t PathLength() const { return m_pParent ? m_nPathLength : m_strPath.size(); }
    void AppendPath(std::string& strOut) const { AppendPathFrom(strOut, 0); }
    void AppendSubDir(std::string& strOut) const;
    std::string Path() const;
    std::string SubDir() const;

private:
    // Appends the path's bytes from nFrom to its end.
    void AppendPathFrom(std::string& strOut, size_t nFrom) const;
};

inline std::shared_ptr<CFolderRef>
CFolderRef::Child(const std::shared_ptr<const CFolderRef>& pParent, std::string strName,
                  size_t nSubDirFrom)
{
    auto pRef = std::make_shared<CFolderRef>();
    const size_t nParent = pParent->PathLength();
    // A child of "/" shares its "/".
    pRef->m_nPathLength = static_cast<uint32_t>(nParent + (nParent == 1 ? 0 : 1) + strName.size());
    pRef->m_nSubDirFrom = static_cast<uint32_t>(nSubDirFrom);
    pRef->m_strFolderName = std::move(strName);
    pRef->m_pParent = pParent;
    return pRef;
}

inline void CFolderRef::AppendPathFrom(std::string& strOut, size_t nFrom) const
{
    const size_t nLength = PathLength();
    if (nLength <= nFrom)
        return;
    const size_t nBase = strOut.size();
    strOut.resize(nBase + nLength - nFrom);
    char* pOut = strOut.data() + nBase; // byte nFrom of the path
    // Filled from the end, one record at a time, up to the first byte wanted.
    size_t nEnd = nLength;
    for (const CFolderRef* pRef = this; nEnd > nFrom; pRef = pRef->m_pParent.get())
    {
        const std::string& strPart = pRef->m_pParent ? pRef->m_strFolderName : pRef->m_strPath;
        const size_t nStart = nEnd - strPart.size();
        const size_t nCopyFrom = nStart < nFrom ? nFrom : nStart;
        strPart.copy(pOut + (nCopyFrom - nFrom), nEnd - nCopyFrom, nCopyFrom - nStart);
        if (!pRef->m_pParent)
            break;
        nEnd = nStart - 1; // the "/" before the name
        if (nEnd >= nFrom)
            pOut[nEnd - nFrom] = '/';
        if (pRef->m_pParent->PathLength() == 1)
            break; // the child of "/": that "/" was just written
    }
}

inline void CFolderRef::AppendSubDir(std::string& strOut) const
{
    if (m_pParent)
        AppendPathFrom(strOut, m_nSubDirFrom);
    else
        strOut += m_strSubDir;
}

inline std::string CFolderRef::Path() const
{
    if (!m_pParent)
        return m_strPath;
    std::string strPath;
    AppendPath(strPath);
    return strPath;
}

inline std::string CFolderRef::SubDir() const
{
    if (!m_pParent)
        return m_strSubDir;
    std::string strSubDir;
    AppendSubDir(strSubDir);
    return strSubDir;
}

// The type description and icon name of one kind of entry, shared per extension.
struct CTypeInfo
{
    std::string m_strType;            // e.g. "PNG image"
    std::string m_strIconName;        // freedesktop icon name, e.g. "image-png"
    std::string m_strGenericIconName; // fallback when the theme lacks m_strIconName
};

// A row's type record. The records live as long as the program (a few per kind of
// file, shared by every row of that kind), so a row holds a plain pointer, not a share
// of one: 8 bytes less a row.
class CTypeRef
{
public:
    CTypeRef() = default;
    CTypeRef(std::nullptr_t) {}
    // Keeps pType alive to the end of the program.
    CTypeRef(std::shared_ptr<const CTypeInfo> pType);
    // A record that lives to the end of the program already.
    static CTypeRef Lasting(const CTypeInfo* pType)
    {
        CTypeRef ref;
        ref.m_pType = pType;
        return ref;
    }
    const CTypeInfo* get() const { return m_pType; }
    const CTypeInfo* operator->() const { return m_pType; }
    const CTypeInfo& operator*() const { return *m_pType; }
    explicit operator bool() const { return m_pType != nullptr; }
    bool operator==(const CTypeRef&) const = default;

private:
    const CTypeInfo* m_pType = nullptr;
};

// The record of one list row. The containing folder's location is m_pFolder's path;
// the entry's own location is that path plus "/" plus m_strName (ItemPath).
struct CFileItem
{
    std::shared_ptr<const CFolderRef> m_pFolder;
    std::string m_strName;
    CTypeRef m_pType;
    int64_t m_nSize = -1; // -1 for folders
    std::string m_strNewName;
    SystemTime m_timeCreated;
    SystemTime m_timeModified;
    SystemTime m_timeAccessed;
    SystemTime m_timeTaken;
    int32_t m_nNewNameLength = 0;
    // Flags of one byte each: with 100,000 rows every byte of the record counts.
    uint8_t m_bFolder = 0;
    uint8_t m_bInvalid = 0;
    uint8_t m_bHasTaken = 0;
    // What the window's preview says the new name comes to (the run's ETargetStatus:
    // 0 same, 3 conflict, 4 exists, ...); only the window sets it.
    uint8_t m_nTargetStatus = 0;

    // Rows come from a pool of slots of their own size: a million rows would otherwise
    // pay the allocator's header and rounding, 16 bytes each.
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize) noexcept;

    // Built on demand: a folder record shares its parent's path (see CFolderRef).
    std::string FolderPath() const { return m_pFolder->Path(); }
    const std::string& FolderName() const { return m_pFolder->m_strFolderName; }
    std::string SubDir() const { return m_pFolder->SubDir(); }
    const std::string& Type() const;
    const std::string& IconName() const;
    std::string ItemPath() const
    {
        std::string strPath;
        strPath.reserve(m_pFolder->PathLength() + 1 + m_strName.size());
        m_pFolder->AppendPath(strPath);
        if (strPath != "/")
            strPath += '/';
        strPath += m_strName;
        return strPath;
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
