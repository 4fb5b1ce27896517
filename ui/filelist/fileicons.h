#pragma once

#include "filelist/fileitem.h"

#include <QHash>
#include <QIcon>
#include <QString>

// The rows' icons: the theme's icon for each type, looked up once per type, since a
// theme lookup costs more than painting the row.
class CFileIconCache
{
public:
    QIcon IconFor(const CFileItem& item);
    int Count() const { return static_cast<int>(m_mapIcons.size()); }

private:
    QHash<QString, QIcon> m_mapIcons;
};
