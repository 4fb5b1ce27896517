#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persist/ini.h"

// A fresh folder per test, removed afterwards.
class CTempDir
{
public:
    CTempDir()
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "persist-test-XXXXXX").string();
        m_strPath = ::mkdtemp(strTemplate.data());
    }
    ~CTempDir() { std::filesystem::remove_all(m_strPath); }
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

inline void PutFile(const std::string& strFile, const std::string& strBytes)
{
    std::string strError;
    if (!WriteFileAtomic(strFile, strBytes, &strError))
        std::abort();
}

inline std::string GetFile(const std::string& strFile)
{
    return ReadFileBytes(strFile, nullptr, nullptr).value_or("<unreadable>");
}
