// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"

#include <optional>

namespace velunor::record {

// Where a scene that ticks on by itself comes back to a state it was in: the
// ticks before the first state it comes back to (`lead`), and the ticks from
// that state to its return (`period`). From the lead on the scene repeats
// every period ticks, so a recording of whole periods from there leads from
// its last frame into its first as from any frame into the next.
struct SceneLoop {
    int lead = 0;
    int period = 0;
};

// The loop of `start` under `tick` (Scene::fireMainTimers, say), found by
// comparing whole scenes; nothing when lead and period together exceed
// `limit` ticks. Scenes are compared, not pictures: a carrier hidden behind
// another is part of the state that has to come back.
std::optional<SceneLoop> findLoop(const Scene& start, void (Scene::*tick)(), int limit);

}  // namespace velunor::record
