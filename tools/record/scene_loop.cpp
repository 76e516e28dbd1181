// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/scene_loop.h"

namespace velunor::record {

std::optional<SceneLoop> findLoop(const Scene& start, void (Scene::*tick)(), int limit)
{
    // Brent's method: two scenes at a time, however long the loop. The
    // period first: the hare runs ahead in stretches that double, the
    // tortoise waits at the start of each stretch until the hare meets it.
    int power = 1, period = 1, ticks = 0;
    Scene tortoise = start, hare = start;
    (hare.*tick)();
    while (!(tortoise == hare)) {
        if (++ticks > 2 * limit)
            return std::nullopt;
        if (power == period) {
            tortoise = hare;
            power *= 2;
            period = 0;
        }
        (hare.*tick)();
        ++period;
    }
    if (period > limit)
        return std::nullopt;
    // Then the lead: two scenes a period apart, ticked together until equal.
    tortoise = start;
    hare = start;
    for (int i = 0; i < period; ++i)
        (hare.*tick)();
    int lead = 0;
    while (!(tortoise == hare)) {
        if (lead + period >= limit)
            return std::nullopt;
        (tortoise.*tick)();
        (hare.*tick)();
        ++lead;
    }
    return SceneLoop{lead, period};
}

}  // namespace velunor::record
