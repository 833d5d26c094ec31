#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

namespace tessaly {

// A multi-line text box addressed as the reader's text: line ends are CR LF and every offset
// (selection start, length) counts characters of that text, CR and LF one each.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelection(int start, int length);
    void setSelLength(int length); // keeps the start
    // A cursor over characters of the reader's text, for what the pane draws over them.
    QTextCursor cursorFor(int start, int length) const;

    // Design-time fonts and colours in the stored forms.
    void applyFont(const QString& name, double size, bool bold, bool italic);
    void applyColors(const QColor& fore, const QColor& back);
    // Lines at most this many characters of the font's average width long, in a column centred
    // in the pane; 0 for lines across the whole pane.
    void setColumnCharacters(int characters);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The document keeps every line end as one paragraph separator. Until the reader edits the
    // text, the text as given is kept with the length of each of its line ends (2 for CR LF, 1
    // for a lone CR or LF, as where the page text is cut); after an edit every line end is CR LF.
    bool unedited() const;
    int separatorLength(int index) const;
    int readerOffset(const QString& raw, int position) const;
    int documentPosition(const QString& raw, int offset) const;

    void placeColumn();

    int m_columnCharacters = 0;
    QString m_text;
    QList<quint8> m_lineEnds;
    int m_revision = -1;
};

} // namespace tessaly
