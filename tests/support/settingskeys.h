#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::test {

// Every key of the settings section that a shut-down writes, in the order and letter case written.
inline QStringList everySettingsKey()
{
    QStringList keys { QStringLiteral("ForeColor"), QStringLiteral("BackColor"),
        QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("FontBold"),
        QStringLiteral("FontItalic"), QStringLiteral("ParagraphsPerPage"),
        QStringLiteral("NoteHeight"), QStringLiteral("ViewNote"), QStringLiteral("MatchExactly"),
        QStringLiteral("OpenWhereLeftOff"), QStringLiteral("ReadAloudVoice"),
        QStringLiteral("ReadAloudRate"), QStringLiteral("ReferenceFormat"),
        QStringLiteral("ReadingWidth"), QStringLiteral("Communityname") };
    for (int i = 0; i < 10; ++i) {
        for (const char* stem : { "BookMarkText", "BookMarkSection", "BookMarkPage", "BookMarkID" })
            keys << QLatin1String(stem) + QString::number(i);
    }
    keys << QStringLiteral("LastSectionID") << QStringLiteral("WindowLeft")
         << QStringLiteral("WindowTop") << QStringLiteral("WindowWidth")
         << QStringLiteral("WindowHeight") << QStringLiteral("WindowMaximized");
    for (int i = 0; i < 20; ++i) {
        keys << QStringLiteral("FindHistory") + QString::number(i);
        keys << QStringLiteral("QueryHistory") + QString::number(i);
    }
    for (int i = 1; i <= 6; ++i)
        keys << QStringLiteral("HighlightName") + QString::number(i);
    keys << QStringLiteral("HighlightColour") << QStringLiteral("PrintHighlights");
    // An empty pronunciation list: the blank that ends it.
    keys << QStringLiteral("PronunciationWritten0") << QStringLiteral("PronunciationSpoken0");
    return keys;
}

} // namespace tessaly::test
