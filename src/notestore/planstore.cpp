#include "notestore/planstore.h"

#include "base/atomicfile.h"
#include "formats/booksource.h"
#include "formats/sqlitedb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace tessaly {

namespace {

    constexpr const char* kPlanSchema = "CREATE TABLE IF NOT EXISTS tblPlans("
                                        "book TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                        "start TEXT NOT NULL, length INTEGER NOT NULL, "
                                        "headings TEXT NOT NULL, options INTEGER NOT NULL, "
                                        "changed TEXT NOT NULL)";
    constexpr const char* kDaySchema = "CREATE TABLE IF NOT EXISTS tblPlanDays("
                                       "book TEXT NOT NULL, day INTEGER NOT NULL, "
                                       "date TEXT NOT NULL, sections TEXT NOT NULL, "
                                       "PRIMARY KEY (book, day))";
    constexpr const char* kReadSchema = "CREATE TABLE IF NOT EXISTS tblPlanRead("
                                        "book TEXT NOT NULL, ID INTEGER NOT NULL, "
                                        "PRIMARY KEY (book, ID))";

    enum Option { TodayAtStart = 1, MarkOnScreen = 2, ShowReadHeadings = 4 };

    QString joinedIds(const QList<qint64>& ids)
    {
        QStringList parts;
        parts.reserve(ids.size());
        for (const qint64 id : ids)
            parts << QString::number(id);
        return parts.join(QLatin1Char(' '));
    }

    std::optional<QList<qint64>> splitIds(const QString& text)
    {
        QList<qint64> ids;
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            bool ok = false;
            const qint64 id = part.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            ids << id;
        }
        return ids;
    }

    QString readError(const QString& path, const QString& reason)
    {
        return QCoreApplication::translate(
            "tessaly::PlanStore", "The reading plan in %1 could not be read: %2.")
            .arg(shownPath(path), reason);
    }

    QString writeError(const QString& path, const QString& reason)
    {
        return QCoreApplication::translate(
            "tessaly::PlanStore", "The reading plan could not be kept in %1: %2.")
            .arg(shownPath(path), reason);
    }

    // A store written by hand or damaged may hold anything: what cannot be a plan is refused
    // whole, never half taken.
    ReadingPlan planFrom(sql::Database& db, const QString& bookKey, sql::Statement& head)
    {
        const auto bad = [](const char* what) { return sql::Error(0, QString::fromLatin1(what)); };
        ReadingPlan plan;
        const qint64 kind = head.integer(0);
        if (kind != qint64(PlanKind::Days) && kind != qint64(PlanKind::FeastMonths))
            throw bad("unknown kind of plan");
        plan.kind = PlanKind(kind);
        plan.start = QDate::fromString(head.text(1), Qt::ISODate);
        if (!plan.start.isValid())
            throw bad("no valid start date");
        const qint64 length = head.integer(2);
        if (length < 1 || length > 100000)
            throw bad("a length out of range");
        plan.length = int(length);
        QJsonParseError parsed;
        const QJsonDocument headings = QJsonDocument::fromJson(head.text(3).toUtf8(), &parsed);
        if (parsed.error != QJsonParseError::NoError || !headings.isArray())
            throw bad("headings that are not a list");
        for (const QJsonValue& title : headings.array())
            plan.headings << title.toString();
        const qint64 options = head.integer(4);
        plan.todayAtStart = options & TodayAtStart;
        plan.markOnScreen = options & MarkOnScreen;
        plan.showReadHeadings = options & ShowReadHeadings;

        sql::Statement days
            = db.prepare("SELECT day, date, sections FROM tblPlanDays WHERE book = ? ORDER BY day");
        days.bind(1, bookKey);
        qint64 expected = 0;
        while (days.step()) {
            if (days.integer(0) != expected++)
                throw bad("days missing from the plan");
            PlanDay day;
            day.date = QDate::fromString(days.text(1), Qt::ISODate);
            const std::optional<QList<qint64>> ids = splitIds(days.text(2));
            if (!day.date.isValid() || !ids)
                throw bad("a day that cannot be read");
            if (!plan.days.isEmpty() && plan.days.back().date >= day.date)
                throw bad("days out of order");
            day.sections = *ids;
            plan.days << day;
        }
        sql::Statement read = db.prepare("SELECT ID FROM tblPlanRead WHERE book = ?");
        read.bind(1, bookKey);
        while (read.step())
            plan.read.insert(read.integer(0));
        return plan;
    }

    void insertPlan(sql::Database& db, const QString& bookKey, const ReadingPlan& plan)
    {
        QJsonArray headings;
        for (const QString& title : plan.headings)
            headings.append(title);
        const int options = (plan.todayAtStart ? TodayAtStart : 0)
            | (plan.markOnScreen ? MarkOnScreen : 0)
            | (plan.showReadHeadings ? ShowReadHeadings : 0);
        sql::Statement head
            = db.prepare("INSERT INTO tblPlans (book, kind, start, length, "
                         "headings, options, changed) VALUES (?, ?, ?, ?, ?, ?, ?)");
        head.bind(1, bookKey)
            .bind(2, qint64(plan.kind))
            .bind(3, plan.start.toString(Qt::ISODate))
            .bind(4, qint64(plan.length))
            .bind(5, QString::fromUtf8(QJsonDocument(headings).toJson(QJsonDocument::Compact)))
            .bind(6, qint64(options))
            .bind(7, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        head.run();
        sql::Statement day
            = db.prepare("INSERT INTO tblPlanDays (book, day, date, sections) VALUES (?, ?, ?, ?)");
        for (qsizetype i = 0; i < plan.days.size(); ++i) {
            day.bind(1, bookKey)
                .bind(2, qint64(i))
                .bind(3, plan.days.at(i).date.toString(Qt::ISODate))
                .bind(4, joinedIds(plan.days.at(i).sections));
            day.run();
            day.reset();
        }
        QList<qint64> read(plan.read.begin(), plan.read.end());
        std::sort(read.begin(), read.end());
        sql::Statement mark = db.prepare("INSERT INTO tblPlanRead (book, ID) VALUES (?, ?)");
        for (const qint64 id : read) {
            mark.bind(1, bookKey).bind(2, id);
            mark.run();
            mark.reset();
        }
    }

    void deletePlan(sql::Database& db, const QString& bookKey)
    {
        for (const char* sql :
            { "DELETE FROM tblPlans WHERE book = ?", "DELETE FROM tblPlanDays WHERE book = ?",
                "DELETE FROM tblPlanRead WHERE book = ?" }) {
            sql::Statement del = db.prepare(sql);
            del.bind(1, bookKey).run();
        }
    }

    // Opens the store for a change, creating it and its tables when needed.
    sql::Database openForChange(const QString& path)
    {
        if (const QString refused = makeFolders(QFileInfo(path).absolutePath()); !refused.isEmpty())
            throw sql::Error(0, refused);
        sql::Database db(path, sql::Database::Mode::Create);
        db.exec(kPlanSchema);
        db.exec(kDaySchema);
        db.exec(kReadSchema);
        return db;
    }

    template <typename Change> QString inTransaction(const QString& path, Change&& change)
    {
        try {
            sql::Database db = openForChange(path);
            db.exec("BEGIN IMMEDIATE");
            try {
                change(db);
                db.exec("COMMIT");
            } catch (const sql::Error&) {
                db.rollBackQuietly();
                throw;
            }
        } catch (const sql::Error& e) {
            return writeError(path, e.message());
        }
        return {};
    }

    QString csvQuoted(const QString& text)
    {
        QString value = text;
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + value + QLatin1Char('"');
    }

} // namespace

