// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "record/gif_palette.h"

#include <functional>

namespace velunor::record {

class ByteSink;
class FrameStore;

// Writes the frames as an animated GIF that loops forever: one palette for
// all frames (record::Palette), the first frame whole, every later one as the
// rectangle whose palette entries changed, with its unchanged pixels
// transparent where the palette has an entry to spare. A frame that shows no
// change adds its time to the frame before. Each pixel becomes a
// scale x scale block. `progress` hears how many frames are written.
// Throws WriteError when the sink fails.
void writeGif(const FrameStore& frames, int centiseconds, int scale, ByteSink& sink,
              const std::function<void(int written)>& progress = {},
              PaletteChoice choice = PaletteChoice::MostFrequent);

}  // namespace velunor::record
