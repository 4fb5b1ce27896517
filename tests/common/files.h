#pragma once

// Whole-file helpers of the tests that stage folders on disk.

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

inline void WriteFile(const std::string& strPath, const std::string& strContent)
{
    std::ofstream(strPath, std::ios::binary) << strContent;
}

inline std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline bool PathExists(const std::string& strPath)
{
    struct stat st;
    return ::lstat(strPath.c_str(), &st) == 0;
}

// Relative path -> content for files, "<dir>" for folders.
using Tree = std::map<std::string, std::string>;

// The Tree of everything below strRoot.
inline Tree Snapshot(const std::string& strRoot, const std::string& strPrefix = "")
{
    Tree mapTree;
    DIR* pDir = ::opendir(strRoot.c_str());
    if (!pDir)
        return mapTree;
    while (const dirent* pEntry = ::readdir(pDir))
    {
        const std::string strName = pEntry->d_name;
        if (strName == "." || strName == "..")
            continue;
        const std::string strPath = strRoot + "/" + strName;
        struct stat st;
        ::lstat(strPath.c_str(), &st);
        if (S_ISDIR(st.st_mode))
        {
            mapTree[strPrefix + strName] = "<dir>";
            for (auto& [strKey, strValue] : Snapshot(strPath, strPrefix + strName + "/"))
                mapTree[strKey] = strValue;
        }
        else
            mapTree[strPrefix + strName] = ReadFile(strPath);
    }
    ::closedir(pDir);
    return mapTree;
}

// A Snapshot with each file's modification time after its content ("@sec.nsec"), and
// each folder's too with bFolderTimes. An undo changes folder times, so a check of a
// run and its undo leaves them out.
inline Tree SnapshotWithTimes(const std::string& strRoot, bool bFolderTimes = false)
{
    Tree mapTree = Snapshot(strRoot);
    for (auto& [strPath, strValue] : mapTree)
    {
        struct stat st;
        if (::lstat((strRoot + "/" + strPath).c_str(), &st) == 0 &&
            (bFolderTimes || !S_ISDIR(st.st_mode)))
            strValue +=
                "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return mapTree;
}

// Makes below strRoot the tree a Snapshot describes; a map lists a folder before what it
// holds. False when a folder could not be made.
inline bool MakeTree(const std::string& strRoot, const Tree& mapTree)
{
    for (const auto& [strPath, strContent] : mapTree)
    {
        if (strContent != "<dir>")
            WriteFile(strRoot + "/" + strPath, strContent);
        else if (::mkdir((strRoot + "/" + strPath).c_str(), 0755) != 0)
            return false;
    }
    return true;
}
