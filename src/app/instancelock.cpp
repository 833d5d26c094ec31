#include "app/instancelock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace tessaly {

namespace {

    // How long a later start waits for the holder: it may be between taking the lock and listening.
    constexpr int kAnswerMs = 5000;
    constexpr qsizetype kSocketPathRoom = 100;

    QByteArray nameOf(const QString& text)
    {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    }

} // namespace

InstanceLock::InstanceLock(const QString& bookPath, QObject* parent)
    : QObject(parent)
{
    const QFileInfo book(bookPath);
    const QString canonical = book.canonicalFilePath();
    const QString key = canonical.isEmpty() ? book.absoluteFilePath() : canonical;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/orvane/running");
    m_lockPath
        = folder + QLatin1Char('/') + QString::fromLatin1(nameOf(key)) + QStringLiteral(".lock");
    // The socket's name carries the reader's folder too: another reader's copy is another's.
    const QString name = QStringLiteral("tessaly-") + QString::fromLatin1(nameOf(m_lockPath));
    m_serverName = QDir::tempPath() + QLatin1Char('/') + name;
    // A socket's path has room for about a hundred bytes; a long temporary folder would make
    // listening fail.
    if (QFile::encodeName(m_serverName).size() > kSocketPathRoom)
        m_serverName = QStringLiteral("/tmp/") + name;
}

InstanceLock::~InstanceLock()
{
    if (m_server)
        m_server->close();
}

InstanceLock::Outcome InstanceLock::acquire()
{
    if (!QDir().mkpath(QFileInfo(m_lockPath).absolutePath()))
        return Outcome::Unlocked;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // A copy may run for days: only a holder that is gone makes the lock stale, never its age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Outcome::Acquired;
    }
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error != QLockFile::LockFailedError)
        return Outcome::Unlocked;
    return askHolderToComeToFront() ? Outcome::HeldElsewhere : Outcome::NoAnswer;
}

bool InstanceLock::askHolderToComeToFront()
{
    const QDeadlineTimer deadline(kAnswerMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(500)) {
            socket.write("front\n");
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void InstanceLock::listen()
{
    // A socket left behind by a copy that died would refuse the name.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
        }
        Q_EMIT frontRequested();
    });
    if (!m_server->listen(m_serverName))
        qWarning("Tessaly: a later start on this book cannot reach this window: %s",
            qUtf8Printable(m_server->errorString()));
}

} // namespace tessaly
