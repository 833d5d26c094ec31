#pragma once

#include "platform/speech.h"

class QTextToSpeech;

namespace tessaly {

// The desktop's speech engine through Qt TextToSpeech, started at the first text to speak.
class QtSpeech final : public Speech {
    Q_OBJECT
public:
    using Speech::Speech;

    QString unavailableReason() const override;
    QString prepare() override;
    void say(const QString& text) override;
    void stop() override;
    QStringList voices() override;
    void setVoice(const QString& name) override;
    void setRate(double rate) override;

private:
    QTextToSpeech* engine();

    QTextToSpeech* m_engine = nullptr;
    QString m_failure;
    QString m_voice;
    double m_rate = 0;
};

} // namespace tessaly
