/*
 * Plays the running copy of the program inside this process and starts real second copies beside
 * it, to see who takes the command line. The helper's exit code tells which way a second start
 * went, and signals caught here tell what was handed over. Before each row init() points the
 * runtime and settings folders below a new temporary folder, and cleanup() puts the environment
 * back, so rows cannot meet through one socket. The first copy answers from this process's event
 * loop, so waiting for the helper must keep that loop turning. Message decoding and the picking of
 * entry arguments are checked without a second process.
 */
#include "app/entryarguments.h"
#include "app/moxtaneapp.h"
#include "app/singleinstance.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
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
    // The order matters: is_empty throws on a path that does not exist, while is_directory just
    // gives false, so a vanished folder fails the check instead of ending the test with an
    // exception.
    return std::filesystem::is_directory(strPath) && std::filesystem::is_empty(strPath);
}

struct CSecondStart
{
    // Stays -1 when the process could not be started or crashed, which matches neither of the two
    // expected codes.
    int m_nExitCode = -1; // 0: handed over, 3: ran itself
    QString m_strError;
};

// Runs a second start with listArgs in an environment of its own (another session:
// its own settings and home), with the given variables changed (an empty value
// removes one), optionally as another user through setpriv.
CSecondStart RunSecondStart(const QStringList& listArgs, const std::string& strRoot,
                            const QList<QPair<QString, QString>>& listEnv = {},
                            const QStringList& listAsUser = {})
{
    QProcess second;
    // Starting from this process's environment hands on the XDG_RUNTIME_DIR that init() set;
    // sharing it is how the second copy finds the first.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These two folders are the ones init() makes empty, so whatever the second copy writes to its
    // settings or home can be seen there afterwards.
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(strRoot + "/config-second"));
    environment.insert("HOME", QString::fromStdString(strRoot + "/home-second"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Applied after the fixed settings, so an entry here can also replace one of those. An empty
    // value has to remove the variable, because a variable set to nothing is not the same as one
    // that is unset.
    for (const auto& [strName, strValue] : listEnv)
    {
        if (strValue.isEmpty())
            environment.remove(strName);
        else
            environment.insert(strName, strValue);
    }
    second.setProcessEnvironment(environment);
    const QString strProgram = QCoreApplication::applicationDirPath() + "/app_second_start";
    // setpriv takes its own options first, then the program and that program's arguments, and
    // becomes the program, so the exit code is still the helper's.
    if (listAsUser.isEmpty())
        second.start(strProgram, listArgs);
    else
        second.start("setpriv", listAsUser + QStringList {strProgram} + listArgs);
    CSecondStart result;
    if (!second.waitForStarted())
        return result;
    // The first copy answers from this process's event loop.
    const QDeadlineTimer deadline(30000);
    // A blocking waitForFinished() would deadlock the two copies: the helper waits for an answer
    // that only this thread's event loop can give. Short rounds of events serve the first copy and
    // also let QProcess notice the end.
    while (second.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (second.exitStatus() == QProcess::NormalExit)
        result.m_nExitCode = second.exitCode();
    result.m_strError = QString::fromLocal8Bit(second.readAllStandardError());
    return result;
}

bool IsRoot()
{
    // The effective user decides whether chown and a change of user are allowed.
    return geteuid() == 0;
}
} // namespace

// Qt Test runs init() and cleanup() around every data row, not once per test function, so a row
// never sees what the row before it left.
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
    void SecondStartBesideSomeoneElsesSocket();
    void WithoutARuntimeFolder_data();
    void WithoutARuntimeFolder();
    void MessageDecoding_data();
    void MessageDecoding();
    void SecondStartHandsOverItsActivationToken_data();
    void SecondStartHandsOverItsActivationToken();
    void EntryArgumentsAreASelectionOnly_data();
    void EntryArgumentsAreASelectionOnly();

private:
    // Held by pointer so that each row gets a new folder in init() and lets go of it in cleanup().
    std::unique_ptr<CTempDir> m_pDir;
    QByteArray m_strOldRuntime;
    QByteArray m_strOldTmp;
    // Tells an unset TMPDIR from an empty one, as qgetenv returns an empty array for both.
    bool m_bHadTmp = false;
};

void CMoxtaneAppTest::init()
{
    m_pDir = std::make_unique<CTempDir>();
    for (const char* pszName : {"run", "config-first", "config-second", "home-second"})
        std::filesystem::create_directory(*m_pDir / pszName);
    // Set by chmod because the mode create_directory gives depends on the umask, and a runtime
    // folder has to be the user's alone.
    chmod((*m_pDir / "run").c_str(), 0700);
    m_strOldRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_bHadTmp = qEnvironmentVariableIsSet("TMPDIR");
    m_strOldTmp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*m_pDir / "run"));
    // Keeps the first copy's INI settings out of the real user's; the second copy is steered by
    // XDG_CONFIG_HOME instead, so the two do not share settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(*m_pDir / "config-first"));
}

