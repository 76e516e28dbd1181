// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/scaler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace velunor {
namespace {

// Rounds each side of the device picture to the nearest whole pixel, halves away from zero: 816
// pixels across at 1/32 come to 25.5, so 26.
Size rounded(Size source, double scale)
{
    return {static_cast<int>(std::lround(source.width * scale)), static_cast<int>(std::lround(source.height * scale))};
}

}  // namespace

// Clamps the scale before rounding, so that the size matches the scale_ the other constructor
// keeps.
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

// One tap per device pixel; a negative length gives none.
std::vector<Scaler::Tap> Scaler::taps(int deviceLength, int sourceLength) const
{
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(deviceLength, 0)));
    const int enlarged = sourceLength * factor_;
    const double step = double(enlarged) / deviceLength;
    for (int d = 0; d < deviceLength; ++d) {
        if (whole_) {
            // The clamp covers a device size, given by a front-end, that reaches past source
            // length times the factor: the extra pixels repeat the last picture pixel.
            const int at = std::min(d / whole_, sourceLength - 1);
            taps[d] = {at, at, 0};
            continue;
        }
        // The device pixel's centre in the enlarged picture, between the
        // centres of two of its pixels.
        const double at = (d + 0.5) * step - 0.5;
        // Source 4 at scale 1.5 (enlarged 8, device 6, step 4/3): pixel 1 lies at 1.5, so left 1
        // and weight 128; enlarged pixels 1 and 2 are picture pixels 0 and 1, mixed half and half.
        const int left = static_cast<int>(std::floor(at));
        const int weight = static_cast<int>(std::lround((at - left) * 256));
        // At the edges the position can fall outside the enlarged picture (pixel 0 at step below 1
        // lies at -0.5 or less); clamping keeps both taps on a real pixel.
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

template <class Convert>
void Scaler::renderRows(const Image& picture, const Rect& device, std::uint32_t* to, std::size_t stride,
                        Convert convert) const
{
    const Rect part = intersect(device, {0, 0, size_.width, size_.height});
    const auto width = static_cast<std::size_t>(std::max(part.width, 0));
    for (int y = part.top; y < part.bottom(); ++y) {
        std::uint32_t* out = to + static_cast<std::size_t>(y - part.top) * stride;
        const Tap row = rows_[y];
        // The first row of the part has no row above it in `to`.
        if (y > part.top) {
            // A row that takes its colours where the one above it does is
            // that row again (every row of a block, at a whole factor).
            const Tap above = rows_[y - 1];
            if (above.first == row.first && above.second == row.second && above.weight == row.weight) {
                std::memcpy(out, out - stride, width * sizeof(std::uint32_t));
                continue;
            }
        }
        const Rgb* upper = picture.row(row.first);
        // At factor 1 a column reads its own picture pixel, but only where the part stays within
        // the picture's width; past it the taps repeat the last column.
        if (whole_ == 1 && part.right() <= source_.width) {
            const Rgb* from = upper + part.left;
            for (std::size_t x = 0; x < width; ++x)
                out[x] = convert(from[x]);
            continue;
        }
        if (whole_) {
            // Each picture pixel once, for the block's columns (the last
            // picture column reaches to the device picture's edge).
            for (int x = part.left; x < part.right();) {
                const int source = columns_[x].first;
                // A block ends at the next picture column's first device column.
                const int end =
                    source + 1 == source_.width ? part.right() : std::min(part.right(), (source + 1) * whole_);
                const std::uint32_t word = convert(upper[source]);
                for (; x < end; ++x)
                    out[x - part.left] = word;
            }
            continue;
        }
        const Rgb* lower = picture.row(row.second);
        for (int x = part.left; x < part.right(); ++x) {
            const Tap column = columns_[x];
            const Rgb a = upper[column.first], b = upper[column.second];
            const Rgb c = lower[column.first], d = lower[column.second];
            // A flat area keeps its colour exactly, without the cost of mixing.
            if (a == b && a == c && a == d) {
                out[x - part.left] = convert(a);
                continue;
            }
            const int wx = column.weight, wy = row.weight;
            auto mix = [wx, wy](int p, int q, int r, int s) {
                const int top = p * (256 - wx) + q * wx;
                const int bottom = r * (256 - wx) + s * wx;
                // Both weights are out of 256, so the sum is out of 65536; adding half before the
                // shift rounds. 0 and 255 at wx 128, wy 0 give 128.
                return (top * (256 - wy) + bottom * wy + 32768) >> 16;
            };
            out[x - part.left] = convert(rgb(mix(redOf(a), redOf(b), redOf(c), redOf(d)),
                                             mix(greenOf(a), greenOf(b), greenOf(c), greenOf(d)),
                                             mix(blueOf(a), blueOf(b), blueOf(c), blueOf(d))));
        }
    }
}

void Scaler::render(const Image& picture, const Rect& device, Rgb* to, std::size_t stride) const
{
    // The picture's own 0xffRRGGBB words pass through unchanged.
    renderRows(picture, device, to, stride, [](Rgb colour) { return colour; });
}

void Scaler::renderRgba(const Image& picture, const Rect& device, std::uint32_t* to, std::size_t stride) const
{
    // On a little-endian machine the word's low byte comes first, so red goes to the low byte and
    // blue to bits 16 to 23. On a big-endian machine the shift drops the top 0xff and puts alpha
    // last.
    renderRows(picture, device, to, stride, [](Rgb colour) -> std::uint32_t {
        // 0xffRRGGBB to the bytes red, green, blue, 0xff in memory.
        if constexpr (std::endian::native == std::endian::little)
            return 0xff000000u | ((colour & 0xffu) << 16) | (colour & 0xff00u) | ((colour >> 16) & 0xffu);
        else
            return (colour << 8) | 0xffu;
    });
}

}  // namespace velunor
