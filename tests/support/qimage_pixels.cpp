// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "support/qimage_pixels.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QWidget>

namespace testing_support {

QImage onScreen(QWidget& window)
{
    QCoreApplication::processEvents();
    const auto* stored = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (!stored) {
        ADD_FAILURE() << "the backing store is no image";
        return {};
    }
    const QSize size = window.size() * window.devicePixelRatio();
    return stored->copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace testing_support
