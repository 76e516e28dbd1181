// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/gif_palette.h"

#include "core/pictures/artwork/palette.h"

#include <algorithm>
#include <limits>

namespace velunor::record {
namespace {

// clang-format off
constexpr QRgb ArtworkColours[] = {
    velunor::artwork::colour::White, velunor::artwork::colour::Black, velunor::artwork::colour::Red,
    velunor::artwork::colour::Orange, velunor::artwork::colour::Blue, velunor::artwork::colour::SkyBlue,
};
// clang-format on

QRgb opaque(QRgb colour)
{
    // Sets alpha to full, so colours that differ only in alpha share one palette entry and one
    // index_ key: 0x00ff0000 and 0x80ff0000 both become 0xffff0000.
    return colour | 0xff000000u;
}

// Two colours closer than this are shades of one (3 levels in each channel).
constexpr int MinSquaredSpacing = 3 * 3 * 3;

// Alpha plays no part, and the largest result, 3 x 255 x 255 = 195075, fits an int.
int squaredDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

}  // namespace

Palette::Palette(const std::unordered_map<QRgb, std::uint64_t>& pixelsByColour, PaletteChoice choice)
{
    // The artwork colours come first, at indices 0 to 5 in this order, so each is in the palette
    // exactly whatever the recording holds.
    for (QRgb colour : ArtworkColours)
        colours_.push_back(opaque(colour));

    std::vector<std::pair<QRgb, std::uint64_t>> others;
    // A colour that is already an artwork colour is skipped, so it takes no second entry.
    for (const auto& [colour, pixels] : pixelsByColour)
        if (std::find(colours_.begin(), colours_.end(), opaque(colour)) == colours_.end())
            others.emplace_back(opaque(colour), pixels);
    // Most pixels first; the same count in a fixed order, so that a
    // recording always gives the same file.
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // When all colours fit, both choices keep every one, so ShadesApart changes only a palette
    // that would overflow.
    if (choice == PaletteChoice::MostFrequent || colours_.size() + others.size() <= MaxEntries) {
        for (const auto& [colour, pixels] : others) {
            if (colours_.size() == MaxEntries)
                break;
            colours_.push_back(colour);
        }
    } else {
        std::vector<QRgb> leftOut;
        for (const auto& [colour, pixels] : others) {
            // A colour is apart when it is farther than a shade from every entry taken so far: one
            // 3 levels off in each channel has distance 27, which is not above 27, so it waits in
            // leftOut.
            const bool apart = std::all_of(colours_.begin(), colours_.end(), [colour](QRgb taken) {
                return squaredDistance(colour, taken) > MinSquaredSpacing;
            });
            // An apart colour that finds no room is dropped; only the shades wait for room left
            // over, in frequency order.
            if (!apart)
                leftOut.push_back(colour);
            else if (colours_.size() < MaxEntries)
                colours_.push_back(colour);
        }
        for (std::size_t i = 0; i < leftOut.size() && colours_.size() < MaxEntries; ++i)
            colours_.push_back(leftOut[i]);
    }

    // i never exceeds 255 because at most 256 entries are taken, so the cast keeps every index.
    for (std::size_t i = 0; i < colours_.size(); ++i)
        index_.emplace(colours_[i], static_cast<std::uint8_t>(i));
}

// The smallest power of two not below the entry count, and never under 2: 6 entries give 8, and
// 200 give 256.
int Palette::tableSize() const
{
    int size = 2;
    while (size < static_cast<int>(colours_.size()))
        size *= 2;
    return size;
}

std::uint8_t Palette::indexOf(QRgb colour)
{
    colour = opaque(colour);
    if (const auto found = index_.find(colour); found != index_.end())
        return found->second;
    // A colour that is not in the palette is searched for once and then cached in index_. The
    // strict < keeps the lower index on a tie. colours_ is never empty, because it always holds
    // the artwork colours.
    std::size_t nearest = 0;
    int best = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const int distance = squaredDistance(colour, colours_[i]);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    const auto index = static_cast<std::uint8_t>(nearest);
    index_.emplace(colour, index);
    return index;
}

}  // namespace velunor::record
