#pragma once

// The shared Jet test files, in the folder TESSALY_JET_FIXTURES that the test build names.
#include "support/prerequisite.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace tessaly::test {

inline QString jetFixture(const QString& name)
{
    return QStringLiteral(TESSALY_JET_FIXTURES "/") + name;
}

inline bool jetFixturesThere()
{
    return QFileInfo::exists(jetFixture(QStringLiteral("orvane-sample.mdb")));
}

// The file's SHA-256, empty when it cannot be read: for checking that a file stayed as it was.
inline QByteArray sha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace tessaly::test

// Skips the test function where the Jet test files are not there (fails in CI).
#define REQUIRE_JET_FIXTURES()                                                                     \
    do {                                                                                           \
        if (!tessaly::test::jetFixturesThere())                                                    \
            SKIP_OR_FAIL_IN_CI("The Jet test files (" TESSALY_JET_FIXTURES ") are not there.");    \
    } while (false)
