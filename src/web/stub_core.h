// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once
// A stand-in for the scene until the core is linked: the voltage selector's
// state, the timers and two flat pictures with a moving bar, enough to drive
// the page. Replaced by the core's scene and compositor.
#include "core/geometry.h"
#include "core/image.h"

#include <string>
#include <vector>

namespace velunor::stub {

enum class Key { Left, Right, Up, Down, PageUp, PageDown, Home, End };

struct Scene {
    int position = 0;
    bool detailShown = false;
    int mainTicks = 0;
    int detailTicks = 0;
    bool mainTimers() const { return position > 0; }
    bool detailTimer() const { return detailShown; }
    bool takesInput() const { return !detailShown; }
    // Each step is 3 V, so position 2 reads "Napětí: 6V".
    std::string caption() const { return "Napětí: " + std::to_string(3 * position) + "V"; }
    void setPosition(int p)
    {
        if (!takesInput())
            return;
        // Clamps the position to 0..3, so -1 becomes 0 and 4 becomes 3; while the detail is shown,
        // the position does not change at all.
        position = p < 0 ? 0 : p > 3 ? 3 : p;
    }
    void pressKey(Key key)
    {
        switch (key) {
        // Left, Up and PageUp each step down by one; at position 0 the clamp keeps it at 0.
        case Key::Left: case Key::Up: case Key::PageUp: setPosition(position - 1); break;
        case Key::Right: case Key::Down: case Key::PageDown: setPosition(position + 1); break;
        case Key::Home: setPosition(0); break;
        case Key::End: setPosition(3); break;
        }
    }
    void clickDetail()
    {
        // The detail opens only at the last step, while input is taken, and its tick count
        // restarts from zero.
        if (takesInput() && position == 3) {
            detailShown = true;
            detailTicks = 0;
        }
    }
    void closeDetail() { detailShown = false; }
    void fireMainTimers()
    {
        // Main ticks count only above position 0, so at 0 V the bar stands still.
        if (mainTimers())
            ++mainTicks;
    }
    void fireDetailTimer()
    {
        if (detailTimer())
            ++detailTicks;
    }
};

struct Compositor {
    Image image;
    Image last;
    std::vector<Rect> compose(const Image& next)
    {
        std::vector<Rect> changed;
        // A first picture, or one of another size, counts as changed in full.
        if (last.isNull() || last.size() != next.size()) {
            changed.push_back(next.rect());
        } else {
            Rect all;
            // Every differing pixel is united into one bounding rectangle; identical pictures give
            // an empty list.
            for (int y = 0; y < next.height(); ++y)
                for (int x = 0; x < next.width(); ++x)
                    if (next.pixel(x, y) != last.pixel(x, y))
                        all = unite(all, Rect{x, y, 1, 1});
            if (!all.empty())
                changed.push_back(all);
        }
        last = next;
        image = next;
        return changed;
    }
};

inline Image mainPicture(const Scene& scene)
{
    Image image(816, 498, rgb(255, 255, 255));
    image.fill({0, 377, 185, 121}, rgb(166, 202, 240));
    image.fill({0, 0, 816, 305}, rgb(240, 240, 240));
    // The bar moves 4 pixels per tick and wraps every 180 ticks, so tick 181 places it at x 24.
    image.fill({20 + 4 * (scene.mainTicks % 180), 150, 12, 12}, rgb(253, 135, 28));
    // This rectangle is red at the last step and black otherwise.
    image.fill({568, 312, 193, 177}, scene.position == 3 ? rgb(255, 0, 0) : rgb(0, 0, 0));
    return image;
}

inline Image detailPicture(const Scene& scene)
{
    Image image(129, 337, rgb(255, 255, 255));
    // The square moves down 3 pixels per detail tick and wraps every 100 ticks.
    image.fill({10, 10 + 3 * (scene.detailTicks % 100), 12, 12}, rgb(0, 128, 255));
    return image;
}

}  // namespace velunor::stub
