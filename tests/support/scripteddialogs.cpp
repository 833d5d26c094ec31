#include "support/scripteddialogs.h"

#include <QDebug>

namespace tessaly::test {

namespace {

    MessageAnswer firstButton(MessageButtons buttons)
    {
        switch (buttons) {
        case MessageButtons::YesNo:
            return MessageAnswer::Yes;
        case MessageButtons::TryAgainSaveDiscard:
            // Trying again for ever would hang a test that did not script its answer.
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            break;
        }
        return MessageAnswer::Ok;
    }

    bool offered(MessageAnswer answer, MessageButtons buttons)
    {
        switch (buttons) {
        case MessageButtons::Ok:
            return answer == MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
        case MessageButtons::OkCancel:
            return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
        case MessageButtons::TryAgainSaveDiscard:
            // Cancel: the program closed the box (a signal came while it was up).
            return answer == MessageAnswer::TryAgain || answer == MessageAnswer::SaveToFile
                || answer == MessageAnswer::Discard || answer == MessageAnswer::Cancel;
        }
        return false;
    }

    template <typename T> std::optional<T> take(std::deque<T>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }

} // namespace

MessageAnswer ScriptedDialogs::message(
    const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
{
    // A real message box is modal; windows watching activation must ignore it here too.
    CommonDialogScope scope(*this);
    const RecordedMessage recorded { text, title, icon, buttons };
    messages.append(recorded);
    if (onMessage)
        onMessage(recorded);
    const MessageAnswer answer = take(answers).value_or(firstButton(buttons));
    if (!offered(answer, buttons))
        qWarning() << "ScriptedDialogs: scripted answer is not a button of" << text;
    return answer;
}

std::optional<QString> ScriptedDialogs::saveFileName(const QString& filter,
    const QString& initialDir, const QString& title, const QString& suggestedName)
{
    CommonDialogScope scope(*this);
    saveRequests.append(SaveRequest { filter, initialDir, title, suggestedName });
    return take(fileNames).value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::openFileName(
    const QString& filter, const QString& initialDir, const QString& title)
{
    CommonDialogScope scope(*this);
    openRequests.append(SaveRequest { filter, initialDir, title, QString() });
    return take(openFileNames).value_or(std::nullopt);
}

std::optional<PrintSetup> ScriptedDialogs::printDialog(int lastPage)
{
    CommonDialogScope scope(*this);
    ++printRequests;
    printLastPages.append(lastPage);
    return take(printSetups).value_or(std::nullopt);
}

QColor ScriptedDialogs::chooseColor(const QColor& initial)
{
    CommonDialogScope scope(*this);
    colorRequests.append(initial);
    const QColor chosen = take(colors).value_or(QColor());
    return chosen.isValid() ? chosen : initial;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice& current)
{
    CommonDialogScope scope(*this);
    fontRequests.append(current);
    return take(fonts).value_or(std::nullopt);
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const RecordedMessage& m : messages)
        texts.append(m.text);
    return texts;
}

void ScriptedDialogs::clear()
{
    messages.clear();
    saveRequests.clear();
    openRequests.clear();
    colorRequests.clear();
    fontRequests.clear();
    printRequests = 0;
    printLastPages.clear();
    beeps = 0;
}

} // namespace tessaly::test
