// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/video_encoding.h"

#include "record/frame_store.h"
#include "record/gif_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace velunor::record {
namespace {

[[noreturn]] void fail(const std::string& what, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    throw std::runtime_error(what + ": " + text);
}

void check(int result, const char* what)
{
    if (result < 0)
        fail(what, result);
}

// ---- The file in memory -------------------------------------------------
//
// The muxers seek back to fill in sizes, and MP4's faststart reads the file
// again to move its index to the front: the file is made in memory, where
// both can, and handed to the sink whole once it is complete.

struct MemoryFile {
    std::vector<std::uint8_t> bytes;
};

struct MemoryCursor {
    MemoryFile* file;
    std::int64_t position = 0;
};

int readMemory(void* opaque, std::uint8_t* buffer, int size)
{
    auto* cursor = static_cast<MemoryCursor*>(opaque);
    const auto length = static_cast<std::int64_t>(cursor->file->bytes.size());
    const int count = static_cast<int>(std::min<std::int64_t>(size, length - cursor->position));
    if (count <= 0)
        return AVERROR_EOF;
    std::memcpy(buffer, cursor->file->bytes.data() + cursor->position, static_cast<std::size_t>(count));
    cursor->position += count;
    return count;
}

int writeMemory(void* opaque, std::uint8_t* buffer, int size)
{
    auto* cursor = static_cast<MemoryCursor*>(opaque);
    std::vector<std::uint8_t>& bytes = cursor->file->bytes;
    const auto end = static_cast<std::size_t>(cursor->position) + static_cast<std::size_t>(size);
    if (end > bytes.size())
        bytes.resize(end);
    std::memcpy(bytes.data() + cursor->position, buffer, static_cast<std::size_t>(size));
    cursor->position += size;
    return size;
}

std::int64_t seekMemory(void* opaque, std::int64_t offset, int whence)
{
    auto* cursor = static_cast<MemoryCursor*>(opaque);
    const auto length = static_cast<std::int64_t>(cursor->file->bytes.size());
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return length;
    case SEEK_SET: break;
    case SEEK_CUR: offset += cursor->position; break;
    case SEEK_END: offset += length; break;
    default: return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    cursor->position = offset;
    return offset;
}

constexpr int BufferSize = 64 * 1024;

AVIOContext* openMemory(MemoryFile& file, bool writing)
{
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(BufferSize));
    auto* cursor = new MemoryCursor{&file};
    AVIOContext* io = avio_alloc_context(buffer, BufferSize, writing ? 1 : 0, cursor, readMemory,
                                         writing ? writeMemory : nullptr, seekMemory);
    if (!io) {
        av_free(buffer);
        delete cursor;
        throw std::bad_alloc();
    }
    return io;
}

