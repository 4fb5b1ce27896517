#include "cli/cli.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Messages and help in the user's language; the listing itself stays as it is.
    QTranslator translatorQt;
    if (translatorQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translatorQt);
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("moxtane"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);
    int nExit = RunCli(argc, argv);
    // A script must not take a cut-off listing (a full disk, say) for a complete one.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        std::fprintf(stderr, "Cannot write the output: %s\n", std::strerror(errno));
        if (nExit == 0)
            nExit = 1;
    }
    return nExit;
}
