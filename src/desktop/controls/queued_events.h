// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

namespace velunor::controls {

// For programs that drive the windows themselves instead of running the event
// loop (the scene driver, the recorder): delivers what is queued as one turn
// of the event loop would (events posted by handlers, what the platform
// queued, such as a shown window's exposure and activation, and deferred
// deletions), but runs no timer and takes no input. Timers run only when
// such a program fires them.
void deliverQueuedEvents();

}  // namespace velunor::controls
