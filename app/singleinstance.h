#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

// One running copy per user. The first copy holds a lock for its whole run and
// listens on a socket in the user's runtime folder, reachable by that user alone; a
// later copy finds the lock taken, sends its command line over the socket and ends.
// A crash releases the lock, so the socket it leaves behind is known to be stale.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class EStart
    {
        First,      // this copy runs (listening, unless the socket could not be made)
        HandedOver, // a running copy took the command line: this one ends
    };

    explicit CSingleInstance(QObject* pParent = nullptr);
    ~CSingleInstance() override;

    // Named after the main window's caption "<Moxtane>" and the user id.
    static QString SocketPath();
    static QString LockPath();

    EStart Start(const std::vector<std::string>& vecArgs, int nTimeoutMs = 3000);
    bool IsListening() const;

    // Command line: magic, count, then each argument as length and bytes
    // (32-bit little-endian numbers). Exposed for the tests.
    static QByteArray Encode(const std::vector<std::string>& vecArgs);
    // Complete message: true and the arguments; incomplete: false with bComplete
    // false; malformed: false with bComplete true.
    static bool Decode(const QByteArray& data, std::vector<std::string>& vecArgs, bool& bComplete);

signals:
    // A later copy started, from the same user, with this command line. Emitted
    // before it is told to end.
    void ActivateRequested(const std::vector<std::string>& vecArgs);

private:
    bool HandOver(const std::vector<std::string>& vecArgs, int nTimeoutMs);
    void Listen();
    void OnNewConnection();

    int m_nLockFd = -1;
    QLocalServer* m_pServer = nullptr;
};

// Whether the process at the other end of a connected Unix socket runs as this user.
bool IsPeerSameUser(qintptr nSocket);
