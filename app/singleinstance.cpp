#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
constexpr char kMagic[8] = {'M', 'O', 'X', 'T', 'A', 'N', 'E', '1'};
// The same with an activation token after the arguments.
constexpr char kMagicToken[8] = {'M', 'O', 'X', 'T', 'A', 'N', 'E', '2'};
constexpr char kAcknowledge[2] = {'O', 'K'};
// A command line is a few paths; anything beyond this is not one of ours.
constexpr uint32_t kMaxArgs = 1024;
constexpr qsizetype kMaxMessage = 1 << 20;
constexpr uint32_t kMaxToken = 4096;

// On standard error, in the user's language: nothing reads these but people.
void Warn(const QString& strText)
{
    fprintf(stderr, "moxtane: %s\n", strText.toLocal8Bit().constData());
}

QString Errno()
{
    return QString::fromLocal8Bit(strerror(errno));
}

QString BaseName()
{
    // The caption "<Moxtane>" without the brackets, which shells treat specially.
    return QStringLiteral("Moxtane-%1").arg(geteuid());
}

// A folder that only this user can reach: a folder (not a link to one) of this
// user's, with no access for group or others. Empty with the reason otherwise.
QString CheckPrivateFolder(const QByteArray& strPath)
{
    struct stat st;
    if (lstat(strPath.constData(), &st) != 0)
        return Errno();
    if (!S_ISDIR(st.st_mode))
        return QCoreApplication::translate("CSingleInstance", "not a folder");
    if (st.st_uid != geteuid())
        return QCoreApplication::translate("CSingleInstance", "owned by another user");
    if ((st.st_mode & 077) != 0)
        return QCoreApplication::translate("CSingleInstance", "open to other users");
    return QString();
}

// Whatever is at strPath is a socket of this user's (or nothing is there).
bool IsOursOrFree(const QByteArray& strPath)
{
    struct stat st;
    if (lstat(strPath.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISSOCK(st.st_mode) && st.st_uid == geteuid();
}

QString s_strFolderProblem; // why the last RuntimeFolder() found none

void AppendU32(QByteArray& data, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        data.append(static_cast<char>((n >> (8 * i)) & 0xFF));
}

bool ReadU32(const QByteArray& data, qsizetype& nPos, uint32_t& n)
{
    if (data.size() - nPos < 4)
        return false;
    n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(data[nPos + i])) << (8 * i);
    nPos += 4;
    return true;
}
} // namespace

bool IsPeerSameUser(qintptr nSocket)
{
    ucred cred {};
    socklen_t nLength = sizeof cred;
    return nSocket >= 0 &&
           getsockopt(static_cast<int>(nSocket), SOL_SOCKET, SO_PEERCRED, &cred, &nLength) == 0 &&
           nLength == sizeof cred && cred.uid == geteuid();
}

CSingleInstance::CSingleInstance(QObject* pParent) : QObject(pParent) {}

CSingleInstance::~CSingleInstance()
{
    if (m_pServer)
        m_pServer->close(); // removes the socket file
    if (m_nLockFd >= 0)
        close(m_nLockFd);
}

QString CSingleInstance::RuntimeFolder()
{
    s_strFolderProblem.clear();
    const QByteArray strRuntime = qgetenv("XDG_RUNTIME_DIR");
    if (!strRuntime.isEmpty() && strRuntime.startsWith('/') &&
        CheckPrivateFolder(strRuntime).isEmpty())
        return QFile::decodeName(strRuntime);
    // No runtime folder of the session's: a folder of this user's own in the
    // temporary folder, which must stay private (a folder made there by someone
    // else, or opened up, is refused).
    const QString strFolder = QDir::tempPath() + QStringLiteral("/moxtane-%1").arg(geteuid());
    const QByteArray strNative = QFile::encodeName(strFolder);
    if (mkdir(strNative.constData(), 0700) != 0 && errno != EEXIST)
    {
        s_strFolderProblem = strFolder + ": " + Errno();
        return QString();
    }
    if (const QString strProblem = CheckPrivateFolder(strNative); !strProblem.isEmpty())
    {
        s_strFolderProblem = strFolder + ": " + strProblem;
        return QString();
    }
    return strFolder;
}

QString CSingleInstance::SocketPath()
{
    const QString strFolder = RuntimeFolder();
    return strFolder.isEmpty() ? QString() : strFolder + '/' + BaseName();
}

QString CSingleInstance::LockPath()
{
    const QString strSocket = SocketPath();
    return strSocket.isEmpty() ? QString() : strSocket + QStringLiteral(".lock");
}

QString CSingleInstance::FallbackSocketPath(const QString& strSocket)
{
    return strSocket + QStringLiteral(".%1").arg(getpid());
}

bool CSingleInstance::IsListening() const
{
    return m_pServer && m_pServer->isListening();
}

