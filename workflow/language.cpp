/*
 * Connects the engine's text lookup to Qt's translations and installs the translators for the
 * user's locale.
 */
#include "workflow/language.h"

#include "engine/usertext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{

std::string TranslateCoreText(const char* pszContext, const char* pszSource,
                              const char* pszDisambiguation, int n)
{
    return QCoreApplication::translate(pszContext, pszSource, pszDisambiguation, n).toStdString();
}

} // namespace

void InstallUserLanguage()
{
    SetTextTranslator(TranslateCoreText);
    // Static because installTranslator does not take ownership. If no file loads, nothing is
    // installed and the source texts show.
    static QTranslator translatorQt;
    if (translatorQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translatorQt);
    // Each executable builds the .qm files in under :/i18n.
    static QTranslator translator;
    // Installed after Qt's own, so this one is searched first: Qt asks the most recently installed
    // translator before the others.
    if (translator.load(QLocale(), QStringLiteral("moxtane"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);
}
