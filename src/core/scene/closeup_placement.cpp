// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/closeup_placement.h"

#include "core/pictures/artwork/rounding.h"
#include "core/scene/detail_window_scene.h"

#include <array>
#include <climits>
#include <span>

namespace velunor::closeup {
namespace {

// One piece: for `Left` in first..last, Top = (Left - origin) x rise / run + offset,
// the whole sum rounded to the nearest integer (a flat piece has rise 0).
struct Piece {
    int first;
    int last;
    int origin;
    int rise;
    int run;
    int offset;
};

constexpr int Below = INT_MIN;
constexpr int Beyond = INT_MAX;

// The flat left level, the upper bend, the straight drop, the lower bend and
// the flat right level of the conduction-band edge.
// clang-format off
constexpr std::array<Piece, 5> PrimaryElectronPieces{{
    {Below, 92, 0, 0, 1, 14},
    {93, 112, 93, 16, 10, 14},
    {113, 157, 106, 256, 53, 14},
    {158, 164, 158, 12, 10, 263},
    {165, Beyond, 0, 0, 1, 270},
}};
// clang-format on

// The new electron appears on the drop and never comes further left.
// clang-format off
constexpr std::array<Piece, 3> NewElectronPieces{{
    {113, 157, 106, 256, 53, 14},
    {158, 164, 158, 12, 10, 263},
    {165, Beyond, 0, 0, 1, 270},
}};
// clang-format on

// The hole climbs the valence-band edge: its drop is the electrons' moved
// 181 px down, and it never comes further right than the creation point.
// clang-format off
constexpr std::array<Piece, 3> HolePieces{{
    {Below, 75, 0, 0, 1, 90},
    {76, 91, 76, 16, 10, 90},
    {92, 157, 106, 256, 53, 195},
}};
// clang-format on

std::span<const Piece> piecesOf(Sprite sprite)
{
    switch (sprite) {
    case Sprite::PrimaryElectron: return PrimaryElectronPieces;
    case Sprite::NewElectron: return NewElectronPieces;
    case Sprite::Hole: return HolePieces;
    }
    return {};
}

}  // namespace

std::optional<int> topOnCurve(Sprite sprite, int left)
{
    for (const Piece& piece : piecesOf(sprite))
        if (left >= piece.first && left <= piece.last)
            return artwork::roundHalfEven(static_cast<double>((left - piece.origin) * piece.rise) / piece.run +
                                          piece.offset);
    return std::nullopt;
}

}  // namespace velunor::closeup

namespace velunor {

void DetailWindow::placeCloseUpCarriers()
{
    using closeup::Sprite;
    // clang-format off
    const std::array<std::pair<Picture*, Sprite>, 3> sprites{{
        {&primaryElectron, Sprite::PrimaryElectron},
        {&newElectron, Sprite::NewElectron},
        {&hole, Sprite::Hole},
    }};
    // clang-format on
    for (auto [control, sprite] : sprites)
        if (const auto top = closeup::topOnCurve(sprite, control->Left()))
            control->setTop(*top);
}

}  // namespace velunor
