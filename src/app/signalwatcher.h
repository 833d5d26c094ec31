#pragma once

#include <QObject>

class QSocketNotifier;

namespace tessaly {

// Turns SIGTERM and SIGINT into a Qt signal delivered by the event loop (self-pipe), so the
// program can close its main window the orderly way instead of dying mid-write.
// One instance at a time; the previous handlers come back when it is destroyed.
class SignalWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignalWatcher)
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tessaly
