#include "ui/moxtanedlg.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("Moxtane"));
    QSettings::setDefaultFormat(QSettings::IniFormat);

    CMoxtaneDlg dlg;
    const QStringList listArgs = QCoreApplication::arguments();
    if (listArgs.size() > 1)
        dlg.SetCommandLine(listArgs.at(1));
    dlg.exec();
    return 0;
}
