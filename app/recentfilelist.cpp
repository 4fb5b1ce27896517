/*
 * Keeps distinct, non-empty paths, newest first, and copies them to and from QSettings. Changes
 * stay in memory until Save runs, and Load replaces whatever the list held.
 */
#include "app/recentfilelist.h"

#include <QSettings>

#include <algorithm>

namespace
{
QString Key(int nIndex)
{
    return QStringLiteral("File%1").arg(nIndex + 1);
}
} // namespace

void CRecentFileList::Add(const std::string& strPath)
{
    if (strPath.empty())
        return;
    // Removing first moves a known path instead of doubling it: with size 3, adding c to a, b, c
    // gives c, a, b; adding d then drops b.
    Remove(strPath);
    m_vecPaths.insert(m_vecPaths.begin(), strPath);
    if (static_cast<int>(m_vecPaths.size()) > m_nSize)
        m_vecPaths.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(const std::string& strPath)
{
    // Paths are compared byte for byte: on Linux two spellings are two files.
    m_vecPaths.erase(std::remove(m_vecPaths.begin(), m_vecPaths.end(), strPath), m_vecPaths.end());
}

void CRecentFileList::Load(QSettings& settings)
{
    m_vecPaths.clear();
    settings.beginGroup(kGroup);
    for (int i = 0; i < m_nSize; ++i)
    {
        // A missing key reads as an empty string and is skipped below, so gaps in the numbering
        // close up.
        const QVariant value = settings.value(Key(i));
        // A path that is not UTF-8 is kept as bytes (see Save).
        const std::string strPath = value.typeId() == QMetaType::QByteArray
                                        ? value.toByteArray().toStdString()
                                        : value.toString().toStdString();
        if (!strPath.empty() &&
            std::find(m_vecPaths.begin(), m_vecPaths.end(), strPath) == m_vecPaths.end())
            m_vecPaths.push_back(strPath);
    }
    settings.endGroup();
}

void CRecentFileList::Save(QSettings& settings) const
{
    // Clears the whole group, or a list that got shorter would leave old entries behind.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    for (size_t i = 0; i < m_vecPaths.size(); ++i)
    {
        const std::string& strPath = m_vecPaths[i];
        const QString strText = QString::fromUtf8(strPath);
        // fromUtf8 replaces invalid bytes, so a path that does not survive the round trip is
        // stored raw.
        if (strText.toStdString() == strPath)
            settings.setValue(Key(static_cast<int>(i)), strText);
        else
            settings.setValue(Key(static_cast<int>(i)), QByteArray::fromStdString(strPath));
    }
    settings.endGroup();
}
