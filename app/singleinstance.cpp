#include "app/singleinstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace
{
constexpr char kMagic[8] = {'M', 'O', 'X', 'T', 'A', 'N', 'E', '1'};
constexpr char kAcknowledge[2] = {'O', 'K'};
// A command line is a few paths; anything beyond this is not one of ours.
constexpr uint32_t kMaxArgs = 1024;
constexpr qsizetype kMaxMessage = 1 << 20;

QString BaseName()
{
    // The caption "<Moxtane>" without the brackets, which shells treat specially.
    return QStringLiteral("Moxtane-%1").arg(geteuid());
}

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

QString CSingleInstance::SocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + BaseName();
}

QString CSingleInstance::LockPath()
{
    return SocketPath() + QStringLiteral(".lock");
}

bool CSingleInstance::IsListening() const
{
    return m_pServer && m_pServer->isListening();
}

QByteArray CSingleInstance::Encode(const std::vector<std::string>& vecArgs)
{
    QByteArray data(kMagic, sizeof kMagic);
    AppendU32(data, static_cast<uint32_t>(vecArgs.size()));
    for (const std::string& strArg : vecArgs)
    {
        AppendU32(data, static_cast<uint32_t>(strArg.size()));
        data.append(strArg.data(), static_cast<qsizetype>(strArg.size()));
    }
    return data;
}

bool CSingleInstance::Decode(const QByteArray& data, std::vector<std::string>& vecArgs,
                             bool& bComplete)
{
    vecArgs.clear();
    bComplete = true;
    const qsizetype nMagic = std::min<qsizetype>(data.size(), sizeof kMagic);
    if (QByteArrayView(data.constData(), nMagic) != QByteArrayView(kMagic, nMagic))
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
    bComplete = true;
    return nPos == data.size();
}

CSingleInstance::EStart CSingleInstance::Start(const std::vector<std::string>& vecArgs,
                                               int nTimeoutMs)
{
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty())
        return EStart::First; // no runtime folder: run, alone or not
    const QByteArray strLock = QFile::encodeName(LockPath());
    m_nLockFd = open(strLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_nLockFd < 0)
    {
        return EStart::First;
    }
    const QDeadlineTimer deadline(nTimeoutMs);
    while (flock(m_nLockFd, LOCK_EX | LOCK_NB) != 0)
    {
        // A copy runs; between taking the lock and listening it cannot be reached yet.
        const bool bHandedOver =
            HandOver(vecArgs, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 100)));
        if (bHandedOver || deadline.hasExpired())
        {
            if (!bHandedOver)
                fprintf(stderr, "moxtane: another copy is running but does not answer\n");
            close(m_nLockFd);
            m_nLockFd = -1;
            return EStart::HandedOver;
        }
        QThread::msleep(50);
    }
    Listen();
    return EStart::First;
}

bool CSingleInstance::HandOver(const std::vector<std::string>& vecArgs, int nTimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    if (!IsPeerSameUser(socket.socketDescriptor()))
        return false;
    socket.write(Encode(vecArgs));
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    // The reply says the first copy has taken it; a copy too busy to answer still has.
    socket.waitForReadyRead(nTimeoutMs);
    return true;
}

void CSingleInstance::Listen()
{
    const QString strPath = SocketPath();
    struct stat st;
    const QByteArray strNative = QFile::encodeName(strPath);
    if (lstat(strNative.constData(), &st) == 0)
    {
        // Holding the lock, any socket of ours there is left over from a crash.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
        {
            fprintf(
                stderr,
                "moxtane: %s is not this program's socket; a second start will not find this one\n",
                strNative.constData());
            return;
        }
        QLocalServer::removeServer(strPath);
    }
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    if (!m_pServer->listen(strPath))
        fprintf(stderr, "moxtane: cannot listen on %s: %s\n", strNative.constData(),
                qPrintable(m_pServer->errorString()));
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
                    bool bComplete = false;
                    if (Decode(*pBuffer, vecArgs, bComplete))
                    {
                        const QPointer<QLocalSocket> pGuard(pSocket);
                        emit ActivateRequested(vecArgs);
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
