#include "ui/filelist/fileicons.h"

#include <QApplication>
#include <QStyle>

QIcon CFileIconCache::IconFor(const CFileItem& item)
{
    const QString strName = QString::fromStdString(item.IconName());
    const QString strGeneric =
        item.m_pType ? QString::fromStdString(item.m_pType->m_strGenericIconName) : QString();
    const QString strKey =
        strName + QChar(u'\n') + strGeneric + QLatin1String(item.m_bFolder ? "\nd" : "\nf");
    auto it = m_mapIcons.constFind(strKey);
    if (it != m_mapIcons.constEnd())
        return it.value();

    QIcon icon;
    if (!strName.isEmpty())
        icon = QIcon::fromTheme(strName);
    if (icon.isNull() && !strGeneric.isEmpty())
        icon = QIcon::fromTheme(strGeneric);
    // Without an icon theme that knows the type, the style's generic icons stand
    // in, so a row never goes without one while icons are on.
    if (icon.isNull())
    {
        if (QStyle* pStyle = QApplication::style())
            icon = pStyle->standardIcon(item.m_bFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    m_mapIcons.insert(strKey, icon);
    return icon;
}
