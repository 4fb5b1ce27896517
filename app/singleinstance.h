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

    // The session's runtime folder when it is private to this user; without one, a
    // folder of the user's own in the temporary folder, made private (0700) when it
    // is new and refused (empty) when it is not private. Empty when there is none.
    static QString RuntimeFolder();
    // Named after the main window's caption "<Moxtane>" and the user id, in the
    // runtime folder; empty without one.
    static QString SocketPath();
    static QString LockPath();
    // Where a copy listens when someone else's file is at the socket path.
    static QString FallbackSocketPath(const QString& strSocket);

    EStart Start(const std::vector<std::string>& vecArgs, int nTimeoutMs = 3000);
    bool IsListening() const;

    // Command line: magic, count, then each argument as length and bytes
    // (32-bit little-endian numbers). With an activation token the magic ends in 2 and
    // the token follows as one more length and bytes; without, the message is what every
    // earlier copy reads. Exposed for the tests.
    static QByteArray Encode(const std::vector<std::string>& vecArgs,
                             const std::string& strToken = {});
    // Complete message: true, the arguments and the token (empty without); incomplete:
    // false with bComplete false; malformed: false with bComplete true.
    static bool Decode(const QByteArray& data, std::vector<std::string>& vecArgs, bool& bComplete,
                       std::string* pToken = nullptr);

signals:
    // A later copy started, from the same user, with this command line and the
    // activation token its launcher gave it (empty without). Emitted before it is told
    // to end.
    void ActivateRequested(const std::vector<std::string>& vecArgs, const std::string& strToken);

private:
    QString ListeningPath(const QString& strSocket) const;
    bool HandOver(const QString& strTarget, const std::vector<std::string>& vecArgs,
                  int nTimeoutMs);
    // One attempt; bRefused: the copy closed the connection without taking the message.
    bool SendOnce(const QString& strTarget, const QByteArray& message, int nTimeoutMs,
                  bool& bRefused);
    void Listen();
    void ListenOn(const QString& strPath);
    void OnNewConnection();

    int m_nLockFd = -1;
    QLocalServer* m_pServer = nullptr;
};

// Whether the process at the other end of a connected Unix socket runs as this user.
bool IsPeerSameUser(qintptr nSocket);
