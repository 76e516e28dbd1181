// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/gif_writer.h"

#include <QIODevice>

#include <gif_lib.h>

#include <string>

namespace record {
namespace {

int writeToDevice(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    const qint64 written = device->write(reinterpret_cast<const char*>(bytes), length);
    return written == length ? length : 0;
}

int bitsFor(int entries)
{
    int bits = 1;
    while ((1 << bits) < entries)
        ++bits;
    return bits;
}

}  // namespace

GifWriter::GifWriter(QIODevice& device, QSize size, const std::vector<QRgb>& palette, int tableSize)
    : size_(size)
{
    int error = 0;
    gif_ = EGifOpen(&device, writeToDevice, &error);
    if (!gif_)
        fail("cannot start the GIF", error);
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
    GifFreeMapObject(colourMap);
    if (screen != GIF_OK)
        fail("cannot write the GIF header", gif_->Error);

    // Loop forever: NETSCAPE2.0, sub-block 1, loop count 0.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, sizeof application, application) != GIF_OK ||
        EGifPutExtensionBlock(gif_, sizeof loop, loop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
        fail("cannot write the loop extension", gif_->Error);
}

GifWriter::~GifWriter()
{
    if (gif_) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void GifWriter::addFrame(const QRect& rect, const std::vector<std::uint8_t>& indices, int transparentIndex,
                         int centiseconds)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = centiseconds;
    control.TransparentColor = transparentIndex < 0 ? NO_TRANSPARENT_COLOR : transparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
        fail("cannot write a frame", gif_->Error);

    if (EGifPutImageDesc(gif_, rect.x(), rect.y(), rect.width(), rect.height(), false, nullptr) != GIF_OK)
        fail("cannot write a frame", gif_->Error);
    auto* line = const_cast<GifPixelType*>(indices.data());
    for (int y = 0; y < rect.height(); ++y, line += rect.width())
        if (EGifPutLine(gif_, line, rect.width()) != GIF_OK)
            fail("cannot write a frame", gif_->Error);
}

void GifWriter::finish()
{
    int error = 0;
    GifFileType* gif = gif_;
    gif_ = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        fail("cannot finish the GIF", error);
}

void GifWriter::fail(const char* what, int error)
{
    const char* reason = GifErrorString(error);
    throw WriteError(std::string(what) + (reason ? std::string(": ") + reason : std::string()));
}

}  // namespace record
