#pragma once

#include "reading/headingcounts.h"

#include <QListWidget>
#include <optional>

namespace tessaly {

class Recordset;

// The side list of All Matches: how the hits spread over the headings, "I: 3 hits in 2
// sections", under a first line for all of them. Choosing a heading narrows the list to it.
class HeadingCountList final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadingCountList)
public:
    explicit HeadingCountList(QWidget* parent = nullptr);

    // Lists the counts of these hits; a heading chosen stays chosen while it has hits.
    void setMatches(const MatchList& matches, const Recordset& rows);
    // The heading row chosen; nullopt for every heading.
    std::optional<qint32> chosenHeading() const;

Q_SIGNALS:
    void chosen();
};

// "3 hits in 2 sections", with the singular forms.
QString hitsInSections(qint64 hits, qint64 sections);

} // namespace tessaly
