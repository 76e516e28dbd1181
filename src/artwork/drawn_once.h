// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>

#include <algorithm>
#include <array>
#include <mutex>

namespace artwork {

// Picture `index` (clamped to 0..Count - 1) of a set drawn by Draw: drawn the
// first time it is asked for and kept from then on, so that a picture that
// is never shown is never drawn.
template <QImage (*Draw)(int), int Count>
QImage drawnOnce(int index)
{
    static std::array<std::once_flag, Count> drawn;
    static std::array<QImage, Count> pictures;
    const int i = std::clamp(index, 0, Count - 1);
    std::call_once(drawn[i], [i] { pictures[i] = Draw(i); });
    return pictures[i];
}

}  // namespace artwork
