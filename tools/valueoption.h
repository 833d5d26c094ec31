#pragma once

#include "reading/searchscope.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tessaly::tools {

// Takes "NAME VALUE" (or "NAME=VALUE") out of words. nullopt when the option is absent; an
// empty value when it names no value, which the caller refuses.
std::optional<QString> takeValueOption(QStringList& words, const QString& name);

// The same for a whole number in [low, high]; false (with the reason) for a value that is not one.
bool takeNumberOption(
    QStringList& words, const QString& name, int low, int high, int& value, QString* error);

// --heading LABEL (as often as wanted) and --pages FIRST-LAST taken out of words into scope;
// false (with the reason) for a value that is none.
bool takeScopeOptions(QStringList& words, SearchScope& scope, QString* error);

} // namespace tessaly::tools
