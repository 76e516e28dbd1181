// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/gif_palette.h"

#include "core/artwork/palette.h"

#include <algorithm>
#include <limits>

namespace velunor::record {
namespace {

constexpr QRgb ArtworkColours[] = {
    velunor::artwork::colour::White, velunor::artwork::colour::Black, velunor::artwork::colour::Red,
    velunor::artwork::colour::Orange, velunor::artwork::colour::Blue, velunor::artwork::colour::SkyBlue,
};

QRgb opaque(QRgb colour)
{
    return colour | 0xff000000u;
}

int squaredDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

}  // namespace

Palette::Palette(const std::unordered_map<QRgb, std::uint64_t>& pixelsByColour)
{
    for (QRgb colour : ArtworkColours)
        colours_.push_back(opaque(colour));

    std::vector<std::pair<QRgb, std::uint64_t>> others;
    for (const auto& [colour, pixels] : pixelsByColour)
        if (std::find(colours_.begin(), colours_.end(), opaque(colour)) == colours_.end())
            others.emplace_back(opaque(colour), pixels);
    // Most pixels first; the same count in a fixed order, so that a
    // recording always gives the same file.
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [colour, pixels] : others) {
        if (colours_.size() == MaxEntries)
            break;
        colours_.push_back(colour);
    }

    for (std::size_t i = 0; i < colours_.size(); ++i)
        index_.emplace(colours_[i], static_cast<std::uint8_t>(i));
}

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
