#include "helptext.h"

#include <map>
#include <string>

namespace tessaly::tools {

namespace {

std::map<std::string, const char*>& helpTexts()
{
    static std::map<std::string, const char*> texts;
    return texts;
}

} // namespace

void registerHelp(const char* name, const char* text)
{
    helpTexts()[name] = text;
}

QString helpFor(const QString& name)
{
    const auto it = helpTexts().find(name.toStdString());
    return it == helpTexts().end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace tessaly::tools
