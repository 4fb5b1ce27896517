#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with everything in it,
// locked and read-only sub-folders included.
class CTempDir
{
public:
    CTempDir()
    {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "moxtane-test-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()))
            m_strPath = strTemplate;
    }
    ~CTempDir()
    {
        if (m_strPath.empty())
            return;
        namespace fs = std::filesystem;
        std::error_code error;
        // A folder must be writable and searchable again before its entries can go.
        ::chmod(m_strPath.c_str(), 0700);
        for (auto it = fs::recursive_directory_iterator(
                 m_strPath, fs::directory_options::skip_permission_denied, error);
             it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error))
                ::chmod(it->path().c_str(), 0700);
        fs::remove_all(m_strPath, error);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};
