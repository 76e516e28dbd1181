// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRgb>

#include <functional>

namespace velunor::record {

class ByteSink;
class FrameStore;

enum class VideoKind {
    // VP9 in WebM, lossless, in yuv444p: every colour within a step or two
    // of the program's, and no colour bleeding into its neighbours.
    WebM,
    // H.264 in MP4, High profile, yuv420p, the index at the front
    // (faststart): what presentation programs play.
    Mp4
};

// Whether this velunor-record was built with the video encoders.
bool videoAvailable();

// Writes the frames as a video, one frame per tick of `tickMilliseconds`,
// each pixel a scale x scale block. The time base is the tick itself, so
// every frame starts at an exact multiple of it. An MP4 whose size is odd is
// padded by a column or a row of `padding` on the right or at the bottom.
// `progress` hears how many frames are encoded. Throws WriteError when the
// sink fails and std::runtime_error when the encoder does.
void writeVideo(const FrameStore& frames, VideoKind kind, int tickMilliseconds, int scale, QRgb padding, ByteSink& sink,
                const std::function<void(int encoded)>& progress = {});

}  // namespace velunor::record
