/*
 * Falls back to the desktop's URL service when a caller's opener is empty.
 */
#include "ui/help/urlopener.h"

#include <QDesktopServices>

UrlOpener DesktopUrlOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

UrlOpener OrDesktop(const UrlOpener& opener)
{
    return opener ? opener : DesktopUrlOpener();
}
