// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/gif_writer.h"

#include <gif_lib.h>

#include <string>
#include <type_traits>

namespace velunor::record {
namespace {

// put() has giflib's output-function type only while GifByteType is std::uint8_t, and the data of
// `indices` is handed to giflib as its pixels.
static_assert(std::is_same_v<GifByteType, std::uint8_t>);

// The fewest bits, at least 1, whose power of two reaches `entries`: 6 gives 3 (8 entries), and
// 256 gives 8.
int bitsFor(int entries)
{
    int bits = 1;
    while ((1 << bits) < entries)
        ++bits;
    return bits;
}

}  // namespace

GifWriter::GifWriter(ByteSink& sink, QSize size, const std::vector<QRgb>& palette, int tableSize)
    : sink_(sink), size_(size)
{
    int error = 0;
    // `this` goes in as giflib's user data, which put() reads back to reach the sink.
    gif_ = EGifOpen(this, put, &error);
    if (!gif_)
        fail("cannot start the GIF", error);
    try {
        start(size, palette, tableSize);
    } catch (...) {
        // Marked abandoned so that put() sends nothing more while the close flushes. The error
        // rethrown is start()'s own, and no destructor runs for a constructor that throws.
        sinkError_ = "abandoned";
        EGifCloseFile(gif_, &error);
        throw;
    }
}

void GifWriter::start(QSize size, const std::vector<QRgb>& palette, int tableSize)
{
    // Sets GIF89a, which the graphics control and application extensions need.
    EGifSetGifVersion(gif_, true);

    // The unused entries of the colour table are black.
    const int bits = bitsFor(tableSize);
    ColorMapObject* colourMap = GifMakeMapObject(1 << bits, nullptr);
    if (!colourMap)
        fail("out of memory", E_GIF_ERR_NOT_ENOUGH_MEM);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colourMap->Colors[i] = {static_cast<GifByteType>(qRed(palette[i])),
                                static_cast<GifByteType>(qGreen(palette[i])),
                                static_cast<GifByteType>(qBlue(palette[i]))};
    const int screen = EGifPutScreenDesc(gif_, size.width(), size.height(), bits, 0, colourMap);
    // Freed before the result is checked, so it is freed on failure too.
    GifFreeMapObject(colourMap);
    check(screen == GIF_OK, "cannot write the GIF header", gif_->Error);

    // Loop forever: NETSCAPE2.0, sub-block 1, loop count 0.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
              EGifPutExtensionBlock(gif_, sizeof application, application) == GIF_OK &&
              EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK,
          "cannot write the loop extension", gif_->Error);
}

GifWriter::~GifWriter()
{
    // gif_ is still set only when finish() was never reached.
    if (gif_) {
        // An unfinished GIF gets no trailer: the sink hears no more of it.
        sinkError_ = "abandoned";
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void GifWriter::addFrame(const QRect& rect, const std::vector<std::uint8_t>& indices, int transparentIndex,
                         int centiseconds)
{
    GraphicsControlBlock control{};
    // Each frame stays drawn, so the next frame's rectangle, with its transparent pixels, lies
    // over the picture so far.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = centiseconds;
    control.TransparentColor = transparentIndex < 0 ? NO_TRANSPARENT_COLOR : transparentIndex;
    GifByteType extension[4];
    // giflib packs the control block into the 4 bytes of `extension`.
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK,
          "cannot write a frame", gif_->Error);

    // No local colour map is given, so every frame uses the global palette written in start().
    check(EGifPutImageDesc(gif_, rect.x(), rect.y(), rect.width(), rect.height(), false, nullptr) == GIF_OK,
          "cannot write a frame", gif_->Error);
    // EGifPutLine takes a non-const pointer. Rows follow each other rect.width() bytes apart, so
    // `indices` must hold width x height bytes.
    auto* line = const_cast<GifPixelType*>(indices.data());
    for (int y = 0; y < rect.height(); ++y, line += rect.width())
        check(EGifPutLine(gif_, line, rect.width()) == GIF_OK, "cannot write a frame", gif_->Error);
}

void GifWriter::finish()
{
    int error = 0;
    // gif_ is cleared before closing, so the destructor never closes it a second time, even when
    // check() throws.
    GifFileType* gif = gif_;
    gif_ = nullptr;
    // giflib does not tell whether the trailer was written: the sink does.
    check(EGifCloseFile(gif, &error) == GIF_OK, "cannot finish the GIF", error);
}

int GifWriter::put(GifFileType* gif, const std::uint8_t* bytes, int length)
{
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    // After the first failure every call returns 0, so the sink is not written again, and the
    // short count tells giflib that the write failed.
    if (writer->sinkError_)
        return 0;
    try {
        writer->sink_.write(bytes, static_cast<std::size_t>(length));
        return length;
    } catch (const std::exception& error) {
        // Nothing may be thrown through giflib's C code.
        writer->sinkError_ = error.what();
    }
    return 0;
}

void GifWriter::check(bool ok, const char* what, int error)
{
    // A sink failure is reported in the sink's own words, even where giflib reports success.
    if (sinkError_)
        throw WriteError(*sinkError_);
    if (!ok)
        fail(what, error);
}

void GifWriter::fail(const char* what, int error)
{
    // When GifErrorString gives no text, the message is `what` alone.
    const char* reason = GifErrorString(error);
    throw WriteError(std::string(what) + (reason ? std::string(": ") + reason : std::string()));
}

}  // namespace velunor::record
