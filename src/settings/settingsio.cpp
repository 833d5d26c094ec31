#include "settings/settingsio.h"

#include "base/settingsstore.h"

#include <QCoreApplication>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessaly {

namespace {

    // Accepted ranges of the stored numbers; anything else means the file was damaged or edited by
    // hand, and the key's default is the safer reading.
    constexpr int kFontSizeMin = 1; // the font dialog offers nothing smaller
    constexpr int kFontSizeMax = 32767; // what the options dialog can store: the 16-bit size
    constexpr int kParagraphsMin = 1; // the Sections per page menu offers 1 to 10
    constexpr int kParagraphsMax = 10;
    constexpr int kNoteHeightMin = 0; // twips; a 16-bit height cannot be negative or larger
    constexpr int kNoteHeightMax = 32767;
    constexpr qint64 kColorMin = 0; // 0x00BBGGRR: nothing in the top byte
    constexpr qint64 kColorMax = 0xFFFFFF;

    QString read(const SettingsStore& store, const QString& key, const QString& defaultValue)
    {
        return store.read(kSettingsApp, kSettingsSection, key, defaultValue);
    }

    void write(SettingsStore& store, const QString& key, const QString& value)
    {
        store.write(kSettingsApp, kSettingsSection, key, value);
    }

    // Decimal digits with an optional sign and blanks around; nothing else.
    std::optional<qint64> parseInteger(const QString& text)
    {
        const QString t = text.trimmed();
        qsizetype i = 0;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        if (i == t.size() || t.size() - i > 12)
            return std::nullopt;
        for (qsizetype j = i; j < t.size(); ++j) {
            if (t.at(j) < QLatin1Char('0') || t.at(j) > QLatin1Char('9'))
                return std::nullopt;
        }
        bool ok = false;
        const qint64 value = t.toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }

    qint64 readInteger(
        const SettingsStore& store, const QString& key, qint64 defaultValue, qint64 min, qint64 max)
    {
        const auto value = parseInteger(read(store, key, QString::number(defaultValue)));
        if (!value || *value < min || *value > max)
            return defaultValue;
        return *value;
    }

    // Flags are stored -1/0; a 1 is still read as set.
    std::optional<bool> parseFlag(const QString& text)
    {
        const auto value = parseInteger(text);
        if (!value || *value < -1 || *value > 1)
            return std::nullopt;
        return *value != 0;
    }

    bool readFlag(const SettingsStore& store, const QString& key, bool defaultValue)
    {
        return parseFlag(read(store, key, defaultValue ? u"-1"_s : u"0"_s)).value_or(defaultValue);
    }

