#include "app/entryarguments.h"
#include "app/moxtaneapp.h"
#include "app/singleinstance.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace
{
bool IsEmptyFolder(const std::string& strPath)
{
    return std::filesystem::is_directory(strPath) && std::filesystem::is_empty(strPath);
}
} // namespace

class CMoxtaneAppTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void SecondStartRaisesFirstAndWritesNothing_data();
    void SecondStartRaisesFirstAndWritesNothing();
    void LeftoverAtSocketPath_data();
    void LeftoverAtSocketPath();
    void MessageDecoding_data();
    void MessageDecoding();
    void EntryArgumentsAreASelectionOnly_data();
    void EntryArgumentsAreASelectionOnly();

private:
    std::unique_ptr<CTempDir> m_pDir;
    QByteArray m_strOldRuntime;
};

void CMoxtaneAppTest::init()
{
    m_pDir = std::make_unique<CTempDir>();
    for (const char* pszName : {"run", "config-first", "config-second", "home-second"})
        std::filesystem::create_directory(*m_pDir / pszName);
    chmod((*m_pDir / "run").c_str(), 0700);
    m_strOldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*m_pDir / "run"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(*m_pDir / "config-first"));
}

void CMoxtaneAppTest::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_strOldRuntime);
    m_pDir.reset();
}

void CMoxtaneAppTest::SecondStartRaisesFirstAndWritesNothing_data()
{
    QTest::addColumn<bool>("bModalOpen");
    QTest::newRow("minimised") << false;
    QTest::newRow("minimised/modal-dialog-open") << true;
}

void CMoxtaneAppTest::SecondStartRaisesFirstAndWritesNothing()
{
    QFETCH(bool, bModalOpen);
    CMoxtaneApp first;
    QVERIFY(first.InitInstance({}));
    QVERIFY(first.IsSingleInstanceListening());
    QWidget window;
    window.setWindowTitle(CMoxtaneApp::kCaption);
    window.show();
    window.showMinimized();
    first.SetMainWindow(&window);
    std::unique_ptr<QDialog> pDialog;
    if (bModalOpen)
    {
        pDialog = std::make_unique<QDialog>(&window);
        pDialog->setModal(true);
        pDialog->show();
        QCOMPARE(QApplication::activeModalWidget(), pDialog.get());
    }
    std::vector<std::string> vecReceived;
    int nReceived = 0;
    connect(&first, &CMoxtaneApp::CommandLineReceived, this,
            [&](const std::vector<std::string>& vecArgs)
            {
                vecReceived = vecArgs;
                ++nReceived;
            });

    const QStringList listArgs {"/photos/with space", "",
                                QString::fromUtf8("caf\xc3\xa9\tname.qev")};
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(*m_pDir / "config-second"));
    environment.insert("HOME", QString::fromStdString(*m_pDir / "home-second"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationDirPath() + "/app_second_start", listArgs);
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QCOMPARE(nReceived, 1);
    QCOMPARE(vecReceived,
             (std::vector<std::string> {"/photos/with space", "", "caf\xc3\xa9\tname.qev"}));
    QVERIFY(!window.isMinimized());
    QWidget* pExpected = bModalOpen ? static_cast<QWidget*>(pDialog.get()) : &window;
    QTRY_COMPARE(QApplication::activeWindow(), pExpected);
    QVERIFY(IsEmptyFolder(*m_pDir / "config-second"));
    QVERIFY(IsEmptyFolder(*m_pDir / "home-second"));
    QVERIFY(first.IsSingleInstanceListening());
}

void CMoxtaneAppTest::LeftoverAtSocketPath_data()
{
    QTest::addColumn<bool>("bSocket");
    QTest::newRow("stale-socket/removed") << true;
    QTest::newRow("plain-file/kept") << false;
}

