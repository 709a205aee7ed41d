#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace kordavo {

namespace {

const QByteArray kToFront = "nach-vorn\n";

} // namespace

QString InstanceName(const QString &settingsFile)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath()));
    return QStringLiteral("kordavo-")
           + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

SingleInstance::SingleInstance(const QString &settingsFile, QObject *parent) : QObject(parent)
{
    // Qt makes the runtime folder when it is missing and refuses one that
    // is not the user's own.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    const QString name = InstanceName(settingsFile);
    m_lockPath = runtime + u'/' + name + QStringLiteral(".lock");
    m_socketPath = runtime + u'/' + name + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

bool SingleInstance::claim()
{
    if (m_lockPath.isEmpty())
        return true;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Only a lock whose process is gone is stale; a running program keeps
    // its lock however long it runs.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return true; // no lock can be made there: better two programs than none
    askRunningToFront();
    return false;
}

void SingleInstance::listen()
{
    // A socket left by a program that was killed is in the way; the lock
    // says no program listens on it any more.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath))
        return;
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto take = [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kToFront)
                    emit activationRequested();
                socket->disconnectFromServer();
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            take();
        }
    });
}

void SingleInstance::askRunningToFront()
{
    // The running program listens right after it took the lock; a start at
    // the same moment may come before that, so it tries for a while.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(500)) {
            socket.write(kToFront);
            socket.waitForBytesWritten(2000);
            // The running program closes the connection once it has read
            // the line; leaving earlier could drop it unread.
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(2000);
            return;
        }
        QThread::msleep(100);
    }
}

} // namespace kordavo
