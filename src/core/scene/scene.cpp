// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/scene.h"

#include <algorithm>

namespace velunor {

// Every route to a new position, keys included, passes this check. So nothing moves while the
// detail window is shown or the scroll bar is disabled.
void Scene::setPosition(int position)
{
    ScrollBar& selector = main.voltageSelector;
    if (!mainWindowTakesInput() || !selector.enabled)
        return;
    position = std::clamp(position, 0, selector.max);
    // After the clamp a repeat changes nothing: End pressed twice at max applies the step once.
    if (position == selector.position)
        return;
    selector.position = position;
    main.applyVoltageStep();
}

void Scene::pressKey(ScrollKey key)
{
    setPosition(positionAfterKey(main.voltageSelector.position, main.voltageSelector.max, key));
}

void Scene::openDetail()
{
    // A second open while the window is shown changes nothing.
    if (!mainWindowTakesInput() || !main.detailButton.Enabled() || detail.shown)
        return;
    detail.startCloseUp();
    detail.shown = true;
}

void Scene::closeDetail()
{
    // Closing a hidden window runs no close handler.
    if (!detail.shown)
        return;
    detail.stopCloseUp();
    detail.shown = false;
}

void Scene::fireMainTimers()
{
    if (main.driftTimer.Enabled())
        main.advanceDrift();
    if (main.avalancheTimer.Enabled())
        main.advanceAvalanche();
}

void Scene::fireDetailTimer()
{
    if (detail.closeUpTimer.Enabled())
        detail.advanceCloseUp();
}

}  // namespace velunor
