// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/bitmaps.h"

#include "core/pictures/artwork/band_diagrams.h"
#include "core/pictures/artwork/characteristic_graphs.h"
#include "core/pictures/artwork/circuit.h"
#include "core/pictures/artwork/dash_strips.h"
#include "core/pictures/artwork/detail_closeup.h"
#include "core/pictures/artwork/sprites.h"

namespace velunor {
namespace {

// Binds a voltage step into a function with no arguments, so that it fits the table of function
// pointers; steps 0 to 3 match the four enumerators of each kind.
template <int Step>
Image bandDiagram()
{
    return artwork::bandDiagram(Step);
}
template <int Step>
Image graph()
{
    return artwork::characteristicGraph(Step);
}
// The slot for Bitmap::None: an image with no pixels, which keyed() copies unchanged.
Image nothing()
{
    return {};
}

// What draws each bitmap, in the order of the enumeration.
constexpr BitmapDrawings Drawings{
    nothing,
    bandDiagram<0>,
    bandDiagram<1>,
    bandDiagram<2>,
    bandDiagram<3>,
    graph<0>,
    graph<1>,
    graph<2>,
    graph<3>,
    artwork::minusSign,
    artwork::plusSign,
    artwork::electronSprite,
    artwork::holeSprite,
    artwork::circuitDiagram,
    artwork::verticalDashStrip,
    artwork::horizontalDashStrip,
    artwork::detailCloseUp,
    artwork::detailCloseUpWithArrow,
};

}  // namespace

// The table is static, so the reference stays valid for the whole run; BitmapLibrary keeps it as a
// reference.
const BitmapDrawings& programBitmaps()
{
    return Drawings;
}

// Only a reference is stored, so the table passed in must outlive the library.
BitmapLibrary::BitmapLibrary(const BitmapDrawings& drawings) : drawings_(drawings)
{
}

BitmapLibrary::~BitmapLibrary() = default;

const Image& BitmapLibrary::get(Bitmap bitmap)
{
    // at() throws std::out_of_range for a value beyond the enumeration instead of reading past the
    // arrays.
    auto& image = images_.at(static_cast<std::size_t>(bitmap));
    // Drawn on the first request only; the unique_ptr keeps the image at a fixed address, so
    // references handed out earlier stay valid.
    if (!image)
        image = std::make_unique<Image>(drawings_[static_cast<std::size_t>(bitmap)]());
    return *image;
}

const Image& BitmapLibrary::keyed(Bitmap bitmap)
{
    auto& keyed = keyed_.at(static_cast<std::size_t>(bitmap));
    if (!keyed) {
        // Built from get(), so asking for the keyed version also draws and keeps the plain one.
        keyed = std::make_unique<Image>(get(bitmap));
        // The empty image has no bottom-left pixel to take a key from, so it is kept as it is.
        if (!keyed->isNull()) {
            const Rgb key = keyed->pixel(0, keyed->height() - 1);
            for (int y = 0; y < keyed->height(); ++y)
                for (Rgb* pixel = keyed->row(y); pixel != keyed->row(y) + keyed->width(); ++pixel)
                    if (*pixel == key)
                        *pixel &= 0x00ffffffu;
        }
    }
    return *keyed;
}

}  // namespace velunor
