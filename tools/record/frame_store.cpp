// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/frame_store.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velunor::record {
namespace {

const QRgb* row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

QRgb* row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

}  // namespace

QRect changedRect(const QImage& before, const QImage& after)
{
    const int width = after.width();
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const QRgb* a = row(before, y);
        const QRgb* b = row(after, y);
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (a[x] == b[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (a[x] == b[x])
            --x;
        right = std::max(right, x);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

FrameStore::FrameStore(QSize size) : size_(size), last_(size, QImage::Format_RGB32)
{
    last_.fill(0);
}

void FrameStore::add(const QImage& frame)
{
    if (frame.size() != size_ || frame.format() != QImage::Format_RGB32)
        throw std::logic_error("frame of the wrong size or format");

    const bool first = frames_.empty();
    const QRect changed = first ? frame.rect() : changedRect(last_, frame);
    // The changed pixels as runs along the rows: where the run starts
    // (y * width + x), how long it is, its new colours.
    std::vector<QRgb> runs;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        QRgb* old = row(last_, y);
        const QRgb* now = row(frame, y);
        for (int x = changed.left(); x <= changed.right();) {
            if (old[x] == now[x] && !first) {
                ++x;
                continue;
            }
            runs.push_back(static_cast<QRgb>(y * size_.width() + x));
            const std::size_t length = runs.size();
            runs.push_back(0);
            for (; x <= changed.right() && (old[x] != now[x] || first); ++x) {
                if (!first)
                    --shown_[old[x]];
                ++shown_[now[x]];
                old[x] = now[x];
                runs.push_back(now[x]);
            }
            runs[length] = static_cast<QRgb>(runs.size() - length - 1);
        }
    }
    QByteArray packed;
    if (!runs.empty()) {
        packed = qCompress(reinterpret_cast<const uchar*>(runs.data()),
                           static_cast<qsizetype>(runs.size() * sizeof(QRgb)), 1);
        packed.squeeze();
    }
    frames_.push_back({changed, std::move(packed)});
    for (const auto& [colour, pixels] : shown_)
        totals_[colour] += pixels;
}

void FrameStore::replay(const std::function<void(const QImage&, const QRect&)>& visit) const
{
    QImage frame(size_, QImage::Format_RGB32);
    frame.fill(0);
    auto* pixels = reinterpret_cast<QRgb*>(frame.bits());
    for (const Stored& stored : frames_) {
        if (!stored.runs.isEmpty()) {
            const QByteArray unpacked = qUncompress(stored.runs);
            const auto* run = reinterpret_cast<const QRgb*>(unpacked.constData());
            const auto* end = run + unpacked.size() / static_cast<qsizetype>(sizeof(QRgb));
            while (run < end) {
                const QRgb start = run[0], length = run[1];
                std::copy(run + 2, run + 2 + length, pixels + start);
                run += 2 + length;
            }
        }
        visit(frame, stored.changed);
    }
}

std::unordered_map<QRgb, std::uint64_t> FrameStore::colourCounts() const
{
    std::unordered_map<QRgb, std::uint64_t> counts;
    for (const auto& [colour, pixels] : totals_)
        if (pixels > 0)
            counts.emplace(colour, pixels);
    return counts;
}

}  // namespace velunor::record
