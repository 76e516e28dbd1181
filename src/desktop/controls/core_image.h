// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

#include <QImage>

#include <cstring>

// The core's pictures as Qt images, for the control tables' bitmap sources.
namespace velunor::controls {

// The same pixels as a 32-bit RGB QImage: a core Rgb (0xffRRGGBB) is the
// QRgb that Format_RGB32 stores, so the rows are copied byte for byte.
inline QImage toQImage(const Image& image)
{
    if (image.isNull())
        return {};
    QImage result(image.width(), image.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(result.scanLine(y), image.row(y), image.bytesPerRow());
    return result;
}

// A bitmap source drawing the core's picture: `.bitmap = fromCore<artwork::circuitDiagram>`.
template <velunor::Image (*Draw)()>
QImage fromCore()
{
    return toQImage(Draw());
}

}  // namespace velunor::controls