QByteArray CSingleInstance::Encode(const std::vector<std::string>& vecArgs,
                                   const std::string& strToken)
{
    QByteArray data(strToken.empty() ? kMagic : kMagicToken, sizeof kMagic);
    AppendU32(data, static_cast<uint32_t>(vecArgs.size()));
    for (const std::string& strArg : vecArgs)
    {
        AppendU32(data, static_cast<uint32_t>(strArg.size()));
        data.append(strArg.data(), static_cast<qsizetype>(strArg.size()));
    }
    if (!strToken.empty())
    {
        AppendU32(data, static_cast<uint32_t>(strToken.size()));
        data.append(strToken.data(), static_cast<qsizetype>(strToken.size()));
    }
    return data;
}

bool CSingleInstance::Decode(const QByteArray& data, std::vector<std::string>& vecArgs,
                             bool& bComplete, std::string* pToken)
{
    vecArgs.clear();
    if (pToken)
        pToken->clear();
    bComplete = true;
    const qsizetype nMagic = std::min<qsizetype>(data.size(), sizeof kMagic);
    const QByteArrayView magic(data.constData(), nMagic);
    const bool bToken = magic == QByteArrayView(kMagicToken, nMagic) && nMagic == sizeof kMagic;
    if (magic != QByteArrayView(kMagic, nMagic) && !bToken)
        return false;
    bComplete = false;
    qsizetype nPos = sizeof kMagic;
    uint32_t nCount = 0;
    if (data.size() < nPos || !ReadU32(data, nPos, nCount))
        return false;
    if (nCount > kMaxArgs)
    {
        bComplete = true;
        return false;
    }
    for (uint32_t i = 0; i < nCount; ++i)
    {
        uint32_t nLength = 0;
        if (!ReadU32(data, nPos, nLength))
            return false;
        if (nLength > kMaxMessage)
        {
            bComplete = true;
            return false;
        }
        if (data.size() - nPos < static_cast<qsizetype>(nLength))
            return false;
        vecArgs.emplace_back(data.constData() + nPos, nLength);
        nPos += nLength;
    }
    if (bToken)
    {
        uint32_t nLength = 0;
        if (!ReadU32(data, nPos, nLength))
            return false;
        if (nLength > kMaxToken)
        {
            bComplete = true;
            return false;
        }
        if (data.size() - nPos < static_cast<qsizetype>(nLength))
            return false;
        if (pToken)
            pToken->assign(data.constData() + nPos, nLength);
        nPos += nLength;
    }
    bComplete = true;
    return nPos == data.size();
}

CSingleInstance::EStart CSingleInstance::Start(const std::vector<std::string>& vecArgs,
                                               int nTimeoutMs)
{
    const QString strSocket = SocketPath();
    if (strSocket.isEmpty())
    {
        Warn(QCoreApplication::translate(
                 "CSingleInstance",
                 "no private folder for the single-instance socket (%1); running on its own")
                 .arg(s_strFolderProblem));
        return EStart::First;
    }
    const QByteArray strLock = QFile::encodeName(LockPath());
    m_nLockFd = open(strLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_nLockFd < 0)
    {
        const QString strError = Errno();
        Warn(
            QCoreApplication::translate("CSingleInstance", "cannot open %1: %2; running on its own")
                .arg(QFile::decodeName(strLock), strError));
        return EStart::First;
    }
    const QDeadlineTimer deadline(nTimeoutMs);
    while (flock(m_nLockFd, LOCK_EX | LOCK_NB) != 0)
    {
        // A copy runs, listening where its lock file says (or at the usual path).
        const QString strTarget = ListeningPath(strSocket);
        if (!IsOursOrFree(QFile::encodeName(strTarget)))
        {
            // Nothing of ours can answer there: waiting would only lose the argument.
            close(m_nLockFd);
            m_nLockFd = -1;
            const QString strFallback = FallbackSocketPath(strSocket);
            Warn(QCoreApplication::translate(
                     "CSingleInstance",
                     "%1 is not this program's socket; running on its own, listening on %2")
                     .arg(strTarget, strFallback));
            ListenOn(strFallback);
            return EStart::First;
        }
        // Between taking the lock and listening it cannot be reached yet.
        const bool bHandedOver = HandOver(
            strTarget, vecArgs, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 100)));
        if (bHandedOver || deadline.hasExpired())
        {
            if (!bHandedOver)
                Warn(QCoreApplication::translate("CSingleInstance",
                                                 "another copy is running but does not answer"));
            close(m_nLockFd);
            m_nLockFd = -1;
            return EStart::HandedOver;
        }
        QThread::msleep(50);
    }
    Listen();
    return EStart::First;
}

