#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaly {

enum class PlanKind {
    Days = 0, // over a number of days from the start
    FeastMonths = 1, // one portion a day of the 19-day months, each ending on the eve of a Feast
};

// One day of a plan: the whole sections to read on it, by ID in reading order (none on a day
// of a plan longer than the book has sections).
struct PlanDay {
    QDate date;
    QList<qint64> sections;
    friend bool operator==(const PlanDay&, const PlanDay&) = default;
};

// A reader's plan through one book and the sections they have read.
struct ReadingPlan {
    PlanKind kind = PlanKind::Days;
    QDate start;
    int length = 30; // days, or months for FeastMonths
    QStringList headings; // the chosen headings' titles; empty for the whole book
    bool todayAtStart = false;
    bool markOnScreen = false;
    bool showReadHeadings = true;
    QList<PlanDay> days;
    QSet<qint64> read;

    bool hasDays() const { return !days.isEmpty(); }
    friend bool operator==(const ReadingPlan&, const ReadingPlan&) = default;
};

// Plans kept in the per-user note store beside the notes, under the book's note-store key, in
// tables of their own. A plan and its marks are written whole, in one transaction, or not at all.
class PlanStore {
public:
    explicit PlanStore(const QString& storePath);

    // nullopt while the book has none (or the store does not exist yet). Throws BookError when
    // the store exists but cannot be read.
    std::optional<ReadingPlan> load(const QString& bookKey) const;
    // Replaces what is kept for the book. Empty on success, else the reason; the kept plan is
    // then as it was.
    QString save(const QString& bookKey, const ReadingPlan& plan) const;
    // Empty on success (or when there was nothing to remove), else the reason.
    QString remove(const QString& bookKey) const;
    // Files the plan kept under `from` under `to` instead (one under `to` wins). Empty on
    // success, else the reason.
    QString carryOver(const QString& from, const QString& to) const;

private:
    QString m_path;
};

// The plan as CSV rows (day, date, sections, read), beginning with a byte order mark and lines
// ending in CR LF: for copies of the reader's notes kept beside them.
QString readingPlanCsv(const ReadingPlan& plan);
// What a copy of the reader's notes takes of the book's plan: its CSV, or empty while the book
// has none. Throws BookError as PlanStore::load does.
QString readingPlanCopy(const QString& storePath, const QString& bookKey);

} // namespace tessaly
