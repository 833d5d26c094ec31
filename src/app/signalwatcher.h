#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaly {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop (self-pipe), so
// the program can close its main window the orderly way instead of dying mid-write.
// The orderly way needs the event loop; when it is held up (a modal box nobody answers, a read
// that does not end), the process ends by itself `graceSeconds` after the first signal, or at
// once on a second one. A draft of the note being typed is in the note store by then.
// One instance at a time; the previous handlers come back when it is destroyed.
class SignalWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignalWatcher)
public:
    static constexpr unsigned kGraceSeconds = 2;

    explicit SignalWatcher(QObject* parent = nullptr, unsigned graceSeconds = kGraceSeconds);
    ~SignalWatcher() override;

    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tessaly
