#pragma once

// The KJV made larger, for the benchmarks that show how a cost grows with the book.
#include "formats/sqlitebookwriter.h"
#include "kjvbook.h"
#include "model/datacontrol.h"

#include <QDir>

namespace tessaly::bench {

// The KJV repeated `times` over, sections and pages numbered on.
inline QString writeRepeatedBook(const QString& folder, const bench::KjvBook& kjv, int times)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/orvane.mdb");
    if (times == 1) {
        QFile::remove(path);
        QFile::copy(kjv.path, path);
        return path;
    }
    DataControl source;
    source.setDatabaseName(kjv.path);
    source.refresh();
    const Recordset& rs = source.recordset();
    const qint64 lastPage = rs.rowAt(rs.recordCount() - 1).page;
    SqliteBookContent book;
    for (int t = 0; t < times; ++t) {
        for (qint64 at = 0; at < rs.recordCount(); ++at) {
            const SectionRecord& r = rs.rowAt(at);
            book.rows.push_back({ qint64(book.rows.size()) + 1, r.page + t * lastPage, r.roman,
                r.body, std::nullopt });
        }
    }
    writeSqliteBook(path, book);
    return path;
}

} // namespace tessaly::bench