PlanStore::PlanStore(const QString& storePath)
    : m_path(storePath)
{
}

std::optional<ReadingPlan> PlanStore::load(const QString& bookKey) const
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    try {
        sql::Database db(m_path, sql::Database::Mode::Read);
        for (const char* table : { "tblPlans", "tblPlanDays", "tblPlanRead" }) {
            if (!db.hasTable(QString::fromLatin1(table)))
                return std::nullopt;
        }
        sql::Statement head = db.prepare(
            "SELECT kind, start, length, headings, options FROM tblPlans WHERE book = ?");
        head.bind(1, bookKey);
        if (!head.step())
            return std::nullopt;
        return planFrom(db, bookKey, head);
    } catch (const sql::Error& e) {
        throw BookError(readError(m_path, e.message()));
    }
}

QString PlanStore::save(const QString& bookKey, const ReadingPlan& plan) const
{
    return inTransaction(m_path, [&](sql::Database& db) {
        deletePlan(db, bookKey);
        insertPlan(db, bookKey, plan);
    });
}

QString PlanStore::remove(const QString& bookKey) const
{
    if (!QFileInfo::exists(m_path))
        return {};
    return inTransaction(m_path, [&](sql::Database& db) { deletePlan(db, bookKey); });
}

QString PlanStore::carryOver(const QString& from, const QString& to) const
{
    if (from == to)
        return {};
    std::optional<ReadingPlan> kept;
    try {
        if (load(to))
            return {};
        kept = load(from);
    } catch (const BookError& e) {
        return e.message();
    }
    if (!kept)
        return {};
    return inTransaction(m_path, [&](sql::Database& db) {
        deletePlan(db, from);
        insertPlan(db, to, *kept);
    });
}

QString readingPlanCsv(const ReadingPlan& plan)
{
    const QString crlf = QStringLiteral("\r\n");
    QString out = QChar(QChar::ByteOrderMark) + QStringLiteral("day,date,sections,read") + crlf;
    for (qsizetype i = 0; i < plan.days.size(); ++i) {
        const PlanDay& day = plan.days.at(i);
        const bool read = !day.sections.isEmpty()
            && std::all_of(day.sections.cbegin(), day.sections.cend(),
                [&plan](qint64 id) { return plan.read.contains(id); });
        out += QString::number(i + 1) + QLatin1Char(',') + day.date.toString(Qt::ISODate)
            + QLatin1Char(',') + csvQuoted(joinedIds(day.sections)) + QLatin1Char(',')
            + (read ? QStringLiteral("yes") : QStringLiteral("no")) + crlf;
    }
    return out;
}

QString readingPlanCopy(const QString& storePath, const QString& bookKey)
{
    const std::optional<ReadingPlan> plan = PlanStore(storePath).load(bookKey);
    return plan ? readingPlanCsv(*plan) : QString();
}

} // namespace tessaly
