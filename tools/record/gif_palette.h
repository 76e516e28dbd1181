// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRgb>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velunor::record {

// How the palette chooses among more colours than it holds.
enum class PaletteChoice {
    MostFrequent,  // the most frequent colours
    // The most frequent of those more than a shade apart first, then, while
    // there is room, the shades left out: hundreds of shades of grey (the
    // edges of a caption's text) leave room for the other hues.
    ShadesApart,
};

// The one palette of a GIF: every artwork colour exactly, then the most
// frequent other colours of the recording (as `choice` has them, where there
// are too many), at most 256 entries in all.
class Palette {
public:
    static constexpr int MaxEntries = 256;

    explicit Palette(const std::unordered_map<QRgb, std::uint64_t>& pixelsByColour,
                     PaletteChoice choice = PaletteChoice::MostFrequent);

    const std::vector<QRgb>& colours() const { return colours_; }
    // The entries of the GIF's colour table: a power of two, at least as many
    // as colours(); the ones beyond them are unused.
    int tableSize() const;

    // The entry of the colour, or of the nearest colour in the palette
    // (the smallest squared distance in RGB; the lower index on a tie).
    std::uint8_t indexOf(QRgb colour);

private:
    std::vector<QRgb> colours_;
    std::unordered_map<QRgb, std::uint8_t> index_;  // exact entries and colours mapped so far
};

}  // namespace velunor::record
