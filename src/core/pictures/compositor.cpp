// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/compositor.h"

#include <algorithm>
#include <cstring>

namespace velunor {
namespace {

// Many small rectangles cost a front-end more than the few pixels between
// them: rectangles that lie close together are redrawn as one.
constexpr std::int64_t AffordableWaste = 2000;  // pixels

// What drawing one more changed area costs beyond its pixels (finding what
// lies in it), in pixels: where the changed areas in a rectangle come to as
// much, the rectangle is drawn whole.
constexpr std::int64_t PartOverhead = 64;

// Copies `count` pixels from one image to another (the two never overlap).
// Most copies are short (a row of a sprite or of a dash): up to 16 pixels go
// in blocks of four, the last ones ending at the last pixel even where they
// overlap those before, without a call into the C library, which would cost
// more than such a copy itself.
inline void copyPixels(const Rgb* from, int count, Rgb* to)
{
    constexpr std::size_t Block = 4 * sizeof(Rgb);
    if (count > 16) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(Rgb));
    } else if (count >= 8) {
        std::memcpy(to, from, Block);
        std::memcpy(to + 4, from + 4, Block);
        std::memcpy(to + count - 8, from + count - 8, Block);
        std::memcpy(to + count - 4, from + count - 4, Block);
    } else if (count >= 4) {
        std::memcpy(to, from, Block);
        std::memcpy(to + count - 4, from + count - 4, Block);
    } else if (count >= 2) {
        std::memcpy(to, from, 2 * sizeof(Rgb));
        std::memcpy(to + count - 2, from + count - 2, 2 * sizeof(Rgb));
    } else if (count == 1) {
        *to = *from;
    }
}

// Whether two rectangles share a pixel; `b` holds one.
inline bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom() && !a.empty();
}

