#pragma once

#include <string>
#include <vector>

class QSettings;

// The favourites files opened last, most recent first, as full paths. Kept in the
// group "Recent File List" as "File1" to "File8".
class CRecentFileList
{
public:
    static constexpr const char* kGroup = "Recent File List";

    explicit CRecentFileList(int nSize = 8) : m_nSize(nSize) {}

    // Puts the path first, once; the oldest beyond the size drops out.
    void Add(const std::string& strPath);
    void Remove(const std::string& strPath);
    const std::vector<std::string>& List() const { return m_vecPaths; }
    int Size() const { return m_nSize; }

    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

private:
    int m_nSize;
    std::vector<std::string> m_vecPaths;
};
