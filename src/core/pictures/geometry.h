// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <algorithm>
#include <cstdint>

// Whole-pixel geometry: x to the right, y downwards, at 96 pixels per inch.
namespace velunor {

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(Size, Size) = default;
};

// A rectangle of pixels: `width` columns from `left`, `height` rows from
// `top`. One with no width or no height holds no pixel.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }   // one past the last column
    constexpr int bottom() const { return top + height; }  // one past the last row
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr std::int64_t area() const { return empty() ? 0 : std::int64_t{width} * height; }

    constexpr Rect movedTo(Point place) const { return {place.x, place.y, width, height}; }
    constexpr Rect translated(Point by) const { return {left + by.x, top + by.y, width, height}; }

    constexpr bool contains(const Rect& other) const
    {
        return !other.empty() && !empty() && other.left >= left && other.top >= top && other.right() <= right() &&
               other.bottom() <= bottom();
    }

    // Rectangles with no pixel are all equal.
    friend constexpr bool operator==(const Rect& a, const Rect& b)
    {
        if (a.empty() || b.empty())
            return a.empty() && b.empty();
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }
};

// The pixels both rectangles hold.
constexpr Rect intersect(const Rect& a, const Rect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// The smallest rectangle that holds both; a rectangle with no pixel adds none.
constexpr Rect unite(const Rect& a, const Rect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace velunor
