#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace kordavo {

// One Kordavo per user. Two programs on one settings store would each keep
// their own copy of the month and of its remarks, and the one that saved
// last would write over the other's readings; a second start (a double click
// too many) therefore brings the running program to the front and ends.
//
// The user is the settings store: the lock file and the local socket are
// named after the store's path (hashed) in the user's runtime folder, so
// programs with other settings folders (another user, a test) never meet.
// The lock is a QLockFile: a program that crashed or was killed leaves a
// lock whose process is gone, which the next start takes over.
//
//   SingleInstance instance(Settings::fileName());
//   if (!instance.claim())
//       return 0;                 // the running program was asked to the front
//   connect(&instance, &SingleInstance::activationRequested, ...);
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &settingsFile, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this program is the one for the store: it holds the lock
    // and listens for later starts. False when another program holds it;
    // that one has been asked to come to the front. Without a runtime
    // folder, or when the lock cannot be made there, the program runs all
    // the same.
    bool claim();

    // Where the lock and the socket lie (for tests and messages).
    const QString &lockPath() const { return m_lockPath; }
    const QString &socketPath() const { return m_socketPath; }

signals:
    // A later start for the same store asked this program to the front.
    void activationRequested();

private:
    void askRunningToFront();
    void listen();

    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

// "kordavo-" + the first 16 hexadecimal digits of the SHA-256 of the
// settings file's absolute path.
QString InstanceName(const QString &settingsFile);

} // namespace kordavo
