#include "valueoption.h"

namespace tessaly::tools {

std::optional<QString> takeValueOption(QStringList& words, const QString& name)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words.at(i) == name) {
            const QString value = i + 1 < words.size() ? words.at(i + 1) : QString();
            words.remove(i, i + 1 < words.size() ? 2 : 1);
            return value;
        }
        if (words.at(i).startsWith(name + u'=')) {
            const QString value = words.at(i).mid(name.size() + 1);
            words.removeAt(i);
            return value;
        }
    }
    return std::nullopt;
}

bool takeNumberOption(
    QStringList& words, const QString& name, int low, int high, int& value, QString* error)
{
    const std::optional<QString> text = takeValueOption(words, name);
    if (!text)
        return true;
    bool ok = false;
    const int number = text->toInt(&ok);
    if (!ok || number < low || number > high) {
        *error = QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'")
                     .arg(name)
                     .arg(low)
                     .arg(high)
                     .arg(*text);
        return false;
    }
    value = number;
    return true;
}

bool takeScopeOptions(QStringList& words, SearchScope& scope, QString* error)
{
    while (const std::optional<QString> heading
        = takeValueOption(words, QStringLiteral("--heading"))) {
        if (heading->trimmed().isEmpty()) {
            *error = QStringLiteral("--heading takes the label of a heading");
            return false;
        }
        scope.headings << heading->trimmed();
    }
    if (const std::optional<QString> pages = takeValueOption(words, QStringLiteral("--pages"))) {
        const auto range = parsePageRange(*pages, error);
        if (!range)
            return false;
        scope.firstPage = range->first;
        scope.lastPage = range->second;
    }
    return true;
}

} // namespace tessaly::tools
