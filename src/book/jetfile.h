#pragma once

#include "book/booksource.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace tessaly::jet {

// One table read whole. Values: text as QString, whole numbers as qint64, Null as an invalid
// QVariant (empty text stays a valid, empty QString).
struct Table {
    QString name;
    QStringList columns; // as the file spells them
    std::vector<std::vector<QVariant>> rows; // storage order
};

// A Jet 3, Jet 4 or Access 2007+ file opened read-only through libmdb. Text is decoded here from
// the stored bytes, so neither libmdb's bind buffer nor its environment settings touch a value;
// what libmdb prints goes into the error message when a read fails and nowhere otherwise.
class File {
public:
    // Throws BookError naming the file and what is wrong with it.
    explicit File(const QString& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    QString path() const;
    BookFormat format() const;

    // The named columns (names matched without regard to letter case) of every row of the table;
    // throws BookError when the table or a column is missing or the file is damaged.
    Table readTable(const QString& table, const QStringList& columns);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tessaly::jet
