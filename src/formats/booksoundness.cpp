#include "formats/booksoundness.h"

#include "formats/booksource.h"
#include "formats/sqlitedb.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>

namespace tessaly {

QString wrongTypeFinding(
    const QString& id, const QString& idType, const QString& page, const QString& pageType)
{
    return QCoreApplication::translate("tessaly::BookSoundness",
        "a row with ID '%1' (%2) and page '%3' (%4): both must be "
        "whole numbers")
        .arg(id, idType, page, pageType);
}

QString sharedIdFinding(const QString& id, const QString& rows)
{
    return QCoreApplication::translate(
        "tessaly::BookSoundness", "ID %1 is used by %n rows", "more rows than one", rows.toInt())
        .arg(id);
}

void checkStoredSections(sql::Database& db, BookFindings& findings)
{
    sql::Statement types
        = db.prepare("SELECT ID, typeof(ID), page, typeof(page) FROM tblMain "
                     "WHERE typeof(ID) <> 'integer' OR typeof(page) <> 'integer' LIMIT ?1");
    types.bind(1, kMostShownFindings);
    while (types.step())
        findings.error(
            wrongTypeFinding(types.text(0), types.text(1), types.text(2), types.text(3)));
    sql::Statement dups
        = db.prepare("SELECT ID, COUNT(*) FROM tblMain GROUP BY ID HAVING COUNT(*) > 1 LIMIT ?1");
    dups.bind(1, kMostShownFindings);
    while (dups.step())
        findings.error(sharedIdFinding(dups.text(0), dups.text(1)));
}

void checkIntegrity(sql::Database& db, BookFindings& findings)
{
    // The pragma takes no parameter: the limit is part of its text.
    sql::Statement check = db.prepare("PRAGMA integrity_check(5)");
    static_assert(kMostShownFindings == 5);
    while (check.step()) {
        const QString said = check.text(0);
        if (said != QLatin1String("ok"))
            findings.error(QCoreApplication::translate(
                "tessaly::BookSoundness", "SQLite's own check finds it damaged: %1")
                               .arg(said));
    }
}

namespace {

    void checkRows(const SectionRows& rows, BookFindings& findings, bool warnings)
    {
        // Reading order, whatever order the reader delivered them in (an index only when they
        // came in another).
        std::vector<std::size_t> ordered;
        if (!rows.isSortedById()) {
            ordered.resize(rows.size());
            std::iota(ordered.begin(), ordered.end(), std::size_t(0));
            std::stable_sort(ordered.begin(), ordered.end(),
                [&rows](std::size_t a, std::size_t b) { return rows.id(a) < rows.id(b); });
        }

        QSet<qint64> pages;
        int duplicates = 0;
        int belowOne = 0;
        std::optional<std::size_t> previous;
        for (std::size_t at = 0; at < rows.size(); ++at) {
            const std::size_t row = ordered.empty() ? at : ordered[at];
            const qint64 id = rows.id(row);
            const qint64 page = rows.page(row);
            if (previous && id == rows.id(*previous) && ++duplicates <= kMostShownFindings)
                findings.error(QCoreApplication::translate(
                    "tessaly::BookSoundness", "ID %1 is used more than once")
                                   .arg(id));
            if (page < 1) {
                if (++belowOne <= kMostShownFindings)
                    findings.error(QCoreApplication::translate(
                        "tessaly::BookSoundness", "section %1 is on page %2; pages start at 1")
                                       .arg(id)
                                       .arg(page));
            } else if (warnings) {
                pages.insert(page);
            }
            if (warnings && previous && page < rows.page(*previous))
                findings.warning(QCoreApplication::translate("tessaly::BookSoundness",
                    "page goes down from %1 (section %2) to %3 (section "
                    "%4); pages should follow the reading order")
                                     .arg(rows.page(*previous))
                                     .arg(rows.id(*previous))
                                     .arg(page)
                                     .arg(id));
            previous = row;
        }
        if (pages.isEmpty())
            return;
        const qint64 last = *std::max_element(pages.cbegin(), pages.cend());
        QStringList gaps;
        for (qint64 p = 1; p <= last && gaps.size() <= 10; ++p) {
            if (!pages.contains(p))
                gaps << QString::number(p);
        }
        if (!gaps.isEmpty()) {
            if (gaps.size() > 10)
                gaps.last() = QStringLiteral("...");
            findings.warning(QCoreApplication::translate(
                "tessaly::BookSoundness", "no section begins on page %1")
                                 .arg(gaps.join(QStringLiteral(", "))));
        }
    }

} // namespace

void checkSectionRows(const SectionRows& rows, BookFindings& findings)
{
    checkRows(rows, findings, true);
}

void checkSectionRowErrors(const SectionRows& rows, BookFindings& findings)
{
    checkRows(rows, findings, false);
}

QString unsoundBookMessage(const QString& path, const QStringList& errors)
{
    return shownPath(path)
        + QCoreApplication::translate("tessaly::BookSoundness", " cannot be used as the book:\n\n")
        + errors.join(QLatin1Char('\n'));
}

} // namespace tessaly
