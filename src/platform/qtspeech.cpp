#include "platform/qtspeech.h"

#include <QCoreApplication>
#include <QTextToSpeech>
#include <QVoice>

namespace tessaly {

namespace {

    // Qt 6.4's flite engine can crash when it is deleted after a stop or a failure, so an engine,
    // once started, lives as long as the program; this keeps it reachable for leak checkers.
    QList<QTextToSpeech*>& startedEngines()
    {
        static QList<QTextToSpeech*> engines;
        return engines;
    }

} // namespace

QString QtSpeech::unavailableReason() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    if (!m_engine && QTextToSpeech::availableEngines().isEmpty())
        return QCoreApplication::translate("tessaly::QtSpeech",
            "No speech engine is installed (for example Flite: the Debian "
            "package qt6-speech-flite-plugin).");
    return QString();
}

QString QtSpeech::prepare()
{
    if (unavailableReason().isEmpty())
        engine();
    return unavailableReason();
}

QTextToSpeech* QtSpeech::engine()
{
    if (m_engine)
        return m_engine;
    m_engine = new QTextToSpeech;
    startedEngines().append(m_engine);
    connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        switch (state) {
        case QTextToSpeech::Speaking:
            Q_EMIT stateChanged(State::Speaking, QString());
            break;
        case QTextToSpeech::Ready:
            Q_EMIT stateChanged(State::Ready, QString());
            break;
        case QTextToSpeech::Error:
            m_failure = m_engine->errorString();
            if (m_failure.isEmpty())
                m_failure
                    = QCoreApplication::translate("tessaly::QtSpeech", "The speech engine failed.");
            Q_EMIT stateChanged(State::Failed, m_failure);
            break;
        case QTextToSpeech::Paused:
            break;
        }
    });
    // An engine without an audio device starts Ready and only fails at its first text, so its
    // reason is asked for too: the reader is told before a reading moves anything.
    if (m_engine->state() == QTextToSpeech::Error
        || m_engine->errorReason() != QTextToSpeech::ErrorReason::NoError) {
        m_failure = m_engine->errorString();
        if (m_failure.isEmpty())
            m_failure = QCoreApplication::translate(
                "tessaly::QtSpeech", "The speech engine could not start.");
    }
    setVoice(m_voice);
    m_engine->setRate(m_rate);
    return m_engine;
}

void QtSpeech::say(const QString& text)
{
    QTextToSpeech* tts = engine();
    if (!m_failure.isEmpty()) {
        // Told from the event loop, as the engine tells its own states.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT stateChanged(State::Failed, m_failure); }, Qt::QueuedConnection);
        return;
    }
    tts->say(text);
}

void QtSpeech::stop()
{
    if (m_engine)
        m_engine->stop();
}

QStringList QtSpeech::voices()
{
    QStringList names;
    for (const QVoice& voice : engine()->availableVoices())
        names << voice.name();
    return names;
}

void QtSpeech::setVoice(const QString& name)
{
    m_voice = name;
    if (!m_engine || name.isEmpty())
        return;
    for (const QVoice& voice : m_engine->availableVoices()) {
        if (voice.name() == name) {
            m_engine->setVoice(voice);
            return;
        }
    }
}

void QtSpeech::setRate(double rate)
{
    m_rate = qBound(-1.0, rate, 1.0);
    if (m_engine)
        m_engine->setRate(m_rate);
}

} // namespace tessaly
