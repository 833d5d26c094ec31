#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace tessaly {

// A voice that reads text aloud. stateChanged tells when a text has begun, when it is done, and
// when the voice failed (with why).
class Speech : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Failed };

    using QObject::QObject;

    // Why nothing can be spoken here (no engine installed, or the last failure); empty when the
    // voice can speak.
    virtual QString unavailableReason() const = 0;
    // Starts the engine if need be (the first time can take a moment); why it cannot speak, or
    // empty when it can.
    virtual QString prepare() { return unavailableReason(); }
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual QStringList voices() = 0;
    // An unknown name keeps the engine's own voice.
    virtual void setVoice(const QString& name) = 0;
    // From -1 (slowest) through 0 (the engine's own) to 1 (fastest).
    virtual void setRate(double rate) = 0;

Q_SIGNALS:
    void stateChanged(tessaly::Speech::State state, const QString& error);
};

} // namespace tessaly
