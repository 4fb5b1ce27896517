/*
 * Keeps distinct, non-empty paths, newest first, and stores them under keys numbered from 1. Add
 * relies on Remove to keep entries distinct.
 */
#include "persist/recentfilelist.h"

#include "persist/preferences.h"

#include <QSettings>

#include <algorithm>

namespace
{
const QString kGroup = QStringLiteral("Recent File List");

QString KeyOf(int n)
{
    return QStringLiteral("File%1").arg(n);
}
} // namespace

void CRecentFileList::Load(QSettings& settings)
{
    m_vecPaths.clear();
    settings.beginGroup(kGroup);
    for (int n = 1; n <= m_nSize; ++n)
    {
        if (!settings.contains(KeyOf(n)))
            continue;
        std::string strPath = ReadPath(settings, KeyOf(n));
        // Gaps and repeats close up: File1 = a, File3 = a, File4 = b loads as a, b.
        if (!strPath.empty() &&
            std::find(m_vecPaths.begin(), m_vecPaths.end(), strPath) == m_vecPaths.end())
            m_vecPaths.push_back(std::move(strPath));
    }
    settings.endGroup();
}

void CRecentFileList::Save(QSettings& settings) const
{
    settings.beginGroup(kGroup);
    for (int n = 1; n <= m_nSize; ++n)
    {
        // Keys past the end are deleted, or removed entries would return at the next Load.
        if (n <= static_cast<int>(m_vecPaths.size()))
            WritePath(settings, KeyOf(n), m_vecPaths[n - 1]);
        else
            settings.remove(KeyOf(n));
    }
    settings.endGroup();
}

void CRecentFileList::Add(const std::string& strPath)
{
    if (strPath.empty())
        return;
    // With size 3, adding b to a, b, c gives b, a, c; adding d then drops c.
    Remove(strPath);
    m_vecPaths.insert(m_vecPaths.begin(), strPath);
    if (static_cast<int>(m_vecPaths.size()) > m_nSize)
        m_vecPaths.resize(m_nSize);
}

void CRecentFileList::Remove(const std::string& strPath)
{
    std::erase(m_vecPaths, strPath);
}
