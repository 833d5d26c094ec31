#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace tessaly::test {

// An empty folder of its own as the current folder while it lives, so no book is found there but
// the one a test places; the old current folder comes back at the end.
class ScratchCurrentDir final {
public:
    ScratchCurrentDir()
        : m_old(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~ScratchCurrentDir() { QDir::setCurrent(m_old); }
    ScratchCurrentDir(const ScratchCurrentDir&) = delete;
    ScratchCurrentDir& operator=(const ScratchCurrentDir&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QString m_old;
    QTemporaryDir m_dir;
};

} // namespace tessaly::test
