#pragma once

#include "app/accelerators.h"
#include "persist/recentfilelist.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CSingleInstance;

// The program as a whole: one copy per user, the settings location, the recent-file
// list, the keyboard table. main() builds it after the QApplication, calls
// InitInstance, and runs the main dialog when that returns true.
class CMoxtaneApp : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kCaption = "<Moxtane>"; // the main window's, never changed
    static constexpr const char* kOrganisation = "Halvorn";
    static constexpr const char* kApplication = "Moxtane";

    explicit CMoxtaneApp(QObject* pParent = nullptr);
    ~CMoxtaneApp() override;

    // The arguments after the program's name, exactly as the system passed them.
    // Called after the QApplication is made, which takes out the options it knows.
    static std::vector<std::string> CommandLineBytes(int argc, char** argv);

    // False when a copy already runs: it was asked to come to the front and given
    // vecArgs, and this one must end without touching the settings. True otherwise,
    // with the settings location set and the recent-file list loaded.
    bool InitInstance(const std::vector<std::string>& vecArgs);
    const std::vector<std::string>& CommandLine() const { return m_vecArgs; }
    // Whether a later start can reach this copy.
    bool IsSingleInstanceListening() const;

    // The running main dialog, while it runs.
    void SetMainWindow(QWidget* pWindow) { m_pMainWindow = pWindow; }
    QWidget* MainWindow() const { return m_pMainWindow; }
    // Restores the main window when minimised and raises what the user works in: the
    // modal dialog it shows, or the window itself. Returns that widget (null without
    // a main window).
    QWidget* ActivateMainWindow();

    // Turns the keyboard table into shortcuts of pWindow (active while it is the
    // active window), each calling fnCommand with its command ID.
    static void InstallAccelerators(QWidget* pWindow,
                                    const std::function<void(int nCommand)>& fnCommand);

    CRecentFileList& RecentFileList() { return m_recentFiles; }
    // Adds the path first in the list and stores the list at once.
    void AddToRecentFileList(const std::string& strPath);
    // An entry of the recent-file list was chosen: when the file exists,
    // OpenFavourite is emitted; when not, the user is told (message 2024) and the
    // entry is dropped. False in that case.
    bool OpenDocumentFile(const std::string& strPath);
    // Shows a warning with the program's name as caption; replaced by the tests.
    std::function<void(const QString& strText)> m_fnWarning;

    // Called once, before anything reads settings: INI files of "Halvorn"/"Moxtane"
    // in the user's configuration folder.
    static void SetUpSettings();

signals:
    // The window opens this favourites file (OnOpenFavourite).
    void OpenFavourite(const std::string& strPath);
    // A second start handed over its command line (after the window was raised).
    void CommandLineReceived(const std::vector<std::string>& vecArgs);

private:
    std::vector<std::string> m_vecArgs;
    CSingleInstance* m_pInstance = nullptr;
    QPointer<QWidget> m_pMainWindow;
    CRecentFileList m_recentFiles {8};
};
