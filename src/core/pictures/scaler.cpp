// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/scaler.h"

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

Size rounded(Size source, double scale)
{
    return {static_cast<int>(std::lround(source.width * scale)), static_cast<int>(std::lround(source.height * scale))};
}

}  // namespace

Scaler::Scaler(Size source, double scale) : Scaler(source, scale, rounded(source, std::max(scale, MinimumScale)))
{
}

Scaler::Scaler(Size source, double scale, Size device)
    : source_(source),
      scale_(std::max(scale, MinimumScale)),
      whole_(std::abs(scale_ - std::round(scale_)) < 1e-9 ? static_cast<int>(std::round(scale_)) : 0),
      factor_(whole_ ? whole_ : static_cast<int>(std::ceil(scale_))),
      size_{std::max(device.width, 0), std::max(device.height, 0)},
      columns_(taps(size_.width, source.width)),
      rows_(taps(size_.height, source.height))
{
}

std::vector<Scaler::Tap> Scaler::taps(int deviceLength, int sourceLength) const
{
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(deviceLength, 0)));
    const int enlarged = sourceLength * factor_;
    const double step = double(enlarged) / deviceLength;
    for (int d = 0; d < deviceLength; ++d) {
        if (whole_) {
            const int at = std::min(d / whole_, sourceLength - 1);
            taps[d] = {at, at, 0};
            continue;
        }
        // The device pixel's centre in the enlarged picture, between the
        // centres of two of its pixels.
        const double at = (d + 0.5) * step - 0.5;
        const int left = static_cast<int>(std::floor(at));
        const int weight = static_cast<int>(std::lround((at - left) * 256));
        const int first = std::clamp(left, 0, enlarged - 1);
        const int second = std::clamp(left + 1, 0, enlarged - 1);
        taps[d] = {first / factor_, second / factor_, weight};
    }
    return taps;
}

Rect Scaler::shown(const Rect& area) const
{
    if (whole_)
        return intersect({area.left * whole_, area.top * whole_, area.width * whole_, area.height * whole_},
                         {0, 0, size_.width, size_.height});
    // A device pixel reads at most one picture pixel beyond its own.
    const int left = static_cast<int>(std::floor((area.left - 1) * scale_));
    const int top = static_cast<int>(std::floor((area.top - 1) * scale_));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale_));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale_));
    return intersect({left, top, right - left, bottom - top}, {0, 0, size_.width, size_.height});
}

template <class Store>
void Scaler::renderRows(const Image& picture, const Rect& device, Store store) const
{
    const Rect part = intersect(device, {0, 0, size_.width, size_.height});
    for (int y = part.top; y < part.bottom(); ++y) {
        const Tap row = rows_[y];
        const Rgb* upper = picture.row(row.first);
        const Rgb* lower = picture.row(row.second);
        for (int x = part.left; x < part.right(); ++x) {
            const Tap column = columns_[x];
            const Rgb a = upper[column.first], b = upper[column.second];
            const Rgb c = lower[column.first], d = lower[column.second];
            if (a == b && a == c && a == d) {
                store(x - part.left, y - part.top, a);
                continue;
            }
            const int wx = column.weight, wy = row.weight;
            auto mix = [wx, wy](int p, int q, int r, int s) {
                const int top = p * (256 - wx) + q * wx;
                const int bottom = r * (256 - wx) + s * wx;
                return (top * (256 - wy) + bottom * wy + 32768) >> 16;
            };
            store(x - part.left, y - part.top,
                  rgb(mix(redOf(a), redOf(b), redOf(c), redOf(d)), mix(greenOf(a), greenOf(b), greenOf(c), greenOf(d)),
                      mix(blueOf(a), blueOf(b), blueOf(c), blueOf(d))));
        }
    }
}

void Scaler::render(const Image& picture, const Rect& device, Rgb* to, std::size_t stride) const
{
    renderRows(picture, device, [to, stride](int x, int y, Rgb colour) {
        to[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = colour;
    });
}

void Scaler::render(const Image& picture, const Rect& device, std::uint8_t* rgba) const
{
    const auto width = static_cast<std::size_t>(intersect(device, {0, 0, size_.width, size_.height}).width);
    renderRows(picture, device, [rgba, width](int x, int y, Rgb colour) {
        std::uint8_t* pixel = rgba + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
        pixel[0] = static_cast<std::uint8_t>(redOf(colour));
        pixel[1] = static_cast<std::uint8_t>(greenOf(colour));
        pixel[2] = static_cast<std::uint8_t>(blueOf(colour));
        pixel[3] = 0xff;
    });
}

}  // namespace velunor
