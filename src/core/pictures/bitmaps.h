// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

#include <array>
#include <cstdint>
#include <memory>

namespace velunor {

// Every picture the windows show, by what it shows.
enum class Bitmap : std::uint8_t {
    None,
    BandDiagram0V,
    BandDiagram3V,
    BandDiagram6V,
    BandDiagram9V,
    Graph0V,
    Graph3V,
    Graph6V,
    Graph9V,
    MinusSign,
    PlusSign,
    Electron,
    Hole,
    Circuit,
    VerticalDashes,
    HorizontalDashes,
    CloseUp,
    CloseUpWithArrow,
};
inline constexpr std::size_t BitmapCount = static_cast<std::size_t>(Bitmap::CloseUpWithArrow) + 1;

// The band diagram and the characteristic graph of voltage step 0..3.
constexpr Bitmap bandDiagramOf(int step)
{
    return static_cast<Bitmap>(static_cast<int>(Bitmap::BandDiagram0V) + step);
}
constexpr Bitmap graphOf(int step)
{
    return static_cast<Bitmap>(static_cast<int>(Bitmap::Graph0V) + step);
}

// What draws each bitmap, indexed by the enumeration.
using BitmapDrawings = std::array<Image (*)(), BitmapCount>;

// The program's own pictures.
const BitmapDrawings& programBitmaps();

// The bitmaps, each drawn the first time it is asked for and kept from then
// on, so that a picture that is never shown is never drawn.
class BitmapLibrary {
public:
    explicit BitmapLibrary(const BitmapDrawings& drawings = programBitmaps());
    ~BitmapLibrary();
    BitmapLibrary(const BitmapLibrary&) = delete;
    BitmapLibrary& operator=(const BitmapLibrary&) = delete;

    // An image with no pixel for Bitmap::None.
    const Image& get(Bitmap bitmap);

    // The bitmap as a transparent picture draws it: every pixel of the colour
    // of its bottom-left pixel has its top byte cleared (0x00RRGGBB), and is
    // left out; the others are kept as they are.
    const Image& keyed(Bitmap bitmap);

private:
    const BitmapDrawings& drawings_;
    std::array<std::unique_ptr<Image>, BitmapCount> images_;
    std::array<std::unique_ptr<Image>, BitmapCount> keyed_;
};

}  // namespace velunor
