// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRgb>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velunor::record {

// The one palette of a GIF: every artwork colour exactly, then the most
// frequent other colours of the recording, at most 256 entries in all.
class Palette {
public:
    static constexpr int MaxEntries = 256;

    explicit Palette(const std::unordered_map<QRgb, std::uint64_t>& pixelsByColour);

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