void closeMemory(AVIOContext* io)
{
    if (!io)
        return;
    avio_flush(io);
    delete static_cast<MemoryCursor*>(io->opaque);
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The muxer's own opening of the file (faststart reads it back).
int openAgain(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**)
{
    *io = openMemory(*static_cast<MemoryFile*>(format->opaque), (flags & AVIO_FLAG_WRITE) != 0);
    return 0;
}

int closeAgain(AVFormatContext*, AVIOContext* io)
{
    closeMemory(io);
    return 0;
}

// ---- RGB to Y'CbCr --------------------------------------------------------
//
// BT.709 in the studio range (Y' 16-235, Cb and Cr 16-240), the matrix the
// files name, so that a player that reads the names shows the colours back.

struct Ycc {
    double y, cb, cr;  // unrounded
};

Ycc yccOf(QRgb colour)
{
    const double r = qRed(colour) / 255.0, g = qGreen(colour) / 255.0, b = qBlue(colour) / 255.0;
    const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    return {16 + 219 * luma, 128 + 224 * (b - luma) / 1.8556, 128 + 224 * (r - luma) / 1.5748};
}

std::uint8_t sample(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

class Converter {
public:
    const Ycc& operator()(QRgb colour)
    {
        colour |= 0xff000000u;
        auto found = cache_.find(colour);
        if (found == cache_.end())
            found = cache_.emplace(colour, yccOf(colour)).first;
        return found->second;
    }

private:
    std::unordered_map<QRgb, Ycc> cache_;
};

// The frame enlarged and padded, as the video shows it: the colour at (x, y).
struct Source {
    const QImage& image;
    int scale;
    QRgb padding;
    QRgb at(int x, int y) const
    {
        const int sx = x / scale, sy = y / scale;
        if (sx >= image.width() || sy >= image.height())
            return padding;
        return reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
    }
};

void fillFrame(AVFrame& frame, const Source& source, Converter& convert)
{
    const bool halfChroma = frame.format == AV_PIX_FMT_YUV420P;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Ycc& ycc = convert(source.at(x, y));
            frame.data[0][y * frame.linesize[0] + x] = sample(ycc.y);
            if (!halfChroma) {
                frame.data[1][y * frame.linesize[1] + x] = sample(ycc.cb);
                frame.data[2][y * frame.linesize[2] + x] = sample(ycc.cr);
            }
        }
    if (!halfChroma)
        return;
    // Each chroma sample the mean of the 2 x 2 pixels it stands for.
    for (int y = 0; y < frame.height / 2; ++y)
        for (int x = 0; x < frame.width / 2; ++x) {
            double cb = 0, cr = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Ycc& ycc = convert(source.at(2 * x + dx, 2 * y + dy));
                    cb += ycc.cb;
                    cr += ycc.cr;
                }
            frame.data[1][y * frame.linesize[1] + x] = sample(cb / 4);
            frame.data[2][y * frame.linesize[2] + x] = sample(cr / 4);
        }
}

// ---- The encoder and the muxer ---------------------------------------------

