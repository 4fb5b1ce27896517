#include "app/moxtaneapp.h"

#include "app/singleinstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

#include <sys/stat.h>

CMoxtaneApp::CMoxtaneApp(QObject* pParent) : QObject(pParent)
{
    m_fnWarning = [this](const QString& strText)
    { QMessageBox::warning(m_pMainWindow, QString::fromLatin1(kApplication), strText); };
}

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
    connect(m_pInstance, &CSingleInstance::ActivateRequested, this,
            [this](const std::vector<std::string>& vecOther)
            {
                ActivateMainWindow();
                emit CommandLineReceived(vecOther);
            });
    SetUpSettings();
    QSettings settings;
    m_recentFiles.Load(settings);
    return true;
}

bool CMoxtaneApp::IsSingleInstanceListening() const
{
    return m_pInstance && m_pInstance->IsListening();
}

QWidget* CMoxtaneApp::ActivateMainWindow()
{
    if (!m_pMainWindow)
        return nullptr;
    if (m_pMainWindow->isMinimized())
        m_pMainWindow->setWindowState(m_pMainWindow->windowState() & ~Qt::WindowMinimized);
    m_pMainWindow->show();
    QWidget* pTarget = QApplication::activeModalWidget();
    if (!pTarget)
        pTarget = m_pMainWindow;
    pTarget->raise();
    pTarget->activateWindow();
    return pTarget;
}

void CMoxtaneApp::InstallAccelerators(QWidget* pWindow, const std::function<void(int)>& fnCommand)
{
    for (const CAccelerator& accelerator : kAcceleratorTable)
    {
        auto* pShortcut = new QShortcut(QKeySequence(accelerator.m_key), pWindow);
        pShortcut->setContext(Qt::WindowShortcut);
        const int nCommand = accelerator.m_nCommand;
        QObject::connect(pShortcut, &QShortcut::activated, pWindow,
                         [fnCommand, nCommand] { fnCommand(nCommand); });
    }
}

void CMoxtaneApp::AddToRecentFileList(const std::string& strPath)
{
    m_recentFiles.Add(strPath);
    QSettings settings;
    m_recentFiles.Save(settings);
}

bool CMoxtaneApp::OpenDocumentFile(const std::string& strPath)
{
    struct stat st;
    if (stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    {
        emit OpenFavourite(strPath);
        return true;
    }
    m_fnWarning(QStringLiteral("Favourites file could not be found, and will be removed from the "
                               "Most Recent Files list."));
    m_recentFiles.Remove(strPath);
    QSettings settings;
    m_recentFiles.Save(settings);
    return false;
}
