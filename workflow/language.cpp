#include "workflow/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallUserLanguage()
{
    static QTranslator translatorQt;
    if (translatorQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translatorQt);
    // Each executable builds the .qm files in under :/i18n.
    static QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("moxtane"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);
}
