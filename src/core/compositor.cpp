// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/compositor.h"

#include <algorithm>

namespace velunor {
namespace {

// Many small rectangles cost a front-end more than the few pixels between
// them: rectangles that lie close together are redrawn as one.
constexpr std::int64_t AffordableWaste = 2000;  // pixels

}  // namespace

Compositor::Compositor(Size client, const SystemColours& colours, const BitmapDrawings& drawings)
    : colours_(colours)
    , bitmaps_(drawings)
    , canvas_(client.width, client.height, colours.window)
{
}

Rect Compositor::painted(const Layer& layer)
{
    if (!layer.visible)
        return {};
    if (layer.kind == Layer::Kind::Panel)
        return layer.clip;
    const Image& bitmap = bitmaps_.get(layer.bitmap);
    const Rect drawn{layer.place.left, layer.place.top, std::min(layer.place.width, bitmap.width()),
                     std::min(layer.place.height, bitmap.height())};
    return intersect(drawn, layer.clip);
}

void Compositor::addDamage(const Rect& requested)
{
    const Rect area = intersect(requested, canvas_.rect());
    if (area.empty())
        return;
    // Merge the new rectangle into a close one, and the grown one into the
    // others in turn, so that the list stays short.
    Rect merged = area;
    for (std::size_t i = damage_.size(); i-- > 0;) {
        const Rect both = unite(damage_[i], merged);
        if (both.area() - damage_[i].area() - merged.area() <= AffordableWaste) {
            merged = both;
            damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    damage_.push_back(merged);
}

const std::vector<Rect>& Compositor::compose(std::span<const Layer> layers)
{
    if (!drawn_ || layers.size() != shown_.size())
        return recomposeAll(layers);

    damage_.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == shown_[i])
            continue;
        const Rect before = painted_[i];
        const Rect after = painted(layers[i]);
        painted_[i] = after;
        // A short step repaints one rectangle rather than two.
        if (!intersect(before, after).empty())
            addDamage(unite(before, after));
        else {
            addDamage(before);
            addDamage(after);
        }
    }
    shown_.assign(layers.begin(), layers.end());
    for (const Rect& area : damage_)
        draw(area, layers);
    return damage_;
}

const std::vector<Rect>& Compositor::recomposeAll(std::span<const Layer> layers)
{
    shown_.assign(layers.begin(), layers.end());
    painted_.clear();
    for (const Layer& layer : layers)
        painted_.push_back(painted(layer));
    damage_.assign(1, canvas_.rect());
    draw(canvas_.rect(), layers);
    drawn_ = true;
    return damage_;
}

void Compositor::draw(const Rect& area, std::span<const Layer> layers)
{
    // Start at the topmost layer that hides everything beneath it.
    const auto hidesBeneath = [&](std::size_t i) {
        return !(layers[i].kind == Layer::Kind::Picture && layers[i].transparent) && painted_[i].contains(area);
    };
    std::size_t first = layers.size();
    while (first > 0 && !hidesBeneath(first - 1))
        --first;
    if (first == 0)
        canvas_.fill(area, colours_.window);
    else
        --first;
    for (std::size_t i = first; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        const Rect part = intersect(painted_[i], area);
        if (part.empty())
            continue;
        if (layer.kind == Layer::Kind::Panel)
            drawPanel(layer, part);
        else
            drawPicture(layer, part);
    }
}

void Compositor::drawPanel(const Layer& panel, const Rect& area)
{
    canvas_.fill(area, panel.colour);
    // The bevel, ring by ring from the outside: the top and left edges in the
    // light colour, then the bottom and right edges in the shadow colour.
    Rect frame = panel.place;
    for (int ring = 0; ring < panel.bevelWidth && !frame.empty(); ++ring) {
        canvas_.fill(intersect({frame.left, frame.top, frame.width, 1}, area), colours_.light);
        canvas_.fill(intersect({frame.left, frame.top, 1, frame.height}, area), colours_.light);
        canvas_.fill(intersect({frame.left, frame.bottom() - 1, frame.width, 1}, area), colours_.shadow);
        canvas_.fill(intersect({frame.right() - 1, frame.top, 1, frame.height}, area), colours_.shadow);
        frame = {frame.left + 1, frame.top + 1, frame.width - 2, frame.height - 2};
    }
}

void Compositor::drawPicture(const Layer& picture, const Rect& area)
{
    const Image& bitmap = picture.transparent ? bitmaps_.keyed(picture.bitmap) : bitmaps_.get(picture.bitmap);
    const Point from = area.topLeft() - picture.place.topLeft();
    for (int row = 0; row < area.height; ++row) {
        const Rgb* source = bitmap.row(from.y + row) + from.x;
        Rgb* destination = canvas_.row(area.top + row) + area.left;
        if (!picture.transparent)
            std::copy_n(source, area.width, destination);
        else
            // A blend rather than a branch, which the compiler can do for
            // many pixels at once.
            for (int x = 0; x < area.width; ++x)
                destination[x] = (source[x] >> 24) ? source[x] : destination[x];
    }
}

}  // namespace velunor
