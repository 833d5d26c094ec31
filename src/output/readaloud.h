#pragma once

#include "formats/sectionrecord.h"
#include "platform/speech.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class QShortcut;

namespace tessaly {

class DataControl;
class FrmMain;
struct AppState;
struct Services;

// View > Read Aloud: speaks the page shown from the caret (or the selection) on, sentence by
// sentence, selecting each in the page pane as it is read (a span of its section's text), and
// turns to the next page at the end of one. The same command again, Escape, or a move of the
// reader's own stops it.
class ReadAloud final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadAloud)
public:
    ReadAloud(
        FrmMain& main, DataControl& data, AppState& state, Services& services, Speech& speech);

    void toggle();
    void stop();

private:
    void start();
    // The sentences of the page shown from page position from on.
    QList<SectionSpan> sentencesOnPage(int from) const;
    void speakNext();
    bool turnPage();
    void onSpeechState(Speech::State state, const QString& error);
    void onRepositioned();
    void showAvailability();
    void tellCannotRead(const QString& why);

    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    Speech& m_speech;
    QShortcut* m_escape = nullptr;
    bool m_reading = false;
    // The sentences of the page being read, and the one being spoken.
    QList<SectionSpan> m_sentences;
    int m_current = -1;
    // The engine has begun the current sentence, so its next Ready means the sentence is done.
    bool m_begun = false;
    // The row the reading stands on; a reposition elsewhere is the reader's own move.
    std::optional<qint64> m_row;
};

} // namespace tessaly