struct FormatDeleter {
    void operator()(AVFormatContext* format) const
    {
        if (format->pb)
            closeMemory(format->pb);
        format->pb = nullptr;
        avformat_free_context(format);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

class Encoder {
public:
    Encoder(VideoKind kind, QSize size, int tickMilliseconds)
    {
        const bool webm = kind == VideoKind::WebM;
        AVFormatContext* format = nullptr;
        check(avformat_alloc_output_context2(&format, nullptr, webm ? "webm" : "mp4", nullptr),
              "cannot make the video's container");
        format_.reset(format);
        const char* encoderName = webm ? "libvpx-vp9" : "libx264";
        const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
        if (!encoder)
            throw std::runtime_error(std::string("FFmpeg has no ") + encoderName + " encoder");
        stream_ = avformat_new_stream(format, nullptr);
        codec_.reset(avcodec_alloc_context3(encoder));
        if (!stream_ || !codec_)
            throw std::bad_alloc();

        // One tick is one step of the time base: 3/20 s in the main window,
        // 1/20 s in the detail window.
        const int common = std::gcd(tickMilliseconds, 1000);
        const AVRational tick{tickMilliseconds / common, 1000 / common};
        AVCodecContext& codec = *codec_;
        codec.width = size.width();
        codec.height = size.height();
        codec.time_base = tick;
        codec.framerate = av_inv_q(tick);
        codec.sample_aspect_ratio = {1, 1};
        codec.pix_fmt = webm ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
        codec.color_range = AVCOL_RANGE_MPEG;
        codec.colorspace = AVCOL_SPC_BT709;
        codec.color_primaries = AVCOL_PRI_BT709;
        codec.color_trc = AVCOL_TRC_IEC61966_2_1;
        codec.chroma_sample_location = webm ? AVCHROMA_LOC_UNSPECIFIED : AVCHROMA_LOC_CENTER;
        // Lossless VP9 keeps every colour within a step of the program's; at
        // crf 5 H.264 loses next to nothing beyond what 4:2:0 loses at the
        // edges between colours (both measured in docs/recorder.md).
        // A key frame every two seconds, so that a presentation seeks quickly.
        codec.gop_size = std::max(1, 2000 / tickMilliseconds);
        codec.thread_count = 2;
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

        AVDictionary* options = nullptr;
        if (webm) {
            av_dict_set(&options, "lossless", "1", 0);
            av_dict_set(&options, "deadline", "good", 0);
            av_dict_set(&options, "cpu-used", "5", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        } else {
            av_dict_set(&options, "profile", "high", 0);
            av_dict_set(&options, "preset", "medium", 0);
            av_dict_set(&options, "tune", "animation", 0);
            av_dict_set(&options, "crf", "5", 0);
        }
        const int opened = avcodec_open2(&codec, encoder, &options);
        av_dict_free(&options);
        check(opened, "cannot start the video encoder");
        check(avcodec_parameters_from_context(stream_->codecpar, &codec), "cannot describe the video");
        stream_->time_base = tick;
        stream_->avg_frame_rate = codec.framerate;

        format->opaque = &file_;
        format->io_open = openAgain;
        format->io_close2 = closeAgain;
        format->pb = openMemory(file_, true);
        format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
        AVDictionary* muxing = nullptr;
        if (!webm)
            av_dict_set(&muxing, "movflags", "+faststart", 0);
        const int written = avformat_write_header(format, &muxing);
        av_dict_free(&muxing);
        check(written, "cannot start the video file");

        frame_.reset(av_frame_alloc());
        packet_.reset(av_packet_alloc());
        if (!frame_ || !packet_)
            throw std::bad_alloc();
        frame_->format = codec.pix_fmt;
        frame_->width = codec.width;
        frame_->height = codec.height;
        frame_->color_range = codec.color_range;
        frame_->colorspace = codec.colorspace;
        frame_->color_primaries = codec.color_primaries;
        frame_->color_trc = codec.color_trc;
        frame_->chroma_location = codec.chroma_sample_location;
        check(av_frame_get_buffer(frame_.get(), 0), "cannot hold a video frame");
    }

    void add(const Source& source)
    {
        check(av_frame_make_writable(frame_.get()), "cannot hold a video frame");
        fillFrame(*frame_, source, convert_);
        frame_->pts = next_++;
        check(avcodec_send_frame(codec_.get(), frame_.get()), "cannot encode a video frame");
        drain();
    }

    // The finished file.
    const std::vector<std::uint8_t>& finish()
    {
        check(avcodec_send_frame(codec_.get(), nullptr), "cannot finish the video");
        drain();
        check(av_write_trailer(format_.get()), "cannot finish the video file");
        closeMemory(format_->pb);
        format_->pb = nullptr;
        return file_.bytes;
    }

private:
    void drain()
    {
        for (;;) {
            const int received = avcodec_receive_packet(codec_.get(), packet_.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            check(received, "cannot encode a video frame");
            av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            check(av_interleaved_write_frame(format_.get(), packet_.get()), "cannot write a video frame");
        }
    }

    MemoryFile file_;
    std::unique_ptr<AVFormatContext, FormatDeleter> format_;
    std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
    AVStream* stream_ = nullptr;
    std::unique_ptr<AVFrame, FrameDeleter> frame_;
    std::unique_ptr<AVPacket, PacketDeleter> packet_;
    Converter convert_;
    std::int64_t next_ = 0;
};

}  // namespace

bool videoAvailable()
{
    return true;
}

void writeVideo(const FrameStore& frames, VideoKind kind, int tickMilliseconds, int scale, QRgb padding, ByteSink& sink,
                const std::function<void(int)>& progress)
{
    av_log_set_level(AV_LOG_ERROR);
    QSize size = frames.size() * scale;
    // 4:2:0 takes whole pairs of rows and columns.
    if (kind == VideoKind::Mp4)
        size = {size.width() + size.width() % 2, size.height() + size.height() % 2};
    Encoder encoder(kind, size, tickMilliseconds);
    int encoded = 0;
    frames.replay([&](const QImage& frame, const QRect&) {
        encoder.add({frame, scale, padding});
        if (progress)
            progress(++encoded);
    });
    const std::vector<std::uint8_t>& bytes = encoder.finish();
    sink.write(bytes.data(), bytes.size());
}

}  // namespace velunor::record