// Whether `outer`, which holds a pixel, holds every pixel of `inner`, which
// holds one too.
inline bool holds(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

Compositor::Compositor(Size client, const SystemColours& colours, const BitmapDrawings& drawings)
    : colours_(colours), bitmaps_(drawings), canvas_(client.width, client.height, colours.window)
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

void Compositor::addChange(const Rect& requested)
{
    const Rect area = intersect(requested, canvas_.rect());
    if (area.empty())
        return;
    changed_.push_back(area);
    // Merge the new rectangle into a close one, and the grown one into the
    // others in turn, so that the list stays short. No rectangle in the list
    // is empty.
    Rect merged = area;
    std::int64_t mergedArea = std::int64_t{merged.width} * merged.height;
    for (std::size_t i = damage_.size(); i-- > 0;) {
        const Rect& other = damage_[i];
        const int left = std::min(other.left, merged.left);
        const int top = std::min(other.top, merged.top);
        const int right = std::max(other.right(), merged.right());
        const int bottom = std::max(other.bottom(), merged.bottom());
        const std::int64_t both = std::int64_t{right - left} * (bottom - top);
        if (both - std::int64_t{other.width} * other.height - mergedArea <= AffordableWaste) {
            merged = {left, top, right - left, bottom - top};
            mergedArea = both;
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
    changed_.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == shown_[i])
            continue;
        shown_[i] = layers[i];
        const Rect before = painted_[i];
        const Rect after = painted(layers[i]);
        painted_[i] = after;
        // A short step repaints one rectangle rather than two.
        if (!intersect(before, after).empty())
            addChange(unite(before, after));
        else {
            addChange(before);
            addChange(after);
        }
    }
    // Each rectangle reported holds the changed areas merged into it. Only
    // they are redrawn: the rest of the rectangle (between sprites far apart,
    // merged for the front-end's sake) already shows what it should. Where
    // they would cost as much as the rectangle (they overlap, or fill it),
    // it is drawn once, whole.
    for (const Rect& area : damage_) {
        parts_.clear();
        std::int64_t pixels = 0;
        for (std::size_t i = 0; i < changed_.size();) {
            if (holds(area, changed_[i])) {
                parts_.push_back(changed_[i]);
                pixels += changed_[i].area() + PartOverhead;
                changed_[i] = changed_.back();
                changed_.pop_back();
            } else {
                ++i;
            }
        }
        if (pixels >= area.area())
            parts_.assign(1, area);
        draw(area, parts_, layers);
    }
    return damage_;
}

const std::vector<Rect>& Compositor::recomposeAll(std::span<const Layer> layers)
{
    shown_.assign(layers.begin(), layers.end());
    painted_.clear();
    for (const Layer& layer : layers)
        painted_.push_back(painted(layer));
    damage_.assign(1, canvas_.rect());
    draw(canvas_.rect(), damage_, layers);
    drawn_ = true;
    return damage_;
}

void Compositor::draw(const Rect& area, std::span<const Rect> parts, std::span<const Layer> layers)
{
    // The layers that reach into the area, from the top down to the first
    // that hides everything beneath it; then each part is drawn from them,
    // bottom first.
    reaching_.clear();
    bool covered = false;
    for (std::size_t i = layers.size(); i-- > 0;) {
        const Rect& paints = painted_[i];
        if (!overlap(paints, area))
            continue;
        reaching_.push_back(i);
        if (!(layers[i].kind == Layer::Kind::Picture && layers[i].transparent) && holds(paints, area)) {
            covered = true;
            break;
        }
    }
    for (const Rect& part : parts) {
        if (!covered)
            canvas_.fill(part, colours_.window);
        for (std::size_t k = reaching_.size(); k-- > 0;) {
            const std::size_t i = reaching_[k];
            if (!overlap(painted_[i], part))
                continue;
            const Rect drawn = intersect(painted_[i], part);
            if (layers[i].kind == Layer::Kind::Panel)
                drawPanel(layers[i], drawn);
            else
                drawPicture(layers[i], drawn);
        }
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

const Compositor::KeyedRuns& Compositor::keyedRuns(Bitmap bitmap)
{
    auto& runs = keyedRuns_.at(static_cast<std::size_t>(bitmap));
    if (!runs) {
        runs = std::make_unique<KeyedRuns>();
        const Image& keyed = bitmaps_.keyed(bitmap);
        for (int y = 0; y < keyed.height(); ++y) {
            const std::size_t first = runs->runs.size();
            runs->rowStarts.push_back(first);
            const Rgb* row = keyed.row(y);
            for (int x = 0; x < keyed.width();) {
                if (!(row[x] >> 24)) {
                    ++x;
                    continue;
                }
                const int begin = x;
                while (x < keyed.width() && (row[x] >> 24))
                    ++x;
                runs->runs.push_back({begin, x});
            }
            runs->manyPerRow = runs->manyPerRow || runs->runs.size() - first > 4;
        }
        runs->rowStarts.push_back(runs->runs.size());
        const auto& starts = runs->rowStarts;
        if (std::adjacent_find(starts.begin(), starts.end(), [](std::size_t a, std::size_t b) { return b - a > 1; }) ==
            starts.end())
            for (std::size_t y = 0; y + 1 < starts.size(); ++y)
                runs->onlyRun.push_back(starts[y] == starts[y + 1] ? Run{0, 0} : runs->runs[starts[y]]);
    }
    return *runs;
}

void Compositor::drawPicture(const Layer& picture, const Rect& area)
{
    const Image& bitmap = picture.transparent ? bitmaps_.keyed(picture.bitmap) : bitmaps_.get(picture.bitmap);
    // The bitmap's columns [left, right) of rows [top, bottom) land on the
    // area. The rows are walked by pointer: the compiler cannot tell the
    // pixels written from `area` and the images' sizes, and would read those
    // again for every row.
    const int left = area.left - picture.place.left;
    const int right = left + area.width;
    const int top = area.top - picture.place.top;
    const int bottom = top + area.height;
    const std::ptrdiff_t sourceStride = bitmap.width();
    const std::ptrdiff_t destinationStride = canvas_.width();
    const Rgb* source = bitmap.row(top);
    // Where column 0 of the bitmap's row `top` lands on the canvas.
    Rgb* destination = canvas_.row(area.top) + area.left - left;
    if (!picture.transparent) {
        for (int y = top; y < bottom; ++y, source += sourceStride, destination += destinationStride)
            copyPixels(source + left, right - left, destination + left);
        return;
    }
    // A transparent picture copies only its runs that are not of the key
    // colour.
    const KeyedRuns& keyed = keyedRuns(picture.bitmap);
    if (!keyed.onlyRun.empty()) {
        const Run* run = keyed.onlyRun.data() + top;
        for (int y = top; y < bottom; ++y, ++run, source += sourceStride, destination += destinationStride) {
            const int begin = std::max(run->begin, left);
            const int end = std::min(run->end, right);
            if (begin < end)
                copyPixels(source + begin, end - begin, destination + begin);
        }
        return;
    }
    const Run* const runs = keyed.runs.data();
    const std::size_t* const rowStarts = keyed.rowStarts.data();
    const bool manyPerRow = keyed.manyPerRow;
    for (int y = top; y < bottom; ++y, source += sourceStride, destination += destinationStride) {
        const Run* run = runs + rowStarts[y];
        const Run* const last = runs + rowStarts[y + 1];
        // A long row (a strip of dashes seen through a short control) has
        // many runs: the first that reaches into the columns is looked up.
        if (manyPerRow)
            run = std::partition_point(run, last, [left](const Run& r) { return r.end <= left; });
        for (; run != last && run->begin < right; ++run) {
            const int begin = std::max(run->begin, left);
            const int end = std::min(run->end, right);
            if (begin < end)
                copyPixels(source + begin, end - begin, destination + begin);
        }
    }
}

}  // namespace velunor
