#pragma once

#include "base/backgroundvalue.h"
#include "reading/matchlist.h"

#include <QAbstractListModel>
#include <memory>

namespace tessaly {

class DataControl;
struct RowsSnapshot;

// Every hit as a row of a list view. Only the hits' places are kept; a line's text is made when
// the view asks for it, so a common word's tens of thousands of hits cost no more than their
// places.
//
// gather() lists the hits on a thread of its own: the rows come in parts as they are found
// (grown), the window answering all the while, and a new gather (or clear) ends the old one at
// its next row. Its parts are never mixed with the new list.
class AllMatchesModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllMatchesModel)
public:
    enum Role {
        HitStartRole = Qt::UserRole + 1, // where the hit lies in the display text
        HitLengthRole,
    };

    explicit AllMatchesModel(const DataControl& data, QObject* parent = nullptr);
    ~AllMatchesModel() override;

    void setMatches(MatchList matches);
    void gather(const RowsSnapshot& rows, const QString& needle, bool wholeWord, MatchMode mode);
    void clear();
    // While a gather is under way: the hits so far are listed, more may come.
    bool gathering() const { return m_gathering; }
    const MatchList& matches() const { return m_matches; }
    const MatchPlace& place(int row) const { return m_matches.hits[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // New rows are listed (and maybe the gather ended).
    void grown();
    // The gather has listed every hit.
    void gathered();

private:
    struct Inbox;
    void take(const std::shared_ptr<Inbox>& inbox);

    const DataControl& m_data;
    MatchList m_matches;
    bool m_gathering = false;
    std::size_t m_rowsToRead = 0;
    // Where the gather under way leaves its parts; a part left by an older one finds another
    // inbox here and is dropped.
    std::shared_ptr<Inbox> m_inbox;
    // Last, so that the thread has ended before the rest goes.
    BackgroundValue<void> m_gather;
};

} // namespace tessaly
