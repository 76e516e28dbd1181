// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <signal.h>

#include <optional>

namespace velunor::record {

// The signals that ask a command-line program to stop (SIGINT from Ctrl+C,
// SIGTERM, SIGHUP), held back while it makes them, so that the program stops
// where it can clean up: a half-written hidden file is removed before the
// program ends as the signal would have ended it. Nothing runs in a signal
// handler. A signal whose action is not the default one (ignored by the
// caller, as nohup does) is left alone.
//
// Made first in main(), before any thread starts, so that every thread holds
// them back.
class HeldSignals {
public:
    HeldSignals();
    // Lets them through again: one that arrived and was not taken is then
    // acted on.
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The first held signal that has arrived, taken; nothing when none has.
    std::optional<int> take();
    // Throws Interrupted when one has arrived.
    void stopIfArrived();

    // Ends the process as `signal` would have ended it had it not been held.
    [[noreturn]] static void endAs(int signal);

private:
    sigset_t held_{};
    sigset_t before_{};
};

// A held signal arrived: the work is to be given up and cleaned away, then
// the process to end with HeldSignals::endAs(signal).
struct Interrupted {
    int signal;
};

}  // namespace velunor::record
