#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::test {

// Kills a process in the middle of a transaction on the SQLite file at path: a child runs
// `statement` with a cache of one page, so SQLite writes its journal and changed pages while it
// runs, and ends by SIGKILL before the commit. The journal it leaves beside the file is hot, as
// after any crash mid-write. True when the child died that way and left a journal.
inline bool crashMidWrite(const QString& path, const char* statement)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN IMMEDIATE", nullptr, nullptr, nullptr)
                == SQLITE_OK
            && sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) { }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
        && QFile(path + QStringLiteral("-journal")).size() > 0;
}

} // namespace tessaly::test
