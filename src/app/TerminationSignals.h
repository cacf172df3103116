#pragma once
// SIGINT, SIGTERM and SIGHUP as an ordinary event: received() is emitted on
// the user-interface thread, so that the program ends through its close
// command (work committed, database detached) when the session ends or the
// process is told to stop.
//
// The signals are blocked in every thread and read from a signalfd: the
// database engine's threads must not take them (an engine wait cut short by
// a signal leaves the next detach spinning), and the client library's own
// handlers, which shut the engine down and leave the program running, never
// run. Programs started later get the default signal mask again (QProcess
// resets it in the child).

#include <QObject>

class QSocketNotifier;

namespace app {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Call first thing in main(), before any thread is started: threads
    // inherit the mask of the thread that starts them.
    static void blockInEveryThread();

    // Starts reading the blocked signals. One object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    void readSignals();
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app
