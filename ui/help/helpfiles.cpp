/*
 * Locates the program's data files, icon and manual pages, and opens the pages. Every file lookup
 * ends in one search that tries the share folder beside the program before the XDG data folders,
 * so a local copy wins over one found there. An empty path means not found, and opening a page
 * turns that into a warning.
 */
#include "ui/help/helpfiles.h"

#include "version/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace
{
constexpr const char* kDataFolder = "moxtane";
constexpr const char* kHelpFolder = "help";
} // namespace

QString FindSharedFile(const QString& strRelative)
{
    // With the program in /opt/app/bin this gives /opt/app/share/ plus the relative path;
    // cleanPath folds the ".." away.
    const QString strBeside =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/" + strRelative);
    if (QFileInfo(strBeside).isFile())
        return strBeside;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, strRelative);
}

QString FindDataFile(const QString& strRelative)
{
    return FindSharedFile(QString(kDataFolder) + "/" + strRelative);
}

QIcon ProgramIcon()
{
    if (QIcon::hasThemeIcon(kDataFolder))
        return QIcon::fromTheme(kDataFolder);
    QIcon icon;
    for (int nSize : {16, 22, 24, 32, 48, 64, 128, 256})
    {
        // The first arg fills both %1 marks, so 48 gives icons/hicolor/48x48/apps/moxtane.png.
        const QString strPng =
            FindSharedFile(QString("icons/hicolor/%1x%1/apps/%2.png").arg(nSize).arg(kDataFolder));
        // Sizes that aren't installed are skipped, so the icon may hold fewer sizes or be null.
        if (!strPng.isEmpty())
            icon.addFile(strPng, QSize(nSize, nSize));
    }
    return icon;
}

QString FindHelpPage(const QString& strPage)
{
    const QString strFile = strPage.section('#', 0, 0);
    // A slash is refused, so a page name can't lead out of the help folder or into a subfolder.
    if (strFile.isEmpty() || strFile.contains('/'))
        return QString();
    return FindDataFile(QString(kHelpFolder) + "/" + strFile);
}

void OpenHelpPage(QWidget* pParent, const QString& strPage, const UrlOpener& opener)
{
    const QString strPath = FindHelpPage(strPage);
    if (strPath.isEmpty())
    {
        QMessageBox::warning(
            pParent, Version::kProductName,
            QCoreApplication::translate("Help", "The manual page \"%1\" was not found. The manual "
                                                "belongs in share/moxtane/help beside the "
                                                "program's folder; reinstalling Moxtane puts it "
                                                "there.")
                .arg(strPage.section('#', 0, 0)));
        return;
    }
    // The anchor is set separately because a "#" inside a local path would be encoded as part of
    // the file name.
    QUrl url = QUrl::fromLocalFile(strPath);
    const QString strAnchor = strPage.section('#', 1);
    if (!strAnchor.isEmpty())
        url.setFragment(strAnchor);
    if (!OrDesktop(opener)(url))
        QMessageBox::warning(pParent, Version::kProductName,
                             QCoreApplication::translate("Help", "No program could open the manual "
                                                                 "page %1.")
                                 .arg(QDir::toNativeSeparators(strPath)));
}
