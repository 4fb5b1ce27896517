/*
 * Opens a manual page from the help folder beside the executable, with one warning for both a
 * missing file and a desktop that refuses it.
 */
#include "ui/helpfiles.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

void OpenHelpPage(QWidget* pParent, const QString& strPage)
{
    const QString strFile =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/") + strPage);
    // The file is checked first, so a missing one never reaches the desktop.
    if (QFileInfo::exists(strFile) && QDesktopServices::openUrl(QUrl::fromLocalFile(strFile)))
        return;
    QMessageBox::warning(pParent, QCoreApplication::applicationName(),
                         QStringLiteral("The manual page %1 could not be opened.").arg(strFile));
}