// Runs after a failed row too. A failing QVERIFY or QCOMPARE returns from the test at once, so
// tests that change TMPDIR or XDG_RUNTIME_DIR rely on this to undo it.
void CMoxtaneAppTest::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_strOldRuntime);
    if (m_bHadTmp)
        qputenv("TMPDIR", m_strOldTmp);
    else
        qunsetenv("TMPDIR");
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
    // True means that this copy runs itself, which is what makes it the first; false would mean
    // that it had handed over its command line.
    QVERIFY(first.InitInstance({}));
    QVERIFY(first.IsSingleInstanceListening());
    QWidget window;
    window.setWindowTitle(CMoxtaneApp::kCaption);
    window.show();
    // Minimised on purpose, so that being raised can be told from simply having been open.
    window.showMinimized();
    first.SetMainWindow(&window);
    std::unique_ptr<QDialog> pDialog;
    if (bModalOpen)
    {
        pDialog = std::make_unique<QDialog>(&window);
        pDialog->setModal(true);
        pDialog->show();
        // Makes sure the dialog row really starts with a modal dialog in charge, or its later
        // check would prove nothing.
        QCOMPARE(QApplication::activeModalWidget(), pDialog.get());
    }
    std::vector<std::string> vecReceived;
    // Counted as well as stored, since a command line delivered twice would leave the same vector
    // behind.
    int nReceived = 0;
    connect(&first, &CMoxtaneApp::CommandLineReceived, this,
            [&](const std::vector<std::string>& vecArgs)
            {
                vecReceived = vecArgs;
                ++nReceived;
            });

    // Three arguments that a careless separator would break: one with a space, an empty one that
    // must stay an argument of its own, and one with a tab and the two UTF-8 bytes of an accented
    // letter.
    const QStringList listArgs {"/photos/with space", "",
                                QString::fromUtf8("caf\xc3\xa9\tname.qev")};
    QCOMPARE(RunSecondStart(listArgs, m_pDir->Path()).m_nExitCode, 0);

    // No waiting is needed here: the signal was emitted while RunSecondStart() was pumping events,
    // before the helper could exit with 0.
    QCOMPARE(nReceived, 1);
    QCOMPARE(vecReceived,
             (std::vector<std::string> {"/photos/with space", "", "caf\xc3\xa9\tname.qev"}));
    QVERIFY(!window.isMinimized());
    // A modal dialog blocks its parent window, so with one open it is the dialog that must end up
    // active, although the main window is restored as well.
    QWidget* pExpected = bModalOpen ? static_cast<QWidget*>(pDialog.get()) : &window;
    // Activation arrives through the event loop, so this comparison is retried for a while.
    QTRY_COMPARE(QApplication::activeWindow(), pExpected);
    // The helper's settings and home folders are still empty: a start that only hands over leaves
    // no trace.
    QVERIFY(IsEmptyFolder(*m_pDir / "config-second"));
    QVERIFY(IsEmptyFolder(*m_pDir / "home-second"));
    QVERIFY(first.IsSingleInstanceListening());
}

void CMoxtaneAppTest::LeftoverAtSocketPath_data()
{
    QTest::addColumn<QString>("strWhat");
    QTest::newRow("stale-socket/removed") << "socket";
    // Someone else's: kept, and the copy listens beside it, where a second start finds it.
    QTest::newRow("plain-file/kept") << "file";
    QTest::newRow("link/kept") << "link";
}