    bool readBoolWord(const SettingsStore& store, const QString& key, bool defaultValue)
    {
        const QString text = read(store, key, defaultValue ? u"True"_s : u"False"_s).trimmed();
        if (text.compare(u"True"_s, Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False"_s, Qt::CaseInsensitive) == 0)
            return false;
        // The flag form of the same value.
        return parseFlag(text).value_or(defaultValue);
    }

    QString flagText(bool value)
    {
        return value ? u"-1"_s : u"0"_s;
    }

    // Blank (never ended yet) or a whole number: any 64-bit ID.
    std::optional<qint64> readSectionId(const SettingsStore& store)
    {
        bool ok = false;
        const qint64 id = read(store, u"LastSectionID"_s, QString()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }

    // All four or none: a window is not placed from part of its rectangle.
    std::optional<QRect> readGeometry(const SettingsStore& store)
    {
        constexpr qint64 kFar = 100'000'000; // twips; far beyond any desktop
        std::array<qint64, 4> v {};
        const std::array<QString, 4> keys { u"WindowLeft"_s, u"WindowTop"_s, u"WindowWidth"_s,
            u"WindowHeight"_s };
        bool whole = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto value = parseInteger(read(store, keys[i], QString()));
            const qint64 min = i < 2 ? -kFar : 1;
            whole = whole && value && *value >= min && *value <= kFar;
            v[i] = value.value_or(0);
        }
        if (!whole)
            return std::nullopt;
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    }

    QString indexed(const char* stem, int i)
    {
        return QLatin1String(stem) + QString::number(i);
    }

    // Read newest first: a blank slot or a text already read (an edited file) is passed over.
    void rememberOldest(QStringList& history, const QString& text)
    {
        if (!text.trimmed().isEmpty() && !history.contains(text))
            history.append(text);
    }

} // namespace

LoadedSettings loadSettings(const SettingsStore& store)
{
    const DisplaySettings defaults;
    LoadedSettings s;
    DisplaySettings& d = s.display;

    d.fontName = read(store, u"FontName"_s, defaults.fontName);
    // No face can be chosen by a blank name.
    if (d.fontName.trimmed().isEmpty())
        d.fontName = defaults.fontName;
    d.fontSize = static_cast<int16_t>(
        readInteger(store, u"FontSize"_s, defaults.fontSize, kFontSizeMin, kFontSizeMax));
    d.fontBold = readFlag(store, u"FontBold"_s, defaults.fontBold);
    d.fontItalic = readFlag(store, u"FontItalic"_s, defaults.fontItalic);
    d.paragraphsPerPage = static_cast<int16_t>(readInteger(
        store, u"ParagraphsPerPage"_s, defaults.paragraphsPerPage, kParagraphsMin, kParagraphsMax));
    d.foreColor = static_cast<int32_t>(
        readInteger(store, u"Forecolor"_s, defaults.foreColor, kColorMin, kColorMax));
    d.backColor = static_cast<int32_t>(
        readInteger(store, u"BackColor"_s, defaults.backColor, kColorMin, kColorMax));
    d.noteHeight = static_cast<int16_t>(
        readInteger(store, u"NoteHeight"_s, defaults.noteHeight, kNoteHeightMin, kNoteHeightMax));
    d.viewNote = readBoolWord(store, u"ViewNote"_s, defaults.viewNote);
    d.matchExactly = readFlag(store, u"MatchExactly"_s, defaults.matchExactly);
    d.openWhereLeftOff = readFlag(store, u"OpenWhereLeftOff"_s, defaults.openWhereLeftOff);
    d.readAloudVoice = read(store, u"ReadAloudVoice"_s, defaults.readAloudVoice);
    d.readAloudRate = static_cast<int16_t>(
        readInteger(store, u"ReadAloudRate"_s, defaults.readAloudRate, -10, 10));
    d.referenceFormat = static_cast<ReferenceFormat>(readInteger(
        store, u"ReferenceFormat"_s, static_cast<qint64>(defaults.referenceFormat), 0, 1));
    d.readingWidth = static_cast<ReadingWidth>(readInteger(store, u"ReadingWidth"_s,
        int(defaults.readingWidth), int(ReadingWidth::Full), int(ReadingWidth::Comfortable)));

    s.communityName = read(store, u"CommunityName"_s, kDefaultCommunityName);

    for (int i = 0; i < kBookmarkSlots; ++i) {
        const auto slot = static_cast<size_t>(i);
        s.bookmarks.text[slot] = read(store, indexed("BookMarkText", i), QString());
        s.bookmarks.section[slot] = read(store, indexed("BookMarkSection", i), QString());
        s.bookmarks.page[slot] = read(store, indexed("BookMarkPage", i), QString());
        s.bookmarks.id[slot] = read(store, indexed("BookMarkID", i), QString());
    }

    for (int i = 0; i < kSearchHistorySize; ++i) {
        rememberOldest(d.findHistory, read(store, indexed("FindHistory", i), QString()));
        rememberOldest(d.queryHistory, read(store, indexed("QueryHistory", i), QString()));
    }

    d.lastPlace.sectionId = readSectionId(store);
    d.lastPlace.geometry = readGeometry(store);
    d.lastPlace.maximized = readFlag(store, u"WindowMaximized"_s, false);
    for (int i = 0; i < kHighlightColours; ++i)
        d.highlightNames[std::size_t(i)]
            = read(store, indexed("HighlightName", i + 1), QString()).simplified();
    d.highlightColour = static_cast<int16_t>(readInteger(
        store, u"HighlightColour"_s, defaults.highlightColour, 0, kHighlightColours - 1));
    d.printHighlights = readFlag(store, u"PrintHighlights"_s, defaults.printHighlights);
    d.pronunciations = loadPronunciations(store);
    return s;
}

bool saveSettings(SettingsStore& store, const DisplaySettings& display,
    const QString& communityName, const BookmarkTable& bookmarks)
{
    write(store, u"ForeColor"_s, QString::number(display.foreColor));
    write(store, u"BackColor"_s, QString::number(display.backColor));
    write(store, u"FontName"_s, display.fontName);
    write(store, u"FontSize"_s, QString::number(display.fontSize));
    write(store, u"FontBold"_s, flagText(display.fontBold));
    write(store, u"FontItalic"_s, flagText(display.fontItalic));
    write(store, u"ParagraphsPerPage"_s, QString::number(display.paragraphsPerPage));
    write(store, u"NoteHeight"_s, QString::number(display.noteHeight));
    write(store, u"ViewNote"_s, display.viewNote ? u"True"_s : u"False"_s);
    write(store, u"MatchExactly"_s, flagText(display.matchExactly));
    write(store, u"OpenWhereLeftOff"_s, flagText(display.openWhereLeftOff));
    write(store, u"ReadAloudVoice"_s, display.readAloudVoice);
    write(store, u"ReadAloudRate"_s, QString::number(display.readAloudRate));
    write(store, u"ReferenceFormat"_s, QString::number(static_cast<int>(display.referenceFormat)));
    write(store, u"ReadingWidth"_s, QString::number(int(display.readingWidth)));
    write(store, u"Communityname"_s, communityName);
    for (int i = 0; i < kBookmarkSlots; ++i) {
        const auto slot = static_cast<size_t>(i);
        write(store, indexed("BookMarkText", i), bookmarks.text[slot]);
        write(store, indexed("BookMarkSection", i), bookmarks.section[slot]);
        write(store, indexed("BookMarkPage", i), bookmarks.page[slot]);
        write(store, indexed("BookMarkID", i), bookmarks.id[slot]);
    }
    const LastPlace& last = display.lastPlace;
    write(store, u"LastSectionID"_s, last.sectionId ? QString::number(*last.sectionId) : QString());
    const std::optional<QRect>& g = last.geometry;
    write(store, u"WindowLeft"_s, g ? QString::number(g->x()) : QString());
    write(store, u"WindowTop"_s, g ? QString::number(g->y()) : QString());
    write(store, u"WindowWidth"_s, g ? QString::number(g->width()) : QString());
    write(store, u"WindowHeight"_s, g ? QString::number(g->height()) : QString());
    write(store, u"WindowMaximized"_s, flagText(last.maximized));
    for (int i = 0; i < kSearchHistorySize; ++i) {
        write(store, indexed("FindHistory", i), display.findHistory.value(i));
        write(store, indexed("QueryHistory", i), display.queryHistory.value(i));
    }
    for (int i = 0; i < kHighlightColours; ++i)
        write(store, indexed("HighlightName", i + 1), display.highlightNames[std::size_t(i)]);
    write(store, u"HighlightColour"_s, QString::number(display.highlightColour));
    write(store, u"PrintHighlights"_s, flagText(display.printHighlights));
    savePronunciations(store, display.pronunciations);
    const bool written = store.sync();
    QCoreApplication::processEvents();
    return written;
}

void saveCommunityName(SettingsStore& store, const QString& communityName)
{
    write(store, u"Communityname"_s, communityName);
    store.sync();
}

QColor colorFromStored(int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int32_t colorToStored(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<int32_t>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace tessaly
