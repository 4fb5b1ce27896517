#include "app/moxtaneapp.h"
#include "ui/moxtanedlg.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::vector<std::string> vecArgs = CMoxtaneApp::CommandLineBytes(argc, argv);
    CMoxtaneApp theApp;
    // A copy already runs: it was raised and given the command line.
    if (!theApp.InitInstance(vecArgs))
        return 0;

    CMoxtaneDlg dlg;
    if (!vecArgs.empty())
        dlg.SetCommandLine(QFile::decodeName(QByteArray::fromStdString(vecArgs.front())));
    dlg.SetTipsAtStartup(true);
    theApp.SetMainWindow(&dlg);
    CMoxtaneApp::InstallAccelerators(&dlg, [&dlg](int nCommand) { dlg.OnCommand(nCommand); });
    dlg.exec();
    theApp.SetMainWindow(nullptr);
    return 0;
}
