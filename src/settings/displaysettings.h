#pragma once

#include "settings/pronunciations.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tessaly {

// Where the reader was when the program last ended; nothing of it before a first ending.
struct LastPlace {
    std::optional<qint64> sectionId;
    std::optional<QRect> geometry; // twips, the window's normal place without its frame
    bool maximized = false;

    bool operator==(const LastPlace&) const = default;
};

// How Copy with Reference sets out the text and its place.
enum class ReferenceFormat : int16_t { PlainText = 0, MarkdownQuote = 1 };
// How wide the page's lines may run: the whole pane, or a column centred in it.
enum class ReadingWidth : int16_t { Full, Wide, Comfortable };

// How many colours a highlight may take (see settings/highlightcolours.h).
inline constexpr int kHighlightColours = 6;

// Colours are 0x00BBGGRR, red in the low byte, as stored.
struct DisplaySettings {
    QString fontName = QStringLiteral("Times New Roman");
    int16_t fontSize = 12;
    bool fontBold = false;
    bool fontItalic = false;
    int16_t paragraphsPerPage = 4;
    int32_t foreColor = 16777215;
    int32_t backColor = 16711680;
    int16_t noteHeight = 500;
    bool viewNote = true;
    // Beyond the stored display options: search that tells accents and punctuation apart, and
    // starting on the page last read.
    bool matchExactly = false;
    bool openWhereLeftOff = true;
    LastPlace lastPlace;
    // Read Aloud: the engine's voice by name (empty: its own) and the rate, -10 to 10.
    QString readAloudVoice;
    int16_t readAloudRate = 0;
    QList<Pronunciation> pronunciations;
    ReferenceFormat referenceFormat = ReferenceFormat::PlainText;
    ReadingWidth readingWidth = ReadingWidth::Full;
    // The texts last looked for in the find box and the query window's terms, newest first.
    QStringList findHistory;
    QStringList queryHistory;
    // Colour highlights: the reader's name for each colour (blank: the colour's own name), the
    // colour Edit > Highlight gives, and whether print and page export show them.
    std::array<QString, kHighlightColours> highlightNames;
    int16_t highlightColour = 0;
    bool printHighlights = true;

    bool operator==(const DisplaySettings&) const = default;
};

inline constexpr int kSearchHistorySize = 20;

// A text looked for goes to the front, once, and the oldest beyond the last slot falls off.
inline void rememberSearch(QStringList& history, const QString& text)
{
    if (text.isEmpty())
        return;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kSearchHistorySize)
        history.removeLast();
}

inline constexpr int kBookmarkSlots = 10; // 0..9 stored, 0..8 used

struct BookmarkTable {
    std::array<QString, kBookmarkSlots> text;
    std::array<QString, kBookmarkSlots> section;
    std::array<QString, kBookmarkSlots> page;
    std::array<QString, kBookmarkSlots> id; // "", a section ID, or "-1" for an emptied slot
};

inline const QString kDefaultCommunityName
    = QStringLiteral("The Local Spiritual Assembly of the Bah\u00e1'\u00eds of ");

} // namespace tessaly
