// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velunor::record {

// The frames of a recording, kept between painting them and writing the GIF
// (the palette needs every frame first). Each frame is kept as the rectangle
// that changed since the frame before, its pixels XORed with the previous
// ones and compressed, so that even ten minutes at 9 V take little memory.
class FrameStore {
public:
    explicit FrameStore(QSize size);

    // A frame of the given size, in Format_RGB32.
    void add(const QImage& frame);
    int count() const { return static_cast<int>(frames_.size()); }
    QSize size() const { return size_; }

    // Calls `visit` for every frame in order with the whole frame and the
    // rectangle that changed since the previous one (the whole frame for the
    // first; empty where nothing changed).
    void replay(const std::function<void(const QImage& frame, const QRect& changed)>& visit) const;

    // How many pixels of each colour all frames hold together.
    std::unordered_map<QRgb, std::uint64_t> colourCounts() const;

private:
    struct Stored {
        QRect changed;
        QByteArray runs;  // compressed; empty if nothing changed
    };

    QSize size_;
    QImage last_;
    std::vector<Stored> frames_;
    std::unordered_map<QRgb, std::uint64_t> shown_;   // pixels of each colour in the last frame
    std::unordered_map<QRgb, std::uint64_t> totals_;  // summed over all frames
};

// The smallest rectangle that holds every pixel in which two frames of the
// same size differ; empty if they are the same.
QRect changedRect(const QImage& before, const QImage& after);

}  // namespace velunor::record
