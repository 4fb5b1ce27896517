#include "app/moxtaneapp.h"
#include "ui/dlgcommands.h"
#include "ui/moxtanedlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace
{
// The whole argument text, as one string: a path with spaces may come unquoted.
QString JoinArguments(const std::vector<std::string>& vecArgs)
{
    std::string strText;
    for (const std::string& strArg : vecArgs)
        strText += (strText.empty() ? "" : " ") + strArg;
    return QFile::decodeName(QByteArray::fromStdString(strText));
}
// A relative path means the working folder of this start, which a copy already
// running does not share.
std::vector<std::string> WithAbsolutePath(const std::vector<std::string>& vecArgs)
{
    std::string strText;
    for (const std::string& strArg : vecArgs)
        strText += (strText.empty() ? "" : " ") + strArg;
    const bool bQuoted = !strText.empty() && strText.front() == '"';
    const std::string strPath = bQuoted ? strText.substr(1) : strText;
    if (strPath.empty() || strPath.front() == '/')
        return vecArgs;
    const std::string strCwd = QFile::encodeName(QDir::currentPath()).toStdString();
    return {(bQuoted ? "\"" : "") + strCwd + "/" + strPath};
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The desktop entry's ID: the Wayland app id, and what desktops match the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.moxtane.Moxtane"));
    const std::vector<std::string> vecArgs =
        WithAbsolutePath(CMoxtaneApp::CommandLineBytes(argc, argv));
    CMoxtaneApp theApp;
    // A copy already runs: it was raised and given the command line.
    if (!theApp.InitInstance(vecArgs))
        return 0;

    CMoxtaneDlg dlg;
    dlg.SetCommandLine(JoinArguments(vecArgs));
    dlg.SetTipsAtStartup(true);
    theApp.SetMainWindow(&dlg);
    // A second start's command line opens here: its favourite, or its folder.
    QObject::connect(&theApp, &CMoxtaneApp::CommandLineReceived, &dlg,
                     [&dlg](const std::vector<std::string>& vecReceived)
                     { dlg.Commands()->OpenCommandLine(JoinArguments(vecReceived)); });
    dlg.exec();
    theApp.SetMainWindow(nullptr);
    return 0;
}
