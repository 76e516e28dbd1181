// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// velunor-record built without FFmpeg's libraries: GIFs only.
#include "record/video_encoding.h"

#include <stdexcept>

namespace velunor::record {

bool videoAvailable()
{
    return false;
}

void writeVideo(const FrameStore&, VideoKind, int, int, QRgb, ByteSink&, const std::function<void(int)>&)
{
    throw std::runtime_error("this velunor-record was built without FFmpeg: it writes GIFs only");
}

}  // namespace velunor::record
