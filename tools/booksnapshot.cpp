#include "booksnapshot.h"

#include "formats/booksource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly::tools {

namespace {

    const QString kBeside[] = { QStringLiteral("-journal"), QStringLiteral("-wal") };

    bool copyFile(const QString& from, const QString& to, QString& problem)
    {
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly)) {
            problem = shownPath(from) + QStringLiteral(": ") + in.errorString();
            return false;
        }
        if (!out.open(QIODevice::WriteOnly)) {
            problem = shownPath(to) + QStringLiteral(": ") + out.errorString();
            return false;
        }
        for (;;) {
            const QByteArray block = in.read(1 << 20);
            if (block.isEmpty())
                break;
            if (out.write(block) != block.size()) {
                problem = shownPath(to) + QStringLiteral(": ") + out.errorString();
                return false;
            }
        }
        if (in.error() != QFileDevice::NoError) {
            problem = shownPath(from) + QStringLiteral(": ") + in.errorString();
            return false;
        }
        return true;
    }

} // namespace

BookSnapshot::BookSnapshot(const QString& bookPath)
    : m_book(bookPath)
{
    // Nothing beside it and no WAL to make: opening the book itself writes nothing, and a large
    // book is not copied for nothing.
    bool besides = false;
    for (const QString& suffix : kBeside)
        besides = besides || QFileInfo::exists(bookPath + suffix);
    QFile head(bookPath);
    const QByteArray header = head.open(QIODevice::ReadOnly) ? head.read(20) : QByteArray();
    const bool wal = header.size() == 20 && (header[18] == 2 || header[19] == 2);
    if (!besides && !wal) {
        m_path = bookPath;
        return;
    }
    m_copied = true;
    if (!m_dir.isValid()) {
        m_problem = m_dir.errorString();
        return;
    }
    const QFileInfo book(bookPath);
    const QString copy = m_dir.filePath(book.fileName());
    if (!copyFile(bookPath, copy, m_problem))
        return;
    for (const QString& suffix : kBeside) {
        if (!QFileInfo::exists(bookPath + suffix))
            continue;
        if (!copyFile(bookPath + suffix, copy + suffix, m_problem))
            return;
        if (suffix == kBeside[0])
            m_journal = true;
    }
    // A journal the program could not play back (the file or its folder read-only to this
    // user) must fail the check as it fails the program.
    if (!book.isWritable())
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    if (!QFileInfo(book.absolutePath()).isWritable()) {
        QFile::setPermissions(m_dir.path(),
            QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                | QFileDevice::ExeUser);
        m_lockedFolder = true;
    }
    m_path = copy;
}

BookSnapshot::~BookSnapshot()
{
    if (m_lockedFolder)
        QFile::setPermissions(
            m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool BookSnapshot::journalPlayedBack() const
{
    return m_copied && m_journal && !m_path.isEmpty() && !QFileInfo::exists(m_path + kBeside[0]);
}

QString BookSnapshot::asBook(const QString& text) const
{
    if (!m_copied || m_path.isEmpty())
        return text;
    QString said = text;
    said.replace(shownPath(m_path), shownPath(m_book));
    return said.replace(m_path, m_book);
}

} // namespace tessaly::tools
