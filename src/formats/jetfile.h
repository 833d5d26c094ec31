#pragma once

#include "formats/booksource.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaly::jet {

// One table read whole. Values: text as QString, whole numbers as qint64, Null as an invalid
// QVariant (empty text stays a valid, empty QString).
struct Table {
    QString name;
    QStringList columns; // as the file spells them
    std::vector<std::vector<QVariant>> rows; // storage order
};

// One row of a table being visited, its fields in the order the columns were asked for, each read
// only when asked for. Valid during the visit alone; a damaged field throws BookError.
class Row {
public:
    // The field as readTable gives it.
    QVariant value(std::size_t column) const;
    // !value(column).isValid(), without making the value.
    bool isNull(std::size_t column) const;
    // value(column).toLongLong(), without a QVariant for a whole number.
    qint64 integer(std::size_t column) const;
    // Appends value(column).toString().toUtf8() to out, decoding text straight into it; false,
    // appending nothing, for Null.
    bool appendUtf8(std::size_t column, std::string& out) const;
    // How many rows the table says it holds (no more than the file has room for): room to
    // reserve, not a count to trust.
    std::size_t rowsInTable() const;

    struct Cursor;
    explicit Row(Cursor& cursor)
        : m_cursor(cursor)
    {
    }

private:
    Cursor& m_cursor;
};

// A Jet 3, Jet 4 or Access 2007+ file opened read-only through libmdb. Text is decoded here from
// the stored bytes, so neither libmdb's bind buffer nor its environment settings touch a value;
// what libmdb prints is kept from the terminal and from every message.
class File {
public:
    // Throws BookError naming the file and what is wrong with it.
    explicit File(const QString& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    QString path() const;
    BookFormat format() const;
    qint64 size() const; // in bytes

    // The named columns (names matched without regard to letter case) of every row of the table;
    // throws BookError when the table or a column is missing or the file is damaged.
    Table readTable(const QString& table, const QStringList& columns);
    // The same rows handed to visit one at a time, in storage order, with the same checks; returns
    // the table's and the columns' names without rows.
    Table visitRows(const QString& table, const QStringList& columns,
        const std::function<void(const Row&)>& visit);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace tessaly::jet
