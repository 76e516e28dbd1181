#include "artwork/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace artwork {
namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define VELUNOR_PICTURE_STORE 1

// Where the pictures' pixels live. Every picture is drawn once at start-up and
// kept for the rest of the run: some 7 MB written for the first time. Each
// fresh 4 KiB page costs a page fault on its first write, and on a virtual
// machine a fault can take tens of microseconds, which made the faults, not
// the drawing, most of the start-up's drawing time. So pixels are handed out
// from blocks aligned to 2 MiB that the kernel is asked to back with huge
// pages, one fault per 2 MiB; where it declines, they are ordinary pages as
// before. A block (4 MiB: all of the pictures take two) is given back once it
// is full and all its pictures are gone.
class PictureStore {
public:
    struct Block {
        uchar* base = nullptr;
        std::size_t size = 0;
        std::size_t used = 0;
        int pictures = 0;
        bool open = true;  // still handing out memory
    };

    static PictureStore& instance()
    {
        static PictureStore* const store = new PictureStore;  // outlives every picture
        return *store;
    }

    // Memory for `bytes` bytes of pixels and the block it belongs to, or
    // {nullptr, nullptr} if there is none to be had.
    std::pair<uchar*, Block*> take(std::size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        Block* block = nullptr;
        if (bytes > BlockSize) {
            block = map(roundUp(bytes, HugePage));  // a picture of its own
            if (block)
                block->open = false;
        } else {
            if (!current_ || current_->size - current_->used < bytes) {
                if (current_) {
                    current_->open = false;
                    if (current_->pictures == 0)
                        unmap(current_);
                }
                current_ = map(BlockSize);
            }
            block = current_;
        }
        if (!block)
            return {nullptr, nullptr};
        uchar* pixels = block->base + block->used;
        block->used = std::min(block->size, roundUp(block->used + bytes, Alignment));
        ++block->pictures;
        return {pixels, block};
    }

    // QImage's clean-up function: the last copy of a picture is gone.
    static void release(void* info)
    {
        PictureStore& store = instance();
        const std::lock_guard lock(store.mutex_);
        auto* block = static_cast<Block*>(info);
        if (--block->pictures == 0 && !block->open)
            unmap(block);
    }

private:
    static constexpr std::size_t HugePage = std::size_t(2) << 20;
    static constexpr std::size_t BlockSize = 2 * HugePage;
    static constexpr std::size_t Alignment = 64;

    static std::size_t roundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

    // A fresh block of `size` bytes (a multiple of HugePage) starting on a
    // HugePage boundary.
    static Block* map(std::size_t size)
    {
        const std::size_t span = size + HugePage;
        void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        auto* start = static_cast<uchar*>(mapped);
        auto* base = reinterpret_cast<uchar*>(roundUp(reinterpret_cast<std::uintptr_t>(start), HugePage));
        if (base > start)
            munmap(start, std::size_t(base - start));
        if (base + size < start + span)
            munmap(base + size, std::size_t(start + span - (base + size)));
        madvise(base, size, MADV_HUGEPAGE);  // a hint: without it the block still works
        return new Block{base, size};
    }

    static void unmap(Block* block)
    {
        munmap(block->base, block->size);
        if (instance().current_ == block)
            instance().current_ = nullptr;
        delete block;
    }

    std::mutex mutex_;
    Block* current_ = nullptr;
};

// Pictures smaller than this (a few pages) stay on the ordinary heap: a huge
// page is worth its one, larger first fault only to pictures of many pages.
constexpr std::size_t SmallPicture = 64 * 1024;

#endif

QImage blankImage(int width, int height)
{
#if defined(VELUNOR_PICTURE_STORE)
    const std::size_t bytes = std::size_t(std::max(width, 0)) * 4 * std::size_t(std::max(height, 0));
    if (bytes >= SmallPicture) {
        const qsizetype bytesPerLine = qsizetype(width) * 4;
        auto [pixels, block] = PictureStore::instance().take(bytes);
        if (pixels) {
            QImage image(pixels, width, height, bytesPerLine, QImage::Format_RGB32, PictureStore::release, block);
            if (!image.isNull())
                return image;
            PictureStore::release(block);
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace

Raster::Raster(int width, int height, QRgb background)
    : image_(blankImage(width, height))
{
    image_.fill(background);
}

void Raster::set(int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < width() && y < height())
        image_.setPixel(x, y, colour);
}

void Raster::fill(int x0, int x1, int y0, int y1, QRgb colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1);
    y1 = std::min(y1, height() - 1);
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + x0, line + x1 + 1, colour);
    }
}

}  // namespace artwork
