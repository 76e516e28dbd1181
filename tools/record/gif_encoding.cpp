// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/gif_encoding.h"

#include "record/frame_store.h"
#include "record/gif_palette.h"
#include "record/gif_writer.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velunor::record {
namespace {

// GIF keeps a frame's delay in 16 bits.
constexpr int MaxDelay = 65535;

// A frame waiting to be written until it is known how long it stays.
struct Pending {
    QRect rect;                         // in unscaled pixels
    std::vector<std::uint8_t> indices;  // the rectangle's rows
    int transparentIndex = -1;
    int centiseconds = 0;
};

class Encoder {
public:
    Encoder(const FrameStore& frames, int centiseconds, int scale, ByteSink& sink, PaletteChoice choice)
        : palette_(frames.colourCounts(), choice),
          centiseconds_(centiseconds),
          scale_(scale),
          width_(frames.size().width()),
          canvas_(static_cast<std::size_t>(frames.size().width()) * frames.size().height()),
          writer_(sink, frames.size() * scale, palette_.colours(), palette_.tableSize())
    {
    }

    void add(const QImage& frame, const QRect& changed)
    {
        if (!pending_ && !written_) {
            first(frame);
            return;
        }
        if (!changed.isEmpty())
            if (std::optional<Pending> next = later(frame, changed)) {
                flush();
                pending_ = std::move(next);
                return;
            }
        // Nothing to see changed: the frame before stays longer.
        if (pending_->centiseconds + centiseconds_ > MaxDelay) {
            flush();
            pending_ = Pending{QRect(0, 0, 1, 1), {0}, 0, 0};
        }
        pending_->centiseconds += centiseconds_;
    }

    void finish()
    {
        flush();
        writer_.finish();
    }

    int written() const { return written_; }

private:
    void first(const QImage& frame)
    {
        for (int y = 0; y < frame.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                canvas_[at(x, y)] = palette_.indexOf(pixels[x]);
        }
        pending_ = Pending{frame.rect(), canvas_, -1, centiseconds_};
    }

    // The part of `changed` whose palette entries differ from what is shown,
    // or nothing if all are the same.
    std::optional<Pending> later(const QImage& frame, const QRect& changed)
    {
        std::vector<std::uint8_t> mapped(static_cast<std::size_t>(changed.width()) * changed.height());
        int top = -1, bottom = -1, left = changed.right() + 1, right = -1;
        auto out = mapped.begin();
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = changed.left(); x <= changed.right(); ++x) {
                const std::uint8_t index = palette_.indexOf(pixels[x]);
                *out++ = index;
                if (index != canvas_[at(x, y)]) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        if (top < 0)
            return std::nullopt;

        const QRect rect(QPoint(left, top), QPoint(right, bottom));
        Pending next{rect, {}, -1, centiseconds_};
        next.indices.reserve(static_cast<std::size_t>(rect.width()) * rect.height());
        std::array<bool, Palette::MaxEntries> used{};
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const std::uint8_t index = mapped[static_cast<std::size_t>(y - changed.top()) * changed.width() +
                                                  static_cast<std::size_t>(x - changed.left())];
                if (index != canvas_[at(x, y)])
                    used[index] = true;
                next.indices.push_back(index);
            }
        // Unchanged pixels are left out (transparent) through an entry no
        // changed pixel uses; that makes long runs that compress well.
        const auto spare = std::find(used.rbegin() + (Palette::MaxEntries - palette_.tableSize()), used.rend(), false);
        if (spare != used.rend())
            next.transparentIndex = static_cast<int>(used.rend() - spare) - 1;
        auto index = next.indices.begin();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x, ++index) {
                std::uint8_t& shown = canvas_[at(x, y)];
                if (*index == shown && next.transparentIndex >= 0)
                    *index = static_cast<std::uint8_t>(next.transparentIndex);
                else
                    shown = *index;
            }
        return next;
    }

    void flush()
    {
        if (!pending_)
            return;
        const Pending& frame = *pending_;
        if (scale_ == 1) {
            writer_.addFrame(frame.rect, frame.indices, frame.transparentIndex, frame.centiseconds);
        } else {
            const int width = frame.rect.width() * scale_;
            std::vector<std::uint8_t> scaled;
            scaled.reserve(static_cast<std::size_t>(width) * frame.rect.height() * scale_);
            for (int y = 0; y < frame.rect.height(); ++y) {
                const auto row = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.rect.width();
                const auto start = scaled.size();
                for (int x = 0; x < frame.rect.width(); ++x)
                    scaled.insert(scaled.end(), static_cast<std::size_t>(scale_), row[x]);
                for (int copy = 1; copy < scale_; ++copy)
                    scaled.insert(scaled.end(), scaled.begin() + static_cast<std::ptrdiff_t>(start),
                                  scaled.begin() + static_cast<std::ptrdiff_t>(start + width));
            }
            const QRect rect(frame.rect.topLeft() * scale_, frame.rect.size() * scale_);
            writer_.addFrame(rect, scaled, frame.transparentIndex, frame.centiseconds);
        }
        pending_.reset();
        ++written_;
    }

    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x); }

    Palette palette_;
    int centiseconds_;
    int scale_;
    int width_;
    std::vector<std::uint8_t> canvas_;  // the palette entries a viewer shows so far
    GifWriter writer_;
    std::optional<Pending> pending_;
    int written_ = 0;
};

}  // namespace

void writeGif(const FrameStore& frames, int centiseconds, int scale, ByteSink& sink,
              const std::function<void(int)>& progress, PaletteChoice choice)
{
    Encoder encoder(frames, centiseconds, scale, sink, choice);
    int seen = 0;
    frames.replay([&](const QImage& frame, const QRect& changed) {
        encoder.add(frame, changed);
        if (progress)
            progress(++seen);
    });
    encoder.finish();
}

}  // namespace velunor::record
