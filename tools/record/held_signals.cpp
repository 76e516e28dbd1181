// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/held_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <ctime>

namespace velunor::record {

HeldSignals::HeldSignals()
{
    sigemptyset(&held_);
    // Only signals whose action is still the default are held; a query with a null new action
    // changes nothing.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL)
            sigaddset(&held_, signal);
    }
    // The mask in force before is kept in before_ for the destructor to restore.
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
}

HeldSignals::~HeldSignals()
{
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

std::optional<int> HeldSignals::take()
{
    // A zero timeout only polls: sigtimedwait removes one pending held signal and returns it, or
    // fails at once when none is pending.
    const timespec now{};
    const int signal = ::sigtimedwait(&held_, nullptr, &now);
    if (signal > 0)
        return signal;
    return std::nullopt;
}

void HeldSignals::stopIfArrived()
{
    if (const std::optional<int> signal = take())
        throw Interrupted{*signal};
}

void HeldSignals::endAs(int signal)
{
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::raise(signal);  // pending while held
    // Unblocking only this signal delivers it with the default action restored above; the others
    // stay held.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // Not reached: the signal ends the process as it is let through.
    ::_exit(128 + signal);
}

}  // namespace velunor::record