// Stages something at the socket path before the first copy starts, then checks where that copy
// listens, that foreign things are untouched and that a second start still gets through.
void CMoxtaneAppTest::LeftoverAtSocketPath()
{
    QFETCH(QString, strWhat);
    const bool bSocket = strWhat == "socket";
    const std::string strPath = CSingleInstance::SocketPath().toStdString();
    // rfind with position 0 is a test for a prefix. It proves that the path lies in this row's
    // runtime folder before anything is put there, so a real running copy is never disturbed.
    QCOMPARE(strPath.rfind(*m_pDir / "run/", 0), 0u);
    if (strWhat == "link")
        std::filesystem::create_symlink(*m_pDir / "elsewhere", strPath);
    else if (bSocket)
    {
        // What a crashed copy leaves: a socket file nobody listens on.
        const int nFd = socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed first, because std::string::copy writes no terminator; the size check below
        // leaves room for at least one zero after the path.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(strPath.size() < sizeof address.sun_path);
        strPath.copy(address.sun_path, strPath.size());
        QCOMPARE(bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing a bound socket does not remove its file, so the path now leads to a socket that
        // refuses connections.
        close(nFd);
    }
    else
        WriteFile(strPath, "not ours");

    CMoxtaneApp app;
    QVERIFY(app.InitInstance({}));
    QVERIFY(app.IsSingleInstanceListening());
    // A stale socket is removed and its path used again; for a plain file or a link the copy has
    // to listen at the fallback path derived from the usual one.
    const std::string strListening =
        bSocket
            ? strPath
            : CSingleInstance::FallbackSocketPath(QString::fromStdString(strPath)).toStdString();
    QLocalSocket client;
    client.connectToServer(QString::fromStdString(strListening));
    QVERIFY(client.waitForConnected(2000));
    // This client leaves without sending anything, and the handover below must still work after
    // it.
    client.abort();
    struct stat st;
    QCOMPARE(stat(strListening.c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0077, 0u); // the user's alone
    if (strWhat == "file")
        QCOMPARE(ReadFile(strPath), std::string("not ours"));
    if (strWhat == "link")
        QVERIFY(std::filesystem::is_symlink(strPath));

    std::vector<std::string> vecReceived;
    connect(&app, &CMoxtaneApp::CommandLineReceived, this,
            [&](const std::vector<std::string>& vecArgs) { vecReceived = vecArgs; });
    // The helper is not told about the fallback path; in the kept rows it has to find the first
    // copy by itself.
    QCOMPARE(RunSecondStart({"/photos"}, m_pDir->Path()).m_nExitCode, 0);
    QCOMPARE(vecReceived, std::vector<std::string> {"/photos"});
}

void CMoxtaneAppTest::SecondStartBesideSomeoneElsesSocket()
{
    // A running copy holds the lock but nothing of ours is at the socket path, nor is
    // another path named in the lock file: the second start runs at once, on its own.
    const std::string strPath = CSingleInstance::SocketPath().toStdString();
    // O_CLOEXEC matters: a helper that inherited this descriptor would share the lock instead of
    // finding it taken.
    const int nLock = open((strPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(nLock >= 0);
    QCOMPARE(flock(nLock, LOCK_EX | LOCK_NB), 0);
    std::filesystem::create_symlink(*m_pDir / "elsewhere", strPath);
    const CSecondStart second = RunSecondStart({"/photos"}, m_pDir->Path());
    // Let go before the comparisons, as a failing one returns from the function and would leave
    // the lock held.
    close(nLock);
    QCOMPARE(second.m_nExitCode, 3);
    QVERIFY2(second.m_strError.contains("is not this program's socket; running on its own"),
             qPrintable(second.m_strError));
}

void CMoxtaneAppTest::WithoutARuntimeFolder_data()
{
    QTest::addColumn<QString>("strFolder"); // what is at TMPDIR/moxtane-UID beforehand
    QTest::addColumn<bool>("bUsed");
    QTest::newRow("none/made-private") << "" << true;
    QTest::newRow("private/used") << "private" << true;
    // In the refused rows the program still runs, only without listening for a second start.
    QTest::newRow("open-to-others/refused") << "open" << false;
    QTest::newRow("link/refused") << "link" << false;
    QTest::newRow("other-owner/refused") << "other-owner" << false;
}

void CMoxtaneAppTest::WithoutARuntimeFolder()
{
    QFETCH(QString, strFolder);
    QFETCH(bool, bUsed);
    if (strFolder == "other-owner" && !IsRoot())
        QSKIP("making a folder of another user's takes root");
    qunsetenv("XDG_RUNTIME_DIR");
    const std::string strTmp = *m_pDir / "tmp";
    std::filesystem::create_directory(strTmp);
    // chmod again, since the umask would take the write bits for others away.
    chmod(strTmp.c_str(), 01777);                         // shared, as /tmp is
    qputenv("TMPDIR", QByteArray::fromStdString(strTmp)); // put back by cleanup()
    const std::string strPrivate = strTmp + "/moxtane-" + std::to_string(geteuid());
    if (strFolder == "link")
    {
        // The target is itself private and the user's own, so being a link is the only thing left
        // to refuse it for.
        std::filesystem::create_directory(*m_pDir / "target");
        chmod((*m_pDir / "target").c_str(), 0700);
        std::filesystem::create_directory_symlink(*m_pDir / "target", strPrivate);
    }
    else if (!strFolder.isEmpty())
    {
        std::filesystem::create_directory(strPrivate);
        chmod(strPrivate.c_str(), strFolder == "open" ? 0755 : 0700);
        if (strFolder == "other-owner")
            QCOMPARE(chown(strPrivate.c_str(), 65534, 65534), 0);
    }

    CMoxtaneApp first;
    QVERIFY(first.InitInstance({}));
    QCOMPARE(first.IsSingleInstanceListening(), bUsed);
    QCOMPARE(CSingleInstance::RuntimeFolder(),
             bUsed ? QString::fromStdString(strPrivate) : QString());
    struct stat st;
    // lstat looks at the entry itself, so the link row does not pass by way of its target. The
    // call succeeds in the first row only because the program made the folder.
    QCOMPARE(lstat(strPrivate.c_str(), &st), 0);
    if (bUsed)
    {
        QCOMPARE(st.st_mode & 0777, 0700u);
        // Another session of the same user, without a runtime folder either.
        std::vector<std::string> vecReceived;
        connect(&first, &CMoxtaneApp::CommandLineReceived, this,
                [&](const std::vector<std::string>& vecArgs) { vecReceived = vecArgs; });
        QCOMPARE(
            RunSecondStart({"/photos"}, m_pDir->Path(),
                           {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", QString::fromStdString(strTmp)}})
                .m_nExitCode,
            0);
        QCOMPARE(vecReceived, std::vector<std::string> {"/photos"});
        // Another user has a folder of its own: it runs as a first copy.
        if (IsRoot() && QFileInfo::exists("/usr/bin/setpriv"))
        {
            // The other user has to reach and write these folders, and the temporary folder above
            // them must let it pass; otherwise it could fail for reasons that have nothing to do
            // with the socket.
            for (const char* pszName : {"config-second", "home-second"})
                chmod((*m_pDir / pszName).c_str(), 0777);
            chmod(m_pDir->Path().c_str(), 0755);
            const CSecondStart other = RunSecondStart(
                {"/photos"}, m_pDir->Path(),
                {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", QString::fromStdString(strTmp)}},
                {"--reuid=65534", "--regid=65534", "--clear-groups"});
            QVERIFY2(other.m_nExitCode == 3, qPrintable(other.m_strError));
            // Under the same TMPDIR the other user got a folder named after its own number, and
            // owns it.
            QCOMPARE(lstat((strTmp + "/moxtane-65534").c_str(), &st), 0);
            QCOMPARE(st.st_uid, 65534u);
        }
    }
    else if (strFolder == "open")
        QCOMPARE(st.st_mode & 0777, 0755u); // left as it was
}

// The two flags together tell a reader what to do: decoded and complete is a message, neither
// means wait for more bytes, and complete without decoded means that no further bytes can make it
// valid.
void CMoxtaneAppTest::MessageDecoding_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("bDecoded");
    QTest::addColumn<bool>("bComplete");
    // The lengths are given because a literal with a NUL inside would otherwise stop there: "nul",
    // the NUL and "inside" make 10 bytes.
    const QByteArray whole = CSingleInstance::Encode(
        {std::string("raw\xff\x01", 5), std::string("nul\0inside", 10), ""});
    QTest::newRow("whole") << whole << true << true;
    QTest::newRow("half-magic") << whole.left(4) << false << false;
    QTest::newRow("cut-in-argument") << whole.left(whole.size() - 6) << false << false;
    QTest::newRow("trailing-bytes") << whole + "x" << false << true;
    QTest::newRow("other-magic") << QByteArray("HTTP/1.1 ") << false << true;
    // The count after the eight magic bytes is 2147483647 with nothing behind it. It must be
    // turned down at once, not waited for or used to reserve memory.
    QTest::newRow("huge-count") << QByteArray("MOXTANE1\xff\xff\xff\x7f", 12) << false << true;
    QTest::newRow("huge-length") << QByteArray("MOXTANE1\x01\0\0\0\xff\xff\xff\x7f", 16) << false
                                 << true;
    const QByteArray withToken = CSingleInstance::Encode(
        {std::string("raw\xff\x01", 5), std::string("nul\0inside", 10), ""}, "token-1");
    QTest::newRow("with-token") << withToken << true << true;
    QTest::newRow("cut-in-token") << withToken.left(withToken.size() - 2) << false << false;
    QTest::newRow("token-trailing-bytes") << withToken + "x" << false << true;
    QTest::newRow("huge-token") << QByteArray("MOXTANE2\0\0\0\0\xff\xff\xff\x7f", 16) << false
                                << true;
}

void CMoxtaneAppTest::MessageDecoding()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, bDecoded);
    QFETCH(bool, bComplete);
    std::vector<std::string> vecArgs;
    std::string strToken;
    bool bWasComplete = false;
    QCOMPARE(CSingleInstance::Decode(data, vecArgs, bWasComplete, &strToken), bDecoded);
    QCOMPARE(bWasComplete, bComplete);
    if (bDecoded)
    {
        QCOMPARE(vecArgs, (std::vector<std::string> {std::string("raw\xff\x01", 5),
                                                     std::string("nul\0inside", 10), ""}));
        // Only the MOXTANE2 form carries a token; from the plain form the string has to come back
        // empty.
        QCOMPARE(strToken, data.startsWith("MOXTANE2") ? std::string("token-1") : std::string());
    }
}

// The launcher's token travels with the command line; a copy from before tokens, which
// closes on the longer message, still gets the command line in the plain form.
void CMoxtaneAppTest::SecondStartHandsOverItsActivationToken_data()
{
    QTest::addColumn<bool>("bOldCopy");
    QTest::newRow("copy-that-reads-tokens") << false;
    QTest::newRow("copy-from-before-tokens") << true;
}

void CMoxtaneAppTest::SecondStartHandsOverItsActivationToken()
{
    QFETCH(bool, bOldCopy);
    // Used directly instead of through the application object, because its signal also passes on
    // the token.
    CSingleInstance first;
    QCOMPARE(first.Start({}), CSingleInstance::EStart::First);
    QVERIFY(first.IsListening());
    std::vector<std::string> vecReceived;
    std::string strReceivedToken;
    int nReceived = 0;
    QLocalServer oldCopy; // answers as a copy from before tokens did
    if (bOldCopy)
    {
        // The lock file names where the running copy listens, when that is beside the
        // usual path: the old copy listens there.
        const QString strBeside = CSingleInstance::SocketPath() + ".old";
        QLocalServer::removeServer(strBeside);
        QVERIFY(oldCopy.listen(strBeside));
        // Opening for writing only empties the file, so the path written next is all it holds. The
        // first copy stays alive throughout, but the file now sends second starts to the old copy.
        QFile lock(CSingleInstance::LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QFile::encodeName(strBeside));
        // Closing flushes the path to disk before the helper reads it.
        lock.close();
        connect(&oldCopy, &QLocalServer::newConnection, this,
                [&]
                {
                    QLocalSocket* pSocket = oldCopy.nextPendingConnection();
                    // A message may arrive in several pieces, so they are gathered per connection;
                    // the shared pointer lives as long as the handler that holds it.
                    auto pBuffer = std::make_shared<QByteArray>();
                    connect(pSocket, &QLocalSocket::readyRead, this,
                            [&, pSocket, pBuffer]
                            {
                                pBuffer->append(pSocket->readAll());
                                std::vector<std::string> vecArgs;
                                bool bComplete = false;
                                std::string strToken;
                                const bool bDecoded = CSingleInstance::Decode(*pBuffer, vecArgs,
                                                                              bComplete, &strToken);
                                // Drops the connection only once the whole longer message has
                                // arrived. The helper then has to come back with the plain form,
                                // which the branch below accepts and answers.
                                if (pBuffer->startsWith("MOXTANE2") && bComplete)
                                    pSocket->abort(); // what the old magic check did
                                else if (bDecoded)
                                {
                                    vecReceived = vecArgs;
                                    ++nReceived;
                                    pSocket->write("OK");
                                    pSocket->disconnectFromServer();
                                }
                            });
                });
    }
    else
        connect(&first, &CSingleInstance::ActivateRequested, this,
                [&](const std::vector<std::string>& vecArgs, const std::string& strToken)
                {
                    vecReceived = vecArgs;
                    strReceivedToken = strToken;
                    ++nReceived;
                });

    QCOMPARE(RunSecondStart({"/photos"}, m_pDir->Path(), {{"XDG_ACTIVATION_TOKEN", "tok-42"}})
                 .m_nExitCode,
             0);
    // Once in both rows: the refused first attempt at an old copy must not count as a delivery.
    QCOMPARE(nReceived, 1);
    QCOMPARE(vecReceived, (std::vector<std::string> {"/photos"}));
    QCOMPARE(strReceivedToken, bOldCopy ? std::string() : std::string("tok-42"));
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
    // Both "b" and "c.txt" exist, yet joined by a space they name the existing "b c.txt", so they
    // are taken for one path that lost its quotes.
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
    // Puts the real folder in place of a leading "cwd": "cwd/a.txt" loses three characters and
    // becomes the folder plus "/a.txt", while "a.txt" stays relative.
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
