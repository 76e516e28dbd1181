// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene.h"

#include <algorithm>

namespace velunor {

int positionAfterKey(const ScrollBar& scrollBar, ScrollKey key)
{
    // Both the small and the page step are one voltage step.
    constexpr int Step = 1;
    int position = scrollBar.position;
    switch (key) {
    case ScrollKey::Left:
    case ScrollKey::Up:
    case ScrollKey::PageUp:
        position -= Step;
        break;
    case ScrollKey::Right:
    case ScrollKey::Down:
    case ScrollKey::PageDown:
        position += Step;
        break;
    case ScrollKey::Home:
        position = 0;
        break;
    case ScrollKey::End:
        position = scrollBar.max;
        break;
    }
    // Steps past either end are clamped back: from position 0, Left gives -1, which returns 0.
    return std::clamp(position, 0, scrollBar.max);
}

void Scene::setPosition(int position)
{
    // While the detail window is shown, or the scroll bar is disabled, requests are dropped with
    // no clamping and no handler.
    if (!mainWindowTakesInput() || !main.ScrollBar1.enabled)
        return;
    position = std::clamp(position, 0, main.ScrollBar1.max);
    // A request that clamps to the current position, such as End when already at max, runs no
    // change handler.
    if (position == main.ScrollBar1.position)
        return;
    main.ScrollBar1.position = position;
    // The handler runs after the new position is stored, so it sees the new value.
    main.ScrollBar1Change();
}

void Scene::pressKey(ScrollKey key)
{
    setPosition(positionAfterKey(main.ScrollBar1, key));
}

void Scene::Button1Click()
{
    // The `shown` check keeps a second click from showing the detail window again.
    if (!mainWindowTakesInput() || !main.Button1.Enabled() || detail.shown)
        return;
    detail.Form2Show();
    detail.shown = true;
}

void Scene::closeDetail()
{
    if (!detail.shown)
        return;
    // The close handler runs while `shown` is still true.
    detail.Form2Close();
    detail.shown = false;
}

void Scene::fireMainTimers()
{
    // Timer1 fires before Timer3, and each fires only if enabled.
    if (main.Timer1.Enabled())
        main.Timer1Timer();
    if (main.Timer3.Enabled())
        main.Timer3Timer();
}

void Scene::fireDetailTimer()
{
    if (detail.Timer1.Enabled())
        detail.Timer1Timer();
}

}  // namespace velunor
