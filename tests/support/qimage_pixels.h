// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/support/pixels.h"

#include <QImage>

class QWidget;

// The tests' pixel helpers (core/support/pixels.h) on Qt's pictures: what the
// desktop painted, grabbed or saved.
namespace testing_support {

template <>
struct PixelAdapter<QImage> {
    static int width(const QImage& image) { return image.width(); }
    static int height(const QImage& image) { return image.height(); }
    static velunor::Rgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }
};

// What a window's backing store holds once pending events (repaints among
// them) are handled, in device pixels: what the desktop is given to show.
QImage onScreen(QWidget& window);

}  // namespace testing_support
