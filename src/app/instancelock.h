#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace tessaly {

// One running copy of the program per book file and reader. The lock is a file in the
// reader's data folder named after the book's resolved path; the copy that holds it listens on
// a local socket of the same name, on which a later start asks it to come to the front. A lock
// left by a copy that died (a crash, SIGKILL) is taken over.
class InstanceLock final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanceLock)
public:
    enum class Outcome {
        Acquired, // this copy holds the book
        Unlocked, // no lock could be made (e.g. the data folder cannot be written): go on
        HeldElsewhere, // another copy holds it and has been asked to come to the front
        NoAnswer, // another copy holds it but does not answer
    };

    explicit InstanceLock(const QString& bookPath, QObject* parent = nullptr);
    ~InstanceLock() override;

    Outcome acquire();
    QString lockPath() const { return m_lockPath; }

Q_SIGNALS:
    // A later start on the same book asked this copy to come to the front.
    void frontRequested();

private:
    bool askHolderToComeToFront();
    void listen();

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace tessaly
