#include "reading/sectionlisting.h"

#include "book/datacontrol.h"
#include "reading/headerline.h"

namespace tessaly {

qint64 listMatchingSections(const QString& bookPath, const Criterion& where, QTextStream& out)
{
    DataControl data;
    data.setDatabaseName(bookPath);
    data.setRecordSource(RecordSource::selection(where));
    data.refresh();
    const Recordset& rs = data.recordset();
    const qint64 count = rs.recordCount();
    for (qint64 at = 0; at < count; ++at)
        out << headerLine(rs.rowAt(at)) << '\n';
    out << count << (count == 1 ? " section found." : " sections found.") << '\n';
    data.close();
    return count;
}

std::optional<std::vector<QueryTerm>> parseQueryWords(const QStringList& words, QString* error)
{
    if (words.isEmpty()) {
        *error = QStringLiteral("no term given");
        return std::nullopt;
    }
    std::vector<QueryTerm> terms { { words.front(), false } };
    for (qsizetype i = 1; i < words.size(); i += 2) {
        const QString& connector = words.at(i);
        const bool isAnd = connector.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
        const bool isOr = connector.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0;
        if (!isAnd && !isOr) {
            *error = QStringLiteral("expected AND or OR, found '") + connector + u'\'';
            return std::nullopt;
        }
        if (i + 1 >= words.size()) {
            *error = QStringLiteral("a term must follow '") + connector + u'\'';
            return std::nullopt;
        }
        terms.push_back({ words.at(i + 1), isOr });
    }
    return terms;
}

} // namespace tessaly
