#pragma once

#include "reading/matchlist.h"

#include <QAbstractListModel>

namespace tessaly {

class DataControl;

// Every hit as a row of a list view. Only the hits' places are kept; a line's text is made when
// the view asks for it, so a common word's tens of thousands of hits cost no more than their
// places.
class AllMatchesModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllMatchesModel)
public:
    enum Role {
        HitStartRole = Qt::UserRole + 1, // where the hit lies in the display text
        HitLengthRole,
    };

    explicit AllMatchesModel(const DataControl& data, QObject* parent = nullptr);

    void setMatches(MatchList matches);
    const MatchList& matches() const { return m_matches; }
    const MatchPlace& place(int row) const { return m_matches.hits[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const DataControl& m_data;
    MatchList m_matches;
};

} // namespace tessaly
