// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/program_icon.h"

#include "controls/core_image.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/rounding.h"
#include "core/pictures/artwork/sprites.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace velunor::desktop {
namespace {

constexpr QRgb Clear = 0x00000000u;

// The white tile with a black outline and corners cut off diagonally.
void drawTile(QImage& image, int corner)
{
    const int last = image.width() - 1;
    auto inCorner = [&](int x, int y, int depth) {
        const int dx = std::min(x, last - x);
        const int dy = std::min(y, last - y);
        return dx + dy < depth;
    };
    for (int y = 0; y <= last; ++y)
        for (int x = 0; x <= last; ++x) {
            if (inCorner(x, y, corner))
                continue;
            const bool edge = x == 0 || y == 0 || x == last || y == last || inCorner(x, y, corner + 1);
            image.setPixel(x, y, edge ? artwork::colour::Black : artwork::colour::White);
        }
}

// A band edge drawn with a square pen of `pen` pixels: flat at `high` from
// column `from`, bending down between columns `bendFrom` and `bendTo` along
// half a cosine, flat at `low` up to column `to`. Each value names the pen's
// top-left pixel.
struct BandEdge {
    int from;
    int bendFrom;
    int bendTo;
    int to;
    int high;
    int low;
};

void drawEdge(QImage& image, const BandEdge& edge, int pen)
{
    constexpr int SamplesPerColumn = 16;
    for (int sample = edge.from * SamplesPerColumn; sample <= edge.to * SamplesPerColumn; ++sample) {
        const double x = double(sample) / SamplesPerColumn;
        double y = edge.high;
        if (x >= edge.bendTo)
            y = edge.low;
        else if (x > edge.bendFrom) {
            const double t = (x - edge.bendFrom) / (edge.bendTo - edge.bendFrom);
            y = edge.high + (edge.low - edge.high) * (1 - std::cos(std::numbers::pi * t)) / 2;
        }
        const int px = int(std::floor(x));
        const int py = artwork::pixelAt(y);
        for (int dy = 0; dy < pen; ++dy)
            for (int dx = 0; dx < pen; ++dx)
                image.setPixel(px + dx, py + dy, artwork::colour::Black);
    }
}

// A sprite laid over the picture the way the program shows it: its white
// pixels are left out.
void drawSprite(QImage& image, const QImage& sprite, int left, int top)
{
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb colour = sprite.pixel(x, y) & RGB_MASK;
            if (colour != (artwork::colour::White & RGB_MASK))
                image.setPixel(left + x, top + y, qRgb(qRed(colour), qGreen(colour), qBlue(colour)));
        }
}

QImage blankGrid(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Clear);
    return image;
}

// The 32-px grid: the electron on the upper flat part of the conduction-band
// edge, just before the bend, and the valence-band edge the band gap below,
// both with a 2-px pen as in the band diagrams.
QImage drawGrid32()
{
    QImage image = blankGrid(32);
    drawTile(image, 3);
    drawEdge(image, {2, 12, 24, 28, 13, 21}, 2);
    drawEdge(image, {2, 12, 24, 28, 19, 27}, 2);
    drawSprite(image, controls::toQImage(artwork::electronSprite()), 4, 1);
    return image;
}

// The 16-px grid has no room for the tile: the electron stands on the
// conduction-band edge alone.
QImage drawGrid16()
{
    QImage image = blankGrid(16);
    drawEdge(image, {0, 6, 12, 14, 12, 14}, 2);
    drawSprite(image, controls::toQImage(artwork::electronSprite()), 1, 0);
    return image;
}

// Every grid pixel becomes a factor x factor block.
QImage enlarge(const QImage& grid, int factor)
{
    QImage image(grid.width() * factor, grid.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(grid.constScanLine(y / factor));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = source[x / factor];
    }
    return image;
}

}  // namespace

QImage iconImage(int size)
{
    if (size <= 0)
        return {};
    if (size % 32 == 0)
        return enlarge(drawGrid32(), size / 32);
    if (size % 16 == 0)
        return enlarge(drawGrid16(), size / 16);

    const QImage grid = size >= 32 ? drawGrid32() : drawGrid16();
    const int factor = std::max(1, size / grid.width());
    const QImage block = enlarge(grid, factor);
    QImage image = blankGrid(size);
    const int offset = (size - block.width()) / 2;
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
            if (x + offset >= 0 && x + offset < size && y + offset >= 0 && y + offset < size)
                image.setPixel(x + offset, y + offset, block.pixel(x, y));
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

}  // namespace velunor::desktop
