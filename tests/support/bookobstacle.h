#pragma once

#include "support/prerequisite.h"
#include "support/readonlypath.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

namespace tessaly::test {

// What keeps a book file that was opened for writing from taking a note later on, as the world
// outside the program does it; lift() undoes it, and so does the destructor.
class BookObstacle {
public:
    enum class Kind {
        Lock, // another program holds the file's write lock
        Removal, // the file is moved away
        ReadOnlyFolder, // the folder is made read-only, so no journal can be made beside the file
    };

    BookObstacle(Kind kind, const QString& path)
        : m_kind(kind)
        , m_path(path)
        , m_readOnly(QFileInfo(path).absolutePath())
    {
    }
    ~BookObstacle() { lift(); }
    BookObstacle(const BookObstacle&) = delete;
    BookObstacle& operator=(const BookObstacle&) = delete;

    // Why this machine cannot raise it, when raise() failed for that reason.
    QString unavailable() const { return m_readOnly.whyNot(); }
    QString movedTo() const { return m_path + QStringLiteral(".moved"); }

    bool raise()
    {
        switch (m_kind) {
        case Kind::Lock:
            sqlite3_open(QFile::encodeName(m_path).constData(), &m_db);
            m_raised
                = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            break;
        case Kind::Removal:
            m_raised = QFile::rename(m_path, movedTo());
            break;
        case Kind::ReadOnlyFolder:
            m_raised = m_readOnly.apply();
            break;
        }
        return m_raised;
    }

    void lift()
    {
        if (m_raised) {
            switch (m_kind) {
            case Kind::Lock:
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                break;
            case Kind::Removal:
                QFile::rename(movedTo(), m_path);
                break;
            case Kind::ReadOnlyFolder:
                m_readOnly.restore();
                break;
            }
            m_raised = false;
        }
        if (m_db) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }

private:
    Kind m_kind;
    QString m_path;
    ReadOnlyPath m_readOnly;
    sqlite3* m_db = nullptr;
    bool m_raised = false;
};

} // namespace tessaly::test

// Raises the obstacle, or skips (fails in CI) where this machine cannot make it.
#define RAISE_OBSTACLE(obstacle)                                                                   \
    do {                                                                                           \
        if (!(obstacle).raise()) {                                                                 \
            QVERIFY2(!(obstacle).unavailable().isEmpty(), "the obstacle could not be raised");     \
            SKIP_OR_FAIL_IN_CI(qPrintable((obstacle).unavailable()));                              \
        }                                                                                          \
    } while (false)
