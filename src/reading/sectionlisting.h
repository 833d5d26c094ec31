#pragma once

#include "match/criterion.h"
#include "reading/querybuild.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <vector>

namespace tessaly {

// Prints every section of the book that meets the condition as a headers-index line, then a
// count line. Throws BookError when the book cannot be opened.
qint64 listMatchingSections(const QString& bookPath, const Criterion& where, QTextStream& out);

// "TERM [AND|AND NOT|OR|NEAR TERM]...", up to kQueryTermCount terms: the connectors in either
// letter case.
// nullopt (with the reason) when the words do not follow that form.
std::optional<std::vector<QueryTerm>> parseQueryWords(const QStringList& words, QString* error);

} // namespace tessaly
