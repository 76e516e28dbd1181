// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct GifFileType;

namespace velunor::record {

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the bytes of a GIF go.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes all `length` bytes, or throws WriteError saying why it cannot.
    virtual void write(const std::uint8_t* bytes, std::size_t length) = 0;
};

// An animated GIF89a written with giflib as it goes: one global palette, a
// NETSCAPE2.0 extension that loops forever, and frames that each replace a
// rectangle of the picture and leave the rest as it was. Throws WriteError
// as soon as the sink fails, whatever giflib makes of it.
class GifWriter {
public:
    // `tableSize`, a power of two from 2 to 256, is at least palette.size().
    GifWriter(ByteSink& sink, QSize size, const std::vector<QRgb>& palette, int tableSize);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // One frame: `indices` holds the rectangle's rows, top to bottom. Pixels
    // of `transparentIndex` (if not negative) leave what is beneath them.
    void addFrame(const QRect& rect, const std::vector<std::uint8_t>& indices, int transparentIndex, int centiseconds);
    // Writes the trailer; the writer can take no more frames.
    void finish();

private:
    // The header, the colour table and the loop extension.
    void start(QSize size, const std::vector<QRgb>& palette, int tableSize);
    // giflib's output function.
    static int put(GifFileType* gif, const std::uint8_t* bytes, int length);
    // Throws unless giflib's call went well (`ok`) and the sink took every byte.
    void check(bool ok, const char* what, int error);
    [[noreturn]] void fail(const char* what, int error);

    ByteSink& sink_;
    std::optional<std::string> sinkError_;  // why the sink failed; it is not written to again
    GifFileType* gif_ = nullptr;
    QSize size_;
};

}  // namespace velunor::record
