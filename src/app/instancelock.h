#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class QSocketNotifier;

namespace tessaly {

// One running copy of the program per book file and reader. The lock is a file in the
// reader's data folder named after the book file itself (its device and inode), or the book file
// when that folder cannot be written; the copy that holds it listens on a local socket of the same
// name in the session's runtime folder, on which a later start asks it to come to the front. The
// lock is the kernel's on that file, so a copy that died (a crash, SIGKILL) holds it no longer; a
// copy that ends cleanly removes the file.
class InstanceLock final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstanceLock)
public:
    enum class Outcome {
        Acquired, // this copy holds the book
        Unlocked, // no lock could be made (e.g. the data folder cannot be written): go on
        HeldElsewhere, // another copy holds it and has been asked to come to the front
        NoAnswer, // another copy holds it but does not answer (gone quiet, or stopped)
    };

    explicit InstanceLock(const QString& bookPath, QObject* parent = nullptr);
    ~InstanceLock() override;

    // Needs no application object, so a start may take the lock before Qt is up; a lock taken
    // then is watched (a later start's request heard) once watch() is called.
    Outcome acquire();
    void watch();
    QString lockPath() const { return m_lockPath; }
    // Unlocked: why no lock could be taken, naming the file.
    QString problem() const { return m_problem; }

Q_SIGNALS:
    // A later start on the same book asked this copy to come to the front.
    void frontRequested();

private:
    // The listening socket as it was made, or why it could not be.
    struct Listener {
        int fd = -1;
        std::optional<std::pair<quint64, quint64>> file; // device and inode
        QString problem;
    };
    static Listener bindSocket(const QByteArray& socketPath);

    bool askHolderToComeToFront() const;
    void listen();
    void acceptWaiting();

    QString m_bookPath;
    QString m_lockPath;
    QString m_problem;
    QByteArray m_socketPath;
    int m_lockFd = -1; // held locked while this copy runs
    int m_listener = -1;
    QSocketNotifier* m_notifier = nullptr;
    // Device and inode of the socket file this copy made, so that it never removes another's.
    std::optional<std::pair<quint64, quint64>> m_socketFile;
};

} // namespace tessaly
