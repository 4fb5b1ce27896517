// Process start to the list filled and previewed: starts the real main window
// (offscreen) on the folder given, with entries selected as they come, and ends once
// the scan has finished, the preview is computed and the list is painted.
//   window_start FOLDER
#include "ui/filelist/shelllistctrl.h"
#include "ui/mainwindow/moxtanedlg.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: window_start FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halvorn"));
    QCoreApplication::setApplicationName(QStringLiteral("MoxtaneBench"));
    QSettings().setValue(QStringLiteral("Preferences/Auto Select Entries"), 1);

    CMoxtaneDlg dlg;
    dlg.SetCommandLine(QString::fromLocal8Bit(argv[1]));
    // Connected after the window's own handler, which previews the finished list.
    QObject::connect(
        dlg.List(), &CShellListCtrl::ScanFinished, &dlg,
        [&dlg]
        {
            QTimer::singleShot(
                0, &dlg,
                [&dlg]
                {
                    dlg.List()->viewport()->repaint();
                    const CShellListCtrl& list = *dlg.List();
                    std::printf("%d rows, %d selected, %d refreshes, first new name %s\n",
                                list.GetItemCount(), list.GetSelectedCount(), dlg.RefreshCount(),
                                list.GetItemCount() ? list.GetItemNewName(0).c_str() : "-");
                    QApplication::exit(0);
                });
        });
    dlg.show();
    return QApplication::exec();
}
