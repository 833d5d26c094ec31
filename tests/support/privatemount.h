#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tessaly::test {

// Makes this process's mounts its own (a mount namespace, inside a user namespace when not
// root), so a test may mount small or read-only file systems that nobody else sees. Call it
// first thing in main(), while the process has one thread. Empty on success, else why not.
QString enterPrivateMountNamespace();

// Whether tests that need it fail, rather than skip, when the namespace is not to be had.
bool mustNotSkip();

// A tmpfs of a given size, mounted on a folder of its own for the object's lifetime.
class SmallDisk final {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString error() const { return m_error; } // empty when mounted
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Takes up every free byte with a file named "filler"; empty when the disk is full.
    QString fill();

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// Mounts path (a file or a folder) over itself read-only. Empty on success, else why not.
QString bindReadOnly(const QString& path);

} // namespace tessaly::test
