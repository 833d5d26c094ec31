#pragma once

#include <QPlainTextEdit>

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
    void selectAll();

    // Design-time fonts and colours in the stored forms.
    void applyFont(const QString& name, double size, bool bold, bool italic);
    void applyColors(const QColor& fore, const QColor& back);
};

} // namespace tessaly
