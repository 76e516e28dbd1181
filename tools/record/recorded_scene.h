// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <QImage>

#include <functional>

namespace velunor::record {

// A recording: which window, how many frames and how long each one stays.
struct Take {
    QSize size;            // the window's client area
    int frames = 0;        // frames, one per tick
    int centiseconds = 0;  // how long each frame is shown: the timer's interval
};

using FrameSink = std::function<void(const QImage&)>;

// The main window at voltage step `step` (0..3) for about `milliseconds`:
// the scene right after the voltage is set, then one frame after each 150 ms
// tick, frames * 150 ms in all; with `labels`, with its labels, legend and
// caption, and the strip they take below the picture.
Take mainWindowTake(int milliseconds, bool labels = false);
// The detail window at 9 V: one full cycle of 110 ticks of 50 ms.
Take detailTake();

// Both play the scene from start-up in `language`, the way a user would
// reach it, and hand every frame of the take to `sink` in order. The windows
// must not exist yet.
void playMainWindow(int step, bool labels, const Take& take, const FrameSink& sink,
                    Language language = DefaultLanguage);
void playDetailCycle(const Take& take, const FrameSink& sink, Language language = DefaultLanguage);

}  // namespace velunor::record
