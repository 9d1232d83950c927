#pragma once

#include <QObject>
#include <QSocketNotifier>

// SIGTERM (a log-out or shutdown), SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal went
// away), turned into a Qt signal on the UI thread. The handler only writes the signal's number into a
// socket pair, which is all a signal handler may safely do; the notifier reads it in the event loop.
// One per process.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
