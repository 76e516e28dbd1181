// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"
#include "record/scene_loop.h"

#include <QImage>

#include <functional>

namespace velunor::record {

// A recording: which window, how many frames and how long each one stays.
struct Take {
    QSize size;            // the window's client area
    int frames = 0;        // frames, one per tick
    int centiseconds = 0;  // how long each frame is shown: the timer's interval
    int lead = 0;          // ticks played before the first frame
};

// How a take looks beyond the window's own picture.
struct Look {
    bool labels = false;      // the labels, the legend and the caption
    bool noControls = false;  // the main window's control panel left out, its place in the window's colour
    int holdTicks = 0;        // the detail window's frames with the red arrow shown this many ticks together
};

using FrameSink = std::function<void(const QImage&)>;

// The main window at voltage step `step` (0..3) for about `milliseconds`:
// the scene right after the voltage is set, then one frame after each 150 ms
// tick, frames * 150 ms in all; with `labels`, with its labels, legend and
// caption, and the strip they take below the picture.
Take mainWindowTake(int milliseconds, bool labels = false);
// The detail window at 9 V: one full cycle of 110 ticks of 50 ms.
Take detailTake();

// The main window's scene at voltage step `step` right after the voltage is
// set, as it ticks on: where it starts to repeat, and how often. Nothing
// when that takes more than `limit` ticks.
std::optional<SceneLoop> mainWindowLoop(int step, int limit);

// Both play the scene from start-up in `language`, the way a user would
// reach it, and hand every frame of the take to `sink` in order (a frame
// the take holds longer, once for each tick it is shown). The windows must
// not exist yet. The main window's first frame is the scene take.lead ticks
// after the voltage is set.
void playMainWindow(int step, const Look& look, const Take& take, const FrameSink& sink,
                    Language language = DefaultLanguage);
// With look.labels, each frame is the detail window's picture centred above
// the strip of the main window's labels, which holds the close-up's caption
// (816 x 451 in all); with look.holdTicks, the frames that show the red
// arrow share that many ticks, as evenly as they can.
void playDetailCycle(const Take& take, const FrameSink& sink, Language language = DefaultLanguage,
                     const Look& look = {});
// The size of the detail window's frames with or without the strip.
QSize detailFrameSize(bool labels);

}  // namespace velunor::record
