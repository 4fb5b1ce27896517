#pragma once

#include <string>
#include <vector>

class QSettings;

// The favourites files used last, most recent first, at most m_nSize of them.
// Stored in group "Recent File List" as "File1" to "FileN".
class CRecentFileList
{
public:
    explicit CRecentFileList(int nSize = 8) : m_nSize(nSize) {}

    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

    // Puts strPath first, dropping an equal entry further down and the oldest one
    // beyond the size. An empty path is ignored.
    void Add(const std::string& strPath);
    void Remove(const std::string& strPath);

    const std::vector<std::string>& Entries() const { return m_vecPaths; }

private:
    int m_nSize;
    std::vector<std::string> m_vecPaths;
};
