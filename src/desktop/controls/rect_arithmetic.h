// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRect>

#include <algorithm>

namespace controls {

// Rectangle arithmetic for the paths that run for every picture in every
// repaint: QRect's own operators are no inline functions.

// The bounding rectangle of two non-empty rectangles.
inline QRect unite(const QRect& a, const QRect& b)
{
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// The common part of two rectangles; empty when they do not overlap.
inline QRect intersect(const QRect& a, const QRect& b)
{
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

inline qint64 pixelCount(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

}  // namespace controls
