#pragma once
// Turns SIGTERM and SIGINT into a Qt signal on the thread that created the object, through a self-pipe written
// by the async-signal-safe handler. One instance per process.

#include <QObject>

#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void drain();
    int m_readFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
