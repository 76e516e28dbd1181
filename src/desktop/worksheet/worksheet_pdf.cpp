// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "worksheet/worksheet_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace velunor::worksheet {

namespace {

// The core's picture scaled by its whole factor: every pixel a block.
QImage blocks(const PictureItem& item)
{
    const Image& image = item.image;
    QImage copy(reinterpret_cast<const uchar*>(image.data()), image.width(), image.height(),
                static_cast<qsizetype>(image.bytesPerRow()), QImage::Format_RGB32);
    return copy.scaled(image.width() * item.factor, image.height() * item.factor, Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
}

}  // namespace

const char* programVersion()
{
    return VELUNOR_VERSION;
}

QByteArray sheetPdf(const Sheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PrintDpi);
        writer.setCreator(QStringLiteral("Velunor"));
        writer.setTitle(QString::fromUtf8(text(sheet.language, Message::WorksheetTitle)));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        // Points to device pixels.
        const double unit = PrintDpi / 72.0;
        for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            const Page& page = sheet.pages[p];
            for (const PictureItem& item : page.pictures) {
                // At whole device pixels, one device pixel to one pixel of the block image.
                const QImage image = blocks(item);
                painter.drawImage(QPointF(std::round(item.x * unit), std::round(item.y * unit)), image);
            }
            for (const BoxItem& box : page.boxes) {
                const QRectF rect(box.x * unit, box.y * unit, box.width * unit, box.height * unit);
                if (box.filled) {
                    painter.fillRect(rect, Qt::black);
                } else {
                    painter.setPen(QPen(Qt::black, OutlineWidth * unit));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(rect);
                }
            }
            painter.setPen(Qt::black);
            for (const TextRun& run : page.texts) {
                QFont font(QString::fromUtf8(FontFamily.data(), static_cast<qsizetype>(FontFamily.size())));
                font.setPixelSize(std::max(1, static_cast<int>(std::lround(run.size * unit))));
                font.setBold(run.bold);
                font.setKerning(false);
                painter.setFont(font);
                painter.drawText(QPointF(run.x * unit, run.baseline * unit), QString::fromUtf8(run.text));
            }
        }
    }
    buffer.close();
    return bytes;
}

QByteArray worksheetPdf(Language language, bool questions)
{
    return sheetPdf(makeSheet({language, questions, programVersion()}));
}

}  // namespace velunor::worksheet
