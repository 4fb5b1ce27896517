#pragma once

#include "version/version.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class CSingleInstance;

// The program as a whole: one copy per user and the settings location. main() builds
// it after the QApplication, calls InitInstance, and runs the main dialog when that
// returns true.
class CMoxtaneApp : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kCaption = Version::kMainCaption;
    static constexpr const char* kOrganisation = "Halvorn";
    static constexpr const char* kApplication = "Moxtane";

    explicit CMoxtaneApp(QObject* pParent = nullptr);
    ~CMoxtaneApp() override;

    // The arguments after the program's name, exactly as the system passed them.
    // Called after the QApplication is made, which takes out the options it knows.
    static std::vector<std::string> CommandLineBytes(int argc, char** argv);

    // False when a copy already runs: it was asked to come to the front and given
    // vecArgs, and this one must end without touching the settings. True otherwise,
    // with the settings location set.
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

    // Called once, before anything reads settings: INI files of "Halvorn"/"Moxtane"
    // in the user's configuration folder.
    static void SetUpSettings();

signals:
    // A second start handed over its command line (after the window was raised).
    void CommandLineReceived(const std::vector<std::string>& vecArgs);

private:
    std::vector<std::string> m_vecArgs;
    CSingleInstance* m_pInstance = nullptr;
    QPointer<QWidget> m_pMainWindow;
};
