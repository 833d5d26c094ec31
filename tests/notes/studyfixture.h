#pragma once

#include "notesfixture.h"
#include "notestore/studystore.h"
#include "support/ownnotestore.h"

#include <QTest>

namespace tessaly::test {

// Sections 1..12 on pages 1..6, headings at 1 and 7; section 7 holds an accented word.
inline std::vector<FixtureRow> studyRows()
{
    std::vector<FixtureRow> rows;
    for (qint64 id = 1; id <= 12; ++id) {
        std::optional<QString> roman;
        if (id == 1)
            roman = QStringLiteral("I");
        if (id == 7)
            roman = QStringLiteral("II");
        rows.push_back({ id, (id + 1) / 2, roman,
            QStringLiteral("Body %1 speaks of mercy and truth.").arg(id), std::nullopt });
    }
    rows[6].body = QStringLiteral("Na\u00efve faith endures.");
    rows[4].note = QStringLiteral("A note on five");
    return rows;
}

// The reading window on a book whose study data the test writes straight into the store, as
// another copy of the program would.
struct StudyReader : Reader {
    FixtureBook book;
    QString path;

    explicit StudyReader(const std::vector<FixtureRow>& rows = studyRows())
    {
        path = book.write(rows);
    }

    StudyStore store() const { return StudyStore({ path, {} }); }
    StudyData stored() const { return store().load(); }

    // Adds a highlight on one section's text; its id.
    QString highlight(qint64 section, int start, int length, int colour,
        const QString& comment = QString(), const QStringList& topics = {})
    {
        const QString body = studyRows().at(std::size_t(section - 1)).body.value_or(QString());
        Highlight h;
        h.spans.push_back({ section, start, length, body.mid(start, length) });
        h.colour = colour;
        h.comment = comment;
        StudyStore s = store();
        const StudyWrite w = s.add(h);
        if (w.failed() || !w.stored)
            return QString();
        for (const QString& t : topics)
            s.tagHighlight(w.stored->id, t);
        return w.stored->id;
    }

    bool tag(qint64 section, const QStringList& topics)
    {
        StudyStore s = store();
        for (const QString& t : topics) {
            if (s.tagSection(section, t).failed())
                return false;
        }
        return true;
    }

    bool openBook()
    {
        if (!open(path))
            return false;
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get());
    }
};

} // namespace tessaly::test
