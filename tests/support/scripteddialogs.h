#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace tessaly::test {

struct RecordedMessage {
    QString text;
    QString title; // as passed: empty means the application title
    MessageIcon icon;
    MessageButtons buttons;
};

// Records every message and answers from queues; an empty queue gives the first button
// (Ok / Yes), Cancel for the question about a note not saved (as when the program closes it) and
// for file and print dialogs, the initial colour and no font.
class ScriptedDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, const QString& title, MessageIcon icon,
        MessageButtons buttons) override;
    std::optional<QString> saveFileName(const QString& filter, const QString& initialDir,
        const QString& title, const QString& suggestedName) override;
    std::optional<QString> openFileName(
        const QString& filter, const QString& initialDir, const QString& title) override;
    std::optional<PrintSetup> printDialog(int lastPage = 0) override;
    QColor chooseColor(const QColor& initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& current) override;
    void beep() override { ++beeps; }

    // Answers, used in order.
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<QString>> openFileNames; // the files chosen to read
    std::deque<std::optional<PrintSetup>> printSetups;
    std::deque<QColor> colors; // an invalid colour means Cancel
    std::deque<std::optional<FontChoice>> fonts;
    // Runs while a message box is "open" (after recording it), e.g. to act like a reader.
    std::function<void(const RecordedMessage&)> onMessage;

    // What was asked.
    QList<RecordedMessage> messages;
    struct SaveRequest {
        QString filter, initialDir, title, suggestedName;
    };
    QList<SaveRequest> saveRequests;
    QList<SaveRequest> openRequests; // suggestedName stays empty
    QList<QColor> colorRequests;
    QList<FontChoice> fontRequests;
    int printRequests = 0;
    QList<int> printLastPages; // the lastPage of each print dialog asked for
    int beeps = 0;

    QStringList messageTexts() const;
    // Forgets what was asked (the queued answers stay).
    void clear();
};

} // namespace tessaly::test
