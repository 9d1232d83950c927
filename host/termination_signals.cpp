/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a non-blocking socket pair. onSignal()
 * writes the number at one end; the notifier wakes readSignal() at the other from the event loop.
 * The constructor opens the pair before it installs the handler, and the destructor restores the
 * default actions before it closes the pair, so the handler does not meet a closed descriptor.
 */
#include "termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array handled{SIGTERM, SIGINT, SIGHUP};
// Written by the handler, read by the notifier.
int signalPair[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const char number = static_cast<char>(signalNumber);
    // A full pair already holds a signal that will end the program.
    [[maybe_unused]] const ssize_t written = write(signalPair[0], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPair) != 0) {
        return; // the default actions stay: the program ends without its closing steps
    }
    notifier_ = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handled) {
        sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : handled) {
        sigaction(signalNumber, &action, nullptr);
    }
    delete notifier_;
    close(signalPair[0]);
    close(signalPair[1]);
    signalPair[0] = signalPair[1] = -1;
}

void TerminationSignals::readSignal()
{
    char number = 0;
    // Several signals may be waiting; the non-blocking read returns -1 once the pair is empty,
    // which ends the loop.
    while (read(signalPair[1], &number, 1) == 1) {
        emit received(number);
    }
}
