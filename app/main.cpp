#include "app/entryarguments.h"
#include "app/moxtaneapp.h"
#include "ui/commands/dlgcommands.h"
#include "ui/mainwindow/moxtanedlg.h"
#include "workflow/language.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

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

// Without a display Qt would abort; say what is missing instead. A platform chosen
// by name (QT_QPA_PLATFORM, -platform) is Qt's to judge.
bool HasDisplay(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay(argc, argv))
    {
        fputs("moxtane: no display: the window needs X11 or Wayland (neither DISPLAY nor "
              "WAYLAND_DISPLAY is set)\n",
              stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // The desktop entry's ID: the Wayland app id, and what desktops match the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.moxtane.Moxtane"));
    InstallUserLanguage();
    const std::vector<std::string> vecRaw = CMoxtaneApp::CommandLineBytes(argc, argv);
    // Several entries (a file manager's selection) are each made absolute; any other
    // command line is one path.
    const std::vector<std::string> vecEntries =
        EntryArguments(vecRaw, QFile::encodeName(QDir::currentPath()).toStdString());
    const std::vector<std::string> vecArgs =
        vecEntries.empty() ? WithAbsolutePath(vecRaw) : vecEntries;
    CMoxtaneApp theApp;
    // A copy already runs: it was raised and given the command line.
    if (!theApp.InitInstance(vecArgs))
        return 0;

    CMoxtaneDlg dlg;
    if (vecEntries.empty())
        dlg.SetCommandLine(JoinArguments(vecArgs));
    else
        dlg.ListEntries(vecEntries);
    dlg.SetTipsAtStartup(true);
    theApp.SetMainWindow(&dlg);
    // A second start's command line opens here: its favourite, or its folder.
    QObject::connect(
        &theApp, &CMoxtaneApp::CommandLineReceived, &dlg,
        [&dlg](const std::vector<std::string>& vecReceived)
        {
            // The sender made its entries absolute already.
            const std::vector<std::string> vecReceivedEntries = EntryArguments(vecReceived, "/");
            // A compositor may refuse to raise the window (Wayland without
            // an activation token): the status bar says what happened.
            if (!vecReceivedEntries.empty())
                dlg.ListEntries(vecReceivedEntries);
            else
                dlg.Commands()->OpenCommandLine(JoinArguments(vecReceived));
            // Set after the call: a scan it stopped on the way ends in it.
            if (!vecReceived.empty())
            {
                const QString strNote =
                    QCoreApplication::translate("CMoxtaneDlg", "opened by a second start");
                dlg.SetScanNotice(dlg.ScanNotice().isEmpty() ? strNote
                                                             : dlg.ScanNotice() + " - " + strNote);
            }
        });
    dlg.exec();
    theApp.SetMainWindow(nullptr);
    return 0;
}
