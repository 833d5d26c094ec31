#include "view/textbox.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tessaly {

namespace {

    const QString kCrLf = QStringLiteral("\r\n");

    // The document keeps each line end as one paragraph separator; the reader's text has CR LF.
    constexpr QChar kBlockSeparator = QChar::ParagraphSeparator;

    // The palette role for every colour group, so the pane looks the same focused or not.
    void setAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& color)
    {
        for (QPalette::ColorGroup group :
            { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setColor(group, role, color);
    }

} // namespace

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // A found text stays marked after the focus moves on (to a dialog or the find box).
    QPalette p = palette();
    p.setColor(
        QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
        p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

bool TextBox::unedited() const
{
    return m_revision == document()->revision();
}

int TextBox::separatorLength(int index) const
{
    if (unedited() && index < m_lineEnds.size())
        return m_lineEnds.at(index);
    return 2;
}

// Reader offset of a document position.
int TextBox::readerOffset(const QString& raw, int position) const
{
    position = std::clamp(position, 0, int(raw.size()));
    int reader = 0;
    int separators = 0;
    for (int i = 0; i < position; ++i)
        reader += raw.at(i) == kBlockSeparator ? separatorLength(separators++) : 1;
    return reader;
}

// The first document position whose reader offset reaches offset (an offset inside a CR LF
// falls after the line end).
int TextBox::documentPosition(const QString& raw, int offset) const
{
    int reader = 0;
    int separators = 0;
    for (int i = 0; i < raw.size(); ++i) {
        if (reader >= offset)
            return i;
        reader += raw.at(i) == kBlockSeparator ? separatorLength(separators++) : 1;
    }
    return int(raw.size());
}

QString TextBox::text() const
{
    if (unedited())
        return m_text;
    QString raw = document()->toRawText();
    raw.replace(kBlockSeparator, kCrLf);
    return raw;
}

void TextBox::setText(const QString& text)
{
    QList<quint8> lineEnds;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            lineEnds.append(2);
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == kBlockSeparator) {
            lineEnds.append(1);
        }
    }
    setPlainText(text);
    m_text = text;
    m_lineEnds = lineEnds;
    m_revision = document()->revision();
    // Anything else the document took as a line end: the text as given no longer maps.
    if (document()->toRawText().count(kBlockSeparator) != m_lineEnds.size())
        m_revision = -1;
}

int TextBox::selStart() const
{
    return readerOffset(document()->toRawText(), textCursor().selectionStart());
}

int TextBox::selLength() const
{
    const QString raw = document()->toRawText();
    const QTextCursor cursor = textCursor();
    return readerOffset(raw, cursor.selectionEnd()) - readerOffset(raw, cursor.selectionStart());
}

QString TextBox::selText() const
{
    return text().mid(selStart(), selLength());
}

QTextCursor TextBox::cursorFor(int start, int length) const
{
    const QString raw = document()->toRawText();
    const int total = readerOffset(raw, int(raw.size()));
    start = std::clamp(start, 0, total);
    length = std::clamp(length, 0, total - start);
    QTextCursor cursor(document());
    cursor.setPosition(documentPosition(raw, start));
    cursor.setPosition(documentPosition(raw, start + length), QTextCursor::KeepAnchor);
    return cursor;
}

void TextBox::setSelection(int start, int length)
{
    setTextCursor(cursorFor(start, length));
    ensureCursorVisible();
}

void TextBox::setSelLength(int length)
{
    setSelection(selStart(), length);
}

void TextBox::applyFont(const QString& name, double size, bool bold, bool italic)
{
    QFont f(name);
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    setFont(f);
}

void TextBox::applyColors(const QColor& fore, const QColor& back)
{
    QPalette p = palette();
    setAllGroups(p, QPalette::Text, fore);
    setAllGroups(p, QPalette::Base, back);
    setPalette(p);
}

void TextBox::setColumnCharacters(int characters)
{
    m_columnCharacters = std::max(0, characters);
    // The margins beside the column are the page's colour too.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(m_columnCharacters > 0);
    placeColumn();
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    placeColumn();
    QPlainTextEdit::resizeEvent(event);
}

void TextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        placeColumn();
    QPlainTextEdit::changeEvent(event);
}

void TextBox::placeColumn()
{
    int side = 0;
    if (m_columnCharacters > 0) {
        // The font's own average width counts capitals and wide letters as often as the rest;
        // a line of prose tells how wide its characters run.
        static const QString prose
            = QStringLiteral("And he said, the wise shall keep these words in their hearts.");
        const qreal perCharacter = QFontMetricsF(font()).horizontalAdvance(prose) / prose.size();
        const int column
            = int(m_columnCharacters * perCharacter) + 2 * int(document()->documentMargin());
        const QScrollBar* bar = verticalScrollBar();
        const int room = contentsRect().width() - (bar && bar->isVisible() ? bar->width() : 0);
        side = std::max(0, (room - column) / 2);
    }
    if (viewportMargins().left() != side)
        setViewportMargins(side, 0, side, 0);
}

} // namespace tessaly
