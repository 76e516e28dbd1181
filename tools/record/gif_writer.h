// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRect>
#include <QRgb>

#include <cstdint>
#include <stdexcept>
#include <vector>

class QIODevice;
struct GifFileType;

namespace record {

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An animated GIF89a written with giflib as it goes: one global palette, a
// NETSCAPE2.0 extension that loops forever, and frames that each replace a
// rectangle of the picture and leave the rest as it was. Throws WriteError.
class GifWriter {
public:
    // `tableSize`, a power of two from 2 to 256, is at least palette.size().
    GifWriter(QIODevice& device, QSize size, const std::vector<QRgb>& palette, int tableSize);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // One frame: `indices` holds the rectangle's rows, top to bottom. Pixels
    // of `transparentIndex` (if not negative) leave what is beneath them.
    void addFrame(const QRect& rect, const std::vector<std::uint8_t>& indices, int transparentIndex,
                  int centiseconds);
    // Writes the trailer; the writer can take no more frames.
    void finish();

private:
    [[noreturn]] void fail(const char* what, int error);

    GifFileType* gif_ = nullptr;
    QSize size_;
};

}  // namespace record