void CMoxtaneAppTest::LeftoverAtSocketPath()
{
    QFETCH(bool, bSocket);
    const std::string strPath = CSingleInstance::SocketPath().toStdString();
    QCOMPARE(strPath.rfind(*m_pDir / "run/", 0), 0u);
    if (bSocket)
    {
        // What a crashed copy leaves: a socket file nobody listens on.
        const int nFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(strPath.size() < sizeof address.sun_path);
        strPath.copy(address.sun_path, strPath.size());
        QCOMPARE(bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(nFd);
    }
    else
        WriteFile(strPath, "not ours");

    CMoxtaneApp app;
    QVERIFY(app.InitInstance({}));
    QCOMPARE(app.IsSingleInstanceListening(), bSocket);
    if (bSocket)
    {
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(strPath));
        QVERIFY(client.waitForConnected(2000));
        struct stat st;
        QCOMPARE(stat(strPath.c_str(), &st), 0);
        QCOMPARE(st.st_mode & 0077, 0u); // the user's alone
    }
    else
        QCOMPARE(ReadFile(strPath), std::string("not ours"));
}

void CMoxtaneAppTest::MessageDecoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("bDecoded");
    QTest::addColumn<bool>("bComplete");
    const QByteArray whole = CSingleInstance::Encode(
        {std::string("raw\xff\x01", 5), std::string("nul\0inside", 10), ""});
    QTest::newRow("whole") << whole << true << true;
    QTest::newRow("half-magic") << whole.left(4) << false << false;
    QTest::newRow("cut-in-argument") << whole.left(whole.size() - 6) << false << false;
    QTest::newRow("trailing-bytes") << whole + "x" << false << true;
    QTest::newRow("other-magic") << QByteArray("HTTP/1.1 ") << false << true;
    QTest::newRow("huge-count") << QByteArray("MOXTANE1\xff\xff\xff\x7f", 12) << false << true;
    QTest::newRow("huge-length") << QByteArray("MOXTANE1\x01\0\0\0\xff\xff\xff\x7f", 16) << false
                                 << true;
}

void CMoxtaneAppTest::MessageDecoding()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, bDecoded);
    QFETCH(bool, bComplete);
    std::vector<std::string> vecArgs;
    bool bWasComplete = false;
    QCOMPARE(CSingleInstance::Decode(data, vecArgs, bWasComplete), bDecoded);
    QCOMPARE(bWasComplete, bComplete);
    if (bDecoded)
        QCOMPARE(vecArgs, (std::vector<std::string> {std::string("raw\xff\x01", 5),
                                                     std::string("nul\0inside", 10), ""}));
}

// "cwd" stands for the work folder; it holds a.txt, b c.txt, "b", "c.txt" and the folder d.
void CMoxtaneAppTest::EntryArgumentsAreASelectionOnly_data()
{
    QTest::addColumn<QStringList>("listArgs");
    QTest::addColumn<QStringList>("listExpected"); // empty: no selection
    QTest::newRow("three-relative")
        << QStringList {"a.txt", "c.txt", "d"} << QStringList {"cwd/a.txt", "cwd/c.txt", "cwd/d"};
    QTest::newRow("absolute-kept")
        << QStringList {"cwd/a.txt", "d/"} << QStringList {"cwd/a.txt", "cwd/d/"};
    QTest::newRow("one-is-no-selection") << QStringList {"a.txt"} << QStringList {};
    QTest::newRow("unquoted-path-with-space") << QStringList {"b", "c.txt"} << QStringList {};
    QTest::newRow("one-missing") << QStringList {"a.txt", "nope"} << QStringList {};
    QTest::newRow("none") << QStringList {} << QStringList {};
}

void CMoxtaneAppTest::EntryArgumentsAreASelectionOnly()
{
    QFETCH(QStringList, listArgs);
    QFETCH(QStringList, listExpected);
    const std::string strCwd = *m_pDir / "cwd";
    std::filesystem::create_directories(strCwd + "/d");
    for (const char* pszName : {"a.txt", "b c.txt", "b", "c.txt"})
        WriteFile(strCwd + "/" + pszName, "");
    const auto expand = [&](const QString& str)
    { return str.startsWith("cwd") ? strCwd + str.mid(3).toStdString() : str.toStdString(); };
    std::vector<std::string> vecArgs;
    for (const QString& strArg : listArgs)
        vecArgs.push_back(expand(strArg));
    std::vector<std::string> vecExpected;
    for (const QString& strPath : listExpected)
        vecExpected.push_back(expand(strPath));
    QCOMPARE(EntryArguments(vecArgs, strCwd), vecExpected);
}

QTEST_MAIN(CMoxtaneAppTest)
#include "test_moxtaneapp.moc"
