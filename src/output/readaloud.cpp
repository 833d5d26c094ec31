#include "output/readaloud.h"

#include "model/datacontrol.h"
#include "output/spokenform.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/sentences.h"
#include "settings/appstate.h"
#include "view/frmmain.h"
#include "view/pageturner.h"
#include "view/pageview.h"
#include "view/readingmenus.h"
#include "view/textbox.h"

#include <QShortcut>

namespace tessaly {

ReadAloud::ReadAloud(
    FrmMain& main, DataControl& data, AppState& state, Services& services, Speech& speech)
    : QObject(&main)
    , m_main(main)
    , m_data(data)
    , m_state(state)
    , m_services(services)
    , m_speech(speech)
{
    setObjectName(QStringLiteral("readAloud"));
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), &main);
    m_escape->setContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &ReadAloud::stop);
    connect(&m_speech, &Speech::stateChanged, this, &ReadAloud::onSpeechState);
    connect(&m_data, &DataControl::repositioned, this, &ReadAloud::onRepositioned);
    showAvailability();
}

void ReadAloud::showAvailability()
{
    const QString why = m_speech.unavailableReason();
    m_main.menus().setReadAloudState(why.isEmpty(), m_reading, why);
}

void ReadAloud::toggle()
{
    if (m_reading)
        stop();
    else
        start();
}

void ReadAloud::start()
{
    if (!m_data.hasCurrentRow())
        return;
    // An engine that cannot speak is told before anything moves.
    if (const QString why = m_speech.prepare(); !why.isEmpty()) {
        tellCannotRead(why);
        return;
    }
    const DisplaySettings& s = m_state.currentSettings;
    m_speech.setVoice(s.readAloudVoice);
    m_speech.setRate(s.readAloudRate / 10.0);
    // From the caret, or from the start of the selection.
    m_sentences = sentencesOnPage(m_main.pageView().pane().selStart());
    m_current = -1;
    m_row = m_data.recordset().current().id;
    m_reading = true;
    m_escape->setEnabled(true);
    showAvailability();
    speakNext();
}

void ReadAloud::stop()
{
    if (!m_reading)
        return;
    m_reading = false;
    m_begun = false;
    m_escape->setEnabled(false);
    m_speech.stop();
    showAvailability();
}

void ReadAloud::speakNext()
{
    if (!m_reading)
        return;
    ++m_current;
    // A page without a word to read (empty sections) is passed over, up to the book's end.
    while (m_current >= m_sentences.size()) {
        if (!turnPage()) {
            stop();
            return;
        }
        m_sentences = sentencesOnPage(0);
        m_current = 0;
    }
    PageView& page = m_main.pageView();
    page.select(m_sentences.at(m_current));
    m_begun = false;
    // The page marks the book's own spelling; the voice is given the reader's pronunciations.
    m_speech.say(spokenForm(page.pane().selText(), m_state.currentSettings.pronunciations));
}

QList<SectionSpan> ReadAloud::sentencesOnPage(int from) const
{
    const PageView& page = m_main.pageView();
    QList<SectionSpan> spans;
    // A sentence ends at a blank line, so each lies in one section; the cut's warning is none.
    for (const TextHit& sentence : sentencesFrom(page.pane().text(), from)) {
        if (const std::optional<SectionSpan> span = page.spanAt(sentence.start, sentence.length))
            spans.append(*span);
    }
    return spans;
}

bool ReadAloud::turnPage()
{
    const std::optional<qint64> id = m_main.pageTurner().nextPageSection();
    if (!id)
        return false;
    // Where the turn lands, so that its repositioning is not taken for the reader's own move.
    m_row = id;
    // The window's own page turn, so that the reading leaves nothing for Back to return to.
    m_main.pageTurner().nextPage();
    return m_reading && m_data.hasCurrentRow() && m_data.recordset().current().id == *id;
}

void ReadAloud::onSpeechState(Speech::State state, const QString& error)
{
    if (!m_reading)
        return;
    switch (state) {
    case Speech::State::Speaking:
        m_begun = true;
        break;
    case Speech::State::Ready:
        // A Ready that was not preceded by this sentence's start belongs to an earlier stop.
        if (m_begun)
            speakNext();
        break;
    case Speech::State::Failed:
        stop();
        tellCannotRead(error);
        break;
    }
}

void ReadAloud::tellCannotRead(const QString& why)
{
    m_services.dialogs.message(tr("Tessaly cannot read aloud: %1").arg(why), tr("Tessaly"),
        MessageIcon::Exclamation, MessageButtons::Ok);
    showAvailability();
}

void ReadAloud::onRepositioned()
{
    if (!m_reading)
        return;
    // The reader went elsewhere: the reading ends where they left it.
    if (!m_data.hasCurrentRow() || m_data.recordset().current().id != m_row)
        stop();
}

} // namespace tessaly
