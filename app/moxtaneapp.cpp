/*
 * Offers the command line to a running copy and, when none takes it, prepares this one to run.
 * Later starts arrive as ActivateRequested; the window is raised first, then their arguments go
 * out as CommandLineReceived. The settings location is set only in a copy that keeps running.
 */
#include "app/moxtaneapp.h"

#include "app/singleinstance.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

CMoxtaneApp::CMoxtaneApp(QObject* pParent) : QObject(pParent) {}

CMoxtaneApp::~CMoxtaneApp() = default;

std::vector<std::string> CMoxtaneApp::CommandLineBytes(int argc, char** argv)
{
    std::vector<std::string> vecArgs;
    for (int i = 1; i < argc; ++i)
        vecArgs.emplace_back(argv[i]);
    return vecArgs;
}

void CMoxtaneApp::SetUpSettings()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplication));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

bool CMoxtaneApp::InitInstance(const std::vector<std::string>& vecArgs)
{
    m_vecArgs = vecArgs;
    m_pInstance = new CSingleInstance(this);
    if (m_pInstance->Start(vecArgs) == CSingleInstance::EStart::HandedOver)
        return false;
    // Start may be listening already, but connections are delivered by the event loop, so
    // connecting after it loses none.
    connect(m_pInstance, &CSingleInstance::ActivateRequested, this,
            [this](const std::vector<std::string>& vecOther, const std::string& strToken)
            {
                // Qt's Wayland window hands the compositor the token of this variable
                // when it asks to be raised, and clears it; elsewhere it is not used.
                if (!strToken.empty() && QGuiApplication::platformName() == "wayland")
                    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(strToken));
                ActivateMainWindow();
                emit CommandLineReceived(vecOther);
            });
    SetUpSettings();
    return true;
}

bool CMoxtaneApp::IsSingleInstanceListening() const
{
    // False before InitInstance too, when m_pInstance is still null.
    return m_pInstance && m_pInstance->IsListening();
}

QWidget* CMoxtaneApp::ActivateMainWindow()
{
    if (!m_pMainWindow)
        return nullptr;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (m_pMainWindow->isMinimized())
        m_pMainWindow->setWindowState(m_pMainWindow->windowState() & ~Qt::WindowMinimized);
    m_pMainWindow->show();
    // A modal dialog blocks input to the main window, so the dialog must get the focus.
    QWidget* pTarget = QApplication::activeModalWidget();
    if (!pTarget)
        pTarget = m_pMainWindow;
    pTarget->raise();
    pTarget->activateWindow();
    return pTarget;
}
