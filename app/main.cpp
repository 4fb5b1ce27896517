#include "app/entryarguments.h"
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
    QObject::connect(&theApp, &CMoxtaneApp::CommandLineReceived, &dlg,
                     [&dlg](const std::vector<std::string>& vecReceived)
                     {
                         // The sender made its entries absolute already.
                         const std::vector<std::string> vecReceivedEntries =
                             EntryArguments(vecReceived, "/");
                         if (!vecReceivedEntries.empty())
                             dlg.ListEntries(vecReceivedEntries);
                         else
                             dlg.Commands()->OpenCommandLine(JoinArguments(vecReceived));
                     });
    dlg.exec();
    theApp.SetMainWindow(nullptr);
    return 0;
}
