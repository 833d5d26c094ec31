#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tessaly::tools {

// A book as written in the plain-text source that `tessaly-book build` reads.
struct BookText {
    struct Section {
        qint64 page = 1;
        std::optional<QString> roman;
        QString body;
        int line = 0; // where the section starts in the source
    };
    QString title;
    std::vector<Section> sections;
    QStringList headings() const; // the roman labels in book order
};

struct ParseResult {
    BookText book;
    QStringList errors; // "line N: ..." ; empty when the source is sound
};

ParseResult parseBookText(const QString& source);

} // namespace tessaly::tools