QString CSingleInstance::ListeningPath(const QString& strSocket) const
{
    // The running copy writes the path it listens on into its lock file when that
    // is not the usual one; only a path beside the usual one is taken from there.
    char szBuffer[4096];
    const ssize_t nRead = m_nLockFd >= 0 ? pread(m_nLockFd, szBuffer, sizeof szBuffer, 0) : -1;
    if (nRead > 0)
    {
        const QString strWritten = QFile::decodeName(QByteArray(szBuffer, nRead));
        if (strWritten.startsWith(strSocket + '.') && !strWritten.contains('\n') &&
            !strWritten.mid(strSocket.size()).contains('/'))
            return strWritten;
    }
    return strSocket;
}

bool CSingleInstance::HandOver(const QString& strTarget, const std::vector<std::string>& vecArgs,
                               int nTimeoutMs)
{
    // The launcher's token lets a compositor raise the running window (Wayland).
    const std::string strToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
    bool bRefused = false;
    if (!SendOnce(strTarget, Encode(vecArgs, strToken), nTimeoutMs, bRefused))
        return false;
    // A copy from before tokens closes on the longer message unanswered: it takes the
    // plain one. (One too busy to answer keeps the connection, and has the message.)
    if (bRefused && !strToken.empty())
        return SendOnce(strTarget, Encode(vecArgs), nTimeoutMs, bRefused);
    return true;
}

bool CSingleInstance::SendOnce(const QString& strTarget, const QByteArray& message, int nTimeoutMs,
                               bool& bRefused)
{
    bRefused = false;
    QLocalSocket socket;
    socket.connectToServer(strTarget);
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    if (!IsPeerSameUser(socket.socketDescriptor()))
        return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    // The reply says the first copy has taken it; a copy too busy to answer still has.
    socket.waitForReadyRead(nTimeoutMs);
    bRefused = !socket.readAll().startsWith(QByteArrayView(kAcknowledge, sizeof kAcknowledge)) &&
               socket.state() == QLocalSocket::UnconnectedState;
    return true;
}

void CSingleInstance::Listen()
{
    QString strPath = SocketPath();
    if (ftruncate(m_nLockFd, 0) != 0)
    {
        const QString strError = Errno(); // before LockPath() can change errno
        Warn(QCoreApplication::translate("CSingleInstance", "cannot clear %1: %2")
                 .arg(LockPath(), strError));
    }
    if (!IsOursOrFree(QFile::encodeName(strPath)))
    {
        // Someone else's file there: listen beside it, and say where in the lock file,
        // where a second start looks.
        const QString strFallback = FallbackSocketPath(strPath);
        Warn(QCoreApplication::translate("CSingleInstance",
                                         "%1 is not this program's socket; listening on %2 instead")
                 .arg(strPath, strFallback));
        strPath = strFallback;
        const QByteArray strNative = QFile::encodeName(strPath);
        if (pwrite(m_nLockFd, strNative.constData(), static_cast<size_t>(strNative.size()), 0) !=
            strNative.size())
        {
            const QString strError = Errno();
            Warn(QCoreApplication::translate("CSingleInstance", "cannot write %1: %2")
                     .arg(LockPath(), strError));
        }
    }
    ListenOn(strPath);
}

void CSingleInstance::ListenOn(const QString& strPath)
{
    const QByteArray strNative = QFile::encodeName(strPath);
    if (!IsOursOrFree(strNative))
    {
        Warn(QCoreApplication::translate(
                 "CSingleInstance",
                 "%1 is not this program's socket; a second start will not find this one")
                 .arg(strPath));
        return;
    }
    // Holding the lock (or on a path of this process's own), a socket of ours there
    // is left over from a crash.
    QLocalServer::removeServer(strPath);
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    if (!m_pServer->listen(strPath))
        Warn(QCoreApplication::translate("CSingleInstance", "cannot listen on %1: %2")
                 .arg(strPath, m_pServer->errorString()));
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection())
    {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        if (!IsPeerSameUser(pSocket->socketDescriptor()))
        {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        // A peer that never completes its message is dropped.
        QTimer::singleShot(10000, pSocket, [pSocket] { pSocket->abort(); });
        auto pBuffer = std::make_shared<QByteArray>();
        connect(pSocket, &QLocalSocket::readyRead, this,
                [this, pSocket, pBuffer]
                {
                    pBuffer->append(pSocket->readAll());
                    std::vector<std::string> vecArgs;
                    std::string strToken;
                    bool bComplete = false;
                    if (Decode(*pBuffer, vecArgs, bComplete, &strToken))
                    {
                        const QPointer<QLocalSocket> pGuard(pSocket);
                        emit ActivateRequested(vecArgs, strToken);
                        if (pGuard)
                        {
                            pSocket->write(kAcknowledge, sizeof kAcknowledge);
                            pSocket->disconnectFromServer();
                        }
                    }
                    else if (bComplete || pBuffer->size() > kMaxMessage)
                        pSocket->abort();
                });
    }
}
